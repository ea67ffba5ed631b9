#include "platform/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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
    // Works on the x87 encoding directly (64-bit mantissa with explicit leading bit, 15-bit
    // exponent): the grid search rounds several times per step, so this is on the hot path.
    struct Bits {
        std::uint64_t Mantissa;
        std::uint16_t SignExp;
    } b{};
    std::memcpy(&b, &x, 10);
    const unsigned biased = b.SignExp & 0x7fffu;
    if (biased == 0x7fffu) {
        if ((b.Mantissa << 1) != 0)
            RaiseInvalidOp(); // NaN
        RaiseOverflow();      // infinity
    }
    if (biased == 0 || (b.Mantissa >> 63) == 0)
        return 0.0L; // zero or denormal: far below the 48-bit range
    int lead = static_cast<int>(biased) - 16383;
    // Keep 40 bits; add half of the dropped part to the magnitude, so ties go away from zero.
    constexpr std::uint64_t kDropped = (std::uint64_t{1} << (64 - kMantissaBits)) - 1;
    std::uint64_t m = b.Mantissa + (kDropped + 1) / 2;
    if (m < b.Mantissa) { // carried into the next power of two
        m = std::uint64_t{1} << 63;
        ++lead;
    } else {
        m &= ~kDropped;
    }
    if (lead > kMaxExp)
        RaiseOverflow();
    if (lead < kMinExp)
        return 0.0L;
    b.Mantissa = m;
    b.SignExp = static_cast<std::uint16_t>((b.SignExp & 0x8000u) | static_cast<unsigned>(lead + 16383));
    Extended r = 0.0L;
    std::memcpy(&r, &b, 10);
    return r;
}

namespace numbers_detail {

// Each tests what the operation's inline form did not, in the order of the steps: operands,
// divisor, result.
void RaiseChecked(Extended x) {
    if (std::isnan(x))
        RaiseInvalidOp();
    RaiseOverflow();
}

void RaiseDiv(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b))
        RaiseInvalidOp();
    if (b == 0.0L) {
        if (a == 0.0L)
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    RaiseChecked(a / b);
}

namespace {
// The operands of a product, sum or difference, tested first and in their order.
void CheckOperands(Extended a, Extended b) {
    Checked(a);
    Checked(b);
}
} // namespace

void RaiseMul(Extended a, Extended b) {
    CheckOperands(a, b);
    RaiseChecked(a * b);
}
void RaiseAdd(Extended a, Extended b) {
    CheckOperands(a, b);
    RaiseChecked(a + b);
}
void RaiseSub(Extended a, Extended b) {
    CheckOperands(a, b);
    RaiseChecked(a - b);
}

void RaiseLn(Extended x) {
    if (std::isnan(x) || x <= 0.0L)
        RaiseInvalidOp();
    RaiseChecked(std::log(x));
}

void RaiseExp(Extended x) {
    if (std::isnan(x))
        RaiseInvalidOp();
    RaiseChecked(std::exp(x));
}

} // namespace numbers_detail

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
