/*
 * Works out a font's pixel height for the screen and scales a control's designed rectangle by the
 * ratio of text heights, rounding halves away from zero.
 */
#include "FormScaling.h"

#include <cmath>

namespace forms {
namespace {

constexpr int kPointsPerInch = 72;

// Rounds to the nearest whole number, halves away from zero.
int roundHalfAway(double value) { return static_cast<int>(std::round(value)); }

} // namespace

int scaledFontPixelHeight(int designHeight, int designPpi, int screenPpi)
{
    // The design height goes to whole points and back at the screen's resolution. For 13 pixels
    // designed at 96 on a 120 screen, points = round(9.75) = 10 and round(16.67) = 17 ≠ 13, so the
    // result is round(16.25) = 16.
    const int points = roundHalfAway(double(designHeight) * kPointsPerInch / designPpi);
    if (roundHalfAway(double(points) * screenPpi / kPointsPerInch) == designHeight)
        return designHeight;
    return roundHalfAway(double(designHeight) * screenPpi / designPpi);
}

LayoutScale::LayoutScale(int designPpi, int screenPpi, int designTextHeight, int textHeight)
    : numerator_(textHeight), denominator_(designTextHeight)
{
    // Either sameness keeps the layout exactly as designed, whatever the other pair holds.
    if (designPpi == screenPpi || textHeight == designTextHeight)
        numerator_ = denominator_ = 1;
}

int LayoutScale::scale(int value) const { return roundHalfAway(double(value) * numerator_ / denominator_); }

QRect LayoutScale::rect(const QRect &designed) const
{
    if (isIdentity())
        return designed;
    const int left = scale(designed.left());
    const int top = scale(designed.top());
    // Edges are scaled rather than sizes, so controls that touch in the design still touch after
    // rounding.
    const int right = scale(designed.left() + designed.width());
    const int bottom = scale(designed.top() + designed.height());
    return {left, top, right - left, bottom - top};
}

} // namespace forms
