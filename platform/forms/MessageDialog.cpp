/*
 * Builds a confirmation box on QMessageBox with buttons captioned by the program. It filters each
 * button's key presses through messageBoxKeyAction and reports mrOk only when OK closed the box.
 */
#include "MessageDialog.h"

#include "KeyTable.h"

#include <forms/placement/ActiveWindow.h>
#include <forms/shell/ModalBox.h>

#include <QKeyEvent>
#include <QPushButton>

namespace forms {

TMessageForm::TMessageForm(const QString &message, TMsgDlgType, TMsgDlgButtons buttons)
    : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), message, QMessageBox::NoButton,
                  programActiveWindow())
{
    setTextFormat(Qt::PlainText);
    // Leaves a title bar with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Buttons of its own captions: the standard buttons take theirs from the
    // desktop's theme, which may give them access keys ("&OK").
    if (buttons & mbOK) {
        okButton_ = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        setDefaultButton(okButton_);
    }
    if (buttons & mbCancel)
        setEscapeButton(addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole));
    // Filters go on the buttons present now; the filter swallows keys such as Ctrl+Enter that the
    // focused button would otherwise click on.
    for (QAbstractButton *button : this->buttons())
        button->installEventFilter(this);
}

TModalResult TMessageForm::ShowModal()
{
    execModal(*this);
    const QAbstractButton *clicked = clickedButton();
    // Without mbOK, okButton_ stays null, and the null check keeps a box closed with no button
    // from matching it. The close box, Esc and Cancel all give mrCancel.
    return clicked && clicked == okButton_ ? mrOk : mrCancel;
}

bool TMessageForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        messageBoxKeyAction(*static_cast<QKeyEvent *>(event)) == KeyAction::Nothing)
        return true;
    return QMessageBox::eventFilter(watched, event);
}

TModalResult MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    TMessageForm box(message, type, buttons);
    return box.ShowModal();
}

} // namespace forms
