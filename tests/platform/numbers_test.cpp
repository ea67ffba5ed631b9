#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/numbers.h"

namespace {

struct Round48Case {
    Extended in;
    Extended out;
};

TEST(Round48, RoundsToFortyBitsWithTiesAwayFromZero) {
    const Extended ulp = std::ldexp(1.0L, -39); // one unit in the last place at 1.0
    const Round48Case cases[] = {
        {1.0L, 1.0L},
        {1.0L + ulp / 2, 1.0L + ulp},       // tie, away from zero
        {-(1.0L + ulp / 2), -(1.0L + ulp)}, // tie, negative
        {1.0L + ulp / 4, 1.0L},
        {1.0L + ulp * 3 / 4, 1.0L + ulp},
        {1.0L + ulp * 3 / 2, 1.0L + 2 * ulp}, // tie above an odd last bit
        {1.0L + ulp * 5 / 2, 1.0L + 3 * ulp}, // ... and above an even one: still away, not to even
        {-(1.0L + ulp * 5 / 2), -(1.0L + 3 * ulp)},
        {1.0L - ulp / 4, 1.0L}, // a tie just below a power of two carries into it
        {-(1.0L - ulp / 4), -1.0L},
        {1.0L - ulp / 2, 1.0L - ulp / 2}, // exactly representable below the power of two
        {std::ldexp(1.0L + ulp / 2, 100), std::ldexp(1.0L + ulp, 100)},
        {std::ldexp(-(1.0L + ulp / 2), -100), std::ldexp(-(1.0L + ulp), -100)},
        {0.0L, 0.0L},
        {-0.0L, 0.0L},
        {1e-40L, 0.0L}, // below the range
        {-1e-40L, 0.0L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round48(c.in), c.out) << static_cast<double>(c.in);
    }
    // 0.1 lies in [2^-4, 2^-3), so its last kept bit is 2^-43: 0.1 * 2^43 = 879609302220.8 rounds up.
    EXPECT_EQ(Round48(0.1L), std::ldexp(879609302221.0L, -43));
    EXPECT_EQ(Round48(-0.1L), -std::ldexp(879609302221.0L, -43));
}

TEST(Round48, RangeEnds) {
    const Extended max = Real48Max();
    const Extended min = Real48Min();
    EXPECT_NEAR(static_cast<double>(max), 1.7014118346e38, 1e28);
    EXPECT_NEAR(static_cast<double>(min), 2.9387358771e-39, 1e-48);

    const Extended topUlp = std::ldexp(1.0L, 126 - 39);
    const Round48Case cases[] = {
        {max, max},
        {-max, -max},
        {max + topUlp / 4, max},
        {-(max + topUlp / 4), -max},
        {min, min},
        {-min, -min},
        {min * (1.0L - std::ldexp(1.0L, -41)), min}, // a tie below the smallest rounds up to it
        {-min * (1.0L - std::ldexp(1.0L, -41)), -min},
        {min * (1.0L - std::ldexp(1.0L, -40)), 0.0L}, // anything further below is zero
        {-min * (1.0L - std::ldexp(1.0L, -40)), 0.0L},
        {min / 2, 0.0L},
        {std::numeric_limits<Extended>::denorm_min(), 0.0L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round48(c.in), c.out) << static_cast<double>(c.in);
    }

    // Too large, including the tie above the largest, which rounds out of the range.
    const Extended overflowing[] = {max + topUlp / 2,
                                    -(max + topUlp / 2),
                                    1e39L,
                                    -1e39L,
                                    std::numeric_limits<Extended>::max(),
                                    std::numeric_limits<Extended>::infinity()};
    for (const Extended x : overflowing) {
        try {
            Round48(x);
            ADD_FAILURE() << "no overflow for " << static_cast<double>(x);
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}

// The message each failing helper raises, or "" when it returns normally.
std::string MessageOf(const std::function<Extended()>& call) {
    try {
        const Extended r = call();
        EXPECT_TRUE(std::isfinite(r));
        return "";
    } catch (const EMathError& e) {
        return e.what();
    }
}

TEST(CheckedHelpers, RaiseTheOriginalMessagesAndNeverReturnNaNOrInfinity) {
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended big = std::numeric_limits<Extended>::max();
    const std::string overflow = "Floating point overflow";
    const std::string zeroDivide = "Floating point division by zero";
    const std::string invalid = "Invalid floating point operation";
    struct Case {
        const char* what;
        std::function<Extended()> call;
        std::string message;
    };
    const Case cases[] = {
        {"1 / 0", [] { return FDiv(1.0L, 0.0L); }, zeroDivide},
        {"-1 / -0", [] { return FDiv(-1.0L, -0.0L); }, zeroDivide},
        {"0 / 0", [] { return FDiv(0.0L, 0.0L); }, invalid},
        {"huge / tiny", [&] { return FDiv(big, 0.5L); }, overflow},
        {"NaN / 1", [&] { return FDiv(nan, 1.0L); }, invalid},
        {"6 / 4", [] { return FDiv(6.0L, 4.0L); }, ""},
        {"1 / inf", [&] { return FDiv(1.0L, inf); }, ""}, // a divisor is only tested for 0
        {"inf / 2", [&] { return FDiv(inf, 2.0L); }, overflow},
        {"inf / inf", [&] { return FDiv(inf, inf); }, invalid},
        // The operands are tested in their order, the first failing one names the error.
        {"NaN * 0", [&] { return FMul(nan, 0.0L); }, invalid},
        {"inf * NaN", [&] { return FMul(inf, nan); }, overflow},
        {"NaN + inf", [&] { return FAdd(nan, inf); }, invalid},
        {"1 - NaN", [&] { return FSub(1.0L, nan); }, invalid},
        {"huge * 2", [&] { return FMul(big, 2.0L); }, overflow},
        {"inf * 0", [&] { return FMul(inf, 0.0L); }, overflow},
        {"huge + huge", [&] { return FAdd(big, big); }, overflow},
        {"-huge - huge", [&] { return FSub(-big, big); }, overflow},
        {"inf - inf", [&] { return FSub(inf, inf); }, overflow},
        {"ln 0", [] { return FLn(0.0L); }, invalid},
        {"ln -1", [] { return FLn(-1.0L); }, invalid},
        {"ln NaN", [&] { return FLn(nan); }, invalid},
        {"ln inf", [&] { return FLn(inf); }, overflow},
        {"e^20000", [] { return FExp(20000.0L); }, overflow},
        {"e^-20000", [] { return FExp(-20000.0L); }, ""}, // an underflow is zero
        {"sqrt -1", [] { return FSqrt(-1.0L); }, invalid},
        {"sqrt -0", [] { return FSqrt(-0.0L); }, ""},
        {"checked NaN", [&] { return Checked(nan); }, invalid},
        {"checked -inf", [&] { return Checked(-inf); }, overflow},
        {"round48 NaN", [&] { return Round48(nan); }, invalid},
        {"whole 1e19", [] { return static_cast<Extended>(RoundHalfEven(1e19L)); }, invalid},
        {"whole NaN", [&] { return static_cast<Extended>(RoundHalfEven(nan)); }, invalid},
        {"trunc -1e19", [] { return static_cast<Extended>(TruncToInt(-1e19L)); }, invalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.call), c.message) << c.what;
    }
    EXPECT_EQ(FExp(-20000.0L), 0.0L);
}

TEST(WholeNumbers, RoundHalvesToEvenAndTruncateTowardZero) {
    struct Case {
        Extended in;
        long long rounded;
        long long truncated;
    };
    const Case cases[] = {
        {0.5L, 0, 0},
        {1.5L, 2, 1},
        {2.5L, 2, 2},
        {3.5L, 4, 3},
        {-0.5L, 0, 0},
        {-1.5L, -2, -1},
        {-2.5L, -2, -2},
        {2.4999L, 2, 2},
        {2.5001L, 3, 2},
        {-2.7L, -3, -2},
        {9e18L, 9000000000000000000LL, 9000000000000000000LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.in), c.rounded) << static_cast<double>(c.in);
        EXPECT_EQ(TruncToInt(c.in), c.truncated) << static_cast<double>(c.in);
    }
}

} // namespace
