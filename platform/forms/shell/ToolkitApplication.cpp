/*
 * Handles the Quit event itself, ending the loop with exit code 0; every other event goes on to
 * QApplication.
 */
#include "ToolkitApplication.h"

namespace forms {

bool ToolkitApplication::event(QEvent *event)
{
    if (event->type() == QEvent::Quit) {
        QCoreApplication::exit(0);
        return true;
    }
    return QApplication::event(event);
}

} // namespace forms
