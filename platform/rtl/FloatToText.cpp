#include "FloatToText.h"

#include "BigInt.h"
#include "Extended.h"

#include <cstdint>

namespace rtl {
namespace {

constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = 15;
constexpr int kExponentMax = 0x7FFF;

// The leading decimal digits d1 d2 ... of a value 0.d1d2... × 10^exponent;
// inexactTail tells whether nonzero digits follow the ones kept.
struct Digits {
    std::string digits;
    int exponent = 0;
    bool inexactTail = false;
};

constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
// floor(log10(2) × 2^32): b × this >> 32 is floor(b × log10(2)) or one less,
// for every binary exponent of the format.
constexpr std::int64_t kLog10Of2Times2To32 = 1'292'913'986;

// floor(significand × 2^binaryExponent × 10^scale) and whether a remainder is left.
std::uint64_t scaledInteger(std::uint64_t significand, int binaryExponent, int scale, bool &remainder)
{
    // × 10^scale = × 5^scale × 2^scale; each power goes to the numerator or the denominator.
    BigInt numerator(significand);
    BigInt denominator(1);
    const int twos = binaryExponent + scale;
    (twos >= 0 ? numerator : denominator).shiftLeft(static_cast<unsigned>(twos >= 0 ? twos : -twos));
    BigInt &fiveSide = scale >= 0 ? numerator : denominator;
    fiveSide = fiveSide * BigInt::powerOfFive(static_cast<unsigned>(scale >= 0 ? scale : -scale));
    const std::uint64_t quotient = numerator.divideSmallQuotient(denominator);
    remainder = !numerator.isZero();
    return quotient;
}

// The first 19 significant digits of significand × 2^binaryExponent (top bit
// set), exactly, with the rest reduced to whether it is zero.
Digits leadingDigits(std::uint64_t significand, int binaryExponent)
{
    // The value lies in [2^b, 2^(b+1)) for b = binaryExponent + 63; from the
    // estimate of floor(b × log10(2)) the first scale gives a quotient of 17
    // to 19 digits, always below 2^64, and at most two more bring it to 19.
    const std::int64_t b = binaryExponent + 63;
    const auto estimate = static_cast<int>((b * kLog10Of2Times2To32) >> 32);
    int scale = 16 - estimate;
    bool remainder = false;
    std::uint64_t quotient = scaledInteger(significand, binaryExponent, scale, remainder);
    while (quotient < kTenTo18)
        quotient = scaledInteger(significand, binaryExponent, ++scale, remainder);
    return {std::to_string(quotient), 19 - scale, remainder};
}

// Adds one unit in the last kept place; all nines become a single 1.
void incrementLastDigit(Digits &value)
{
    auto digit = value.digits.rbegin();
    for (; digit != value.digits.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == value.digits.rend()) {
        value.digits.insert(value.digits.begin(), '1');
        value.digits.pop_back();
        ++value.exponent;
    } else {
        ++*digit;
    }
}

// Keeps `count` digits, rounding to nearest; a tie goes to even when tiesToEven,
// else up.
void roundToDigits(Digits &value, std::size_t count, bool tiesToEven)
{
    if (value.digits.size() <= count)
        return;
    const char next = value.digits[count];
    const bool restIsZero =
        !value.inexactTail && value.digits.find_first_not_of('0', count + 1) == std::string::npos;
    const bool lastIsOdd = (value.digits[count - 1] - '0') % 2 != 0;
    const bool up = next > '5' || (next == '5' && (!restIsZero || !tiesToEven || lastIsOdd));
    value.digits.resize(count);
    if (up)
        incrementLastDigit(value);
}

void append(std::u16string &text, std::string_view ascii) { text.append(ascii.begin(), ascii.end()); }

} // namespace

std::u16string floatToText(long double value, char16_t decimalSeparator)
{
    const extended::Parts parts = extended::decompose(value);
    std::u16string text;
    if (parts.biasedExponent == kExponentMax) {
        const bool isNaN = (parts.significand << 1) != 0;
        if (parts.negative && !isNaN)
            text = u"-";
        append(text, isNaN ? "NAN" : "INF");
        return text;
    }
    // Zero and subnormals (exponent field 0), and unnormals (top bit clear)
    if (parts.biasedExponent == 0 || (parts.significand >> 63) == 0)
        return u"0";

    Digits digits = leadingDigits(parts.significand, parts.biasedExponent - extended::kExponentBias -
                                                       (extended::kSignificandBits - 1));
    roundToDigits(digits, 18, true);
    roundToDigits(digits, 15, false);
    digits.digits.erase(digits.digits.find_last_not_of('0') + 1);

    if (parts.negative)
        text = u"-";
    const std::string &d = digits.digits;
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
