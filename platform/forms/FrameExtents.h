// The frame that the X window manager will draw around a window, learnt
// before the window is mapped, so that the window can take its outer size
// from its first frame on.
#pragma once

#include <QMargins>

#include <optional>

class QWindow;

namespace forms {

// Asks the window manager for the frame it will draw around this not yet
// mapped window (_NET_REQUEST_FRAME_EXTENTS). False on other platforms and
// with a window manager that does not offer the request. The answer comes
// while the program goes on building the window.
bool requestFrameExtents(QWindow *window);

// The requested extents, waiting for them a tenth of a second at most.
std::optional<QMargins> requestedFrameExtents(QWindow *window);

} // namespace forms
