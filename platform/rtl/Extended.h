// The program's extended-precision type. On x86 it is the processor's own
// long double, the x87 80-bit format, with all of its arithmetic. Elsewhere it
// is SoftExtended, the same format's arithmetic done in software, which offers
// only what the program needs: construction from a double, the conversion back
// to double, + and * as operators, and divide, squareRoot, multiply, add and
// toDouble with their conditions (SoftExtended.h); the checked steps of
// FloatEnvironment.h take either. Values are built and taken apart bit by bit,
// so no floating-point operation, and no condition, is involved.
#pragma once

#include "ExtendedFormat.h"
#include "ExtendedRounding.h"
#include "SoftExtended.h"

#include <cfloat>

#if defined(__i386__) || defined(__x86_64__)
#define RTL_HAS_X87 1
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "long double must be the x87 80-bit extended format");
#else
#define RTL_HAS_X87 0
#endif

namespace rtl {

#if RTL_HAS_X87
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

namespace extended {

Parts decompose(Extended value);
Extended compose(const Parts &parts);

// A rounded magnitude as an extended value: an infinity for an overflow.
inline Extended toExtended(const Rounded &rounded, bool negative) { return compose(toParts(rounded, negative)); }

} // namespace extended

} // namespace rtl
