#include "ExtendedRounding.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace rtl::extended {
namespace {

// Rounds a truncated significand to nearest, ties to even, from how what was
// cut off compares with half a unit of its lowest bit.
void roundHalfToEven(Rounded &rounded, std::strong_ordering cutToHalf, const Format &format)
{
    const bool roundUp = cutToHalf > 0 || (cutToHalf == 0 && (rounded.significand & 1) != 0);
    if (roundUp) {
        ++rounded.significand;
        // From all ones to the next power of two: one bit fewer, one place higher.
        // std::bit_width gives the operand's type in GCC 12 and int in GCC 14.
        const int width = static_cast<int>(std::bit_width(rounded.significand));
        if (rounded.significand == 0 || width > format.significandBits) {
            rounded.significand = std::uint64_t{1} << (format.significandBits - 1);
            ++rounded.lowBitExponent;
        }
    }
    rounded.overflow =
        rounded.significand != 0 && rounded.lowBitExponent + (format.significandBits - 1) > format.maxExponent;
}
} // namespace

Rounded roundQuotient(BigInt numerator, BigInt denominator, int binaryScale)
{
    if (numerator.isZero())
        return {};

    // The quotient lies in [2^(k-1), 2^(k+1)) for k the difference of bit
    // lengths; one comparison settles which power of two it reaches.
    const int k = numerator.bitLength() - denominator.bitLength();
    BigInt scaledNumerator = numerator;
    BigInt scaledDenominator = denominator;
    if (k >= 0)
        scaledDenominator.shiftLeft(static_cast<unsigned>(k));
    else
        scaledNumerator.shiftLeft(static_cast<unsigned>(-k));
    const int topExponent = (scaledNumerator >= scaledDenominator ? k : k - 1) + binaryScale;

    // Keep 64 significant bits, or fewer where the value is subnormal, and
    // divide the value by the weight of the lowest kept bit.
    Rounded rounded;
    rounded.lowBitExponent = std::max(topExponent - (kSignificandBits - 1), kMinLowBitExponent);
    const int shift = rounded.lowBitExponent - binaryScale;
    if (shift >= 0)
        denominator.shiftLeft(static_cast<unsigned>(shift));
    else
        numerator.shiftLeft(static_cast<unsigned>(-shift));
    rounded.significand = numerator.divideSmallQuotient(denominator);

    // numerator now holds the remainder.
    numerator.shiftLeft(1);
    roundHalfToEven(rounded, numerator <=> denominator, kExtendedFormat);
    return rounded;
}

namespace {

// dividend / divisor for a quotient below 2^64, with its remainder: on
// x86-64 one integer division of the processor (the generic 128-bit division
// is a library call several times as long).
std::uint64_t divideBelow2To64(UInt128 dividend, std::uint64_t divisor, std::uint64_t &remainder)
{
    assert(highHalf(dividend) < divisor);
#if defined(__x86_64__)
    std::uint64_t quotient = static_cast<std::uint64_t>(dividend);
    std::uint64_t high = highHalf(dividend);
    asm("divq %[divisor]" : "+a"(quotient), "+d"(high) : [divisor] "rm"(divisor) : "cc");
    remainder = high;
    return quotient;
#else
    remainder = static_cast<std::uint64_t>(dividend % divisor);
    return static_cast<std::uint64_t>(dividend / divisor);
#endif
}

} // namespace

Rounded roundQuotient(UInt128 numerator, UInt128 denominator, int binaryScale)
{
    if (numerator == 0)
        return {};
    Rounded rounded;
    UInt128 remainder = 0;
    UInt128 divisor = 1;
    if (denominator == 1) {
        // Keep the top 64 bits; the ones below are the remainder.
        const int excess = bitWidth(numerator) - kSignificandBits;
        if (excess <= 0)
            return {static_cast<std::uint64_t>(numerator << -excess), binaryScale + excess, false};
        divisor = UInt128{1} << excess;
        remainder = numerator & (divisor - 1);
        rounded.significand = static_cast<std::uint64_t>(numerator >> excess);
        rounded.lowBitExponent = binaryScale + excess;
    } else {
        assert(numerator >> 64 == 0 && denominator >> 63 == 0);
        // numerator × 2^shift / denominator lies in [2^63, 2^64).
        int shift = kSignificandBits - 1 - bitWidth(numerator) + bitWidth(denominator);
        UInt128 scaled = numerator << shift;
        if (scaled < denominator << (kSignificandBits - 1)) {
            ++shift;
            scaled <<= 1;
        }
        divisor = denominator;
        std::uint64_t low = 0;
        rounded.significand = divideBelow2To64(scaled, static_cast<std::uint64_t>(denominator), low);
        remainder = low;
        rounded.lowBitExponent = binaryScale - shift;
    }
    roundHalfToEven(rounded, (remainder << 1) <=> divisor, kExtendedFormat);
    return rounded;
}

Rounded roundToFormat(UInt128 integer, int exponent, bool sticky, const Format &format)
{
    if (integer == 0)
        return {};
    // Keep significandBits bits, or fewer where the value is subnormal.
    const int topExponent = bitWidth(integer) - 1 + exponent;
    Rounded rounded;
    rounded.lowBitExponent = std::max(topExponent - (format.significandBits - 1), format.minLowBitExponent);
    const int cut = rounded.lowBitExponent - exponent;
    if (cut <= 0) {
        assert(!sticky);
        rounded.significand = static_cast<std::uint64_t>(integer << -cut);
        roundHalfToEven(rounded, std::strong_ordering::less, format);
        return rounded;
    }
    // Below half a unit of the smallest subnormal, whatever the sticky amount.
    if (cut > 128) {
        roundHalfToEven(rounded, std::strong_ordering::less, format);
        return rounded;
    }
    const UInt128 half = UInt128{1} << (cut - 1);
    const UInt128 kept = cut == 128 ? UInt128{0} : integer >> cut;
    const UInt128 cutOff = integer - (cut == 128 ? UInt128{0} : kept << cut);
    rounded.significand = static_cast<std::uint64_t>(kept);
    std::strong_ordering cutToHalf = cutOff <=> half;
    if (cutToHalf == 0 && sticky)
        cutToHalf = std::strong_ordering::greater;
    roundHalfToEven(rounded, cutToHalf, format);
    return rounded;
}

Parts toParts(const Rounded &rounded, bool negative)
{
    if (rounded.overflow)
        return infinity(negative);
    Parts parts{negative, 0, rounded.significand};
    if (rounded.significand & kTopBit)
        parts.biasedExponent = rounded.lowBitExponent + (kSignificandBits - 1) + kExponentBias;
    return parts;
}

} // namespace rtl::extended
