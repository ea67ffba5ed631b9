#include "platform/numbers.h"

#include <cmath>

void RaiseOverflow() {
    throw EMathError(kOverflowText);
}
void RaiseZeroDivide() {
    throw EMathError(kZeroDivideText);
}
void RaiseInvalidOp() {
    throw EMathError(kInvalidOpText);
}

namespace {
// 48-bit real: exponent byte 1..255 with bias 129, value = 1.f * 2^(e-129), f has 39 bits.
// So the largest is (2 - 2^-39) * 2^126 and the smallest normal 2^-128.
constexpr int kMantissaBits = 40; // hidden bit included
constexpr int kMinExp = -128;     // of the leading bit
constexpr int kMaxExp = 126;
} // namespace

Extended Real48Max() {
    return std::ldexp(2.0L - std::ldexp(1.0L, -39), kMaxExp);
}
Extended Real48Min() {
    return std::ldexp(1.0L, kMinExp);
}

Extended Round48(Extended x) {
    if (std::isnan(x))
        RaiseInvalidOp();
    if (std::isinf(x))
        RaiseOverflow();
    if (x == 0.0L)
        return 0.0L;
    int e = 0;
    Extended m = std::frexp(std::fabs(x), &e); // |x| = m * 2^e, m in [0.5, 1)
    // Scale the mantissa to 40 integral bits and round half away from zero.
    Extended scaled = std::ldexp(m, kMantissaBits);
    Extended rounded = std::floor(scaled + 0.5L);
    // The leading bit's exponent, one higher when rounding carried into the next power of two.
    // Checked before scaling back, which could itself overflow the extended range.
    const int lead = rounded == std::ldexp(1.0L, kMantissaBits) ? e : e - 1;
    if (lead > kMaxExp)
        RaiseOverflow();
    if (lead < kMinExp)
        return 0.0L;
    const Extended r = std::ldexp(rounded, e - kMantissaBits);
    return std::signbit(x) ? -r : r;
}

Extended Checked(Extended x) {
    if (std::isnan(x))
        RaiseInvalidOp();
    if (std::isinf(x))
        RaiseOverflow();
    return x;
}

Extended FDiv(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b))
        RaiseInvalidOp();
    if (b == 0.0L) {
        if (a == 0.0L)
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return Checked(a / b);
}

Extended FMul(Extended a, Extended b) {
    return Checked(Checked(a) * Checked(b));
}
Extended FAdd(Extended a, Extended b) {
    return Checked(Checked(a) + Checked(b));
}
Extended FSub(Extended a, Extended b) {
    return Checked(Checked(a) - Checked(b));
}

Extended FLn(Extended x) {
    if (std::isnan(x) || x <= 0.0L)
        RaiseInvalidOp();
    return Checked(std::log(x));
}

Extended FExp(Extended x) {
    if (std::isnan(x))
        RaiseInvalidOp();
    Extended r = std::exp(x);
    return Checked(r);
}

Extended FSqrt(Extended x) {
    if (std::isnan(x) || x < 0.0L)
        RaiseInvalidOp();
    return Checked(std::sqrt(x));
}

long long RoundHalfEven(Extended x) {
    Checked(x);
    if (std::fabs(x) >= 9.2e18L)
        RaiseInvalidOp();
    return std::llrint(x); // default rounding mode: nearest, ties to even
}

long long TruncToInt(Extended x) {
    Checked(x);
    if (std::fabs(x) >= 9.2e18L)
        RaiseInvalidOp();
    return static_cast<long long>(x);
}
