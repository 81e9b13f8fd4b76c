// How the program reports an error: the error box of a failed command, the
// fatal error box of an error that escaped outside the event loop, and the
// toolkit's own fatal messages.
#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace forms {

// What the boxes tell of an error.
struct ErrorReport {
    QString className;
    QString message;
    const void *address = nullptr;
    bool raisedByProcessor = false;
};

ErrorReport reportOf(std::exception_ptr error);

// A modal box with the error icon and one OK button; the text is shown as typed.
void showErrorBox(const QString &title, const QString &text, QWidget *parent);

// The fatal error text on standard error and, once the toolkit can show
// windows, in the fatal error box.
void showFatalError(const ErrorReport &report, bool canShowWindows);

// A fatal error of the toolkit itself ends the program like a fatal error of
// its own: the fatal error text on standard error and exit code 1, without a
// core dump. Other messages pass on as before.
void reportToolkitFatalMessages();

// While it lives, the toolkit connects to the window system: its messages,
// and whatever else the process writes to standard error, are held back. If
// no platform named in QT_QPA_PLATFORM starts, one line names the displays or
// platforms that could not be opened with the variables that name them, and
// the program ends with exit code 1. Once the toolkit has connected, what was
// held back passes on.
class ToolkitStart {
public:
    explicit ToolkitStart(const char *program);
    ~ToolkitStart();
    ToolkitStart(const ToolkitStart &) = delete;
    ToolkitStart &operator=(const ToolkitStart &) = delete;
};

} // namespace forms
