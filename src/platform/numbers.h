#pragma once
// Extended precision arithmetic with the original's floating-point errors.
//
// All computation runs in Extended (the x87 80-bit type). The checked helpers raise EMathError
// at the failing step, so a handler stops exactly where the original would; none of them ever
// returns a NaN or an infinity.
#include <limits>

#include "platform/errors.h"

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the x87 80-bit type");

// The 48-bit real: 40 significant bits (hidden bit + 39), 8-bit exponent, about 2.9e-39 .. 1.7e38.
// Rounds to nearest, ties away from zero; too large raises "Floating point overflow", too small
// gives 0. A NaN argument raises "Invalid floating point operation".
Extended Round48(Extended x);

// Largest finite 48-bit value and smallest normal one.
Extended Real48Max();
Extended Real48Min();

// Raises the matching EMathError when x is not finite (inf -> overflow, NaN -> invalid).
Extended Checked(Extended x);

// a / b: b = 0 raises "Floating point division by zero", or "Invalid floating point operation"
// when a is 0 too; an infinite quotient raises "Floating point overflow".
Extended FDiv(Extended a, Extended b);
Extended FMul(Extended a, Extended b);
Extended FAdd(Extended a, Extended b);
Extended FSub(Extended a, Extended b);
// ln x: x <= 0 raises "Invalid floating point operation".
Extended FLn(Extended x);
// e^x: a result beyond the extended range raises "Floating point overflow"; an underflow gives 0.
Extended FExp(Extended x);
// sqrt x: x < 0 raises "Invalid floating point operation".
Extended FSqrt(Extended x);

// Rounds to a whole number, halves to the even neighbour; out of the 64-bit range raises
// "Invalid floating point operation".
long long RoundHalfEven(Extended x);
// Truncates toward zero, with the same range check.
long long TruncToInt(Extended x);
