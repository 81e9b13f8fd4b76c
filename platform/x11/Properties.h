// A window property of 32-bit values, read from the X server.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace x11 {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeDeleter>;

// The property's values of that type (CARDINAL, ATOM ...), at most 4096 of
// them, ample for a window manager's list of what it supports; null when the
// window has no such property of 32-bit values.
PropertyReply propertyValues(xcb_connection_t *server, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

inline int valueCount(const xcb_get_property_reply_t &reply)
{
    return xcb_get_property_value_length(&reply) / int(sizeof(std::uint32_t));
}

} // namespace x11
