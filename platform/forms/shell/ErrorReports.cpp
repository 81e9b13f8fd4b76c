#include "ErrorReports.h"

#include "ApplicationTitle.h"
#include "ErrorText.h"
#include "ModalBox.h"

#include <rtl/Exceptions.h>
#include <x11/EmptyTitle.h>

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <typeinfo>
#include <unistd.h>
#include <utility>

namespace forms {
namespace {

QString demangled(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromUtf8(status == 0 ? name : type.name());
    std::free(name);
    return result;
}

// The fatal error text for an error raised at address: the module that holds
// the address and the offset into it.
QString fatalText(const ErrorReport &report)
{
    Dl_info module{};
    QString moduleName = executablePath().section(u'/', -1);
    quintptr offset = 0;
    if (report.address && dladdr(report.address, &module) && module.dli_fname) {
        moduleName = QFile::decodeName(module.dli_fname).section(u'/', -1);
        offset = reinterpret_cast<quintptr>(report.address) - reinterpret_cast<quintptr>(module.dli_fbase);
    }
    return fatalErrorText(report.className, moduleName, offset, report.message);
}

void writeToStandardError(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stderr); }

// Standard error while the toolkit connects: a file in memory stands in for
// it, so that the lines a library writes itself wait with the toolkit's.
struct HeldBack {
    bool holding = false;
    const char *program = nullptr;
    int standardError = -1;
    int standIn = -1;
};
HeldBack heldBack;

void beginHoldingBack(const char *program)
{
    heldBack = {true, program};
    const int standIn = memfd_create("standard error", MFD_CLOEXEC);
    const int standardError = standIn < 0 ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (standardError < 0 || dup2(standIn, STDERR_FILENO) < 0) {
        if (standIn >= 0)
            close(standIn);
        if (standardError >= 0)
            close(standardError);
        return;
    }
    heldBack.standardError = standardError;
    heldBack.standIn = standIn;
}

// Standard error is itself again; what was written meanwhile follows unless it is dropped.
void endHoldingBack(bool passOn)
{
    if (!std::exchange(heldBack.holding, false) || heldBack.standIn < 0)
        return;
    dup2(heldBack.standardError, STDERR_FILENO);
    close(heldBack.standardError);
    if (passOn && lseek(heldBack.standIn, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t size; (size = read(heldBack.standIn, buffer, sizeof buffer)) > 0;)
            std::fwrite(buffer, 1, static_cast<std::size_t>(size), stderr);
    }
    close(heldBack.standIn);
    heldBack.standIn = heldBack.standardError = -1;
}

// "A, B or C".
QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + items.last();
}

// The display that one platform opens, as "the X display \":1\" (DISPLAY)",
// with the variables that the user can change to name another.
QString displayOf(const QString &platform, QStringList &variables)
{
    const auto named = [&variables](const QString &kind, const char *variable) {
        variables << QString::fromLatin1(variable);
        const QString name = qEnvironmentVariable(variable);
        return name.isEmpty() ? QStringLiteral("%1 (%2 is unset").arg(kind, variables.last())
                              : QStringLiteral("%1 \"%2\" (%3").arg(kind, name, variables.last());
    };
    if (platform == u"xcb")
        return named(QStringLiteral("the X display"), "DISPLAY") + u')';
    if (platform.startsWith(u"wayland")) {
        QString display = named(QStringLiteral("the Wayland display"), "WAYLAND_DISPLAY");
        // A Wayland display that is not a path lies in the runtime directory.
        if (!qEnvironmentVariable("WAYLAND_DISPLAY").startsWith(u'/') &&
            qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            display += QStringLiteral("; XDG_RUNTIME_DIR is unset");
            variables << QStringLiteral("XDG_RUNTIME_DIR");
        }
        return display + u')';
    }
    variables << QStringLiteral("QT_QPA_PLATFORM");
    return QStringLiteral("the platform \"%1\" (QT_QPA_PLATFORM)").arg(platform);
}

// One line: which displays or platforms of QT_QPA_PLATFORM, which the
// program sets where the user does not, could not be opened, and what to do.
QString noWindowSystemText()
{
    QStringList displays;
    QStringList variables;
    for (const QString &entry : qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts))
        displays << displayOf(entry.section(u':', 0, 0).toLower(), variables);
    variables.removeDuplicates();
    return QStringLiteral("%1: cannot open %2: start it in a desktop session, or correct %3\n")
        .arg(QFile::decodeName(heldBack.program).section(u'/', -1), listed(displays), listed(variables));
}

QtMessageHandler defaultMessageHandler = nullptr;

void handleToolkitMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        defaultMessageHandler(type, context, message);
        return;
    }
    // The toolkit gives up before it has a platform: there is no window system to connect to.
    const bool noPlatform = heldBack.holding && QGuiApplication::platformName().isEmpty();
    endHoldingBack(!noPlatform);
    writeToStandardError(noPlatform ? noWindowSystemText()
                                    : fatalText({QStringLiteral("Exception"), message.trimmed()}));
    std::_Exit(1);
}

} // namespace

ErrorReport reportOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rtl::Exception &e) {
        return {QString::fromLatin1(e.className()), QString::fromStdU16String(e.message()), e.address(),
                dynamic_cast<const rtl::EExternal *>(&e) != nullptr};
    } catch (const std::exception &e) {
        return {demangled(typeid(e)), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {QStringLiteral("Exception"), QString()};
    }
}

void showErrorBox(const QString &title, const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // Not the standard button: its caption comes from the desktop's theme,
    // which may give it an access key.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.winId();
    x11::keepEmptyTitle(*box.windowHandle());
    execModal(box);
}

void showFatalError(const ErrorReport &report, bool canShowWindows)
{
    const QString text = fatalText(report);
    writeToStandardError(text);
    if (canShowWindows)
        showErrorBox(QStringLiteral("Application Error"), text, nullptr);
}

ToolkitStart::ToolkitStart(const char *program) { beginHoldingBack(program); }

ToolkitStart::~ToolkitStart() { endHoldingBack(true); }

void reportToolkitFatalMessages()
{
    const QtMessageHandler previous = qInstallMessageHandler(handleToolkitMessage);
    if (previous != handleToolkitMessage)
        defaultMessageHandler = previous;
}

} // namespace forms
