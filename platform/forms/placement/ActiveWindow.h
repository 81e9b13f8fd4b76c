// The program's active window, as the desktop knows it: the window that has
// the focus; while another program has it, the window that was active last.
#pragma once

class QWidget;

namespace forms {

// The window with the focus, else the box that waits for its answer (the
// last window that could have been active), else the first window shown
// that is not a box; null while no window is shown.
QWidget *programActiveWindow();

} // namespace forms
