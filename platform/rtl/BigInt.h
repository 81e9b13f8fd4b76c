// Unsigned integers of any size, with just the operations that exact
// conversion between decimal text and binary floating point needs.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class BigInt {
public:
    BigInt() = default;
    explicit BigInt(std::uint64_t value);

    // From a string of ASCII decimal digits.
    static BigInt fromDecimal(std::string_view digits);
    static BigInt powerOfFive(unsigned exponent);

    bool isZero() const { return limbs_.empty(); }
    // Number of significant bits; 0 for zero.
    int bitLength() const;

    BigInt &multiplySmall(std::uint32_t factor);
    friend BigInt operator*(const BigInt &a, const BigInt &b);
    BigInt &shiftLeft(unsigned bits);
    BigInt &shiftRightOne();
    // Requires subtrahend <= *this.
    BigInt &subtract(const BigInt &subtrahend);

    // Divides by a divisor that leaves a quotient below 2^64; *this becomes the remainder.
    std::uint64_t divideSmallQuotient(const BigInt &divisor);

    std::string toDecimal() const;

    friend std::strong_ordering operator<=>(const BigInt &a, const BigInt &b);
    friend bool operator==(const BigInt &a, const BigInt &b) = default;

private:
    void trim();
    std::uint32_t divideSmall(std::uint32_t divisor);

    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limbs
};

} // namespace rtl
