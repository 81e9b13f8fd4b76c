// The X atoms the program uses, interned once a connection, all in one batch
// of requests: one round trip in all rather than one each.
#pragma once

#include <xcb/xcb.h>

namespace x11 {

enum class Atom {
    WmProtocols,            // WM_PROTOCOLS
    WmDeleteWindow,         // WM_DELETE_WINDOW
    NetWmName,              // _NET_WM_NAME
    Utf8String,             // UTF8_STRING
    NetSupported,           // _NET_SUPPORTED
    NetRequestFrameExtents, // _NET_REQUEST_FRAME_EXTENTS
    NetFrameExtents,        // _NET_FRAME_EXTENTS
    NetWmDesktop,           // _NET_WM_DESKTOP
    NetNumberOfDesktops,    // _NET_NUMBER_OF_DESKTOPS
    NetCurrentDesktop,      // _NET_CURRENT_DESKTOP
};

// XCB_ATOM_NONE where the server did not answer.
xcb_atom_t atom(xcb_connection_t *connection, Atom name);

} // namespace x11
