// Helpers shared by the number tests: readable bit patterns, the extended
// format's limits, values written as long double literals, and text conversion.
//
// On x86 long double is the extended type itself. Elsewhere the tests run on
// processors whose long double is IEEE binary128 (113 significand bits, the
// same exponent range and 49 more bits of subnormals), which holds every
// extended value exactly: literals are rounded from it to the extended format.
#pragma once

#include <rtl/Extended.h>

#include <QMetaType>
#include <QString>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if RTL_HAS_X87
#include <quadmath.h>
#endif

#if !RTL_HAS_X87
static_assert(LDBL_MANT_DIG == 113 && LDBL_MIN_EXP == -16381 && LDBL_MAX_EXP == 16384,
              "the number tests take long double for IEEE binary128 where there is no x87");
#endif

// "+ 3FFF C000000000000000": sign, biased exponent and significand, so that a
// failed comparison shows which bits differ.
inline QString bitsOf(const rtl::extended::Parts &parts)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QChar(parts.negative ? u'-' : u'+'))
        .arg(parts.biasedExponent, 4, 16, QLatin1Char('0'))
        .arg(parts.significand, 16, 16, QLatin1Char('0'))
        .toUpper();
}

inline QString bitsOf(const rtl::SoftExtended &value) { return bitsOf(value.parts()); }

// The extended value that a long double literal stands for: the literal itself
// on x86, else the binary128 value rounded to nearest, ties to even. For the
// literals of the tests that double rounding gives the same bits as the x87's
// single one (the x86 runs of the same tests show it). Never inlined: clang 19
// as Debian 13 builds it crashes weighing the inlining of a binary128 fabs or
// isinf whose operand is a constant, as each literal of the tests would make it.
[[gnu::noinline]] inline rtl::Extended toExtended(long double value)
{
#if RTL_HAS_X87
    return value;
#else
    using namespace rtl::extended;
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return compose({negative, kIndefinite.biasedExponent, kIndefinite.significand});
    if (std::isinf(value))
        return compose(infinity(negative));
    if (value == 0)
        return compose({negative, 0, 0});
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto integer = static_cast<rtl::UInt128>(std::ldexp(fraction, LDBL_MANT_DIG));
    return toExtended(roundToFormat(integer, exponent - LDBL_MANT_DIG, false, kExtendedFormat), negative);
#endif
}

// The exact value of an extended one as a long double.
inline long double toLongDouble(rtl::Extended value)
{
#if RTL_HAS_X87
    return value;
#else
    using namespace rtl::extended;
    const Parts parts = decompose(value);
    long double magnitude = 0;
    if (parts.biasedExponent == kNonFiniteBiasedExponent)
        magnitude = (parts.significand << 1) != 0 ? NAN : HUGE_VALL;
    else
        magnitude = std::ldexp(static_cast<long double>(parts.significand),
                               (parts.biasedExponent == 0 ? kMinExponent : parts.biasedExponent - kExponentBias) -
                                   (kSignificandBits - 1));
    return parts.negative ? -magnitude : magnitude;
#endif
}

inline QString bitsOf(long double value) { return bitsOf(rtl::extended::decompose(toExtended(value))); }

// The format's limits: the largest finite value, the smallest normal and the smallest subnormal.
inline const rtl::Extended kLargestExtended =
    rtl::extended::compose({false, rtl::extended::kNonFiniteBiasedExponent - 1, ~std::uint64_t{0}});
inline const rtl::Extended kSmallestNormalExtended = rtl::extended::compose({false, 1, rtl::extended::kTopBit});
inline const rtl::Extended kSmallestSubnormalExtended = rtl::extended::compose({false, 0, 1});

// The next extended value above a finite nonnegative one.
inline rtl::Extended nextUp(rtl::Extended value)
{
    rtl::extended::Parts parts = rtl::extended::decompose(value);
    if (++parts.significand == 0 || (parts.biasedExponent == 0 && parts.significand == rtl::extended::kTopBit)) {
        ++parts.biasedExponent;
        parts.significand = parts.significand == 0 ? rtl::extended::kTopBit : parts.significand;
    }
    return rtl::extended::compose(parts);
}

// The extended value nearest to a decimal text without a sign, from glibc's
// strtold, which rounds correctly. On x86 it rounds to the extended format
// itself. Elsewhere it rounds to binary128: rounded down and rounded up, it
// either gives the decimal exactly, or two neighbours between which it lies
// and between which no midpoint of extended values can lie; the lower one
// with a sticky amount then rounds to the extended value nearest to the decimal.
inline rtl::Extended strtoldReference(const char *text)
{
#if RTL_HAS_X87
    return std::strtold(text, nullptr);
#else
    const int mode = std::fegetround();
    std::fesetround(FE_DOWNWARD);
    const long double below = std::strtold(text, nullptr);
    std::fesetround(FE_UPWARD);
    const long double above = std::strtold(text, nullptr);
    std::fesetround(mode);
    if (below == above || below == 0)
        return toExtended(below);
    int exponent = 0;
    const long double fraction = std::frexp(below, &exponent);
    const auto integer = static_cast<rtl::UInt128>(std::ldexp(fraction, LDBL_MANT_DIG));
    using namespace rtl::extended;
    return toExtended(roundToFormat(integer, exponent - LDBL_MANT_DIG, true, kExtendedFormat), false);
#endif
}

// The exact decimal expansion, "d.ddd...e±x", of the midpoint between two
// neighbouring extended values, which binary128 holds exactly: __float128 and
// libquadmath on x86, long double elsewhere.
inline QString exactMidpoint(rtl::Extended lower, rtl::Extended upper)
{
    std::vector<char> buffer(20000);
#if RTL_HAS_X87
    const __float128 midpoint = (__float128)lower + ((__float128)upper - (__float128)lower) / 2;
    quadmath_snprintf(buffer.data(), buffer.size(), "%.12000Qe", midpoint);
#else
    const long double low = toLongDouble(lower);
    const long double midpoint = low + (toLongDouble(upper) - low) / 2;
    std::snprintf(buffer.data(), buffer.size(), "%.12000Le", midpoint);
#endif
    return QString(buffer.data());
}

Q_DECLARE_METATYPE(long double)
#if !RTL_HAS_X87
Q_DECLARE_METATYPE(rtl::SoftExtended)
#endif

inline std::u16string u16(const QString &text) { return text.toStdU16String(); }
inline QString qs(const std::u16string &text) { return QString::fromStdU16String(text); }
