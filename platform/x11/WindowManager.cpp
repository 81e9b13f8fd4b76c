/*
 * Reads what the window manager announces on the root window of the connection's first screen, and
 * sends it requests there. windowManagerSupports and rootCardinal each read one root property
 * through propertyValues and look into the reply. requestOfWindowManager writes no property: it
 * sends a client message for the window manager to handle.
 */
#include "WindowManager.h"

#include "Atoms.h"
#include "Properties.h"

#include <algorithm>

namespace x11 {
namespace {

xcb_window_t rootWindow(xcb_connection_t *server)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(server)).data;
    // A connection whose setup lists no screen gives XCB_WINDOW_NONE here instead of a read
    // through a null screen.
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

bool windowManagerSupports(xcb_connection_t *server, xcb_atom_t hint)
{
    const auto supported = propertyValues(server, rootWindow(server), atom(server, Atom::NetSupported), XCB_ATOM_ATOM);
    if (!supported)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    const int count = valueCount(*supported);
    return std::find(atoms, atoms + count, hint) != atoms + count;
}

std::optional<std::uint32_t> rootCardinal(xcb_connection_t *server, xcb_atom_t property)
{
    const auto reply = propertyValues(server, rootWindow(server), property, XCB_ATOM_CARDINAL);
    // Anything but exactly one value, such as an empty property or a list of two, counts as
    // absent.
    if (!reply || valueCount(*reply) != 1)
        return std::nullopt;
    return *static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
}

void requestOfWindowManager(xcb_connection_t *server, xcb_window_t window, xcb_atom_t request, std::uint32_t first,
                            std::uint32_t second)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    // Sent to the root with these two masks, the message reaches the client that selects
    // substructure redirect there, which is the window manager. The 0 in the call below means the
    // event is not propagated to ancestors.
    const std::uint32_t toWindowManager = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_send_event(server, 0, rootWindow(server), toWindowManager,
                   reinterpret_cast<const char *>(&message));
}

} // namespace x11
