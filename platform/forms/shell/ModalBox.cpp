#include "ModalBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace forms {

void execModal(QDialog &box)
{
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focus = activeWindow ? activeWindow->focusWidget() : nullptr;
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (activeWindow) {
        activeWindow->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace forms
