// The frame that the X window manager will draw around a window, learnt
// before the window is mapped, so that the window can take its outer size
// from its first frame on.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <cstdint>
#include <optional>

class QEventLoop;
class QWindow;

namespace x11 {

class FrameExtentsRequest : public QAbstractNativeEventFilter {
public:
    // Asks the window manager for the frame it will draw around this not yet
    // mapped window (_NET_REQUEST_FRAME_EXTENTS). Asks nothing on other
    // platforms and with a window manager that does not offer the request.
    // The answer comes while the program goes on building the window.
    explicit FrameExtentsRequest(QWindow &window);
    ~FrameExtentsRequest() override;
    FrameExtentsRequest(const FrameExtentsRequest &) = delete;
    FrameExtentsRequest &operator=(const FrameExtentsRequest &) = delete;

    bool asked() const { return window_ != 0; }
    // The frame's extents, waiting for the answer a tenth of a second at
    // most; none when nothing was asked or the window manager did not answer.
    std::optional<QMargins> extents();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The X11 ids of the window and of the property that answers; 0 for none.
    std::uint32_t window_ = 0;
    std::uint32_t extentsProperty_ = 0;
    bool answered_ = false;
    QEventLoop *waiting_ = nullptr;
};

} // namespace x11
