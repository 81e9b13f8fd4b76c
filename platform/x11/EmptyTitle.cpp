/*
 * Where the Qt title is empty, replaces the window's _NET_WM_NAME with a zero-length UTF8_STRING
 * and flushes so the server gets it at once.
 */
#include "EmptyTitle.h"

#include "Connection.h"
#include "detail/Atoms.h"

#include <QWindow>

namespace x11 {

void keepEmptyTitle(QWindow &window)
{
    xcb_connection_t *server = connection();
    if (!server || !window.title().isEmpty())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, id, atom(server, Atom::NetWmName),
                        atom(server, Atom::Utf8String), 8, 0, nullptr);
    xcb_flush(server);
}

} // namespace x11
