// Extended-precision value to decimal text of at most 15 significant digits.
#pragma once

#include "Extended.h"

#include <string>

namespace rtl {

// Zero and magnitudes below the normal range give "0". Otherwise the exact
// value is rounded to 18 significant digits (ties to even) and those to 15
// (half up); trailing zeros go. Magnitudes from 0.0001 to 999999999999999 are
// written in fixed notation, all others as d.dddE±x; a "-" for negatives, no
// plus sign, no thousands separator. Infinities and NaNs give "INF", "-INF"
// and "NAN". Uses no floating-point operation.
std::u16string floatToText(Extended value, char16_t decimalSeparator);

} // namespace rtl
