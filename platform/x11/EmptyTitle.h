// A window's empty title kept empty.
#pragma once

class QWidget;

namespace x11 {

// Qt names a window with an empty title after the program's executable; on
// X11 this gives the window the empty title that the program gave it. Creates
// the window's native window if it has none yet.
void keepEmptyTitle(QWidget &window);

} // namespace x11
