// A window mapped first on a desktop that is not shown: the window manager
// frames it there, unseen, and tells the frame in _NET_FRAME_EXTENTS; the
// window then comes to the current desktop already at its outer size. This
// serves where the window manager does not answer _NET_REQUEST_FRAME_EXTENTS
// before mapping (fluxbox lists the request but never answers it).
#pragma once

class QWindow;

namespace x11 {

// Puts the not yet mapped window on the desktop after the current one, or
// on the one before it where the current one is the last; false where the
// program does not run on X11 or the window manager offers no choice of
// desktops.
bool putOnHiddenDesktop(QWindow &window);

// Brings the window to the desktop that was current when it was hidden and asks to activate it.
void bringToCurrentDesktop(QWindow &window);

} // namespace x11
