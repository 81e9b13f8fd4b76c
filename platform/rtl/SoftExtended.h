// The extended format's arithmetic done with integers, for processors without
// an x87: each operation rounds its exact result to nearest, ties to even, at
// 64 bits, with gradual underflow, and tells which of the three reported
// conditions it met, as the x87 sets them in its status word. Operands must be
// finite (asserted); results of a condition are infinities or the x87's default NaN.
#pragma once

#include "ExtendedFormat.h"

#include <cstdint>

namespace rtl {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    constexpr explicit SoftExtended(const extended::Parts &parts) : parts_(parts) {}
    // The exact value of a finite double, as when a double is widened.
    SoftExtended(double value);
    // Rounded to double precision; beyond its range an infinity.
    explicit operator double() const;

    constexpr const extended::Parts &parts() const { return parts_; }

    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator+(SoftExtended a, SoftExtended b);

private:
    extended::Parts parts_;
};

namespace extended {

// A result and the x87 status bits (x87::kInvalid, kZeroDivide, kOverflow) of
// the conditions that the operation met.
template <typename T>
struct Outcome {
    T value;
    std::uint16_t conditions = 0;
};

Outcome<SoftExtended> divide(SoftExtended dividend, SoftExtended divisor);
Outcome<SoftExtended> squareRoot(SoftExtended value);
Outcome<SoftExtended> multiply(SoftExtended a, SoftExtended b);
Outcome<SoftExtended> add(SoftExtended a, SoftExtended b);
Outcome<double> toDouble(SoftExtended value);

} // namespace extended

} // namespace rtl
