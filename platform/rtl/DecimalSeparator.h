// The decimal separator that the number conversions are given.
#pragma once

#include <string_view>

namespace rtl {

// The separator for a regional decimal symbol: the symbol if it is exactly one
// character, else ".".
char16_t separatorFromSymbol(std::u16string_view symbol);

} // namespace rtl
