// A window's title exactly as the program gives it.
#pragma once

class QWidget;

namespace forms {

// Qt names a window with an empty title after the program's executable; on
// X11 this gives the window the empty title that the program gave it. Creates
// the window's native window if it has none yet.
void keepEmptyTitle(QWidget &window);

} // namespace forms
