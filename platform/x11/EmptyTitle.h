// A window's empty title kept empty.
#pragma once

class QWindow;

namespace x11 {

// Qt names a window with an empty title after the program's executable; on
// X11 this gives the window the empty title that the program gave it.
void keepEmptyTitle(QWindow &window);

} // namespace x11
