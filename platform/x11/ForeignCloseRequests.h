// What other X clients ask of the main window beyond what Qt passes on: a
// close request (WM_DELETE_WINDOW, which the window manager sends for its
// close box, Alt+F4 or a pager's close) while a modal box is showing, which
// Qt drops, is passed on like any other close request; and the window
// destroyed by another client is told.
#pragma once

#include <functional>
#include <memory>

class QWindow;

namespace x11 {

class ForeignCloseRequests {
public:
    // Watches the window's native window: onClose is called, once the native
    // event has been handled, for a close request that Qt would drop; onGone
    // once, when the native window has been destroyed. Does nothing when the
    // program does not run on X11.
    ForeignCloseRequests(QWindow &window, std::function<void()> onClose, std::function<void()> onGone);
    ~ForeignCloseRequests();
    ForeignCloseRequests(const ForeignCloseRequests &) = delete;
    ForeignCloseRequests &operator=(const ForeignCloseRequests &) = delete;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace x11
