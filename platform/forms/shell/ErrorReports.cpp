#include "ErrorReports.h"

#include "ApplicationTitle.h"
#include "ErrorText.h"
#include "ModalBox.h"

#include <rtl/Exceptions.h>
#include <x11/EmptyTitle.h>

#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <typeinfo>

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

QtMessageHandler defaultMessageHandler = nullptr;

void handleToolkitMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        defaultMessageHandler(type, context, message);
        return;
    }
    writeToStandardError(fatalText({QStringLiteral("Exception"), message.trimmed()}));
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

void reportToolkitFatalMessages()
{
    const QtMessageHandler previous = qInstallMessageHandler(handleToolkitMessage);
    if (previous != handleToolkitMessage)
        defaultMessageHandler = previous;
}

} // namespace forms
