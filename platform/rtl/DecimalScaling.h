// A binary value times a power of ten as an exact ratio of integers times a
// power of two: 10^power is split into 5^power × 2^power, the fives going to
// the numerator or the denominator and the twos to the binary exponent.
#pragma once

#include "BigInt.h"

#include <cstdint>
#include <optional>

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

// The same in 128 bits: 5^27 is below 2^63, so for |power| up to 27 either
// numerator and denominator both fit 64 bits or the denominator is 1 and the
// numerator fits 127 bits. Nothing for larger powers.
inline constexpr int kMaxSmallPowerOfTen = 27;
std::optional<ScaledValue<UInt128>> scaleByPowerOfTen(std::uint64_t value, int binaryExponent, int power);

} // namespace rtl
