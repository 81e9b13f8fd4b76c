// An error that escapes outside the event loop is fatal: the fatal error box,
// then exit code 1.
#include "../support/BoxWatcher.h"

#include "Application.h"

#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

int failures = 0;

void expect(bool condition, const char *what)
{
    std::printf("%s   : %s\n", condition ? "PASS" : "FAIL!", what);
    failures += condition ? 0 : 1;
}

} // namespace

int main(int, char *argv[])
{
    std::unique_ptr<BoxWatcher> watcher;
    const int exitCode = forms::TApplication::Main(argv[0], [&] {
        watcher = std::make_unique<BoxWatcher>(BoxWatcher::clickButton("OK"));
        throw rtl::EConvertError(u"'x' is not a valid floating point value");
    });
    const SeenBox &box = watcher->seen();
    expect(exitCode == 1, "exit code 1");
    expect(box.shown, "the fatal error box is shown");
    expect(box.title == "Application Error", "titled Application Error");
    expect(box.icon == QMessageBox::Critical, "with the error icon");
    expect(box.buttons == QStringList{"OK"}, "and one OK button");
    expect(box.text.startsWith("Exception EConvertError in module "), "naming the error's class and module");
    expect(box.text.contains(QRegularExpression(" at [0-9A-F]{8}\\.\r\n")), "with an address");
    expect(box.text.endsWith("\r\n'x' is not a valid floating point value.\r\n"), "and the message with its period");
    std::printf("%d passed, %d failed\n", 8 - failures, failures);
    return failures == 0 ? 0 : 1;
}
