#include "EmptyTitle.h"

#include "Atoms.h"
#include "Connection.h"

#include <QWidget>

namespace x11 {

void keepEmptyTitle(QWidget &window)
{
    xcb_connection_t *server = connection();
    if (!server || !window.windowTitle().isEmpty())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, id, atom(server, Atom::NetWmName),
                        atom(server, Atom::Utf8String), 8, 0, nullptr);
    xcb_flush(server);
}

} // namespace x11
