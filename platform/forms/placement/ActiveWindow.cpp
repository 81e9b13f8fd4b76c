/*
 * Tries each of the toolkit's sources of an active window in turn, most certain first.
 */
#include "ActiveWindow.h"

#include <QApplication>
#include <QWidget>

namespace forms {

QWidget *programActiveWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *box = QApplication::activeModalWidget())
        return box;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Dialogs, tooltips and popups have other window types, so they are skipped here.
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

} // namespace forms
