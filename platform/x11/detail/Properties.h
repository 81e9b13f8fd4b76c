// Window properties of 32-bit values, read from the X server. A reply that
// is not of the type asked for, not of 32-bit values or longer than asked
// for is no reply: what another client wrote is checked before it is used.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace x11 {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeDeleter>;

// Asks for at most mostValues values; several asked in a row come back in one round trip.
xcb_get_property_cookie_t askProperty(xcb_connection_t *server, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t mostValues);
// The answer; null when the window has no such property of that type and 32-bit values, or one of more values.
PropertyReply takeProperty(xcb_connection_t *server, xcb_get_property_cookie_t asked, xcb_atom_t type);

// Both at once.
PropertyReply propertyValues(xcb_connection_t *server, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             std::uint32_t mostValues);

inline std::span<const std::uint32_t> values(const xcb_get_property_reply_t &reply)
{
    return {static_cast<const std::uint32_t *>(xcb_get_property_value(&reply)), reply.value_len};
}

} // namespace x11
