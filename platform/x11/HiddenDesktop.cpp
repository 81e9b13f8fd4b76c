#include "HiddenDesktop.h"

#include "Atoms.h"
#include "Connection.h"
#include "WindowManager.h"

#include <QWindow>

namespace x11 {
namespace {

// The source indication of a request made by an application, as opposed to
// a pager acting for the user.
constexpr std::uint32_t kSourceApplication = 1;

} // namespace

bool putOnHiddenDesktop(QWindow &window)
{
    xcb_connection_t *server = connection();
    if (!server || !windowManagerSupports(server, atom(server, Atom::NetWmDesktop)))
        return false;
    const auto count = rootCardinal(server, atom(server, Atom::NetNumberOfDesktops));
    const auto current = rootCardinal(server, atom(server, Atom::NetCurrentDesktop));
    if (!count || !current || *count < 2)
        return false;
    const std::uint32_t other = (*current + 1) % *count;
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        atom(server, Atom::NetWmDesktop), XCB_ATOM_CARDINAL, 32, 1, &other);
    return true;
}

void bringToCurrentDesktop(QWindow &window)
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    const auto current = rootCardinal(server, atom(server, Atom::NetCurrentDesktop));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(server)).data;
    if (current && screen) {
        // The property serves a window manager that has not yet taken the
        // window on (a slow start, when the frame was never told); the
        // message serves one that has.
        xcb_change_property(server, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            atom(server, Atom::NetWmDesktop), XCB_ATOM_CARDINAL, 32, 1, &*current);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(window.winId());
        message.type = atom(server, Atom::NetWmDesktop);
        message.data.data32[0] = *current;
        message.data.data32[1] = kSourceApplication;
        xcb_send_event(server, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    window.requestActivate();
    xcb_flush(server);
}

} // namespace x11
