// The one decimal separator that both number conversions use.
#pragma once

#include <string_view>

namespace rtl {

// The separator for a regional decimal symbol: the symbol if it is exactly one
// character, else ".".
char16_t separatorFromSymbol(std::u16string_view symbol);

char16_t decimalSeparator();
void setDecimalSeparator(char16_t separator);

} // namespace rtl
