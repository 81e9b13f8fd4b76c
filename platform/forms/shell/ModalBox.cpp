#include "ModalBox.h"

#include <forms/placement/ActiveWindow.h>
#include <forms/placement/WindowPlacement.h>

#include <QDialog>
#include <QPointer>

namespace forms {

void execModal(QDialog &box)
{
    const QPointer<QWidget> activeWindow = programActiveWindow();
    const QPointer<QWidget> focus = activeWindow ? activeWindow->focusWidget() : nullptr;
    box.setWindowModality(Qt::ApplicationModal);
    WindowPlacement placement(box, WindowPlacement::Target::CentredOnOwner);
    placement.prepare();
    placement.awaitFrame();
    box.exec();
    if (activeWindow) {
        activeWindow->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace forms
