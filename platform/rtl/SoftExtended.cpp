#include "SoftExtended.h"

#include "ExtendedRounding.h"

#include <bit>
#include <cassert>
#include <utility>

namespace rtl {
namespace extended {
namespace {

bool isZero(const Parts &parts) { return parts.significand == 0; }

// A nonzero finite value as significand × 2^exponent, the significand's top bit set.
struct Normalized {
    std::uint64_t significand;
    int exponent;
};

Normalized normalize(const Parts &parts)
{
    const int lowBitExponent =
        parts.biasedExponent == 0 ? kMinLowBitExponent : parts.biasedExponent - kExponentBias - (kSignificandBits - 1);
    const int shift = std::countl_zero(parts.significand);
    return {parts.significand << shift, lowBitExponent - shift};
}

// integer × 2^exponent, plus a sticky amount below it, rounded to the extended format.
Outcome<SoftExtended> roundedResult(UInt128 integer, int exponent, bool sticky, bool negative)
{
    const Rounded value = roundToFormat(integer, exponent, sticky, kExtendedFormat);
    return {SoftExtended(toParts(value, negative)), value.overflow ? x87::kOverflow : std::uint16_t{0}};
}

Outcome<SoftExtended> invalid() { return {SoftExtended(kIndefinite), x87::kInvalid}; }

SoftExtended zero(bool negative) { return SoftExtended(Parts{negative, 0, 0}); }

// floor(√radicand) and the remainder radicand - root², digit by digit.
UInt128 integerSquareRoot(UInt128 radicand, UInt128 &remainder)
{
    UInt128 root = 0;
    UInt128 bit = UInt128{1} << 126;
    while (bit > radicand)
        bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (radicand >= root + bit) {
            radicand -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    remainder = radicand;
    return root;
}

} // namespace

Outcome<SoftExtended> divide(SoftExtended dividend, SoftExtended divisor)
{
    const Parts &a = dividend.parts();
    const Parts &b = divisor.parts();
    assert(isFinite(a) && isFinite(b));
    const bool negative = a.negative != b.negative;
    if (isZero(b)) {
        if (isZero(a))
            return invalid();
        return {SoftExtended(infinity(negative)), x87::kZeroDivide};
    }
    if (isZero(a))
        return {zero(negative)};
    // 2^127 / 2^64 < (a << 64) / b < 2^129 / 2^63: a quotient of 64 or 65
    // bits, and one bit more from the remainder, so that the rounding always
    // cuts off at least one bit.
    const Normalized n = normalize(a);
    const Normalized d = normalize(b);
    const UInt128 scaled = UInt128{n.significand} << 64;
    UInt128 quotient = scaled / d.significand;
    UInt128 remainder = (scaled % d.significand) << 1;
    quotient <<= 1;
    if (remainder >= d.significand) {
        remainder -= d.significand;
        quotient |= 1;
    }
    return roundedResult(quotient, n.exponent - d.exponent - 65, remainder != 0, negative);
}

Outcome<SoftExtended> squareRoot(SoftExtended value)
{
    const Parts &parts = value.parts();
    assert(isFinite(parts));
    if (isZero(parts))
        return {value}; // -0 stays -0
    if (parts.negative)
        return invalid();
    // An even exponent and a radicand of 127 or 128 bits give a root of 64
    // bits; one bit more comes from the remainder: √(4m) ≥ 2r + 1 exactly
    // when m - r² > r.
    const Normalized n = normalize(parts);
    const int shift = (n.exponent & 1) != 0 ? 63 : 64;
    const UInt128 radicand = UInt128{n.significand} << shift;
    UInt128 remainder = 0;
    const UInt128 root = integerSquareRoot(radicand, remainder);
    const UInt128 longerRoot = (root << 1) | (remainder > root ? 1 : 0);
    return roundedResult(longerRoot, (n.exponent - shift) / 2 - 1, remainder != 0, false);
}

Outcome<SoftExtended> multiply(SoftExtended a, SoftExtended b)
{
    assert(isFinite(a.parts()) && isFinite(b.parts()));
    const bool negative = a.parts().negative != b.parts().negative;
    if (isZero(a.parts()) || isZero(b.parts()))
        return {zero(negative)};
    const Normalized x = normalize(a.parts());
    const Normalized y = normalize(b.parts());
    return roundedResult(UInt128{x.significand} * y.significand, x.exponent + y.exponent, false, negative);
}

Outcome<SoftExtended> add(SoftExtended a, SoftExtended b)
{
    assert(isFinite(a.parts()) && isFinite(b.parts()));
    if (isZero(a.parts()) && isZero(b.parts()))
        return {zero(a.parts().negative && b.parts().negative)};
    if (isZero(b.parts()))
        return {a};
    if (isZero(a.parts()))
        return {b};
    // x is the larger magnitude. Placed 62 bits up it leaves room for a carry;
    // the smaller one, aligned below it, is exact up to 62 places apart and
    // otherwise leaves 60 or more bits to cut, where a sticky amount is enough.
    Normalized x = normalize(a.parts());
    Normalized y = normalize(b.parts());
    bool negative = a.parts().negative;
    const bool subtract = a.parts().negative != b.parts().negative;
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
        std::swap(x, y);
        negative = b.parts().negative;
    }
    constexpr int kHeadroom = 62;
    const int distance = x.exponent - y.exponent;
    const UInt128 larger = UInt128{x.significand} << kHeadroom;
    UInt128 smaller;
    bool sticky = false;
    if (distance <= kHeadroom) {
        smaller = UInt128{y.significand} << (kHeadroom - distance);
    } else if (distance - kHeadroom < 64) {
        const int cut = distance - kHeadroom;
        smaller = y.significand >> cut;
        sticky = (y.significand << (64 - cut)) != 0;
    } else {
        smaller = 0;
        sticky = true;
    }
    const int exponent = x.exponent - kHeadroom;
    if (!subtract)
        return roundedResult(larger + smaller, exponent, sticky, negative);
    // larger - (smaller + t) = (larger - smaller - 1) + (1 - t), for 0 < t < 1.
    const UInt128 difference = larger - smaller - (sticky ? 1 : 0);
    if (difference == 0 && !sticky)
        return {zero(false)};
    return roundedResult(difference, exponent, sticky, negative);
}

Outcome<double> toDouble(SoftExtended value)
{
    const Parts &parts = value.parts();
    assert(isFinite(parts));
    const std::uint64_t sign = parts.negative ? std::uint64_t{1} << 63 : 0;
    if (isZero(parts))
        return {std::bit_cast<double>(sign)};
    const Normalized n = normalize(parts);
    const Rounded rounded = roundToFormat(n.significand, n.exponent, false, kDoubleFormat);
    constexpr int kFractionBits = kDoubleFormat.significandBits - 1;
    constexpr int kBias = kDoubleFormat.maxExponent; // as in every IEEE 754 binary format
    constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
    constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << kFractionBits;
    if (rounded.overflow)
        return {std::bit_cast<double>(sign | kInfinity), x87::kOverflow};
    std::uint64_t bits = sign | (rounded.significand & (kHiddenBit - 1));
    if (rounded.significand & kHiddenBit) {
        const int biasedExponent = rounded.lowBitExponent + kFractionBits + kBias;
        bits |= static_cast<std::uint64_t>(biasedExponent) << kFractionBits;
    }
    return {std::bit_cast<double>(bits)};
}

} // namespace extended

SoftExtended::SoftExtended(double value)
{
    constexpr int kFractionBits = extended::kDoubleFormat.significandBits - 1;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biasedExponent = static_cast<int>(bits >> kFractionBits) & 0x7FF;
    assert(biasedExponent != 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << kFractionBits) - 1);
    parts_.negative = (bits >> 63) != 0;
    if (biasedExponent == 0 && fraction == 0)
        return;
    // value = significand × 2^lowBitExponent, exactly; every double is normal in the extended format.
    const std::uint64_t significand = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << kFractionBits);
    const int lowBitExponent =
        extended::kDoubleFormat.minLowBitExponent + (biasedExponent == 0 ? 0 : biasedExponent - 1);
    const int shift = std::countl_zero(significand);
    parts_.significand = significand << shift;
    parts_.biasedExponent = lowBitExponent - shift + (extended::kSignificandBits - 1) + extended::kExponentBias;
}

SoftExtended::operator double() const { return extended::toDouble(*this).value; }

SoftExtended operator*(SoftExtended a, SoftExtended b) { return extended::multiply(a, b).value; }
SoftExtended operator+(SoftExtended a, SoftExtended b) { return extended::add(a, b).value; }

} // namespace rtl
