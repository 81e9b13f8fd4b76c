#include "WindowPlacement.h"

#include <x11/Connection.h>
#include <x11/FrameExtents.h>
#include <x11/HiddenDesktop.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace forms {
namespace {

// How long a window waits on the hidden desktop for a window manager that
// never tells its frame; it is then fitted on the current one.
constexpr auto kHiddenDesktopTimeout = std::chrono::milliseconds(500);

} // namespace

WindowPlacement::WindowPlacement(QWidget &window) : window_(window) {}

WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::setOuterGeometry(const QRect &outer)
{
    outer_ = outer;
    // Before the window is mapped, move() places the frame, resize() the client area.
    window_.move(outer.topLeft());
    window_.resize(outer.size());
}

void WindowPlacement::askFrame()
{
    window_.winId();
    frame_ = std::make_unique<x11::FrameExtents>(*window_.windowHandle());
    frame_->request();
}

void WindowPlacement::show()
{
    if (window_.isVisible())
        return;
    std::optional<QMargins> frame = frame_ ? frame_->told() : std::nullopt;
    if (!frame && frame_ && x11::putOnHiddenDesktop(*window_.windowHandle())) {
        onHiddenDesktop_ = true;
        // The toolkit is amid the X server's events when the frame is told.
        frame_->onTold([this] { QTimer::singleShot(0, &window_, [this] { revealAtOuterSize(); }); });
        QTimer::singleShot(kHiddenDesktopTimeout, &window_, [this] { revealAtOuterSize(); });
    } else if (!frame && frame_) {
        frame = frame_->answer();
    }
    if (frame) {
        outerSizeFitted_ = true;
        window_.setGeometry(outer_.marginsRemoved(*frame)); // the client area, inside the frame
    }
    window_.showNormal();
    // The window manager maps the window while the program goes on.
    x11::flush();
}

void WindowPlacement::revealAtOuterSize()
{
    if (!onHiddenDesktop_)
        return;
    onHiddenDesktop_ = false;
    frame_->onTold({});
    if (const std::optional<QMargins> frame = frame_->told()) {
        outerSizeFitted_ = true;
        window_.setGeometry(outer_.marginsRemoved(*frame));
    }
    x11::bringToCurrentDesktop(*window_.windowHandle());
    if (!outerSizeFitted_)
        fitOuterSizeToFrame();
}

void WindowPlacement::windowEvent(const QEvent &event)
{
    if (outerSizeFitted_ || onHiddenDesktop_)
        return;
    // The frame is known once the window is on the screen: right after it is
    // shown on some platforms, when the window manager has framed it (a move)
    // on others.
    if (event.type() == QEvent::Show)
        QTimer::singleShot(0, &window_, [this] { fitOuterSizeToFrame(); });
    else if (event.type() == QEvent::Move || event.type() == QEvent::Resize)
        fitOuterSizeToFrame();
}

void WindowPlacement::fitOuterSizeToFrame()
{
    const QWindow *window = window_.windowHandle();
    if (!window || !window_.isVisible())
        return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull())
        return;
    outerSizeFitted_ = true;
    window_.resize(outer_.width() - frame.left() - frame.right(), outer_.height() - frame.top() - frame.bottom());
    window_.move(outer_.topLeft());
}

} // namespace forms
