// The faces a form's fonts resolve to.
#pragma once

#include <QFont>

namespace forms {

// The named face where it is installed; else DejaVu Sans, a plain sans-serif
// close to the classic dialog faces, with Noto Sans CJK SC for the Chinese
// glyphs. pixelHeight is the height of the characters without internal leading.
QFont formFont(const QString &family, int pixelHeight);

} // namespace forms
