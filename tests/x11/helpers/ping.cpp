// Sends a window the window manager's ping, a WM_PROTOCOLS client message
// with _NET_WM_PING, and waits up to 5 s for the answer that the window's
// program sends back to the root. Prints "pong" or "no pong".
// Usage: ping WINDOW-ID
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr std::uint32_t kTimestamp = 4711; // tells this ping's answer from others

int main(int argc, char *argv[])
{
    xcb_connection_t *server = xcb_connect(nullptr, nullptr);
    if (argc != 2 || xcb_connection_has_error(server)) {
        std::fputs("usage: ping WINDOW-ID (with DISPLAY set)\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server)).data->root;
    // The answer goes to the root, for the clients that watch its children
    // (as the standard has it) or the root itself (as Qt sends it).
    const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(server, root, XCB_CW_EVENT_MASK, events);

    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    ping.type = internedAtom(server, "WM_PROTOCOLS");
    const xcb_atom_t pingAtom = internedAtom(server, "_NET_WM_PING");
    ping.data.data32[0] = pingAtom;
    ping.data.data32[1] = kTimestamp;
    ping.data.data32[2] = ping.window;
    xcb_send_event(server, false, ping.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ping));
    xcb_flush(server);

    bool answered = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answered && std::chrono::steady_clock::now() < end) {
        pollfd fd{xcb_get_file_descriptor(server), POLLIN, 0};
        poll(&fd, 1, 100);
        while (xcb_generic_event_t *event = xcb_poll_for_event(server)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
                answered = answered || (message->window == root && message->data.data32[0] == pingAtom &&
                                        message->data.data32[1] == kTimestamp);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(server))
            break;
    }
    std::puts(answered ? "pong" : "no pong");
    xcb_disconnect(server);
    return 0;
}
