/*
 * Reaches the X connection through Qt's native interface and wraps two xcb calls: a flush and a
 * blocking atom lookup.
 */
#include "X11Connection.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace forms {

xcb_connection_t *x11Connection()
{
    // qApp is null before the application object exists, which also gives null.
    const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void flushX11Requests()
{
    if (xcb_connection_t *connection = x11Connection())
        xcb_flush(connection);
}

xcb_atom_t x11Atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(name)), name);
    // Waits for the server's reply; the atom is created if it does not exist yet. A failed request
    // gives XCB_ATOM_NONE, and the reply allocated by xcb is freed.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace forms
