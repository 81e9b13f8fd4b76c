/*
 * A single surrogate unit is only half of a character, so it also falls back to '.'.
 */
#include "DecimalSeparator.h"

namespace rtl {
namespace {
bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
} // namespace

char16_t separatorFromSymbol(std::u16string_view symbol)
{
    return symbol.size() == 1 && !isSurrogate(symbol[0]) ? symbol[0] : u'.';
}

} // namespace rtl
