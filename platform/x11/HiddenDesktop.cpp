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
    if (current) {
        // The property serves a window manager that has not yet taken the
        // window on (a slow start, when the frame was never told); the
        // message serves one that has.
        const auto id = static_cast<xcb_window_t>(window.winId());
        const xcb_atom_t desktop = atom(server, Atom::NetWmDesktop);
        xcb_change_property(server, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &*current);
        requestOfWindowManager(server, id, desktop, *current, kSourceApplication);
    }
    window.requestActivate();
    xcb_flush(server);
}

} // namespace x11
