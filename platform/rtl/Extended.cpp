/*
 * Converts between extended values and their sign, biased exponent and significand. On x87 it
 * copies bytes: the 64-bit significand at offset 0, then 16 bits of sign and biased exponent, with
 * any padding bytes after them zero when composing. Elsewhere, SoftExtended supplies and accepts
 * the parts itself.
 */
#include "Extended.h"

#include <cstring>

namespace rtl::extended {

#if RTL_HAS_X87
Parts decompose(long double value)
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
    return {(signAndExponent & kSignBit) != 0, signAndExponent & ~kSignBit & 0xFFFF, significand};
}

long double compose(const Parts &parts)
{
    const auto signAndExponent = static_cast<std::uint16_t>((parts.negative ? kSignBit : 0) | parts.biasedExponent);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &parts.significand, sizeof parts.significand);
    std::memcpy(bytes + sizeof parts.significand, &signAndExponent, sizeof signAndExponent);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
#else
Parts decompose(SoftExtended value) { return value.parts(); }
SoftExtended compose(const Parts &parts) { return SoftExtended(parts); }
#endif

} // namespace rtl::extended
