// The frame that the X window manager will draw around a window, learnt
// before the window is mapped, so that the window can take its outer size
// from its first frame on.
#pragma once

#include <QMargins>

#include <optional>

class QWindow;

namespace forms {

// The frame's extents for this not yet mapped window, asked of the window
// manager with _NET_REQUEST_FRAME_EXTENTS; nothing on other platforms, with
// a window manager that does not offer the request, or without an answer
// within a tenth of a second.
std::optional<QMargins> frameExtentsBeforeMapping(QWindow *window);

} // namespace forms
