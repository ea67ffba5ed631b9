// The plots' shortcuts through long walks give exactly what the walks give step by step.
#include <gtest/gtest.h>

#include <cmath>

#include "model/plot_walks.h"
#include "model/tube_law.h"

namespace {

Extended SumStepByStep(Extended v, Extended d, long long k) {
    for (long long i = 0; i < k; ++i)
        v = v + d;
    return v;
}

// Steps of the walks the plots take (0.001 A, 0.0001 A, 0.01 V, 0.1 V), from starts in several
// binades, across binade edges and across zero.
TEST(RepeatedSum, EqualsTheSumsTakenOneByOne) {
    const Extended starts[] = {0.0L,     0.0627810L, -0.0627810L, 1.0L, 0.999L,
                               714.553L, -37666.7L,  1e-30L,      3e17L};
    const Extended steps[] = {0.001L, -0.001L, 0.0001L, -0.0001L, 0.01L, 0.1L, -0.1L, 1.0L};
    for (const Extended v : starts)
        for (const Extended d : steps) {
            Extended expected = v;
            long long done = 0;
            TRepeatedSums sums(v, d);
            for (const long long k : {1LL, 2LL, 7LL, 100LL, 1023LL, 4096LL, 100000LL, 1000000LL}) {
                expected = SumStepByStep(expected, d, k - done);
                done = k;
                ASSERT_EQ(RepeatedSum(v, d, k), expected)
                    << static_cast<double>(v) << " + " << k << " x " << static_cast<double>(d);
                // Asked again out of order, from the runs already found.
                ASSERT_EQ(sums.At(k), expected);
                ASSERT_EQ(sums.At(k / 2), RepeatedSum(v, d, k / 2));
            }
        }
}

// A walk whose condition turns false once: the end found by halving is the end of the walk, also
// where the range or a step lost in the rounding stops it.
TEST(WalkWhile, EndsWhereTheWalkEnds) {
    struct Case {
        Extended start, step, lo, hi, until;
    };
    const Case cases[] = {
        {0.0L, 0.001L, -10, 10, 7.30653L},    // the condition ends it
        {0.0627L, -0.0001L, -10, 10, -3.2L},  // downward, across zero
        {0.0L, 0.001L, -10, 10, 50},          // the range ends it
        {0.0L, 0.001L, -10, 10, -1},          // it does not start
        {3e17L, 0.01L, -1e30L, 1e30L, 4e17L}, // the step is lost in the rounding
    };
    for (const Case& c : cases) {
        const auto go = [&](Extended v) { return c.step > 0 ? v < c.until : v > c.until; };
        Extended walked = c.start;
        for (long long n = 0; go(walked) && n < 100000000; ++n) {
            const Extended next = walked + c.step;
            if (next == walked || !(next > c.lo && next <= c.hi))
                break;
            walked = next;
        }
        EXPECT_EQ(WalkWhile(c.start, c.step, c.lo, c.hi, go), walked) << static_cast<double>(c.until);
    }
}

// The bounds of a plate curve hold the law's own currents: at single plate voltages from the
// double-precision estimate, and between two plate voltages from the currents at both ends, for
// grid voltages from far positive (a falling curve) through the cut-off.
TEST(PlateCurveBounds, HoldTheLawsCurrents) {
    CircuitState s;
    s.ModelMu0 = 4.4L;
    s.ModelMuExp = 0.014L;
    s.ModelK = 0.06L; // in milliamperes
    s.ModelDecade = 80;
    s.ModelN0 = 1.65L;
    s.ModelExpSlope = 240;
    int checked = 0;
    for (const Extended vg : {300.0L, 40.0L, 0.0L, -7.0L, -60.0L, -150.0L}) {
        const TPlateCurveBounds bounds(s, vg);
        for (Extended lo = 0; lo < 1000; lo += 37) {
            const Extended hi = lo + 45;
            const Extended atLo = PlateCurrent(s, vg, lo);
            const Extended atHi = PlateCurrent(s, vg, hi);
            TPlateCurveBounds::Range around{0, 0};
            if (bounds.Around(lo, around)) {
                EXPECT_LE(around.Low, atLo);
                EXPECT_GE(around.High, atLo);
                EXPECT_LT(around.High - around.Low, 1e-9L * atLo + 1e-300L);
            }
            TPlateCurveBounds::Range between{0, 0};
            if (!bounds.Between(lo, hi, {atLo, atLo}, {atHi, atHi}, between))
                continue;
            for (Extended vp = lo; vp <= hi; vp += 0.25L) {
                const Extended current = PlateCurrent(s, vg, vp);
                EXPECT_LE(between.Low, current) << static_cast<double>(vg) << " " << static_cast<double>(vp);
                EXPECT_GE(between.High, current) << static_cast<double>(vg) << " " << static_cast<double>(vp);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// One cut-off test kept for a whole walk down the grid lines answers as a fresh test for each,
// whichever grid voltage first needs the test at the lowest line; a law that faults at the
// lowest line, or whose cut-off voltage stops rising before it, shows nothing.
TEST(CutOffDown, KeptTestAnswersAsAFreshOne) {
    CircuitState s;
    s.ModelMu0 = 4.4L;
    s.ModelK = 0.06L;
    s.ModelDecade = 80;
    s.ModelN0 = 1.65L;
    s.ModelExpSlope = 240;
    int cutOff = 0;
    for (const Extended muExp : {0.0L, 0.014L, 0.3L, 2.0L, 5000.0L})
        for (const Extended lowest : {-3.0L, -40.0L, -1000.0L, -1e5L}) {
            s.ModelMuExp = muExp;
            for (const Extended vp : {1.0L, 300.0L, 1e4L}) {
                TCutOffDown kept(s, lowest);
                for (Extended vg = 10; vg >= lowest - 5; vg -= std::fabs(lowest) / 37) {
                    const bool fresh = CutOffDownTo(s, vg, lowest, vp);
                    EXPECT_EQ(kept.At(vg, vp), fresh)
                        << static_cast<double>(muExp) << " " << static_cast<double>(lowest) << " "
                        << static_cast<double>(vg) << " " << static_cast<double>(vp);
                    cutOff += fresh;
                }
            }
        }
    EXPECT_GT(cutOff, 0);
}

} // namespace
