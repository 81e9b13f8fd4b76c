// The application object: the program's title, its one main window, the
// event loop, and the error box in which every error a handler raises ends.
#pragma once

#include "Form.h"

#include <rtl/FloatEnvironment.h>

#include <QByteArray>
#include <QScopedValueRollback>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace desktop {
class NumericLocale;
} // namespace desktop

namespace x11 {
class SessionManagerClient;
} // namespace x11

class QApplication;

namespace forms {

class QuitSignals;

class TApplication {
public:
    // The program's whole life: prepares the process, creates the
    // application object, runs mainBody (create the forms, run the loop) and
    // shuts down. Returns the exit code: 0 after a normal end, 1 after an
    // error that escaped outside the event loop, shown in the fatal error box.
    static int Main(const char *executable, const std::function<void()> &mainBody) noexcept;

    // Starts the toolkit; from here on the application object is Application.
    explicit TApplication(const char *executable);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Everything else the program needs before its forms: the title, the
    // style, the user's numeric locale and the session. An error here is
    // shown in the fatal error box.
    void Initialize();

    const QString &Title() const { return title_; }
    TForm *MainForm() const { return mainForm_; }
    // The regional settings' decimal symbol for the command that runs, taken
    // as the command began: a change of the settings while a command or its
    // box runs takes effect at the next command.
    char16_t DecimalSeparator() const { return decimalSeparator_; }

    // Creates a form owned by the application and stores it in reference,
    // which is cleared again when the application destroys the form; the
    // first form becomes the main window, shown while its controls are made,
    // and its close stops the application. The control word survives the
    // creation; on failure reference is cleared again and the error goes on.
    template <typename Form>
    void CreateForm(Form *&reference)
    {
        try {
            rtl::ControlWordGuard keepControlWord;
            const QScopedValueRollback showMainForm(
                TForm::ShowWhileMaking, mainForm_ ? TForm::FormShower() : [this](TForm &form) { ShowMainForm(form); });
            auto form = std::make_unique<Form>();
            reference = form.get();
            forms_.push_back({std::move(form), [&reference] { reference = nullptr; }});
        } catch (...) {
            reference = nullptr;
            throw;
        }
        if (!mainForm_)
            becomeMainForm(*reference);
    }

    // Runs the event loop until a stop request; the main window shows from its making on.
    void Run();
    // The stop request: the event loop ends, whatever box is showing.
    void Terminate();

    // Runs a handler in the program's floating-point environment; an error it
    // raises is shown in the error box and goes no further. Returns whether the
    // handler ran to its end.
    template <typename Handler>
    bool Guard(Handler &&handler) noexcept
    {
        // A library loaded later on this thread (an input method, a plugin)
        // may have changed the control word since the last handler.
        rtl::setControlWord(rtl::kHardwareControlWord);
        // A handler that runs while another one's box shows is part of that command.
        const bool beginsCommand = !commandRunning_;
        const QScopedValueRollback commandRunning(commandRunning_, true);
        try {
            if (beginsCommand)
                takeDecimalSeparator();
            handler();
            return true;
        } catch (...) {
            ShowException(std::current_exception());
            return false;
        }
    }

    // The error box: the message with its period, the title, the error icon, one OK button.
    void ShowException(std::exception_ptr error) noexcept;

private:
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    void followTheSession();
    void takeDecimalSeparator();
    void becomeMainForm(TForm &form);
    // Shows the form as the main window, named by the program's title.
    void ShowMainForm(TForm &form);

    // The toolkit sees no command line but the program's name; it keeps
    // these for as long as it runs.
    int argc_ = 1;
    char *argv_[2];
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QuitSignals> quitSignals_;
    // The session manager's address, which the toolkit is not given.
    QByteArray sessionManager_;
    std::unique_ptr<x11::SessionManagerClient> sessionClient_;
    QString title_;
    // Owned by the toolkit's application object.
    desktop::NumericLocale *numericLocale_ = nullptr;
    bool commandRunning_ = false;
    char16_t decimalSeparator_ = u'.';
    TForm *mainForm_ = nullptr;
    std::vector<OwnedForm> forms_;
};

// The one application object, while it exists.
extern TApplication *Application;

} // namespace forms
