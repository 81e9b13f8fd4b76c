#include "Application.h"

#include "ApplicationTitle.h"
#include "ClassicStyle.h"
#include "DecimalSeparator.h"
#include "ErrorText.h"
#include "ModalBox.h"
#include "SessionEnd.h"
#include "SessionManagerClient.h"
#include "ToolkitApplication.h"

#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <filesystem>
#include <typeinfo>

namespace forms {

TApplication *Application = nullptr;

namespace {

// What the boxes tell of an error.
struct ErrorReport {
    QString className;
    QString message;
    const void *address = nullptr;
    bool raisedByProcessor = false;
};

QString demangled(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromUtf8(status == 0 ? name : type.name());
    std::free(name);
    return result;
}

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

QString executablePath()
{
    std::error_code failed;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? QString() : QFile::decodeName(path.c_str());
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

// A fatal error of the toolkit itself, such as no display to connect to: the
// fatal error text on standard error and exit code 1, without a core dump.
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

// A modal box with the error icon and one OK button; the text is shown as typed.
void showErrorBox(const QString &title, const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    execModal(box);
}

void showFatalError(const ErrorReport &report, bool canShowWindows)
{
    const QString text = fatalText(report);
    writeToStandardError(text);
    if (canShowWindows)
        showErrorBox(QStringLiteral("Application Error"), text, nullptr);
}

} // namespace

int TApplication::Main(const char *executable, const std::function<void()> &mainBody) noexcept
{
    defaultMessageHandler = qInstallMessageHandler(handleToolkitMessage);
    rtl::resetFloatEnvironment();
    std::unique_ptr<TApplication> application;
    int exitCode = 0;
    try {
        application = std::make_unique<TApplication>(executable);
        application->Initialize();
        mainBody();
    } catch (...) {
        rtl::resetFloatEnvironment();
        showFatalError(reportOf(std::current_exception()), application != nullptr);
        exitCode = 1;
    }
    application.reset();
    return exitCode;
}

TApplication::TApplication(const char *executable) : argv_{const_cast<char *>(executable), nullptr}
{
    // The forms adjust their layout to the resolution themselves; the toolkit's
    // own scaling would enlarge the windows' outer sizes too.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The program is the session manager's client itself, not the toolkit.
    sessionManager_ = qgetenv("SESSION_MANAGER");
    qunsetenv("SESSION_MANAGER");
    {
        rtl::ControlWordGuard keepControlWord;
        qt_ = std::make_unique<ToolkitApplication>(argc_, argv_);
    }
    Application = this;
}

void TApplication::Initialize()
{
    title_ = applicationTitleFromPath(executablePath());
    QApplication::setApplicationName(title_);
    QApplication::setQuitOnLastWindowClosed(false);
    // The classic style draws the heavy frame of the default button.
    QApplication::setStyle(new ClassicStyle);
    decimalSeparator_ = rtl::separatorFromSymbol(QLocale::system().decimalPoint().toStdU16String());
    followTheSession();
}

// Another program's quit signal and the session manager's order at the end
// of the session stop the loop without a question; the session manager's
// query is answered after the main window's close query.
void TApplication::followTheSession()
{
    quitSignals_ = std::make_unique<QuitSignals>([this] { Terminate(); });
    sessionClient_ = std::make_unique<SessionManagerClient>(
        sessionManager_,
        [this](EndOfSessionQuery &query) {
            if (mainForm_)
                answerEndOfSession(query, *mainForm_);
        },
        [this] { Terminate(); });
}

TApplication::~TApplication()
{
    sessionClient_.reset();
    quitSignals_.reset();
    mainForm_ = nullptr;
    for (OwnedForm &owned : forms_) {
        owned.clearReference();
        owned.form.reset();
    }
    forms_.clear();
    Application = nullptr;
    qt_.reset();
}

void TApplication::Run()
{
    if (mainForm_) {
        // Taskbars that name a window by its icon name show the program's title.
        mainForm_->setWindowIconText(title_);
        mainForm_->Show();
        // The icon is not needed to show the window: it follows once the loop runs.
        QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/program/icon.png"))); });
    }
    qt_->exec();
}

void TApplication::Terminate() { QCoreApplication::exit(0); }

void TApplication::ShowException(std::exception_ptr error) noexcept
{
    const ErrorReport report = reportOf(error);
    if (report.raisedByProcessor)
        rtl::resetFloatEnvironment();
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    showErrorBox(title_, displayedErrorText(errorBoxText(report.message)), mainForm_);
}

} // namespace forms
