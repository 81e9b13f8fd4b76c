// The message dialog: a question in a modal box that answers with the modal
// result of the button that closed it.
#pragma once

#include <QFlags>
#include <QMessageBox>

namespace forms {

enum TMsgDlgType { mtConfirmation };

enum TMsgDlgBtn { mbOK = 0x1, mbCancel = 0x2 };
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

using TModalResult = int;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// The box of a message dialog: a fixed-size frame with only a close box,
// centred on the screen that shows the program's active window. The first
// button has the focus; Enter clicks the focused button and Esc Cancel, each
// only without Shift, Ctrl or Alt; closing the box in any way is Cancel.
class TMessageForm : public QMessageBox {
    Q_OBJECT

public:
    TMessageForm(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons);

    // Shows the box modally and returns mrOk or mrCancel.
    TModalResult ShowModal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *okButton_ = nullptr;
};

// Asks the question; helpContext 0 means no help. Returns the modal result.
TModalResult MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

} // namespace forms
