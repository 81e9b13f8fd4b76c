/*
 * Writes an empty UTF-8 _NET_WM_NAME over the name Qt gave a window whose title is empty. It
 * flushes so the X server gets the change at once.
 */
#include "WindowTitle.h"

#include "X11Connection.h"

#include <QWidget>

namespace forms {

void keepEmptyTitle(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.windowTitle().isEmpty())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, x11Atom(connection, "_NET_WM_NAME"),
                        x11Atom(connection, "UTF8_STRING"), 8, 0, nullptr);
    xcb_flush(connection);
}

} // namespace forms
