#include <gtest/gtest.h>

#include <cmath>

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
        {1.0L + ulp / 2, 1.0L + ulp},     // tie, away from zero
        {-(1.0L + ulp / 2), -(1.0L + ulp)}, // tie, negative
        {1.0L + ulp / 4, 1.0L},
        {1.0L + ulp * 3 / 4, 1.0L + ulp},
        {0.0L, 0.0L},
        {1e-40L, 0.0L}, // below the range
        {-1e-40L, 0.0L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round48(c.in), c.out) << static_cast<double>(c.in);
    }
}

TEST(Round48, RangeEnds) {
    EXPECT_EQ(Round48(Real48Max()), Real48Max());
    EXPECT_EQ(Round48(Real48Min()), Real48Min());
    EXPECT_EQ(Round48(Real48Min() / 2), 0.0L);
    EXPECT_NEAR(static_cast<double>(Real48Max()), 1.7014118346e38, 1e28);
    EXPECT_NEAR(static_cast<double>(Real48Min()), 2.9387358771e-39, 1e-48);
    try {
        Round48(1e39L);
        FAIL();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    EXPECT_THROW(Round48(-1e39L), EMathError);
}

} // namespace
