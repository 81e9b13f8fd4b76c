/*
 * Both overloads share split and differ only in the integer type and in how 5^k is obtained:
 * BigInt::powerOfFive, or a compile-time table of 5^0 through 5^27.
 */
#include "DecimalScaling.h"

#include <array>
#include <cassert>
#include <cstdlib>

namespace rtl {
namespace {

constexpr std::array<std::uint64_t, kMaxSmallPowerOfTen + 1> kSmallPowersOfFive = [] {
    std::array<std::uint64_t, kMaxSmallPowerOfTen + 1> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 5;
    return powers;
}();
static_assert(kSmallPowersOfFive[kMaxSmallPowerOfTen] < std::uint64_t{1} << 63);

template <class Integer, class Five>
ScaledValue<Integer> split(Integer value, int binaryExponent, int power, Five fives)
{
    // The binary exponent takes power directly, as 2^power is the other factor of 10^power: for
    // power −3 and exponent 0, the denominator becomes 125 and the exponent −3.
    ScaledValue<Integer> scaled{std::move(value), Integer(1), binaryExponent + power};
    if (power >= 0)
        scaled.numerator = scaled.numerator * Integer(fives(static_cast<unsigned>(power)));
    else
        scaled.denominator = Integer(fives(static_cast<unsigned>(-power)));
    return scaled;
}

} // namespace

ScaledValue<BigInt> scaleByPowerOfTen(BigInt value, int binaryExponent, int power)
{
    return split(std::move(value), binaryExponent, power, BigInt::powerOfFive);
}

ScaledValue<UInt128> scaleByPowerOfTen(std::uint64_t value, int binaryExponent, int power)
{
    assert(std::abs(power) <= kMaxSmallPowerOfTen);
    return split(UInt128{value}, binaryExponent, power, [](unsigned k) { return kSmallPowersOfFive[k]; });
}

} // namespace rtl
