// The x87 80-bit extended format: a sign, a 15-bit biased exponent and a
// 64-bit significand whose top bit is explicit (set for normal numbers, clear
// for subnormals and zero); and the x87's status and control bits of the
// three conditions that the program reports.
#pragma once

#include <cstdint>

namespace rtl {

namespace extended {

inline constexpr int kSignificandBits = 64;
inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxExponent = 16383;  // of the top significand bit
inline constexpr int kMinExponent = -16382; // of the top bit of the smallest normal
// Weight of the significand's lowest bit in a subnormal: 2^-16445.
inline constexpr int kMinLowBitExponent = kMinExponent - (kSignificandBits - 1);
// The biased exponent of infinities and NaNs, one above the largest finite one.
inline constexpr int kNonFiniteBiasedExponent = 0x7FFF;
// The sign in the 16 bits that hold it above the biased exponent.
inline constexpr std::uint16_t kSignBit = 0x8000;

static_assert(kMinExponent + kExponentBias == 1, "the smallest normal has biased exponent 1");
static_assert(kMaxExponent + kExponentBias + 1 == kNonFiniteBiasedExponent, "15 bits of exponent");
static_assert(kMinLowBitExponent == -16445);

inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << (kSignificandBits - 1);

struct Parts {
    bool negative = false;
    int biasedExponent = 0; // 0 for zero and subnormals, kNonFiniteBiasedExponent for infinities and NaNs
    std::uint64_t significand = 0;
};

constexpr bool isFinite(const Parts &parts) { return parts.biasedExponent != kNonFiniteBiasedExponent; }
constexpr Parts infinity(bool negative) { return {negative, kNonFiniteBiasedExponent, kTopBit}; }
// The x87's default NaN, the result of an invalid operation.
inline constexpr Parts kIndefinite{true, kNonFiniteBiasedExponent, kTopBit | (kTopBit >> 1)};

} // namespace extended

namespace x87 {
// Status and mask bits of the three reported conditions; denormal operand
// (0x02), underflow (0x10) and inexact (0x20) pass silently.
inline constexpr std::uint16_t kInvalid = 0x01;
inline constexpr std::uint16_t kZeroDivide = 0x04;
inline constexpr std::uint16_t kOverflow = 0x08;
inline constexpr std::uint16_t kReported = kInvalid | kZeroDivide | kOverflow;
// Bit 6 of the control word is reserved and reads back as set.
inline constexpr std::uint16_t kReservedSetBit = 0x40;
} // namespace x87

} // namespace rtl
