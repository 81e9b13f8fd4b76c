#include "TrimmingCalculation.h"

#include <rtl/FloatEnvironment.h>
#include <rtl/FloatToText.h>
#include <rtl/TextToFloat.h>

namespace trimming {

double trimmingFactor(long double headRatio)
{
    const double root = rtl::checkedToDouble(rtl::checkedSqrt(headRatio));
    // Product and sum are rounded one after the other, in extended precision;
    // the factor is positive and far inside the double range.
    const long double product = kRootWeight * root;
    return static_cast<double>(product + kOffset);
}

std::u16string trimmedDiameterText(std::u16string_view originalDiameter, std::u16string_view originalHead,
                                   std::u16string_view requiredHead, char16_t decimalSeparator)
{
    const long double requiredHeadValue = rtl::textToFloat(requiredHead, decimalSeparator);
    const long double originalHeadValue = rtl::textToFloat(originalHead, decimalSeparator);
    const long double headRatio = rtl::checkedDivide(requiredHeadValue, originalHeadValue);
    const double factor = trimmingFactor(headRatio);
    const long double diameter = rtl::textToFloat(originalDiameter, decimalSeparator);
    return rtl::floatToText(rtl::checkedMultiply(diameter, factor), decimalSeparator);
}

} // namespace trimming
