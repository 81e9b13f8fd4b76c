// A dock along the bottom of the screen, as a desktop's panel is: a window of
// type _NET_WM_WINDOW_TYPE_DOCK, the screen's width wide, that reserves its
// height with _NET_WM_STRUT_PARTIAL, so that the window manager's work area
// ends above it, on every desktop. It runs until SIGTERM.
// Usage: dock HEIGHT
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    xcb_connection_t *server = xcb_connect(nullptr, nullptr);
    const long height = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (xcb_connection_has_error(server) || height <= 0) {
        std::fputs("usage: dock HEIGHT (with DISPLAY set)\n", stderr);
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(server)).data;
    const auto size = static_cast<std::uint16_t>(height);
    const auto top = static_cast<std::int16_t>(screen->height_in_pixels - size);
    const xcb_window_t dock = xcb_generate_id(server);
    const std::uint32_t background = screen->black_pixel;
    xcb_create_window(server, XCB_COPY_FROM_PARENT, dock, screen->root, 0, top, screen->width_in_pixels, size, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    const xcb_atom_t type = internedAtom(server, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, dock, internedAtom(server, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 1, &type);
    // left, right, top, bottom, then the start and end of each along its edge
    const std::uint32_t strut[12] = {0, 0, 0, size, 0, 0, 0, 0, 0, 0, 0, std::uint32_t(screen->width_in_pixels - 1)};
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, dock, internedAtom(server, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    const std::uint32_t plainStrut[4] = {0, 0, 0, size};
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, dock, internedAtom(server, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL,
                        32, 4, plainStrut);
    // Its place is the program's own (USPosition), so that the window
    // manager leaves it at the bottom, and it is on every desktop.
    const std::uint32_t sizeHints[18] = {1 | 2, 0, std::uint32_t(top), screen->width_in_pixels, size};
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, dock, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        sizeHints);
    const std::uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, dock, internedAtom(server, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                        32, 1, &allDesktops);
    const char name[] = "dock";
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, dock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof name - 1,
                        name);
    // A window manager amid its start may drop a map request (openbox does,
    // just after it has named itself on the root): the request is made again
    // each second until the dock is mapped.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(server, dock, XCB_CW_EVENT_MASK, &events);
    bool mapped = false;
    while (!xcb_connection_has_error(server)) {
        if (!mapped)
            xcb_map_window(server, dock);
        xcb_flush(server);
        pollfd fd{xcb_get_file_descriptor(server), POLLIN, 0};
        poll(&fd, 1, mapped ? -1 : 1000);
        while (xcb_generic_event_t *event = xcb_poll_for_event(server)) {
            mapped = mapped || (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
        }
    }
    xcb_disconnect(server);
    return 0;
}
