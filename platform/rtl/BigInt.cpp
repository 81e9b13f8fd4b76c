#include "BigInt.h"

#include <algorithm>
#include <bit>

namespace rtl {
namespace {
constexpr unsigned kLimbBits = 32;
constexpr std::uint32_t kBillion = 1'000'000'000;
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
    if (chunk == 0)
        chunk = 9;
    for (std::size_t at = 0; at < digits.size(); at += chunk, chunk = 9) {
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (char digit : digits.substr(at, chunk)) {
            value = value * 10 + static_cast<std::uint32_t>(digit - '0');
            scale *= 10;
        }
        result.multiplySmall(scale);
        std::uint64_t carry = value;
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
    constexpr std::uint32_t kFiveTo13 = 1'220'703'125; // the largest power of five in a limb
    BigInt result(1);
    for (; exponent >= 13; exponent -= 13)
        result.multiplySmall(kFiveTo13);
    std::uint32_t rest = 1;
    while (exponent-- > 0)
        rest *= 5;
    return result.multiplySmall(rest);
}

int BigInt::bitLength() const
{
    if (limbs_.empty())
        return 0;
    return static_cast<int>((limbs_.size() - 1) * kLimbBits) + std::bit_width(limbs_.back());
}

BigInt &BigInt::multiplySmall(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
        carry += static_cast<std::uint64_t>(limb) * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= kLimbBits;
    }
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
            carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
            product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= kLimbBits;
        }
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

BigInt &BigInt::shiftRightOne()
{
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (kLimbBits - 1) : 0;
        limbs_[i] = (limbs_[i] >> 1) | high;
    }
    trim();
    return *this;
}

BigInt &BigInt::subtract(const BigInt &subtrahend)
{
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
    // Restoring binary division, one quotient bit per step from bit 63 down.
    BigInt shifted = divisor;
    shifted.shiftLeft(63);
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (*this >= shifted) {
            subtract(shifted);
            quotient |= std::uint64_t{1} << bit;
        }
        shifted.shiftRightOne();
    }
    return quotient;
}

std::uint32_t BigInt::divideSmall(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        remainder = (remainder << kLimbBits) | *limb;
        *limb = static_cast<std::uint32_t>(remainder / divisor);
        remainder %= divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

std::string BigInt::toDecimal() const
{
    if (isZero())
        return "0";
    // Nine digits per division, gathered least significant first.
    BigInt rest = *this;
    std::string reversed;
    while (!rest.isZero()) {
        std::uint32_t chunk = rest.divideSmall(kBillion);
        for (int i = 0; i < 9 && (chunk != 0 || !rest.isZero()); ++i) {
            reversed.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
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
