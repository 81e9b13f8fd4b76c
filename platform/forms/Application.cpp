#include "Application.h"

#include <desktop/NumericLocale.h>
#include <forms/shell/ApplicationTitle.h>
#include <forms/shell/ClassicStyle.h>
#include <forms/shell/ErrorReports.h>
#include <forms/shell/ErrorText.h>
#include <forms/shell/HandlerGuard.h>
#include <forms/shell/QuitSignals.h>
#include <forms/shell/SessionEnd.h>
#include <forms/shell/ToolkitApplication.h>
#include <rtl/DecimalSeparator.h>
#include <x11/SessionManagerClient.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace forms {

TApplication *Application = nullptr;

namespace {

// The program's icon, 64 × 64 pixels kept raw (RGBA) in its resources:
// decoding a PNG would cost start-up more than the rest of what the window
// adds to a plain one. No icon if the program carries none.
QIcon programIcon()
{
    constexpr int kSide = 64;
    const QResource pixels(QStringLiteral(":/program/icon.rgba"));
    if (!pixels.isValid() || pixels.size() != kSide * kSide * 4 ||
        pixels.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QIcon(QPixmap::fromImage(QImage(pixels.data(), kSide, kSide, QImage::Format_RGBA8888)));
}

} // namespace

int TApplication::Main(const char *executable, const std::function<void()> &mainBody) noexcept
{
    reportToolkitFatalMessages();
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
    // own scaling and scale factors would enlarge and move the windows too.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char *factor : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(factor);
    // The program is the session manager's client itself, not the toolkit.
    sessionManager_ = qgetenv("SESSION_MANAGER");
    qunsetenv("SESSION_MANAGER");
    {
        rtl::ControlWordGuard keepControlWord;
        const ToolkitStart start(executable);
        qt_ = std::make_unique<ToolkitApplication>(argc_, argv_);
    }
    Application = this;
    setHandlerGuard([this](const std::function<void()> &handler) { return Guard(handler); });
    // Loaded first, so that even the fatal error box shows it.
    QApplication::setWindowIcon(programIcon());
}

void TApplication::Initialize()
{
    title_ = applicationTitleFromPath(executablePath());
    QApplication::setApplicationName(title_);
    QApplication::setQuitOnLastWindowClosed(false);
    // The classic style draws the heavy frame of the default button.
    QApplication::setStyle(new ClassicStyle);
    numericLocale_ = new desktop::NumericLocale(qt_.get());
    followTheSession();
}

void TApplication::takeDecimalSeparator()
{
    decimalSeparator_ = rtl::separatorFromSymbol(numericLocale_->decimalSymbol().toStdU16String());
}

// Another program's quit signal and the session manager's order at the end
// of the session stop the loop without a question; the session manager's
// query is answered after the main window's close query.
void TApplication::followTheSession()
{
    quitSignals_ = std::make_unique<QuitSignals>([this] { Terminate(); });
    sessionClient_ = std::make_unique<x11::SessionManagerClient>(
        sessionManager_,
        [this](x11::EndOfSessionQuery &query) {
            if (TForm *form = mainForm_)
                answerEndOfSession(query, [form] { return form->CloseQuery(); });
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
    setHandlerGuard({});
    Application = nullptr;
    qt_.reset();
}

void TApplication::Run() { qt_->exec(); }

void TApplication::becomeMainForm(TForm &form)
{
    mainForm_ = &form;
    // The main window is never hidden by a close: its close stops the
    // application, which destroys it.
    form.SetCloseAction([this] { Terminate(); });
}

void TApplication::ShowMainForm(TForm &form)
{
    // Taskbars that name a window by its icon name show the program's title.
    form.setWindowIconText(title_);
    form.Show();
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
