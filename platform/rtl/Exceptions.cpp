#include "Exceptions.h"

namespace rtl {

// Out of line, so that the return address lies in the code that raises the error.
Exception::Exception(const char *className, std::u16string message)
    : className_(className), message_(std::move(message)), address_(__builtin_return_address(0))
{
}

} // namespace rtl
