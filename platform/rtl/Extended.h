// The x87 80-bit extended format: a sign, a 15-bit biased exponent and a
// 64-bit significand whose top bit is explicit (set for normal numbers, clear
// for subnormals and zero). Values are built and taken apart bit by bit, so no
// floating-point operation, and no condition, is involved.
#pragma once

#include "BigInt.h"

#include <cstdint>

namespace rtl::extended {

inline constexpr int kSignificandBits = 64;
inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxExponent = 16383;  // of the top significand bit
inline constexpr int kMinExponent = -16382; // of the top bit of the smallest normal
// Weight of the significand's lowest bit in a subnormal: 2^-16445.
inline constexpr int kMinLowBitExponent = kMinExponent - (kSignificandBits - 1);

struct Parts {
    bool negative = false;
    int biasedExponent = 0;       // 0 for zero and subnormals, 0x7FFF for infinities and NaNs
    std::uint64_t significand = 0;
};

Parts decompose(long double value);
long double compose(const Parts &parts);

// A magnitude rounded to the format: significand × 2^lowBitExponent, or an overflow.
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

// The value of a rounded magnitude that did not overflow, with a sign.
long double toLongDouble(const Rounded &rounded, bool negative);

} // namespace rtl::extended
