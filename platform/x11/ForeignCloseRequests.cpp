/*
 * Watches the native window through the shared window-event listener. The Listener registers for
 * the window's id when built, and stops listening when destroyed or when the native window is
 * gone. It takes a WM_DELETE_WINDOW request only while a modal window is showing, and queues
 * onClose to the event loop, while onGone runs at once from the destroy event.
 */
#include "ForeignCloseRequests.h"

#include "Connection.h"
#include "detail/Atoms.h"
#include "detail/WindowEvents.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace x11 {

class ForeignCloseRequests::Listener final : public WindowEventListener {
public:
    Listener(QWindow &window, std::function<void()> onClose, std::function<void()> onGone)
        : window_(&window), onClose_(std::move(onClose)), onGone_(std::move(onGone))
    {
        xcb_connection_t *server = connection();
        if (!server)
            return;
        wmProtocols_ = atom(server, Atom::WmProtocols);
        wmDeleteWindow_ = atom(server, Atom::WmDeleteWindow);
        listen(static_cast<xcb_window_t>(window.winId()), *this);
    }
    ~Listener() { stopListening(*this); }

private:
    bool clientMessage(const ClientMessage &request) override
    {
        const bool closeRequest =
            request.type == wmProtocols_ && request.format == 32 && request.first == wmDeleteWindow_;
        // Without a modal window, or once the window is deleted, it returns false so the request
        // stays with Qt's own handling.
        if (!closeRequest || !QGuiApplication::modalWindow() || !window_)
            return false;
        // Passed on once the native event has been handled: the question opens
        // a box of its own over the one that is showing.
        QTimer::singleShot(0, window_.data(), [onClose = onClose_, window = window_] {
            // The copied QPointer drops the call if the window was deleted before the queued call
            // ran.
            if (window)
                onClose();
        });
        return true;
    }

    void destroyed() override
    {
        stopListening(*this);
        if (onGone_)
            onGone_();
    }

    QPointer<QWindow> window_;
    std::function<void()> onClose_;
    std::function<void()> onGone_;
    // The close request's atoms; 0 for none.
    std::uint32_t wmProtocols_ = 0;
    std::uint32_t wmDeleteWindow_ = 0;
};

ForeignCloseRequests::ForeignCloseRequests(QWindow &window, std::function<void()> onClose, std::function<void()> onGone)
    : listener_(std::make_unique<Listener>(window, std::move(onClose), std::move(onGone)))
{
}

ForeignCloseRequests::~ForeignCloseRequests() = default;

} // namespace x11
