#pragma once
// Extended precision arithmetic that raises the program's floating-point errors.
//
// All computation runs in Extended (the x87 80-bit type). The checked helpers raise EMathError
// at the failing step, so a handler stops at the operation that failed and keeps what it wrote
// before; none of them ever returns a NaN or an infinity.
#include <cmath>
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

// The checked operations below are called thousands of times a calculation, so they are inline.
// Each works out its result first and tests only that: a finite sum, difference or product comes
// only from finite operands, and a finite quotient only from operands that are no NaN and a
// divisor that is not 0, so a finite result passes every test the operation makes. Anything else
// goes out of line, where the operands are tested in their order and the error of the first
// failing test is raised.
namespace numbers_detail {
[[noreturn]] void RaiseChecked(Extended x);
[[noreturn]] void RaiseDiv(Extended a, Extended b);
[[noreturn]] void RaiseMul(Extended a, Extended b);
[[noreturn]] void RaiseAdd(Extended a, Extended b);
[[noreturn]] void RaiseSub(Extended a, Extended b);
[[noreturn]] void RaiseLn(Extended x);
[[noreturn]] void RaiseExp(Extended x);
} // namespace numbers_detail

// Raises the matching EMathError when x is not finite (inf -> overflow, NaN -> invalid).
inline Extended Checked(Extended x) {
    if (!std::isfinite(x)) [[unlikely]]
        numbers_detail::RaiseChecked(x);
    return x;
}

// a / b: b = 0 raises "Floating point division by zero", or "Invalid floating point operation"
// when a is 0 too; an infinite quotient raises "Floating point overflow".
inline Extended FDiv(Extended a, Extended b) {
    const Extended r = a / b;
    if (!std::isfinite(r)) [[unlikely]]
        numbers_detail::RaiseDiv(a, b);
    return r;
}

// a * b, a + b, a - b: a NaN operand raises "Invalid floating point operation", an infinite one or
// an infinite result "Floating point overflow".
inline Extended FMul(Extended a, Extended b) {
    const Extended r = a * b;
    if (!std::isfinite(r)) [[unlikely]]
        numbers_detail::RaiseMul(a, b);
    return r;
}
inline Extended FAdd(Extended a, Extended b) {
    const Extended r = a + b;
    if (!std::isfinite(r)) [[unlikely]]
        numbers_detail::RaiseAdd(a, b);
    return r;
}
inline Extended FSub(Extended a, Extended b) {
    const Extended r = a - b;
    if (!std::isfinite(r)) [[unlikely]]
        numbers_detail::RaiseSub(a, b);
    return r;
}

// ln x: x <= 0 raises "Invalid floating point operation". The logarithm of a positive finite
// number is finite.
inline Extended FLn(Extended x) {
    if (!(x > 0.0L) || !std::isfinite(x)) [[unlikely]]
        numbers_detail::RaiseLn(x);
    return std::log(x);
}

// e^x: a result beyond the extended range raises "Floating point overflow"; an underflow gives 0.
inline Extended FExp(Extended x) {
    const Extended r = std::exp(x);
    if (!std::isfinite(r)) [[unlikely]]
        numbers_detail::RaiseExp(x);
    return r;
}

// sqrt x: x < 0 raises "Invalid floating point operation".
Extended FSqrt(Extended x);

// Rounds to a whole number, halves to the even neighbour; out of the 64-bit range raises
// "Invalid floating point operation".
long long RoundHalfEven(Extended x);
// Truncates toward zero, with the same range check.
long long TruncToInt(Extended x);
