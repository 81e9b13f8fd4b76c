// The trimmed diameter of a centrifugal pump's impeller:
//   D2 = D1 × (0.833333333 × √(H2 ÷ H1) + 0.16666666667)
// with D1 the original diameter, H1 the original head and H2 the required head.
#pragma once

#include <rtl/Extended.h>
#include <rtl/TextToFloat.h>

#include <string>
#include <string_view>

namespace trimming {

// The two constants as written, not five sixths and one sixth: equal heads
// give a factor 3.3E-10 below 1. Each is the extended value nearest to its decimal.
inline const rtl::Extended kRootWeight = rtl::textToFloat(u"0.833333333", u'.');
inline const rtl::Extended kOffset = rtl::textToFloat(u"0.16666666667", u'.');

// The trimming factor for a head ratio, rounded to double precision.
double trimmingFactor(rtl::Extended headRatio);

// The result text of the OK command, from the texts of the three input boxes.
// The texts are converted in the order required head, original head, original
// diameter, the last only once the trimming factor is known; the first failing
// step throws its error (rtl::EConvertError, rtl::EZeroDivide, rtl::EInvalidOp
// or rtl::EOverflow) and nothing is returned. Runs in the program's
// floating-point environment; after an error it leaves the conditions pending.
std::u16string trimmedDiameterText(std::u16string_view originalDiameter, std::u16string_view originalHead,
                                   std::u16string_view requiredHead, char16_t decimalSeparator);

} // namespace trimming
