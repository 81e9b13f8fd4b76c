/*
 * Keeps one cached reading of what the window manager offers, and sends it requests. readOffer
 * batches three root property requests and turns the answers into a WindowManagerOffer.
 * OfferOnRoot holds that result and listens to the root through the window event router. When one
 * of the three properties changes, it marks the result stale, so the next windowManagerOffer call
 * reads again. A new connection moves the listening to that connection's root.
 */
#include "WindowManager.h"

#include "../Connection.h"
#include "Atoms.h"
#include "Properties.h"
#include "WindowEvents.h"

#include <algorithm>

namespace x11 {
namespace {

// Ample for a window manager's list of what it supports.
constexpr std::uint32_t kMostSupported = 4096;

xcb_window_t rootWindow(xcb_connection_t *server)
{
    const xcb_screen_t *screen = firstScreen(server);
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::optional<std::uint32_t> singleCardinal(const PropertyReply &reply)
{
    // A CARDINAL with zero or several values counts as absent.
    if (!reply || reply->value_len != 1)
        return std::nullopt;
    return values(*reply).front();
}

WindowManagerOffer readOffer(xcb_connection_t *server)
{
    const xcb_window_t root = rootWindow(server);
    const auto supportedAsked =
        askProperty(server, root, atom(server, Atom::NetSupported), XCB_ATOM_ATOM, kMostSupported);
    const auto countAsked = askProperty(server, root, atom(server, Atom::NetNumberOfDesktops), XCB_ATOM_CARDINAL, 1);
    const auto currentAsked = askProperty(server, root, atom(server, Atom::NetCurrentDesktop), XCB_ATOM_CARDINAL, 1);
    // All three requests leave before the first reply is taken, so they share one round trip.
    const PropertyReply supported = takeProperty(server, supportedAsked, XCB_ATOM_ATOM);
    const std::optional<std::uint32_t> count = singleCardinal(takeProperty(server, countAsked, XCB_ATOM_CARDINAL));
    const std::optional<std::uint32_t> current = singleCardinal(takeProperty(server, currentAsked, XCB_ATOM_CARDINAL));

    const auto lists = [&](Atom hint) {
        if (!supported)
            return false;
        const auto atoms = values(*supported);
        return std::find(atoms.begin(), atoms.end(), atom(server, hint)) != atoms.end();
    };
    WindowManagerOffer offer;
    offer.tellsFrames = lists(Atom::NetFrameExtents);
    offer.framesAhead = lists(Atom::NetRequestFrameExtents);
    // Desktops are offered only when all three conditions hold. For instance, count 4 with current
    // 4 fails current < count, and count 1 fails the minimum of 2; either way desktops stays
    // empty.
    if (lists(Atom::NetWmDesktop) && count && current && *count >= 2 && *current < *count)
        offer.desktops = Desktops{*count, *current};
    return offer;
}

// What the window manager offers, read once and again after the root's
// properties that tell it have changed: a window manager may start after
// the program (an autostart's race), or be replaced. It lives for the
// program's life, listening on the root of the latest connection.
class OfferOnRoot final : public WindowEventListener {
public:
    const WindowManagerOffer &offer(xcb_connection_t *server)
    {
        if (server != readOn_) {
            // Stopping first keeps the listener on one root only. When it was listening nowhere,
            // this does nothing.
            stopListening(*this);
            listen(rootWindow(server), *this);
            readOn_ = server;
            // A new root means the offer has not been read yet, whatever the old connection held.
            stale_ = true;
        }
        if (stale_) {
            offer_ = readOffer(server);
            stale_ = false;
        }
        return offer_;
    }

private:
    void propertyChanged(std::uint32_t property) override
    {
        for (const Atom telling : {Atom::NetSupported, Atom::NetNumberOfDesktops, Atom::NetCurrentDesktop})
            stale_ = stale_ || property == atom(readOn_, telling);
    }

    xcb_connection_t *readOn_ = nullptr;
    bool stale_ = true;
    WindowManagerOffer offer_;
};

} // namespace

const WindowManagerOffer &windowManagerOffer(xcb_connection_t *server)
{
    // There is one instance for the program. The reference returned stays valid, but its contents
    // change when a later call reads again.
    static OfferOnRoot offerOnRoot;
    return offerOnRoot.offer(server);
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
    const std::uint32_t toWindowManager = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_send_event(server, 0, rootWindow(server), toWindowManager, reinterpret_cast<const char *>(&message));
}

} // namespace x11
