#include "FrameExtents.h"

#include "Atoms.h"
#include "Connection.h"
#include "EventKind.h"
#include "Properties.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace x11 {
namespace {

constexpr auto kAnswerTimeout = std::chrono::milliseconds(100);

// left, right, top, bottom
constexpr int kExtentsCount = 4;

bool windowManagerOffers(xcb_connection_t *server, xcb_window_t root, xcb_atom_t request)
{
    const auto supported = propertyValues(server, root, atom(server, Atom::NetSupported), XCB_ATOM_ATOM);
    if (!supported)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    const int count = valueCount(*supported);
    return std::find(atoms, atoms + count, request) != atoms + count;
}

} // namespace

FrameExtentsRequest::FrameExtentsRequest(QWindow &window)
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(server)).data;
    const xcb_atom_t request = atom(server, Atom::NetRequestFrameExtents);
    if (!screen || !windowManagerOffers(server, screen->root, request))
        return;

    window_ = static_cast<xcb_window_t>(window.winId());
    extentsProperty_ = atom(server, Atom::NetFrameExtents);
    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = request;
    xcb_send_event(server, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(server);
}

FrameExtentsRequest::~FrameExtentsRequest()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

std::optional<QMargins> FrameExtentsRequest::extents()
{
    xcb_connection_t *server = connection();
    if (!asked() || !server)
        return std::nullopt;
    if (!answered_) {
        // The answer is a change of the window's property, which the toolkit
        // takes from the server with its other events. Only those events are
        // handled meanwhile: input waits, and so do the other sockets (a quit
        // signal, the session manager) until the event loop runs.
        QEventLoop wait;
        waiting_ = &wait;
        QTimer::singleShot(kAnswerTimeout, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        waiting_ = nullptr;
    }
    const auto reply = propertyValues(server, window_, extentsProperty_, XCB_ATOM_CARDINAL);
    if (!reply || valueCount(*reply) != kExtentsCount)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

bool FrameExtentsRequest::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || eventKind(message) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window == window_ && change->atom == extentsProperty_) {
        answered_ = true;
        if (waiting_)
            waiting_->quit();
    }
    return false;
}

} // namespace x11
