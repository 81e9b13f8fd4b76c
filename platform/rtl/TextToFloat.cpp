#include "TextToFloat.h"

#include "BigInt.h"
#include "DecimalScaling.h"
#include "Exceptions.h"
#include "Extended.h"

#include <cassert>
#include <cstdlib>
#include <optional>
#include <string>

namespace rtl {
namespace {

// 10^4933 exceeds the largest extended value (about 1.19E4932); 10^-4951 is
// below half the smallest subnormal (about 3.65E-4951).
constexpr long kOverflowDecimalExponent = 4933;
constexpr long kMinDecimalExponent = -4951;

// A number of more digits is at least 10^4933; one of this many may still fit.
constexpr long kMaxSignificantDigits = kOverflowDecimalExponent;

// Reading of the exponent stops at the first digit that takes it to this value.
constexpr int kExponentReadLimit = 500;

// Up to this many digits form a number below 2^64.
constexpr long kMaxSmallDigits = 19;
static_assert(9'999'999'999'999'999'999u <= UINT64_MAX);

// A decimal number as read: its significant digits (leading zeros dropped)
// times ten to a power.
struct Decimal {
    bool negative = false;
    std::u16string_view integerDigits;
    std::u16string_view fractionDigits;
    long significantDigits = 0;
    std::uint64_t leadingDigits = 0; // the number formed by the first kMaxSmallDigits of them
    long powerOfTen = 0;

    // All significant digits in ASCII, for at most kMaxSignificantDigits of them.
    std::string digits() const
    {
        assert(significantDigits <= kMaxSignificantDigits);
        std::string ascii;
        ascii.reserve(static_cast<std::size_t>(significantDigits));
        for (std::u16string_view part : {integerDigits, fractionDigits})
            for (char16_t digit : part)
                if (!ascii.empty() || digit != u'0')
                    ascii.push_back(static_cast<char>(digit));
        return ascii;
    }
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class Scanner {
public:
    Scanner(std::u16string_view text, char16_t separator) : text_(text), separator_(separator) {}

    std::optional<Decimal> scan()
    {
        Decimal decimal;
        skipBlanks();
        if (peek(u'+') || peek(u'-'))
            decimal.negative = text_[at_++] == u'-';
        bool hasMantissa = scanDigits(decimal, false);
        if (peek(separator_)) {
            ++at_;
            scanDigits(decimal, true);
            hasMantissa = true;
        }
        if (!hasMantissa)
            return std::nullopt;
        if (peek(u'E') || peek(u'e')) {
            ++at_;
            decimal.powerOfTen += scanExponent();
        }
        skipBlanks();
        if (at_ != text_.size())
            return std::nullopt;
        return decimal;
    }

private:
    bool peek(char16_t c) const { return at_ < text_.size() && text_[at_] == c; }

    void skipBlanks()
    {
        while (peek(u' '))
            ++at_;
    }

    // Digits before or after the separator; each fraction digit lowers the power.
    bool scanDigits(Decimal &decimal, bool fraction)
    {
        const std::size_t start = at_;
        for (; at_ < text_.size() && isDigit(text_[at_]); ++at_) {
            const unsigned digit = text_[at_] - u'0';
            if (decimal.significantDigits == 0 && digit == 0)
                continue;
            if (++decimal.significantDigits <= kMaxSmallDigits)
                decimal.leadingDigits = decimal.leadingDigits * 10 + digit;
        }
        const std::u16string_view digits = text_.substr(start, at_ - start);
        if (fraction) {
            decimal.fractionDigits = digits;
            decimal.powerOfTen -= static_cast<long>(digits.size());
        } else {
            decimal.integerDigits = digits;
        }
        return at_ != start;
    }

    int scanExponent()
    {
        bool negative = false;
        if (peek(u'+') || peek(u'-'))
            negative = text_[at_++] == u'-';
        int value = 0;
        while (value < kExponentReadLimit && at_ < text_.size() && isDigit(text_[at_]))
            value = value * 10 + (text_[at_++] - u'0');
        return negative ? -value : value;
    }

    std::u16string_view text_;
    char16_t separator_;
    std::size_t at_ = 0;
};

// Rounds digits × 10^power to the extended format; a zero stays zero whatever
// the power.
extended::Rounded roundDecimal(const BigInt &digits, long significantDigits, long power)
{
    if (digits.isZero() || significantDigits + power < kMinDecimalExponent)
        return {};
    if (significantDigits + power - 1 >= kOverflowDecimalExponent)
        return {0, 0, true};
    ScaledValue<BigInt> scaled = scaleByPowerOfTen(digits, 0, static_cast<int>(power));
    return extended::roundQuotient(std::move(scaled.numerator), std::move(scaled.denominator), scaled.binaryExponent);
}

// Few digits and a small power, as in the usual texts: the 128-bit path.
bool fitsSmallScaling(const Decimal &decimal)
{
    return decimal.significantDigits <= kMaxSmallDigits && std::abs(decimal.powerOfTen) <= kMaxSmallPowerOfTen;
}

} // namespace

Extended textToFloat(std::u16string_view text, char16_t decimalSeparator)
{
    const auto invalid = [&] {
        std::u16string message = u"'";
        message.append(text);
        message.append(u"' is not a valid floating point value");
        return EConvertError(std::move(message));
    };
    const std::optional<Decimal> decimal = Scanner(text, decimalSeparator).scan();
    if (!decimal || decimal->significantDigits > kMaxSignificantDigits)
        throw invalid();
    if (fitsSmallScaling(*decimal)) {
        const auto scaled = scaleByPowerOfTen(decimal->leadingDigits, 0, static_cast<int>(decimal->powerOfTen));
        return extended::toExtended(
            extended::roundQuotient(scaled.numerator, scaled.denominator, scaled.binaryExponent), decimal->negative);
    }
    const BigInt digits = BigInt::fromDecimal(decimal->digits());
    // The number formed by the digits alone must fit the range too.
    if (decimal->significantDigits == kMaxSignificantDigits && roundDecimal(digits, kMaxSignificantDigits, 0).overflow)
        throw invalid();
    const extended::Rounded value = roundDecimal(digits, decimal->significantDigits, decimal->powerOfTen);
    if (value.overflow)
        throw invalid();
    return extended::toExtended(value, decimal->negative);
}

} // namespace rtl
