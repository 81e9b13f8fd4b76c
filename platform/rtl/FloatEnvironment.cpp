#include "FloatEnvironment.h"

#include "Exceptions.h"

namespace rtl {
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
    asm volatile("fninit");
    setControlWord(kHardwareControlWord);
}

void raiseReportedConditions(std::uint16_t statusWord)
{
    if (statusWord & x87::kInvalid)
        throw EInvalidOp();
    if (statusWord & x87::kZeroDivide)
        throw EZeroDivide();
    if (statusWord & x87::kOverflow)
        throw EOverflow();
}

long double checkedDivide(long double dividend, long double divisor)
{
    clearBefore(dividend, divisor);
    return checked(dividend / divisor);
}

long double checkedSqrt(long double value)
{
    clearBefore(value);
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
    return checked(static_cast<double>(value));
}

} // namespace rtl
