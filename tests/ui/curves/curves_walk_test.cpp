// The galloping walk of the grid-curve load line against the plain step-by-step walk.
#include <gtest/gtest.h>

#include "ui/curves/curve_plotters.h"

namespace {

TEST(CurvesWalkTest, StopsWhereTheStepByStepWalkStops) {
    constexpr Extended start = 100;
    constexpr Extended step = 0.01L;
    for (const long crossing : {0L, 1L, 2L, 37L, 38L, 1000L, 4999L}) {
        for (const long hintIn : {0L, 1L, 36L, 37L, 39L, 500L, 100000L}) {
            // pred holds for the first `crossing` steps only.
            const auto pred = [&](Extended v) { return v < start + step * crossing - step / 2; };
            long plain = 0;
            while (pred(start + step * plain))
                ++plain;
            long hint = hintIn;
            const Extended v = WalkUpWhile(start, step, 1000000, hint, pred);
            EXPECT_NEAR(static_cast<double>(v), static_cast<double>(start + step * plain), 1e-9)
                << "crossing " << crossing << " hint " << hintIn;
            EXPECT_EQ(hint, plain);
        }
    }
}

TEST(CurvesWalkTest, NeverEndingWalkStopsAtItsBound) {
    long hint = 3;
    const Extended v = WalkUpWhile(0, 1, 1000, hint, [](Extended) { return true; });
    EXPECT_EQ(v, 1000);
}

} // namespace
