// A binary value times a power of ten as an exact ratio of integers times a
// power of two: 10^power is split into 5^power × 2^power, the fives going to
// the numerator or the denominator and the twos to the binary exponent.
#pragma once

#include "BigInt.h"
#include "ExtendedFormat.h"

#include <cstdint>

namespace rtl {

// numerator / denominator × 2^binaryExponent
template <class Integer>
struct ScaledValue {
    Integer numerator;
    Integer denominator;
    int binaryExponent = 0;
};

// value × 2^binaryExponent × 10^power, for |power| up to BigInt::kMaxPowerOfFive.
ScaledValue<BigInt> scaleByPowerOfTen(BigInt value, int binaryExponent, int power);

// The same in 128 bits, for |power| up to 27: 5^27 is below 2^63, so either
// numerator and denominator both fit 64 bits (the denominator 63) or the
// denominator is 1 and the numerator fits 127 bits.
inline constexpr int kMaxSmallPowerOfTen = 27;
ScaledValue<UInt128> scaleByPowerOfTen(std::uint64_t value, int binaryExponent, int power);

// floor(log10(2) × 2^48): n × this >> 48 is exactly floor(n × log10(2)) for
// every binary exponent n from kMinLog2 to kMaxLog2, those of the lowest bit
// of the smallest subnormal extended value and of the first power of two
// beyond the largest.
inline constexpr std::int64_t kLog10Of2Times2To48 = 84'732'411'018'727;
inline constexpr int kMinLog2 = extended::kMinLowBitExponent;
inline constexpr int kMaxLog2 = extended::kMaxExponent + 1;

constexpr int floorLog10OfPowerOfTwo(int n) { return static_cast<int>((n * kLog10Of2Times2To48) >> 48); }

} // namespace rtl
