#include "FrameExtents.h"

#include "Atoms.h"
#include "Connection.h"
#include "EventKind.h"
#include "Properties.h"
#include "WindowManager.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace x11 {
namespace {

constexpr auto kAnswerTimeout = std::chrono::milliseconds(100);

// left, right, top, bottom
constexpr int kExtentsCount = 4;

} // namespace

FrameExtents::FrameExtents(QWindow &window)
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    window_ = static_cast<xcb_window_t>(window.winId());
    extentsProperty_ = atom(server, Atom::NetFrameExtents);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtents::~FrameExtents()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool FrameExtents::request()
{
    xcb_connection_t *server = connection();
    if (!server)
        return false;
    const xcb_atom_t request = atom(server, Atom::NetRequestFrameExtents);
    if (!windowManagerSupports(server, request))
        return false;
    requestOfWindowManager(server, window_, request);
    xcb_flush(server);
    asked_ = true;
    return true;
}

std::optional<QMargins> FrameExtents::told() const
{
    xcb_connection_t *server = connection();
    if (!server)
        return std::nullopt;
    const auto reply = propertyValues(server, window_, extentsProperty_, XCB_ATOM_CARDINAL);
    if (!reply || valueCount(*reply) != kExtentsCount)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

std::optional<QMargins> FrameExtents::answer()
{
    if (!asked_)
        return std::nullopt;
    if (!changed_) {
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
    return told();
}

bool FrameExtents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || eventKind(message) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window == window_ && change->atom == extentsProperty_) {
        changed_ = true;
        if (waiting_)
            waiting_->quit();
        if (onTold_)
            onTold_();
    }
    return false;
}

} // namespace x11
