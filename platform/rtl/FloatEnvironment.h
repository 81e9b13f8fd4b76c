// The floating-point environment in which every command runs, and the
// arithmetic steps that turn its conditions into errors.
//
// The program's control word is the x87's 0x1332: 64-bit significands, round
// to nearest (ties to even), and invalid operation, division by zero and
// overflow reported as errors. On x86 the processor itself runs with all six
// conditions masked (0x137F, bit 6 being reserved and reading back as set): a
// trap would fire inside any library's own x87 code, so the three reported
// conditions are read from the status word after each checked step.
//
// Without an x87 the extended arithmetic is the program's own (SoftExtended),
// which always works as that control word says; the word is then kept only as
// a value, so that code which saves and restores it works alike, and a
// reported condition stays pending in the C library's floating-point status.
#pragma once

#include "Extended.h"

#include <cstdint>

namespace rtl {

inline constexpr std::uint16_t kControlWord = 0x1332;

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

// Checked steps: each clears the status, runs one rounded operation and raises
// the error of a reported condition that it set. The conditions stay pending
// after an error, until the shell resets the environment.
Extended checkedDivide(Extended dividend, Extended divisor);
Extended checkedSqrt(Extended value);
Extended checkedMultiply(Extended a, Extended b);
double checkedToDouble(Extended value);

} // namespace rtl
