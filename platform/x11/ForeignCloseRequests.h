// What other X clients ask of the main window beyond what Qt passes on: a
// close request (WM_DELETE_WINDOW, which the window manager sends for its
// close box, Alt+F4 or a pager's close) while a modal box is showing, which
// Qt drops, is passed on like any other close request; and the window
// destroyed by another client is told.
#pragma once

#include "WindowEvents.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace x11 {

class ForeignCloseRequests : private WindowEventListener {
public:
    // Watches the window's native window: onClose is called, once the native
    // event has been handled, for a close request that Qt would drop; onGone
    // once, when the native window has been destroyed. Does nothing when the
    // program does not run on X11.
    ForeignCloseRequests(QWidget &window, std::function<void()> onClose, std::function<void()> onGone);
    ~ForeignCloseRequests();

private:
    bool clientMessage(const xcb_client_message_event_t &message) override;
    void destroyed() override;

    QPointer<QWidget> window_;
    std::function<void()> onClose_;
    std::function<void()> onGone_;
    xcb_atom_t wmProtocols_ = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_ATOM_NONE;
};

} // namespace x11
