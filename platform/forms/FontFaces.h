// The faces a form's fonts resolve to.
#pragma once

#include "Font.h"

class QWidget;

namespace forms {

// Keeps a description's font in stored and gives the widget its face: the
// named one where it is installed; else DejaVu Sans, a plain sans-serif close
// to the classic dialog faces; with Noto Sans CJK SC for the Chinese glyphs.
void useFormFont(QWidget &widget, TFont &stored, const TFont &font);

} // namespace forms
