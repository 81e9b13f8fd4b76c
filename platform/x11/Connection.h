// The program's connection to the X server, where Qt runs on X11.
#pragma once

// The type of libxcb's connection, declared here so that users of the
// connection need not see the protocol's headers.
struct xcb_connection_t;

namespace x11 {

// Null when the program does not run on X11 (on Wayland, say).
xcb_connection_t *connection();

// Sends the requests queued so far, where the program runs on X11.
void flush();

} // namespace x11
