// What the X window manager says of itself on the root window.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace x11 {

// Whether the window manager lists the hint or request in _NET_SUPPORTED.
bool windowManagerSupports(xcb_connection_t *server, xcb_atom_t hint);

// A single CARDINAL of the root window, such as _NET_CURRENT_DESKTOP.
std::optional<std::uint32_t> rootCardinal(xcb_connection_t *server, xcb_atom_t property);

// Sends the window manager a request about a window, as a client message to
// the root window (_NET_REQUEST_FRAME_EXTENTS, _NET_WM_DESKTOP ...).
void requestOfWindowManager(xcb_connection_t *server, xcb_window_t window, xcb_atom_t request,
                            std::uint32_t first = 0, std::uint32_t second = 0);

} // namespace x11
