// The x87 floating-point environment in which every command runs, and the
// arithmetic steps that turn its conditions into errors.
//
// The program's control word is 0x1332: 64-bit significands, round to nearest
// (ties to even), and invalid operation, division by zero and overflow
// reported as errors. The processor itself runs with all six conditions masked
// (0x137F, bit 6 being reserved and reading back as set): a trap would fire inside any library's own x87 code, so the three
// reported conditions are read from the status word after each checked step.
#pragma once

#include <cfloat>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "long double must be the x87 80-bit extended format");

namespace rtl {

inline constexpr std::uint16_t kControlWord = 0x1332;

namespace x87 {
// Status and mask bits of the three reported conditions; denormal operand
// (0x02), underflow (0x10) and inexact (0x20) pass silently.
inline constexpr std::uint16_t kInvalid = 0x01;
inline constexpr std::uint16_t kZeroDivide = 0x04;
inline constexpr std::uint16_t kOverflow = 0x08;
inline constexpr std::uint16_t kReported = kInvalid | kZeroDivide | kOverflow;
inline constexpr std::uint16_t kReservedSetBit = 0x40;
} // namespace x87

// The control word loaded into the processor: the program's, with the reported
// conditions masked too.
inline constexpr std::uint16_t kHardwareControlWord = kControlWord | x87::kReported | x87::kReservedSetBit;

std::uint16_t controlWord();
void setControlWord(std::uint16_t word);

// Initialises the unit (pending conditions cleared) and loads the control word.
void resetFloatEnvironment();

// Keeps the control word across code that may change it, such as creating a window.
class ControlWordGuard {
public:
    ControlWordGuard() : saved_(controlWord()) {}
    ~ControlWordGuard() { setControlWord(saved_); }
    ControlWordGuard(const ControlWordGuard &) = delete;
    ControlWordGuard &operator=(const ControlWordGuard &) = delete;

private:
    std::uint16_t saved_;
};

// Throws EInvalidOp, EZeroDivide or EOverflow for a reported condition in the status word.
void raiseReportedConditions(std::uint16_t statusWord);

// Checked steps: each clears the status, runs one rounded operation and raises
// the error of a reported condition that it set. The conditions stay pending
// after an error, until the shell resets the environment.
long double checkedDivide(long double dividend, long double divisor);
long double checkedSqrt(long double value);
long double checkedMultiply(long double a, long double b);
double checkedToDouble(long double value);

} // namespace rtl
