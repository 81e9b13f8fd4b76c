// The background that the X server paints into a window itself, at once when
// it maps the window: without one, the window shows whatever lay beneath it
// until the program first draws into it.
#pragma once

class QColor;
class QWindow;

namespace x11 {

// Gives the window, created but not yet mapped, this colour as its
// background. Nothing where the program does not run on X11 or the screen's
// colours are not true colour.
void setBackground(QWindow &window, const QColor &colour);

} // namespace x11
