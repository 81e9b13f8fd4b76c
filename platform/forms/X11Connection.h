// The program's connection to the X server, where Qt runs on X11.
#pragma once

#include <xcb/xcb.h>

namespace forms {

// Null when the program does not run on X11 (on Wayland, say).
xcb_connection_t *x11Connection();

// Sends the requests queued so far, where the program runs on X11.
void flushX11Requests();

// The atom of that name on the connection.
xcb_atom_t x11Atom(xcb_connection_t *connection, const char *name);

} // namespace forms
