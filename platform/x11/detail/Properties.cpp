/*
 * Reads a window property in two steps, asking and then taking, so that callers can batch their
 * requests. takeProperty discards any reply that does not match what was asked.
 */
#include "Properties.h"

namespace x11 {

xcb_get_property_cookie_t askProperty(xcb_connection_t *server, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t mostValues)
{
    return xcb_get_property(server, 0, window, property, type, 0, mostValues); // counted in 32-bit units
}

PropertyReply takeProperty(xcb_connection_t *server, xcb_get_property_cookie_t asked, xcb_atom_t type)
{
    PropertyReply reply(xcb_get_property_reply(server, asked, nullptr));
    // bytes_after is non-zero when the property holds more than was asked for. A CARDINAL of two
    // values read with mostValues 1 leaves 4 bytes after, and the result is null.
    const bool fits = reply && reply->type == type && reply->format == 32 && reply->bytes_after == 0;
    return fits ? std::move(reply) : nullptr;
}

PropertyReply propertyValues(xcb_connection_t *server, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             std::uint32_t mostValues)
{
    return takeProperty(server, askProperty(server, window, property, type, mostValues), type);
}

} // namespace x11
