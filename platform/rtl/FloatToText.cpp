#include "FloatToText.h"

#include "BigInt.h"
#include "DecimalScaling.h"
#include "Extended.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace rtl {
namespace {

constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = 15;

// The decimal digits d1 d2 ... dcount of a value 0.d1d2... × 10^exponent, as
// one integer; inexactTail tells whether nonzero digits follow the ones kept.
struct Digits {
    std::uint64_t value = 0;
    int count = 0;
    int exponent = 0;
    bool inexactTail = false;
};

[[maybe_unused]] constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
[[maybe_unused]] constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000u;

constexpr std::uint64_t powerOfTen(int exponent)
{
    std::uint64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// floor(scaled value) in 128 bits, when the power of two fits there.
std::optional<std::uint64_t> integerPart(ScaledValue<UInt128> scaled, bool &remainder)
{
    const int twos = scaled.binaryExponent;
    UInt128 &twoSide = twos >= 0 ? scaled.numerator : scaled.denominator;
    if (bitWidth(twoSide) + std::abs(twos) > 128)
        return std::nullopt;
    twoSide <<= std::abs(twos);
    remainder = scaled.numerator % scaled.denominator != 0;
    return static_cast<std::uint64_t>(scaled.numerator / scaled.denominator);
}

// floor(significand × 2^binaryExponent × 10^scale), known to be below 2^64,
// and whether a remainder is left.
std::uint64_t scaledInteger(std::uint64_t significand, int binaryExponent, int scale, bool &remainder)
{
    if (std::abs(scale) <= kMaxSmallPowerOfTen)
        if (const auto quotient = integerPart(scaleByPowerOfTen(significand, binaryExponent, scale), remainder))
            return *quotient;
    ScaledValue<BigInt> scaled = scaleByPowerOfTen(BigInt(significand), binaryExponent, scale);
    const int twos = scaled.binaryExponent;
    (twos >= 0 ? scaled.numerator : scaled.denominator).shiftLeft(static_cast<unsigned>(std::abs(twos)));
    const std::uint64_t quotient = scaled.numerator.divideSmallQuotient(scaled.denominator);
    remainder = !scaled.numerator.isZero();
    return quotient;
}

// The first 19 significant digits of significand × 2^binaryExponent (top bit
// set), exactly, with the rest reduced to whether it is zero.
Digits leadingDigits(std::uint64_t significand, int binaryExponent)
{
    // The value v lies in [2^b, 2^(b+1)) for b = binaryExponent + 63. For
    // u = floor((b + 1) × log10(2)), 10^(u - 0.31) < v < 10^(u + 1), so v ×
    // 10^(18 - u) has 18 or 19 digits; with 18 one more power of ten gives 19.
    const int b = binaryExponent + 63;
    int scale = 18 - floorLog10OfPowerOfTwo(b + 1);
    bool remainder = false;
    std::uint64_t quotient = scaledInteger(significand, binaryExponent, scale, remainder);
    assert(quotient >= kTenTo17 && quotient < kTenTo19);
    if (quotient < kTenTo18)
        quotient = scaledInteger(significand, binaryExponent, ++scale, remainder);
    assert(quotient >= kTenTo18 && quotient < kTenTo19);
    return {quotient, 19, 19 - scale, remainder};
}

// Keeps `count` of the digits, rounding to nearest; a tie goes to even when
// tiesToEven, else up. All nines become a single 1.
void roundToDigits(Digits &digits, int count, bool tiesToEven)
{
    const std::uint64_t unit = powerOfTen(digits.count - count);
    const std::uint64_t rest = digits.value % unit;
    const std::uint64_t half = unit / 2;
    digits.value /= unit;
    digits.count = count;
    const bool up = rest > half || (rest == half && (digits.inexactTail || !tiesToEven || digits.value % 2 != 0));
    if (up && ++digits.value == powerOfTen(count)) {
        digits.value /= 10;
        ++digits.exponent;
    }
}

void append(std::u16string &text, std::string_view ascii) { text.append(ascii.begin(), ascii.end()); }

} // namespace

std::u16string floatToText(Extended value, char16_t decimalSeparator)
{
    const extended::Parts parts = extended::decompose(value);
    std::u16string text;
    if (parts.biasedExponent == extended::kNonFiniteBiasedExponent) {
        const bool isNaN = (parts.significand << 1) != 0;
        if (parts.negative && !isNaN)
            text = u"-";
        append(text, isNaN ? "NAN" : "INF");
        return text;
    }
    // Zero and subnormals (exponent field 0), and unnormals (top bit clear)
    if (parts.biasedExponent == 0 || (parts.significand >> 63) == 0)
        return u"0";

    Digits digits = leadingDigits(parts.significand,
                                  parts.biasedExponent - extended::kExponentBias - (extended::kSignificandBits - 1));
    roundToDigits(digits, 18, true);
    roundToDigits(digits, 15, false);
    while (digits.value % 10 == 0) {
        digits.value /= 10;
        --digits.count;
    }
    std::string d(static_cast<std::size_t>(digits.count), '0');
    for (auto digit = d.rbegin(); digit != d.rend(); ++digit, digits.value /= 10)
        *digit = static_cast<char>('0' + digits.value % 10);

    if (parts.negative)
        text = u"-";
    const int e = digits.exponent;
    if (e >= kFixedMinExponent && e <= 0) {
        text.push_back(u'0');
        text.push_back(decimalSeparator);
        text.append(static_cast<std::size_t>(-e), u'0');
        append(text, d);
    } else if (e > 0 && e <= kFixedMaxExponent) {
        const auto integerDigits = static_cast<std::size_t>(e);
        append(text, std::string_view(d).substr(0, integerDigits));
        if (d.size() < integerDigits)
            text.append(integerDigits - d.size(), u'0');
        if (d.size() > integerDigits) {
            text.push_back(decimalSeparator);
            append(text, std::string_view(d).substr(integerDigits));
        }
    } else {
        text.push_back(static_cast<char16_t>(d[0]));
        if (d.size() > 1) {
            text.push_back(decimalSeparator);
            append(text, std::string_view(d).substr(1));
        }
        append(text, "E" + std::to_string(e - 1));
    }
    return text;
}

} // namespace rtl
