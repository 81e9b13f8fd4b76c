/*
 * Reads up to 4096 values of a window property in one request, keeping the reply only when the
 * server reports 32-bit values.
 */
#include "Properties.h"

namespace x11 {

PropertyReply propertyValues(xcb_connection_t *server, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    constexpr uint32_t kMostValues = 4096; // the request counts in 32-bit units
    PropertyReply reply(
        xcb_get_property_reply(server, xcb_get_property(server, 0, window, property, type, 0, kMostValues), nullptr));
    return reply && reply->format == 32 ? std::move(reply) : nullptr;
}

} // namespace x11
