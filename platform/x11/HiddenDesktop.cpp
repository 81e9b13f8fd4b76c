#include "HiddenDesktop.h"

#include "Connection.h"
#include "detail/Atoms.h"
#include "detail/WindowManager.h"

#include <QWindow>

namespace x11 {
namespace {

// The source indication of a request made by an application, as opposed to
// a pager acting for the user.
constexpr std::uint32_t kSourceApplication = 1;

void setDesktop(xcb_connection_t *server, QWindow &window, std::uint32_t desktop)
{
    xcb_change_property(server, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        atom(server, Atom::NetWmDesktop), XCB_ATOM_CARDINAL, 32, 1, &desktop);
}

} // namespace

std::optional<std::uint32_t> putOnHiddenDesktop(QWindow &window)
{
    xcb_connection_t *server = connection();
    const std::optional<Desktops> desktops = server ? windowManagerOffer(server).desktops : std::nullopt;
    if (!desktops)
        return std::nullopt;
    const std::uint32_t next = desktops->current + 1;
    setDesktop(server, window, next < desktops->count ? next : desktops->current - 1);
    return desktops->current;
}

void bringToDesktop(QWindow &window, std::uint32_t desktop)
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    // The property serves a window manager that has not yet taken the window
    // on (a slow start, when the frame was never told); the message serves
    // one that has.
    setDesktop(server, window, desktop);
    requestOfWindowManager(server, static_cast<xcb_window_t>(window.winId()), atom(server, Atom::NetWmDesktop), desktop,
                           kSourceApplication);
    window.requestActivate();
    xcb_flush(server);
}

} // namespace x11
