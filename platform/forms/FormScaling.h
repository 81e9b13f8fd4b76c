// The adjustment of a form's layout to the screen's resolution, done once when
// the form is created: only the form's font keeps its size in points; when its
// text height then differs from the one the form was designed with, every
// control's edges and the pixel heights of the controls' own fonts scale by
// the ratio of the two text heights.
#pragma once

#include <QRect>

namespace forms {

// The pixel height of a font designed at designHeight pixels and designPpi,
// on a screen of screenPpi: unchanged where its size in points already
// measures that many pixels, else scaled with the resolution.
int scaledFontPixelHeight(int designHeight, int designPpi, int screenPpi);

class LayoutScale {
public:
    // Identity unless the resolution differs from the design and the text
    // height differs from the designed one.
    LayoutScale(int designPpi, int screenPpi, int designTextHeight, int textHeight);

    bool isIdentity() const { return numerator_ == denominator_; }
    QRect rect(const QRect &designed) const;
    // A control's own font, designed at designHeight pixels. The ratio of
    // text heights already holds the change of resolution.
    int fontPixelHeight(int designHeight) const { return scale(designHeight); }

private:
    int scale(int value) const;

    int numerator_;
    int denominator_;
};

} // namespace forms
