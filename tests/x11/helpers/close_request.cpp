// Sends a window the raw close request that window managers send for a close
// box: a WM_PROTOCOLS client message with WM_DELETE_WINDOW.
// Usage: close_request WINDOW-ID
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

int main(int argc, char *argv[])
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (argc != 2 || xcb_connection_has_error(connection)) {
        std::fputs("usage: close_request WINDOW-ID (with DISPLAY set)\n", stderr);
        return 2;
    }
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    request.type = atom(connection, "WM_PROTOCOLS");
    request.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    request.data.data32[1] = XCB_CURRENT_TIME;
    // Waits until the server has handled the request: a request still in
    // flight when the connection closes may be dropped with it.
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_send_event_checked(connection, false, request.window, XCB_EVENT_MASK_NO_EVENT,
                                                             reinterpret_cast<const char *>(&request)));
    const int status = error ? 1 : 0;
    if (error)
        std::fprintf(stderr, "close_request: the server refused the request (error %d)\n", error->error_code);
    std::free(error);
    xcb_disconnect(connection);
    return status;
}
