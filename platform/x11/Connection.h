// The program's connection to the X server, where Qt runs on X11.
#pragma once

// The types of libxcb, declared here so that users of the connection need
// not see the protocol's headers.
struct xcb_connection_t;
struct xcb_screen_t;

namespace x11 {

// Null when the program does not run on X11 (on Wayland, say).
xcb_connection_t *connection();

// The server's first screen, the one the program's windows are on (all
// monitors of a desktop are parts of it); null if the server lists none.
const xcb_screen_t *firstScreen(xcb_connection_t *server);

// Sends the requests queued so far, where the program runs on X11.
void flush();

} // namespace x11
