#include "MessageDialog.h"

#include "Keys.h"
#include "ModalBox.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>

namespace forms {

TMessageForm::TMessageForm(const QString &message, TMsgDlgType, TMsgDlgButtons buttons)
    : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), message, QMessageBox::NoButton,
                  QApplication::activeWindow())
{
    setTextFormat(Qt::PlainText);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (buttons & mbOK)
        setDefaultButton(addButton(QMessageBox::Ok));
    if (buttons & mbCancel)
        setEscapeButton(addButton(QMessageBox::Cancel));
    for (QAbstractButton *button : this->buttons())
        button->installEventFilter(this);
}

TModalResult TMessageForm::ShowModal()
{
    execModal(*this);
    return clickedButton() == button(QMessageBox::Ok) ? mrOk : mrCancel;
}

void TMessageForm::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event); // sizes the box to its content
    const QWidget *active = QApplication::activeWindow();
    const QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

// A focused button would click itself on Shift+Enter or Ctrl+Enter too.
bool TMessageForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key) && !hasNoCommandModifiers(key))
            return true;
    }
    return QMessageBox::eventFilter(watched, event);
}

TModalResult MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    TMessageForm box(message, type, buttons);
    return box.ShowModal();
}

} // namespace forms
