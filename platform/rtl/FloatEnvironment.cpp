/*
 * Runs extended arithmetic so that invalid, zero-divide and overflow conditions become exceptions.
 * On x87, each checked step clears the status flags, runs one hardware operation and reads the
 * status word; the control word is the processor's own. Elsewhere, the soft arithmetic returns its
 * conditions, which raise the matching C floating-point flags before the same exceptions are
 * thrown, and a thread-local variable holds the control word.
 */
#include "FloatEnvironment.h"

#include "Exceptions.h"

#if !RTL_HAS_X87
#include <cfenv>
#endif

namespace rtl {
namespace {

// Throws EInvalidOp, EZeroDivide or EOverflow for a reported condition in the status word.
void raiseReportedConditions(std::uint16_t statusWord)
{
    // Tested in this order, so an invalid operation wins when several bits are set.
    if (statusWord & x87::kInvalid)
        throw EInvalidOp();
    if (statusWord & x87::kZeroDivide)
        throw EZeroDivide();
    if (statusWord & x87::kOverflow)
        throw EOverflow();
}

} // namespace

#if RTL_HAS_X87

namespace {

// The operands pass through the clearing instruction as memory operands, so the
// operation that reads them cannot be scheduled before the clear; the result
// passes into the status read, so it cannot be scheduled after it.
void clearBefore(long double &operand) { asm volatile("fnclex" : "+m"(operand)); }
void clearBefore(long double &a, long double &b) { asm volatile("fnclex" : "+m"(a), "+m"(b)); }

template <typename T>
std::uint16_t statusAfter(const T &result)
{
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status) : "m"(result));
    return status;
}

template <typename T>
T checked(T result)
{
    raiseReportedConditions(statusAfter(result));
    return result;
}

} // namespace

std::uint16_t controlWord()
{
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

void resetFloatEnvironment()
{
    // fninit clears the flags and loads the default control word; kHardwareControlWord then
    // replaces that word.
    asm volatile("fninit");
    setControlWord(kHardwareControlWord);
}

long double checkedDivide(long double dividend, long double divisor)
{
    clearBefore(dividend, divisor);
    return checked(dividend / divisor);
}

long double checkedSqrt(long double value)
{
    clearBefore(value);
    // The square root is taken by fsqrt on the stack top, so the x87 itself sets the status flags.
    asm("fsqrt" : "+t"(value));
    return checked(value);
}

long double checkedMultiply(long double a, long double b)
{
    clearBefore(a, b);
    return checked(a * b);
}

double checkedToDouble(long double value)
{
    clearBefore(value);
    // Narrowing to double can overflow, which is then thrown as EOverflow.
    return checked(static_cast<double>(value));
}

#else

namespace {

// Each thread has its own copy, starting at kHardwareControlWord, and setControlWord changes only
// the calling thread's copy.
thread_local std::uint16_t emulatedControlWord = kHardwareControlWord;

template <typename T>
T checked(const extended::Outcome<T> &outcome)
{
    if (outcome.conditions != 0) {
        // The matching C flags are raised before the throw, so they stay set after the exception.
        std::feraiseexcept(((outcome.conditions & x87::kInvalid) ? FE_INVALID : 0) |
                           ((outcome.conditions & x87::kZeroDivide) ? FE_DIVBYZERO : 0) |
                           ((outcome.conditions & x87::kOverflow) ? FE_OVERFLOW : 0));
        raiseReportedConditions(outcome.conditions);
    }
    return outcome.value;
}

} // namespace

std::uint16_t controlWord() { return emulatedControlWord; }

void setControlWord(std::uint16_t word) { emulatedControlWord = word; }

void resetFloatEnvironment()
{
    // Clears the C flags, as fninit clears the x87 status.
    std::feclearexcept(FE_ALL_EXCEPT);
    emulatedControlWord = kHardwareControlWord;
}

SoftExtended checkedDivide(SoftExtended dividend, SoftExtended divisor)
{
    return checked(extended::divide(dividend, divisor));
}

SoftExtended checkedSqrt(SoftExtended value) { return checked(extended::squareRoot(value)); }

SoftExtended checkedMultiply(SoftExtended a, SoftExtended b) { return checked(extended::multiply(a, b)); }

double checkedToDouble(SoftExtended value) { return checked(extended::toDouble(value)); }

#endif

} // namespace rtl
