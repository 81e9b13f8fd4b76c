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

} // namespace x11
