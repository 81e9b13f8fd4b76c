// The frame that the X window manager draws around a window, as it tells it
// in the window's _NET_FRAME_EXTENTS: asked for before the window is mapped,
// or told when the window manager frames the window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <cstdint>
#include <functional>
#include <optional>

class QEventLoop;
class QWindow;

namespace x11 {

class FrameExtents : public QAbstractNativeEventFilter {
public:
    // Follows the window's frame; on other platforms there is none to follow.
    explicit FrameExtents(QWindow &window);
    ~FrameExtents() override;
    FrameExtents(const FrameExtents &) = delete;
    FrameExtents &operator=(const FrameExtents &) = delete;

    // Asks the window manager for the frame it will draw around this not yet
    // mapped window (_NET_REQUEST_FRAME_EXTENTS), where it offers that; the
    // answer comes while the program goes on. False where nothing was asked.
    bool request();
    // The extents told so far.
    std::optional<QMargins> told() const;
    // The extents, waiting for the answer to the request a tenth of a second
    // at most; none when nothing was asked or the window manager did not answer.
    std::optional<QMargins> answer();
    // Called, while the toolkit handles the X server's events, each time the
    // window manager tells the frame anew.
    void onTold(std::function<void()> told) { onTold_ = std::move(told); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The X11 ids of the window and of the property that tells; 0 for none.
    std::uint32_t window_ = 0;
    std::uint32_t extentsProperty_ = 0;
    bool asked_ = false;
    bool changed_ = false;
    QEventLoop *waiting_ = nullptr;
    std::function<void()> onTold_;
};

} // namespace x11
