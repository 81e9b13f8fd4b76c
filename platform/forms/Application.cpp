#include "Application.h"

#include "ApplicationTitle.h"
#include "ClassicStyle.h"
#include "DecimalSeparator.h"
#include "ErrorReports.h"
#include "ErrorText.h"
#include "SessionEnd.h"
#include "ToolkitApplication.h"

#include <QIcon>
#include <QLocale>
#include <QSessionManager>

namespace forms {

TApplication *Application = nullptr;

namespace {

class SessionManagerQuery : public EndOfSessionQuery {
public:
    explicit SessionManagerQuery(QSessionManager &manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void refuse() override { manager_.cancel(); }
    void release() override { manager_.release(); }

private:
    QSessionManager &manager_;
};

} // namespace

int TApplication::Main(const char *executable, const std::function<void()> &mainBody) noexcept
{
    reportToolkitFatalMessages();
    rtl::resetFloatEnvironment();
    std::unique_ptr<TApplication> application;
    int exitCode = 0;
    try {
        application = std::make_unique<TApplication>(executable);
        mainBody();
    } catch (...) {
        rtl::resetFloatEnvironment();
        showFatalError(reportOf(std::current_exception()), application != nullptr);
        exitCode = 1;
    }
    application.reset();
    return exitCode;
}

TApplication::TApplication(const char *executable)
{
    // The forms adjust their layout to the resolution themselves; the toolkit's
    // own scaling would enlarge the windows' outer sizes too.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The toolkit sees no command line but the program's name.
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(executable), nullptr};
    {
        rtl::ControlWordGuard keepControlWord;
        qt_ = std::make_unique<ToolkitApplication>(argc, argv);
    }
    // Loaded first, so that even the fatal error box shows it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/program/icon.png")));
    title_ = applicationTitleFromPath(executablePath());
    QApplication::setApplicationName(title_);
    QApplication::setQuitOnLastWindowClosed(false);
    // The classic style draws the heavy frame of the default button.
    QApplication::setStyle(new ClassicStyle);
    rtl::setDecimalSeparator(rtl::separatorFromSymbol(QLocale::system().decimalPoint().toStdU16String()));
    followTheSession();
    Application = this;
}

// Another program's quit signal, the system's at the end of the session
// among them, stops the loop without a question; the session manager's
// query is answered after the main window's close query.
void TApplication::followTheSession()
{
    quitSignals_ = std::make_unique<QuitSignals>([this] { Terminate(); });
    QObject::connect(qt_.get(), &QGuiApplication::commitDataRequest, [this](QSessionManager &manager) {
        SessionManagerQuery query(manager);
        if (mainForm_)
            answerEndOfSession(query, *mainForm_);
    });
    // The program keeps no state: a new session does not start it again.
    QObject::connect(qt_.get(), &QGuiApplication::saveStateRequest, [](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    });
}

TApplication::~TApplication()
{
    quitSignals_.reset();
    mainWindowRequests_.reset();
    forms_.clear();
    mainForm_ = nullptr;
    Application = nullptr;
    qt_.reset();
}

void TApplication::Run()
{
    if (mainForm_) {
        // Taskbars that name a window by its icon name show the program's title.
        mainForm_->setWindowIconText(title_);
        mainForm_->Show();
        // Once the main window is gone there is nothing left to ask over.
        mainWindowRequests_ = std::make_unique<MainWindowRequests>(*mainForm_, [this] { Terminate(); });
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
