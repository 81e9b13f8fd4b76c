#include "WindowPlacement.h"

#include <x11/Connection.h>
#include <x11/FrameExtents.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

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
    frameExtents_ = std::make_unique<x11::FrameExtentsRequest>(*window_.windowHandle());
}

void WindowPlacement::show()
{
    if (window_.isVisible())
        return;
    if (const std::optional<QMargins> frame = frameExtents_ ? frameExtents_->extents() : std::nullopt) {
        outerSizeFitted_ = true;
        window_.setGeometry(outer_.marginsRemoved(*frame)); // the client area, inside the frame
    }
    window_.showNormal();
    // The window manager maps the window while the program goes on.
    x11::flush();
}

void WindowPlacement::windowEvent(const QEvent &event)
{
    if (outerSizeFitted_)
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
