/*
 * Passes X events from the toolkit's native event stream to listeners registered per window. One
 * router, made on first use, keeps (window, listener) pairs in registration order. It installs
 * itself as a native event filter on the current application object. Property, reparent and
 * destroy events still reach the toolkit after the listeners; a client message stops once a
 * listener takes it.
 */
#include "WindowEvents.h"

#include "EventKind.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace x11 {
namespace {

class WindowEventRouter : public QAbstractNativeEventFilter {
public:
    void add(xcb_window_t window, WindowEventListener &listener)
    {
        // A new application object (a test makes several) has no filter yet.
        if (installedOn_ != QCoreApplication::instance()) {
            // QPointer turns null when the application object is destroyed, so the first add after
            // a new one is made installs the filter again.
            installedOn_ = QCoreApplication::instance();
            installedOn_->installNativeEventFilter(this);
        }
        // Listening twice adds a second entry, and the listener is then told twice. remove drops
        // every entry of the listener.
        listeners_.emplace_back(window, &listener);
    }

    void remove(const WindowEventListener &listener)
    {
        std::erase_if(listeners_, [&](const auto &entry) { return entry.second == &listener; });
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // Where the platform is not xcb, the event type differs and nothing is told.
        if (eventType != "xcb_generic_event_t" || listeners_.empty())
            return false;
        switch (eventKind(message)) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
            forEachOf(change->window, [&](WindowEventListener &listener) {
                listener.propertyChanged(change->atom);
                return false;
            });
            return false;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *request = static_cast<const xcb_client_message_event_t *>(message);
            // The first 32-bit value is copied whatever the format. The format goes along so a
            // listener can tell whether first holds a 32-bit value.
            const ClientMessage told{request->type, request->format, request->data.data32[0]};
            // True drops the message, so the toolkit never sees it.
            return forEachOf(request->window,
                             [&](WindowEventListener &listener) { return listener.clientMessage(told); });
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *reparent = static_cast<const xcb_reparent_notify_event_t *>(message);
            forEachOf(reparent->window, [](WindowEventListener &listener) {
                listener.reparented();
                return false;
            });
            return false;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
            forEachOf(destroyed->window, [](WindowEventListener &listener) {
                listener.destroyed();
                return false;
            });
            return false;
        }
        default:
            return false;
        }
    }

private:
    // Calls tell for each listener of window until one returns true; a
    // listener may stop listening, or another begin, while it is told.
    template <typename Tell>
    bool forEachOf(xcb_window_t window, Tell tell)
    {
        // The copy lets a listener stop or start listening mid-loop without breaking the
        // iteration. A listener added now is not told this event.
        std::vector<WindowEventListener *> told;
        for (const auto &[listenedTo, listener] : listeners_) {
            if (listenedTo == window)
                told.push_back(listener);
        }
        for (WindowEventListener *listener : told) {
            // A listener that stopped listening during an earlier call is skipped, because it may
            // already be gone.
            const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                                    [&](const auto &entry) { return entry.second == listener; });
            if (stillListening && tell(*listener))
                return true;
        }
        return false;
    }

    QPointer<QCoreApplication> installedOn_;
    std::vector<std::pair<xcb_window_t, WindowEventListener *>> listeners_;
};

WindowEventRouter &router()
{
    static WindowEventRouter router;
    return router;
}

} // namespace

void listen(std::uint32_t window, WindowEventListener &listener) { router().add(window, listener); }

void stopListening(WindowEventListener &listener) { router().remove(listener); }

} // namespace x11
