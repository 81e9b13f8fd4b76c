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
    // A box cannot be resized; said before its frame is asked, so that the
    // window manager tells the frame it draws around such a window (openbox
    // gives a resizable one a handle). Its final size comes as it is shown.
    box.setFixedSize(box.sizeHint());
    WindowPlacement placement(box);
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
