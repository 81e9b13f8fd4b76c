// What the X window manager offers, as it says on the root window, and the
// requests the program sends it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace x11 {

struct Desktops {
    std::uint32_t count = 0;   // at least 2
    std::uint32_t current = 0; // below count
};

struct WindowManagerOffer {
    // It lists _NET_FRAME_EXTENTS: it tells each window's frame there.
    bool tellsFrames = false;
    // It lists _NET_REQUEST_FRAME_EXTENTS: asked, it may tell a window's frame before the window is mapped.
    bool framesAhead = false;
    // Several desktops, of which one is current, and a window's desktop may be chosen (_NET_WM_DESKTOP).
    std::optional<Desktops> desktops;
};

// Read once a connection and again after the root's _NET_SUPPORTED or its
// desktops change, the root's properties asked together: one round trip. A
// property that does not fit (a current desktop beyond the count, say)
// counts as not offered.
const WindowManagerOffer &windowManagerOffer(xcb_connection_t *server);

// Sends the window manager a request about a window, as a client message to
// the root window (_NET_REQUEST_FRAME_EXTENTS, _NET_WM_DESKTOP ...).
void requestOfWindowManager(xcb_connection_t *server, xcb_window_t window, xcb_atom_t request, std::uint32_t first = 0,
                            std::uint32_t second = 0);

} // namespace x11
