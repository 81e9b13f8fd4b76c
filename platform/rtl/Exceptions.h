// The error objects that commands raise and the shell shows.
#pragma once

#include <string>

namespace rtl {

// Base of every error: a message text and the name of the error's class.
class Exception {
public:
    explicit Exception(std::u16string message) : Exception("Exception", std::move(message)) {}
    virtual ~Exception() = default;

    const std::u16string &message() const { return message_; }
    const char *className() const { return className_; }
    // The code address at which the error was raised.
    const void *address() const { return address_; }

protected:
    Exception(const char *className, std::u16string message);

private:
    const char *className_;
    std::u16string message_;
    const void *address_;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::u16string message) : Exception("EConvertError", std::move(message)) {}
};

// Errors that the processor reports.
class EExternal : public Exception {
protected:
    using Exception::Exception;
};

// Floating-point conditions; each kind carries its standard message.
class EMathError : public EExternal {
protected:
    using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("EZeroDivide", u"Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("EInvalidOp", u"Invalid floating point operation") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("EOverflow", u"Floating point overflow") {}
};

class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError("EUnderflow", u"Floating point underflow") {}
};

} // namespace rtl
