#include "FloatToText.h"

#include "BigInt.h"
#include "Extended.h"

#include <cstdint>

namespace rtl {
namespace {

constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = 15;
constexpr int kExponentMax = 0x7FFF;

// The significant digits d1 d2 ... of a value 0.d1d2... × 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of significand × 2^binaryExponent.
Digits exactDigits(std::uint64_t significand, int binaryExponent)
{
    BigInt integer(significand);
    int decimalShift = 0; // the value is integer × 10^decimalShift
    if (binaryExponent >= 0) {
        integer.shiftLeft(static_cast<unsigned>(binaryExponent));
    } else {
        // significand / 2^n = significand × 5^n / 10^n
        integer = integer * BigInt::powerOfFive(static_cast<unsigned>(-binaryExponent));
        decimalShift = binaryExponent;
    }
    Digits result{integer.toDecimal(), 0};
    result.exponent = static_cast<int>(result.digits.size()) + decimalShift;
    return result;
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
    const bool restIsZero = value.digits.find_first_not_of('0', count + 1) == std::string::npos;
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

    Digits digits = exactDigits(parts.significand, parts.biasedExponent - extended::kExponentBias -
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
