// The exact rounding of a binary ratio or a long integer into a binary format:
// to nearest, ties to even, with gradual underflow, and an overflow told apart.
// Both the choice of the extended type and its software arithmetic rest on it.
#pragma once

#include "BigInt.h"
#include "ExtendedFormat.h"
#include "UInt128.h"

#include <cfloat>
#include <cstdint>

namespace rtl::extended {

// A binary format to round into: significand bits, the weight of the lowest
// bit of its subnormals and the largest exponent of a top bit.
struct Format {
    int significandBits;
    int minLowBitExponent;
    int maxExponent;
};
inline constexpr Format kExtendedFormat{kSignificandBits, kMinLowBitExponent, kMaxExponent};
inline constexpr Format kDoubleFormat{53, -1074, 1023};
static_assert(DBL_MANT_DIG == kDoubleFormat.significandBits &&
              DBL_MIN_EXP - DBL_MANT_DIG == kDoubleFormat.minLowBitExponent &&
              DBL_MAX_EXP - 1 == kDoubleFormat.maxExponent);

// A magnitude rounded to a format: significand × 2^lowBitExponent, or an overflow.
struct Rounded {
    std::uint64_t significand = 0;
    int lowBitExponent = 0;
    bool overflow = false;
};

// Rounds numerator / denominator × 2^binaryScale to nearest, ties to even, into
// the extended range; values below it become subnormal or zero.
Rounded roundQuotient(BigInt numerator, BigInt denominator, int binaryScale);
// The same in 128 bits, for a denominator of 1 or below 2^63 with a numerator
// below 2^64, and a quotient far inside the range.
Rounded roundQuotient(UInt128 numerator, UInt128 denominator, int binaryScale);

// Rounds integer × 2^exponent into a format. sticky adds a nonzero amount
// below the integer's lowest bit; then the integer must have more significant
// bits than the format keeps.
Rounded roundToFormat(UInt128 integer, int exponent, bool sticky, const Format &format);

// The parts of a rounded magnitude in the extended format: an infinity for an overflow.
Parts toParts(const Rounded &rounded, bool negative);

} // namespace rtl::extended
