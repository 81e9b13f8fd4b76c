#include "TrimmingCalculation.h"

#include <rtl/FloatEnvironment.h>
#include <rtl/FloatToText.h>

namespace trimming {

double trimmingFactor(rtl::Extended headRatio)
{
    const double root = rtl::checkedToDouble(rtl::checkedSqrt(headRatio));
    // Product and sum are rounded one after the other, in extended precision;
    // the factor is positive and far inside the double range.
    const rtl::Extended product = kRootWeight * root;
    return static_cast<double>(product + kOffset);
}

std::u16string trimmedDiameterText(std::u16string_view originalDiameter, std::u16string_view originalHead,
                                   std::u16string_view requiredHead, char16_t decimalSeparator)
{
    const rtl::Extended requiredHeadValue = rtl::textToFloat(requiredHead, decimalSeparator);
    const rtl::Extended originalHeadValue = rtl::textToFloat(originalHead, decimalSeparator);
    const rtl::Extended headRatio = rtl::checkedDivide(requiredHeadValue, originalHeadValue);
    const double factor = trimmingFactor(headRatio);
    const rtl::Extended diameter = rtl::textToFloat(originalDiameter, decimalSeparator);
    return rtl::floatToText(rtl::checkedMultiply(diameter, factor), decimalSeparator);
}

} // namespace trimming
