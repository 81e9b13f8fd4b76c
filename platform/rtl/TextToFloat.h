// Decimal text to an extended-precision value, correctly rounded.
#pragma once

#include "Extended.h"

#include <string_view>

namespace rtl {

// Accepts: spaces, an optional sign, digits with at most one decimal separator
// (at least one digit or the separator), an optional exponent ("E" or "e", an
// optional sign, digits), spaces. Returns the extended value nearest to the
// decimal number. Throws EConvertError, naming the whole text, for any other
// text and for a value, or a number formed by its digits, beyond the extended
// range. Uses no floating-point operation.
Extended textToFloat(std::u16string_view text, char16_t decimalSeparator);

} // namespace rtl
