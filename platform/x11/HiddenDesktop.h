// A window mapped first on a desktop that is not shown: the window manager
// frames it there, unseen, and tells the frame in _NET_FRAME_EXTENTS; the
// window then comes to the current desktop already at its outer size. This
// serves where the window manager does not answer _NET_REQUEST_FRAME_EXTENTS
// before mapping (fluxbox lists the request but never answers it).
#pragma once

#include <cstdint>
#include <optional>

class QWindow;

namespace x11 {

// Puts the not yet mapped window on the desktop after the current one, or
// on the one before it where the current one is the last, and returns the
// current one; nothing where the program does not run on X11 or the window
// manager offers no choice of desktops.
std::optional<std::uint32_t> putOnHiddenDesktop(QWindow &window);

// Brings the window to the desktop that was current when it was hidden and asks to activate it.
void bringToDesktop(QWindow &window, std::uint32_t desktop);

} // namespace x11
