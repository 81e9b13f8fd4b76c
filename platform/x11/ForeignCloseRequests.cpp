#include "ForeignCloseRequests.h"

#include "Atoms.h"
#include "Connection.h"
#include "EventKind.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace x11 {

ForeignCloseRequests::ForeignCloseRequests(QWidget &window, std::function<void()> onClose,
                                           std::function<void()> onGone)
    : window_(&window), onClose_(std::move(onClose)), onGone_(std::move(onGone))
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    windowId_ = static_cast<xcb_window_t>(window.winId());
    wmProtocols_ = atom(server, Atom::WmProtocols);
    wmDeleteWindow_ = atom(server, Atom::WmDeleteWindow);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ForeignCloseRequests::~ForeignCloseRequests()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool ForeignCloseRequests::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    switch (eventKind(message)) {
    case XCB_CLIENT_MESSAGE: {
        const auto *request = static_cast<const xcb_client_message_event_t *>(message);
        const bool closeRequest = request->window == windowId_ && request->type == wmProtocols_ &&
                                  request->format == 32 && request->data.data32[0] == wmDeleteWindow_;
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
    case XCB_DESTROY_NOTIFY: {
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        if (destroyed->window == windowId_ && onGone_) {
            windowId_ = XCB_WINDOW_NONE;
            onGone_();
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace x11
