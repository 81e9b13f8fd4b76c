#include "ForeignCloseRequests.h"

#include "detail/Atoms.h"

#include "Connection.h"
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>

namespace x11 {

ForeignCloseRequests::ForeignCloseRequests(QWindow &window, std::function<void()> onClose, std::function<void()> onGone)
    : window_(&window), onClose_(std::move(onClose)), onGone_(std::move(onGone))
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    wmProtocols_ = atom(server, Atom::WmProtocols);
    wmDeleteWindow_ = atom(server, Atom::WmDeleteWindow);
    listen(static_cast<xcb_window_t>(window.winId()), *this);
}

ForeignCloseRequests::~ForeignCloseRequests() { stopListening(*this); }

bool ForeignCloseRequests::clientMessage(const ClientMessage &request)
{
    const bool closeRequest = request.type == wmProtocols_ && request.format == 32 && request.first == wmDeleteWindow_;
    if (!closeRequest || !QGuiApplication::modalWindow() || !window_)
        return false;
    // Passed on once the native event has been handled: the question opens
    // a box of its own over the one that is showing.
    QTimer::singleShot(0, window_.data(), [onClose = onClose_, window = window_] {
        if (window)
            onClose();
    });
    return true;
}

void ForeignCloseRequests::destroyed()
{
    stopListening(*this);
    if (onGone_)
        onGone_();
}

} // namespace x11
