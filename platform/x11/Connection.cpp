/*
 * Reaches the X server through Qt's native X11 interface. connection() is null without an
 * application or off X11, and flush() then does nothing.
 */
#include "Connection.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace x11 {

xcb_connection_t *connection()
{
    const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const xcb_screen_t *firstScreen(xcb_connection_t *server)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(server));
    return screens.rem > 0 ? screens.data : nullptr;
}

void flush()
{
    if (xcb_connection_t *server = connection())
        xcb_flush(server);
}

} // namespace x11
