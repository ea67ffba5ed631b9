#include "model/walk_budget.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One step from `from` to `to` in the range -100 < v <= 100, on a fresh budget of 10.
TEST(WalkBudget, EachStepIsTakenOrRefusedWithItsCause) {
    struct Case {
        const char* why;
        Extended from, to;
        bool mayComeIn;
        WalkStop stop; // None: the step is taken
    };
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Case cases[] = {
        {"inside", 5, 6, false, WalkStop::None},
        {"onto the upper edge", 99, 100, false, WalkStop::None},
        {"onto the lower edge", -99, -100, false, WalkStop::OutOfRange},
        {"out over the top", 100, 101, false, WalkStop::OutOfRange},
        {"a step lost in the rounding", 1e21L, 1e21L + 1, false, WalkStop::Stuck},
        {"to no number", 5, nan, false, WalkStop::OutOfRange},
        {"outside, coming nearer", 300, 299, false, WalkStop::OutOfRange},
        {"outside, coming nearer, allowed", 300, 299, true, WalkStop::None},
        {"from below, coming nearer, allowed", -300, -299, true, WalkStop::None},
        {"outside, going away", 300, 301, true, WalkStop::OutOfRange},
    };
    for (const Case& c : cases) {
        TWalkBudget budget(10);
        Extended v = c.from;
        const bool taken = budget.Step(v, c.to, -100, 100, 1, c.mayComeIn);
        EXPECT_EQ(taken, c.stop == WalkStop::None) << c.why;
        EXPECT_EQ(budget.Stop(), c.stop) << c.why;
        if (taken)
            EXPECT_EQ(v, c.to) << c.why;
        else
            EXPECT_EQ(v, c.from) << c.why;
        EXPECT_EQ(budget.StepsSpent(), 1) << c.why;
    }
}

// The budget is shared by every walk that draws on it, and once spent it refuses every step,
// cheap or not, also after a refusal of another cause.
TEST(WalkBudget, ASpentBudgetRefusesEveryLaterStep) {
    TWalkBudget budget(10);
    Extended a = 0, b = 50;
    EXPECT_TRUE(budget.StepVolts(a, 1, 4));
    EXPECT_TRUE(budget.StepVolts(b, 51, 4));
    EXPECT_FALSE(budget.StepVolts(a, 2, 4)); // 12 > 10
    EXPECT_EQ(budget.Stop(), WalkStop::Budget);
    EXPECT_EQ(a, 1.0L);
    EXPECT_FALSE(budget.Charge(1));
    EXPECT_FALSE(budget.StepVolts(b, 52, 1));
    EXPECT_TRUE(budget.Exhausted());
    EXPECT_EQ(budget.StepsSpent(), 8);
}

} // namespace
