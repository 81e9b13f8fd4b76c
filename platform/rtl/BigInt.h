// Unsigned integers of any size, with just the operations that exact
// conversion between decimal text and binary floating point needs.
#pragma once

#include "UInt128.h"

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rtl {

class BigInt {
public:
    BigInt() = default;
    explicit BigInt(std::uint64_t value);

    // From a string of ASCII decimal digits.
    static BigInt fromDecimal(std::string_view digits);
    // 5^exponent, for exponents up to kMaxPowerOfFive.
    static BigInt powerOfFive(unsigned exponent);
    static constexpr unsigned kMaxPowerOfFive = 10000;

    bool isZero() const { return limbs_.empty(); }
    // Number of significant bits; 0 for zero.
    int bitLength() const;

    BigInt &multiplySmall(std::uint32_t factor);
    friend BigInt operator*(const BigInt &a, const BigInt &b);
    BigInt &shiftLeft(unsigned bits);
    // Requires subtrahend <= *this.
    BigInt &subtract(const BigInt &subtrahend);

    // Divides by a nonzero divisor that leaves a quotient below 2^64; *this
    // becomes the remainder.
    std::uint64_t divideSmallQuotient(const BigInt &divisor);

    friend std::strong_ordering operator<=>(const BigInt &a, const BigInt &b);
    friend bool operator==(const BigInt &a, const BigInt &b) = default;

private:
    void trim();
    // The bits from bit `low` upwards, of which at most 128 may be set.
    UInt128 bitsFrom(unsigned low) const;

    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limbs
};

} // namespace rtl
