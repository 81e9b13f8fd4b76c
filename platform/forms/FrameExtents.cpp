/*
 * Asks the window manager for the frame it will put around a window, then reads that frame back.
 * requestFrameExtents sends the request, and only when the root window's _NET_SUPPORTED list names
 * it; requestedFrameExtents must follow it, and polls the window's _NET_FRAME_EXTENTS property for
 * up to 100 ms. Without an X connection, both give up at once.
 */
#include "FrameExtents.h"

#include "X11Connection.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace forms {
namespace {

constexpr auto kAnswerTimeout = std::chrono::milliseconds(100);
constexpr auto kPollInterval = std::chrono::microseconds(500);

// xcb allocates its replies with malloc, so they are released with std::free.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

// Reads up to 4096 32-bit units without deleting the property; errors are dropped, leaving a null
// reply.
ReplyPointer<xcb_get_property_reply_t> cardinals(xcb_connection_t *connection, xcb_window_t window,
                                                 xcb_atom_t property, xcb_atom_t type)
{
    return ReplyPointer<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
}

bool windowManagerOffers(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t request)
{
    const auto supported = cardinals(connection, root, x11Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!supported || supported->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    // The value length is in bytes; each atom takes four.
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

} // namespace

bool requestFrameExtents(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = x11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!screen || !windowManagerOffers(connection, screen->root, request))
        return false;

    // A _NET_REQUEST_FRAME_EXTENTS message has no data, so the zeroed fields stay; it goes to the
    // root with the substructure masks, where the window manager listens.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Flushed so the request has left before the property is polled.
    xcb_flush(connection);
    return true;
}

std::optional<QMargins> requestedFrameExtents(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = x11Atom(connection, "_NET_FRAME_EXTENTS");
    // The answer is a property on the window; its change event goes to the
    // toolkit's own queue, so the property itself is read until it is there.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    do {
        const auto reply = cardinals(connection, id, extents, XCB_ATOM_CARDINAL);
        // Only a complete answer counts: four 32-bit values, 16 bytes.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
            // left, right, top, bottom
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        // About 200 reads fit the deadline; the loop still reads once even if the deadline has
        // already passed.
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

} // namespace forms
