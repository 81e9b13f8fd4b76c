// Unsigned 128-bit integers: the compiler's own where it has them (64-bit
// targets), else a pair of 64-bit halves with the same operations, wrapping
// modulo 2^128 like the built-in type.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace rtl {

// Two 64-bit halves that stand for high × 2^64 + low; every operator works half by half and
// carries or borrows between them, so results wrap modulo 2^128.
class PortableUInt128 {
public:
    constexpr PortableUInt128() = default;
    // Implicit, so 64-bit values and integer literals mix with it in expressions just as they do
    // with the built-in type.
    constexpr PortableUInt128(std::uint64_t low) : low_(low) {}
    constexpr PortableUInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    // Keeps only the low half, as a cast of the built-in type does.
    explicit constexpr operator std::uint64_t() const { return low_; }
    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    // Shifts by 0 to 127 bits.
    friend constexpr PortableUInt128 operator<<(PortableUInt128 value, int bits)
    {
        // The general path below shifts a half by 64 - bits, and a 64-bit shift by 64 is
        // undefined, so zero needs its own case.
        if (bits == 0)
            return value;
        // The low half moves wholly into the high half: for 1 << 100, high becomes 1 << 36 and low
        // 0.
        if (bits >= 64)
            return {value.low_ << (bits - 64), 0};
        return {(value.high_ << bits) | (value.low_ >> (64 - bits)), value.low_ << bits};
    }
    friend constexpr PortableUInt128 operator>>(PortableUInt128 value, int bits)
    {
        if (bits == 0)
            return value;
        if (bits >= 64)
            return {0, value.high_ >> (bits - 64)};
        return {value.high_ >> bits, (value.low_ >> bits) | (value.high_ << (64 - bits))};
    }
    friend constexpr PortableUInt128 operator&(PortableUInt128 a, PortableUInt128 b)
    {
        return {a.high_ & b.high_, a.low_ & b.low_};
    }
    friend constexpr PortableUInt128 operator|(PortableUInt128 a, PortableUInt128 b)
    {
        return {a.high_ | b.high_, a.low_ | b.low_};
    }
    friend constexpr PortableUInt128 operator+(PortableUInt128 a, PortableUInt128 b)
    {
        const std::uint64_t low = a.low_ + b.low_;
        // The low sum wrapped exactly when it came out below an operand: 2^64 - 1 plus 1 gives 0,
        // below 2^64 - 1, so 1 is carried.
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr PortableUInt128 operator-(PortableUInt128 a, PortableUInt128 b)
    {
        // A borrow is taken from the high half when the low half of a is the smaller.
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    friend constexpr PortableUInt128 operator*(PortableUInt128 a, PortableUInt128 b)
    {
        PortableUInt128 product = fullProduct(a.low_, b.low_);
        // Only the low 128 bits are kept: the cross products add to the high half alone, and the
        // high × high product lies wholly at 2^128 and beyond.
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend constexpr PortableUInt128 operator/(PortableUInt128 a, PortableUInt128 b)
    {
        PortableUInt128 remainder;
        return divide(a, b, remainder);
    }
    friend constexpr PortableUInt128 operator%(PortableUInt128 a, PortableUInt128 b)
    {
        PortableUInt128 remainder;
        divide(a, b, remainder);
        return remainder;
    }

    constexpr PortableUInt128 &operator<<=(int bits) { return *this = *this << bits; }
    constexpr PortableUInt128 &operator>>=(int bits) { return *this = *this >> bits; }
    constexpr PortableUInt128 &operator+=(PortableUInt128 b) { return *this = *this + b; }
    constexpr PortableUInt128 &operator-=(PortableUInt128 b) { return *this = *this - b; }
    constexpr PortableUInt128 &operator|=(PortableUInt128 b) { return *this = *this | b; }

    friend constexpr bool operator==(PortableUInt128 a, PortableUInt128 b) = default;
    friend constexpr std::strong_ordering operator<=>(PortableUInt128 a, PortableUInt128 b)
    {
        if (a.high_ != b.high_)
            return a.high_ <=> b.high_;
        return a.low_ <=> b.low_;
    }

private:
    // a × b in full, from four products of 32-bit halves.
    static constexpr PortableUInt128 fullProduct(std::uint64_t a, std::uint64_t b)
    {
        constexpr std::uint64_t kHalf = 0xFFFF'FFFF;
        const std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
        const std::uint64_t highLow = (a >> 32) * (b & kHalf);
        const std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
        const std::uint64_t highHigh = (a >> 32) * (b >> 32);
        // Gathers everything that lands on bits 32 to 63: three terms each below 2^32, so the sum
        // stays below 2^34 and its bits above 32 are the carry into the high half.
        const std::uint64_t middle = (lowLow >> 32) + (highLow & kHalf) + (lowHigh & kHalf);
        return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
    }

    static constexpr PortableUInt128 divide(PortableUInt128 dividend, PortableUInt128 divisor,
                                            PortableUInt128 &remainder);

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// Long division, one quotient bit a step from the dividend's top bit; one
// 64-bit division where both fit 64 bits.
constexpr PortableUInt128 PortableUInt128::divide(PortableUInt128 dividend, PortableUInt128 divisor,
                                                  PortableUInt128 &remainder)
{
    // Both operands fit in 64 bits, so one native division gives quotient and remainder.
    if (dividend.high_ == 0 && divisor.high_ == 0) {
        remainder = dividend.low_ % divisor.low_;
        return dividend.low_ / divisor.low_;
    }
    PortableUInt128 quotient;
    remainder = 0;
    // The loop starts at the dividend's top significant bit; for a zero dividend it runs no steps
    // and gives quotient and remainder 0.
    const int dividendBits =
        static_cast<int>(dividend.high_ != 0 ? 64 + std::bit_width(dividend.high_) : std::bit_width(dividend.low_));
    for (int bit = dividendBits - 1; bit >= 0; --bit) {
        // The remainder stays below dividend >> bit, so the shift never loses its top bit.
        remainder = (remainder << 1) | ((dividend >> bit) & 1);
        quotient <<= 1;
        // The divisor goes into the running remainder at most once per step, so each step yields
        // one quotient bit.
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return quotient;
}

#ifdef __SIZEOF_INT128__
// The compiler's own type, which has every operation used here.
__extension__ using UInt128 = unsigned __int128;
#else
using UInt128 = PortableUInt128;
#endif

constexpr std::uint64_t highHalf(UInt128 value) { return static_cast<std::uint64_t>(value >> 64); }

// Number of significant bits; 0 for zero.
constexpr int bitWidth(UInt128 value)
{
    const std::uint64_t high = highHalf(value);
    // For 2^70 the high half is 64, whose bit width is 7, giving 71.
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value)));
}

} // namespace rtl
