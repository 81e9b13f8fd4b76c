/*
 * Holds magnitudes as 32-bit limbs, least significant first, with no zero limb on top, so zero is
 * the empty vector and limb counts order values of different length. Division estimates a quotient
 * from the top bits through bitsFrom and 128-bit division, then corrects it with products,
 * subtract and comparisons.
 */
#include "BigInt.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace rtl {
namespace {
constexpr unsigned kLimbBits = 32;
} // namespace

BigInt::BigInt(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= kLimbBits;
    }
}

BigInt BigInt::fromDecimal(std::string_view digits)
{
    BigInt result;
    // Nine digits at a time: the chunk times its power of ten fits a limb.
    std::size_t chunk = digits.size() % 9;
    // The first chunk takes the leftover digits so that every later chunk has nine: 20 digits go
    // as 2, 9 and 9.
    if (chunk == 0)
        chunk = 9;
    for (std::size_t at = 0; at < digits.size(); at += chunk, chunk = 9) {
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (char digit : digits.substr(at, chunk)) {
            value = value * 10 + static_cast<std::uint32_t>(digit - '0');
            scale *= 10;
        }
        // Multiplies what is built so far by ten to the chunk's length, then adds the chunk:
        // "1234567890" gives 1, then 1 × 10^9 + 234567890.
        result.multiplySmall(scale);
        std::uint64_t carry = value;
        // Adds the chunk with carry, appending a limb when the carry runs past the top, as it does
        // for the first nonzero chunk into an empty value.
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == result.limbs_.size())
                result.limbs_.push_back(0);
            carry += result.limbs_[i];
            result.limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= kLimbBits;
        }
    }
    return result;
}

BigInt BigInt::powerOfFive(unsigned exponent)
{
    assert(exponent <= kMaxPowerOfFive);
    constexpr unsigned kStep = 64;
    constexpr std::uint32_t kFiveTo13 = 1'220'703'125; // the largest power of five in a limb
    const auto multiplyByPowerOfFive = [](BigInt &value, unsigned small) {
        // Takes 5^13 as often as it fits, then the rest as one factor below 5^13: 5^64 is four
        // factors of 5^13 and one of 5^12.
        for (; small >= 13; small -= 13)
            value.multiplySmall(kFiveTo13);
        std::uint32_t rest = 1;
        while (small-- > 0)
            rest *= 5;
        value.multiplySmall(rest);
    };
    // 5^(64 j) for every j up to the largest exponent, built on first use.
    static const std::vector<BigInt> steps = [&] {
        std::vector<BigInt> table{BigInt(1)};
        // Builds entries up to index kMaxPowerOfFive / 64, which is 156 for 10000, so every
        // allowed exponent finds its step.
        while (table.size() <= kMaxPowerOfFive / kStep) {
            BigInt next = table.back();
            multiplyByPowerOfFive(next, kStep);
            table.push_back(std::move(next));
        }
        return table;
    }();
    // For 200: steps[3] is 5^192, which is then multiplied by 5^8.
    BigInt result = steps[exponent / kStep];
    multiplyByPowerOfFive(result, exponent % kStep);
    return result;
}

int BigInt::bitLength() const
{
    if (limbs_.empty())
        return 0;
    // The full limbs below the top plus the top limb's width: {0, 5} gives 32 + 3 = 35.
    return static_cast<int>((limbs_.size() - 1) * kLimbBits + std::bit_width(limbs_.back()));
}

BigInt &BigInt::multiplySmall(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
        carry += static_cast<std::uint64_t>(limb) * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= kLimbBits;
    }
    // A last carry becomes a new top limb; a factor of 0 leaves zero limbs, which trim removes.
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
    return *this;
}

BigInt operator*(const BigInt &a, const BigInt &b)
{
    BigInt product;
    if (a.isZero() || b.isZero())
        return product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // Stays below 2^64: (2^32 − 1)^2 plus a product limb and a carry, each at most 2^32 −
            // 1, is exactly 2^64 − 1.
            carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
            product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= kLimbBits;
        }
        // No earlier row reached position i plus b's length, so the carry is stored there, not
        // added.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
}

BigInt &BigInt::shiftLeft(unsigned bits)
{
    if (isZero())
        return *this;
    const unsigned limbShift = bits / kLimbBits;
    const unsigned bitShift = bits % kLimbBits;
    // Shifts within limbs first, then inserts whole zero limbs at the low end: {0x80000000}
    // shifted by 33 becomes {0, 1}, then {0, 0, 1}.
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (kLimbBits - bitShift);
            limb = (limb << bitShift) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), limbShift, 0);
    return *this;
}

BigInt &BigInt::subtract(const BigInt &subtrahend)
{
    assert(subtrahend <= *this);
    // borrow is 0 or 1; a negative difference gets 2^32 added back, so 0 − 1 leaves 0xFFFFFFFF and
    // borrows 1.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow;
        if (i < subtrahend.limbs_.size())
            difference -= subtrahend.limbs_[i];
        borrow = difference < 0 ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << kLimbBits));
    }
    trim();
    return *this;
}

std::uint64_t BigInt::divideSmallQuotient(const BigInt &divisor)
{
    assert(!divisor.isZero());
    // An estimate from the divisor's leading 64 bits d and the bits of *this
    // above the same place is never too low and, as the quotient q is below
    // 2^64 and d at least 2^63, too high by less than 1 + q / (d - 1) < 3.01:
    // at most three units. Exact comparisons settle it.
    const int shift = std::max(divisor.bitLength() - 64, 0);
    // For a divisor of at most 64 bits, shift is 0, the whole divisor is used and the estimate is
    // already the exact quotient.
    const auto leadingDivisor = static_cast<std::uint64_t>(divisor.bitsFrom(static_cast<unsigned>(shift)));
    const UInt128 estimate = bitsFrom(static_cast<unsigned>(shift)) / leadingDivisor;
    auto quotient = static_cast<std::uint64_t>(std::min<UInt128>(estimate, UINT64_MAX));
    BigInt product = BigInt(quotient) * divisor;
    [[maybe_unused]] int corrections = 0;
    while (product > *this) {
        product.subtract(divisor);
        --quotient;
        ++corrections;
    }
    assert(corrections <= 3);
    subtract(product);
    assert(*this < divisor);
    return quotient;
}

UInt128 BigInt::bitsFrom(unsigned low) const
{
    const std::size_t first = low / kLimbBits;
    const unsigned offset = low % kLimbBits;
    const auto limb = [&](std::size_t i) -> UInt128 { return i < limbs_.size() ? limbs_[i] : 0; };
    UInt128 bits = limb(first) >> offset;
    // Adds up to four more limbs, each placed at k × 32 − offset, stopping once that place reaches
    // 128: with offset 0, only k = 1 to 3 are added.
    for (unsigned k = 1; k <= 4 && k * kLimbBits - offset < 128; ++k)
        bits |= limb(first + k) << (k * kLimbBits - offset);
    assert(first + 5 >= limbs_.size() && limb(first + 4) >> offset == 0);
    return bits;
}

std::strong_ordering operator<=>(const BigInt &a, const BigInt &b)
{
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    return std::lexicographical_compare_three_way(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                                  b.limbs_.rend());
}

void BigInt::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

} // namespace rtl
