#include "model/tube_law.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/tube_library.h"

#include "tube_law_reference.h"

using model_test::ErrorOf;
using model_test::OddPow;
using model_test::ReferencePlateCurrent;
using model_test::StartState;

namespace {

constexpr long double kRel = 1e-15L;

void ExpectRelNear(long double actual, long double expected, long double rel = kRel) {
    EXPECT_NEAR(actual, expected, rel * std::fmax(1.0L, std::fabs(expected))) << "expected " << expected;
}

// The grid-voltage search's own model current, written from its definition (no 48-bit rounding).
long double ReferenceSearchCurrent(const CircuitState& s, long double vg, long double vp) {
    if (!(s.ModelMu0 > std::pow(std::fabs(vg), s.ModelMuExp)))
        return 0.0L;
    if (!(vp / (s.ModelMu0 + OddPow(vg, s.ModelMuExp)) > -vg))
        return 0.0L;
    const long double i1 = s.ModelK / std::pow(10.0L, -vg / s.ModelDecade) *
                           OddPow(vp + vg * (s.ModelMu0 - std::pow(std::fabs(vg), s.ModelMuExp)),
                                  s.ModelN0 - vg / s.ModelExpSlope);
    const long double i2 = s.ModelL * s.ModelK * OddPow(vp, s.ModelN0);
    return i1 * i2 / (i1 + i2);
}

} // namespace

TEST(PowerTest, OddExtensionAndZeroBase) {
    struct Case {
        long double x, y, expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 1},   {0, 2, 1},     {0, -1, 1},   {-8, 1.0L / 3.0L, -2},
        {-2, 2, -4}, {2, 10, 1024}, {9, 0.5L, 3}, {10, -2, 0.01L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Power(" << c.x << ", " << c.y << ")");
        ExpectRelNear(Power(c.x, c.y), c.expected, 1e-17L);
    }
}

TEST(PowerTest, ResultBeyondExtendedRangeOverflows) {
    EXPECT_EQ(ErrorOf([] { Power(10.0L, 5000.0L); }), "Floating point overflow");
    EXPECT_EQ(ErrorOf([] { Power(-10.0L, 5000.0L); }), "Floating point overflow");
    EXPECT_EQ(Power(10.0L, -5000.0L), 0.0L); // an underflow is no error
}

TEST(ParallelTest, ValuesAndRounding) {
    EXPECT_EQ(Parallel(4800, 0), 0.0L);
    EXPECT_EQ(Parallel(1000, 1000), 500.0L);
    // The result is a 48-bit real, not the extended quotient.
    EXPECT_EQ(Parallel(1, 2), Round48(2.0L / 3.0L));
    EXPECT_NE(Parallel(1, 2), 2.0L / 3.0L);
}

TEST(ParallelTest, ZeroSumRaises) {
    EXPECT_EQ(ErrorOf([] { Parallel(1, -1); }), "Floating point division by zero");
    EXPECT_EQ(ErrorOf([] { Parallel(0, 0); }), "Invalid floating point operation");
}

TEST(IsZeroTextTest, AcceptsExactlyTheZeroSpellings) {
    const std::vector<std::string> zero = {"",     " ",     "0",      ".",       ".0",      ".00",
                                           ".000", ".0000", ".00000", ".000000", "0.",      "0.0",
                                           "0.00", "0.000", "0.0000", "0.00000", "0.000000"};
    for (const std::string& t : zero)
        EXPECT_TRUE(IsZeroText(t)) << '"' << t << '"';
    const std::vector<std::string> other = {"0.0000000", ".0000000", " 0", "0 ",  "00",   "-0",  "+0",
                                            "0,0",       "  ",       "1",  "0.1", "00.0", "0e0", "O"};
    for (const std::string& t : other)
        EXPECT_FALSE(IsZeroText(t)) << '"' << t << '"';
}

TEST(PlateCurrentTest, StartModelValues) {
    const CircuitState s = StartState();
    ExpectRelNear(PlateCurrent(s, 0, 400), 0.00006L * std::pow(400.0L, 1.65L), 1e-14L);
    // A negative grid, from the formula: perveance / 10^(30/80), mu = 4.4 - 30^0.014.
    const long double mu = 4.4L - std::pow(30.0L, Round48(0.014L));
    const long double expected =
        0.00006L / std::pow(10.0L, 30.0L / 80.0L) * std::pow(300.0L - 30.0L * mu, 1.65L + 30.0L / 240.0L);
    ExpectRelNear(PlateCurrent(s, -30, 300), expected, 1e-14L);
}

TEST(PlateCurrentTest, CutOff) {
    const CircuitState s = StartState();
    // At Vg = -100 the tube cuts off at Vp = 100 * (4.4 - 100^0.014).
    const long double edge = 100.0L * (4.4L - std::pow(100.0L, Round48(0.014L)));
    EXPECT_EQ(PlateCurrent(s, -100, edge * (1 - 1e-12L)), 0.0L);
    EXPECT_GT(PlateCurrent(s, -100, edge * 1.001L), 0.0L);
    struct Case {
        long double vg, vp;
    };
    // No plate current at a grid at or below zero without a positive plate.
    for (const Case c : {Case{0, 0}, Case{0, -5}, Case{-10, 0}, Case{-10, -1}, Case{-0.5L, -0.01L}})
        EXPECT_EQ(PlateCurrent(s, c.vg, c.vp), 0.0L) << c.vg << " " << c.vp;
    // A positive grid still draws current at a slightly negative plate.
    EXPECT_GT(PlateCurrent(s, 5, -1), 0.0L);
    // Beyond the amplification factor's reach there is no current at all.
    CircuitState steep = s;
    steep.ModelMuExp = 1;
    EXPECT_EQ(PlateCurrent(steep, -5, 1000), 0.0L);
}

TEST(PlateVoltageTest, InvertsThePlateCurrent) {
    const CircuitState s = StartState();
    struct Case {
        long double vg, vp;
    };
    for (const Case c : {Case{0, 400}, Case{-20, 300}, Case{-50, 450}, Case{-1.5L, 80}, Case{5, 150}}) {
        SCOPED_TRACE(testing::Message() << "Vg " << c.vg << " Vp " << c.vp);
        const long double ip = PlateCurrent(s, c.vg, c.vp);
        ASSERT_GT(ip, 0.0L);
        ExpectRelNear(PlateVoltage(s, c.vg, ip), c.vp, 1e-14L);
    }
    // Power(0, y) = 1 makes the plate voltage for no current 1 - Vg * mu.
    ExpectRelNear(PlateVoltage(s, -20, 0), 1.0L + 20.0L * (4.4L - std::pow(20.0L, Round48(0.014L))));
    EXPECT_EQ(PlateVoltage(s, 0, 0), 1.0L);
}

TEST(PlateVoltageTest, ZeroDivisorsRaise) {
    CircuitState s = StartState();
    // Vg = ModelN0 * ModelExpSlope makes the exponent's divisor 0.
    EXPECT_EQ(ErrorOf([&] { PlateVoltage(s, 1.65L * 240.0L, 0.05L); }), "Floating point division by zero");
    s.ModelK = 0;
    EXPECT_EQ(ErrorOf([&] { PlateVoltage(s, -10, 0.05L); }), "Floating point division by zero");
}

TEST(GridVoltageTest, MeetsTheWantedCurrentWithEitherResolution) {
    struct Case {
        long double ip, vp;
    };
    // Below the zero-grid current (negative grid) and above it (positive grid).
    const std::vector<Case> cases = {{0.001L, 400}, {0.01L, 300}, {0.07L, 415.65L}, {0.2L, 450},
                                     {2.0L, 400},   {0.5L, 120},  {0.03L, 1000}};
    for (const bool fine : {false, true}) {
        CircuitState s = StartState();
        s.Fine1 = fine;
        const long double res = fine ? 0.01L : 1.0L;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (fine ? "fine" : "coarse") << " Ip " << c.ip << " Vp " << c.vp);
            const long double vg = GridVoltage(s, c.ip, c.vp);
            // Whole volts or hundredths, up to the 48-bit rounding of the steps.
            EXPECT_NEAR(vg / res, std::round(vg / res), 1e-6L);
            const long double tol = 1e-9L * c.ip;
            if (c.ip > ReferenceSearchCurrent(s, 0, c.vp)) {
                EXPECT_GT(vg, 0.0L);
                EXPECT_LE(ReferenceSearchCurrent(s, vg, c.vp), c.ip + tol);
                EXPECT_GT(ReferenceSearchCurrent(s, vg + res, c.vp), c.ip - tol);
            } else {
                EXPECT_LT(vg, 0.0L);
                EXPECT_GE(ReferenceSearchCurrent(s, vg, c.vp), c.ip - tol);
                EXPECT_LT(ReferenceSearchCurrent(s, vg - res, c.vp), c.ip + tol);
            }
        }
    }
}

TEST(GridVoltageTest, ZeroGridAndZeroCurrent) {
    for (const bool fine : {false, true}) {
        CircuitState s = StartState();
        s.Fine1 = fine;
        // Exactly the zero-grid model current takes the falling branch and moves nowhere.
        const long double i1 = Round48(s.ModelK * Power(400, s.ModelN0));
        const long double i2 = Round48(s.ModelL * s.ModelK * Power(400, s.ModelN0));
        EXPECT_EQ(GridVoltage(s, Parallel(i1, i2), 400), 0.0L);
        // No current: the first multiple of -10 V at which the model current is 0.
        long double cut = 0;
        while (ReferenceSearchCurrent(s, cut, 400) > 0)
            cut -= 10;
        EXPECT_EQ(cut, -130.0L); // 130 * (4.4 - 130^0.014) is the first to exceed 400
        EXPECT_EQ(GridVoltage(s, 0, 400), cut);
    }
}

TEST(GridVoltageTest, FloatingPointFaultsGiveZero) {
    CircuitState s = StartState();
    s.ModelK = 0; // Parallel(0, 0)
    EXPECT_EQ(GridVoltage(s, 0.07L, 400), 0.0L);
    s = StartState();
    s.ModelDecade = 0; // -Vg / 0
    EXPECT_EQ(GridVoltage(s, 0.07L, 400), 0.0L);
    s = StartState();
    // The limit current overflows the 48-bit real.
    EXPECT_EQ(GridVoltage(s, 0.07L, 1e30L), 0.0L);
}

TEST(GridVoltageTest, FirstPhaseStopsAtThousandVolts) {
    CircuitState s = StartState();
    // A current far beyond the model's reach ends the coarse search at +1000 V; the fine phase
    // then adds its window of 1 V and one step.
    s.Fine1 = false;
    EXPECT_EQ(GridVoltage(s, 1e20L, 400), 1000.0L);
    s.Fine1 = true;
    EXPECT_NEAR(GridVoltage(s, 1e20L, 400), 1001.1L, 1e-6L);
    s.Fine1 = false;
    EXPECT_EQ(GridVoltage(s, -1, 400), -1000.0L);
}

TEST(GridVoltageTest, MemoGivesTheSameResults) {
    // Models that search normally, fail at every grid voltage, or fail only on part of the walk.
    std::vector<CircuitState> models(4, StartState());
    models[1].ModelDecade = 0;
    models[2].ModelExpSlope = 0; // fails only where the tests pass
    models[3].ModelMuExp = Round48(0.4L);
    for (CircuitState& s : models) {
        for (const bool fine : {false, true}) {
            s.Fine1 = fine;
            GridSearchMemo memo;
            for (long double vp = 450; vp > -50; vp -= 7.3L) {
                for (const long double ip : {0.0L, 1e-5L, 0.03L, 0.07L, 0.4L, 3.0L}) {
                    SCOPED_TRACE(testing::Message() << "Vp " << vp << " Ip " << ip << (fine ? " fine" : ""));
                    EXPECT_EQ(GridVoltage(s, ip, vp, memo), GridVoltage(s, ip, vp));
                }
            }
        }
    }
}

TEST(PlateCurrentTest, OneCurveServesAWholeWalk) {
    const CircuitState s = StartState();
    for (const long double vg : {-60.0L, -12.5L, 0.0L, 4.0L}) {
        PlateCurve curve(s, vg);
        // Through cut-off and back, as a walk may go.
        for (long double vp = -20; vp < 600; vp += 13.7L)
            EXPECT_EQ(curve.Current(vp), PlateCurrent(s, vg, vp)) << vg << " " << vp;
        for (long double vp = 600; vp > -20; vp -= 41.3L)
            EXPECT_EQ(curve.Current(vp), PlateCurrent(s, vg, vp)) << vg << " " << vp;
    }
}

// ---- the law as first written, step by step with no term kept and no shortcut, against which
// the kept terms, the memo and the search's quick orders must give the same bits and errors.
namespace straight {

Extended PowerOf10(Extended y) {
    static const Extended kLn10 = FLn(10.0L);
    return FExp(FMul(y, kLn10));
}

Extended PlateCurrent(const CircuitState& s, Extended vg, Extended vp) {
    const Extended a = Power(-vg, s.ModelMuExp);
    if (!(s.ModelMu0 > a))
        return 0.0L;
    const Extended mu = FSub(s.ModelMu0, a);
    if (!(-vg < FDiv(vp, mu)))
        return 0.0L;
    const Extended perveance = FDiv(s.ModelK, PowerOf10(FDiv(-vg, s.ModelDecade)));
    const Extended exponent = FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope));
    return FMul(perveance, Power(FAdd(vp, FMul(vg, mu)), exponent));
}

Extended PlateVoltage(const CircuitState& s, Extended vg, Extended ip) {
    const Extended perveance = FDiv(s.ModelK, PowerOf10(FDiv(-vg, s.ModelDecade)));
    const Extended exponent = FDiv(1.0L, FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope)));
    const Extended drive = Power(FDiv(ip, perveance), exponent);
    return FSub(drive, FMul(vg, FSub(s.ModelMu0, Power(-vg, s.ModelMuExp))));
}

Extended SearchCurrent(const CircuitState& s, Extended vg, Extended vp) {
    const Extended magnitude = Power(std::fabs(vg), s.ModelMuExp);
    if (!(s.ModelMu0 > magnitude))
        return 0.0L;
    const Extended signedPower = vg < 0.0L ? -magnitude : magnitude;
    if (!(FDiv(vp, FAdd(s.ModelMu0, signedPower)) > -vg))
        return 0.0L;
    const Extended perveance = FDiv(s.ModelK, PowerOf10(FDiv(-vg, s.ModelDecade)));
    const Extended exponent = FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope));
    const Extended drive = FAdd(vp, FMul(vg, FSub(s.ModelMu0, magnitude)));
    const Extended i1 = Round48(FMul(perveance, Power(drive, exponent)));
    const Extended i2 = Round48(FMul(FMul(s.ModelL, s.ModelK), Power(vp, s.ModelN0)));
    return Round48(FDiv(FMul(i1, i2), FAdd(i1, i2)));
}

Extended GridVoltage(const CircuitState& s, Extended ip, Extended vp) {
    try {
        Extended vg = 0.0L;
        Extended i = SearchCurrent(s, vg, vp);
        Extended start = 0.0L;
        const auto step = [&](Extended dv) {
            vg = Round48(vg + dv);
            const Extended c = SearchCurrent(s, vg, vp);
            i = c < 0.0L ? 0.0L : c;
        };
        if (ip > i) {
            while (ip > i && vg < 1000.0L)
                step(10.0L);
            for (start = vg; ip < i && vg > start - 10.0L;)
                step(-1.0L);
            for (start = vg; s.Fine1 && ip > i && vg < start + 1.0L;)
                step(0.1L);
            for (start = vg; s.Fine1 && ip < i && vg > start - 0.1L;)
                step(-0.01L);
        } else {
            while (ip < i && vg > -1000.0L)
                step(-10.0L);
            for (start = vg; ip > i && vg < start + 10.0L;)
                step(1.0L);
            for (start = vg; s.Fine1 && ip < i && vg > start - 1.0L;)
                step(-0.1L);
            for (start = vg; s.Fine1 && ip > i && vg < start + 0.1L;)
                step(0.01L);
        }
        return vg;
    } catch (const EMathError&) {
        return 0.0L;
    }
}

} // namespace straight

namespace {

// The result's bits, or the error's message.
template <class F> std::string Outcome(F&& f) {
    try {
        const long double r = f();
        unsigned char bytes[10];
        std::memcpy(bytes, &r, 10);
        std::string text = "=";
        for (const unsigned char b : bytes)
            text += std::to_string(b) + ".";
        return text;
    } catch (const EPlatformError& e) {
        return e.what();
    }
}

// Every built-in tube for one triode and for three, in amperes and (as the plots use it) in
// milliamperes, and a few models on which the law fails somewhere.
std::vector<CircuitState> Models() {
    std::vector<CircuitState> models;
    for (int tube = 0; tube < TubeCount; ++tube) {
        CircuitState s = StartState();
        LoadTubeRatings(s, tube);
        LoadTubeModel(s);
        models.push_back(s);
        s.ModelK *= 3;
        models.push_back(s);
        s.ModelK *= 1000;
        models.push_back(s);
    }
    CircuitState s = StartState();
    s.ModelDecade = 0;
    models.push_back(s);
    s = StartState();
    s.ModelExpSlope = 0;
    models.push_back(s);
    s = StartState();
    s.ModelL = -1;
    models.push_back(s);
    s = StartState();
    s.ModelK = 0;
    models.push_back(s);
    return models;
}

// A search's exact ties: the wanted current equal to the model current at a grid voltage the
// search steps on, where only the exact current can tell the order.
long double TieCurrent(const CircuitState& s, long double vg, long double vp) {
    try {
        return straight::SearchCurrent(s, vg, vp);
    } catch (const EMathError&) {
        return 0.05L;
    }
}

TEST(TubeLawIdentity, GridVoltageAsFirstWritten) {
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (CircuitState s : Models()) {
        for (const bool fine : {false, true}) {
            s.Fine1 = fine;
            // A walk's worth of plate voltages on one memo, as the zero-grid walk uses it.
            GridSearchMemo memo;
            for (int k = 0; k < 60; ++k) {
                const long double vp = -50 + unit(random) * (1.5L * s.VMax + 100);
                long double ip = 1e-7L * std::pow(1e8L, unit(random)) * (s.ModelK / 6e-5L);
                if (k % 5 == 1)
                    ip = TieCurrent(s, std::round(-200 + 260 * unit(random)), vp);
                if (k % 5 == 2)
                    ip = TieCurrent(s, Round48(std::round(-60 + 70 * unit(random)) - 0.3L), vp);
                if (k % 17 == 3)
                    ip = k % 2 ? 0.0L : -0.01L;
                SCOPED_TRACE(testing::Message() << s.TubeName << " K " << s.ModelK << (fine ? " fine" : "")
                                                << " Ip " << ip << " Vp " << vp);
                const long double expected = straight::GridVoltage(s, ip, vp);
                ASSERT_EQ(Outcome([&] { return GridVoltage(s, ip, vp); }), Outcome([&] { return expected; }));
                ASSERT_EQ(Outcome([&] { return GridVoltage(s, ip, vp, memo); }),
                          Outcome([&] { return expected; }));
            }
        }
    }
}

TEST(TubeLawIdentity, PlateCurrentAndVoltageAsFirstWritten) {
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<CircuitState> models = Models();
    for (std::size_t m = 0; m < models.size(); ++m) {
        const CircuitState& s = models[m];
        // Runs along one grid voltage, interleaved with another model on the same grid voltage,
        // so that no kept term outlives its model.
        const CircuitState& other = models[(m + 7) % models.size()];
        for (int run = 0; run < 12; ++run) {
            const long double vg =
                run % 4 == 0 ? std::round(-150 + 200 * unit(random)) : -150 + 200 * unit(random);
            PlateCurve curve(s, vg);
            for (int k = 0; k < 25; ++k) {
                const long double vp = -40 + unit(random) * (1.5L * s.VMax + 80);
                const long double ip = (unit(random) - 0.1) * 2 * s.IMax;
                SCOPED_TRACE(testing::Message() << s.TubeName << " K " << s.ModelK << " Vg " << vg << " Vp "
                                                << vp << " Ip " << ip);
                const std::string current = Outcome([&] { return straight::PlateCurrent(s, vg, vp); });
                ASSERT_EQ(Outcome([&] { return PlateCurrent(s, vg, vp); }), current);
                ASSERT_EQ(Outcome([&] { return curve.Current(vp); }), current);
                ASSERT_EQ(Outcome([&] { return curve.Current(vp); }), current); // the kept last point
                ASSERT_EQ(Outcome([&] { return static_cast<long double>(PlateCurrentAt(s, vg, vp)); }),
                          current);
                ASSERT_EQ(Outcome([&] { return PlateVoltage(s, vg, ip); }),
                          Outcome([&] { return straight::PlateVoltage(s, vg, ip); }));
                ASSERT_EQ(Outcome([&] { return PlateCurrent(other, vg, vp); }),
                          Outcome([&] { return straight::PlateCurrent(other, vg, vp); }));
                // The orders against lines near the curve, through it and far from it.
                const auto straightOrder = [](long double x, long double value) {
                    return static_cast<long double>(x > value ? 1 : (x < value ? -1 : 0));
                };
                long double i = 0, v = 0;
                try {
                    i = straight::PlateCurrent(s, vg, vp);
                    v = straight::PlateVoltage(s, vg, ip);
                } catch (const EMathError&) {
                }
                for (const long double f : {0.0L, 1.0L, 1.0L + 1e-17L, 1.0L - 1e-12L, 1.3L, -2.0L}) {
                    SCOPED_TRACE(testing::Message() << "line at " << f);
                    ASSERT_EQ(
                        Outcome(
                            [&] { return static_cast<long double>(PlateCurrentOrder(s, vg, vp, f * i)); }),
                        Outcome([&] { return straightOrder(straight::PlateCurrent(s, vg, vp), f * i); }));
                    ASSERT_EQ(
                        Outcome(
                            [&] { return static_cast<long double>(PlateVoltageOrder(s, vg, ip, f * v)); }),
                        Outcome([&] { return straightOrder(straight::PlateVoltage(s, vg, ip), f * v); }));
                    // As the walks write it: the line on either side of the law's value.
                    ASSERT_EQ(
                        Outcome([&] { return static_cast<long double>(f * i > PlateCurrentAt(s, vg, vp)); }),
                        Outcome([&] {
                            return static_cast<long double>(f * i > straight::PlateCurrent(s, vg, vp));
                        }));
                    ASSERT_EQ(
                        Outcome([&] { return static_cast<long double>(f * v < PlateVoltageAt(s, vg, ip)); }),
                        Outcome([&] {
                            return static_cast<long double>(f * v < straight::PlateVoltage(s, vg, ip));
                        }));
                }
            }
        }
    }
}

TEST(TubeLawIdentity, OrdersAtFreshGridVoltagesAsFirstWritten) {
    // Each order asked at a grid voltage whose exact terms are not yet worked out, as a walk down
    // the grid voltage asks it: far grid voltages of both signs and far plate voltages (0 V too),
    // lines close to the curve, far from it and at or below 0, and curves near their cut-off,
    // where the drive is small.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<CircuitState> models = Models();
    CircuitState odd = StartState();
    odd.ModelMuExp = 2.5L; // a grid term that reaches ModelMu0 within the walk
    models.push_back(odd);
    for (const CircuitState& s : models) {
        for (int k = 0; k < 300; ++k) {
            const long double vp =
                k % 11 == 0 ? 0 : (k % 3 == 0 ? std::round(32767 * unit(random)) : 1 + 2000 * unit(random));
            long double vg =
                -std::pow(10000.0L, static_cast<long double>(unit(random))) + (k % 7 == 0 ? 1 : 0);
            if (k % 4 == 3)
                vg = std::round(std::pow(40000.0L, static_cast<long double>(unit(random))));
            if (k % 5 == 0) {
                // Just above or below the cut-off at this plate voltage.
                PlateLawTerms near(s, vg);
                try {
                    const long double mu = s.ModelMu0 - Power(-vg, s.ModelMuExp);
                    if (mu > 0)
                        vg = -vp / mu * (1 + (unit(random) - 0.5) * 1e-9);
                } catch (const EMathError&) {
                }
            }
            long double i = 0;
            try {
                i = straight::PlateCurrent(s, vg, vp);
            } catch (const EMathError&) {
            }
            for (const long double f : {1.0L, 1.0L + 1e-18L, 1.0L - 1e-15L, 1.0L + 1e-12L, 1.0L - 1e-9L,
                                        1.001L, 0.999L, 2.0L, 0.5L, 1e-30L, 0.0L, -1.0L}) {
                const long double value = i != 0 ? f * i : f * (1 + 100 * unit(random));
                SCOPED_TRACE(testing::Message()
                             << s.TubeName << " K " << s.ModelK << " mu exp " << s.ModelMuExp << " Vg " << vg
                             << " Vp " << vp << " value " << value);
                PlateLawTerms fresh(s, vg);
                ASSERT_EQ(Outcome([&] { return static_cast<long double>(fresh.CurrentOrder(s, vp, value)); }),
                          Outcome([&] {
                              const long double x = straight::PlateCurrent(s, vg, vp);
                              return static_cast<long double>(x > value ? 1 : (x < value ? -1 : 0));
                          }));
            }
        }
    }
}

TEST(TubeLawIdentity, VoltageOrdersOfBothSignsAtFarGridVoltages) {
    // The plate-voltage order of currents of either sign, also where the current over the
    // perveance lies far beyond the range of a double (far grid voltages), against lines close to
    // the law's value, far from it, at 0 and of the other sign.
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const CircuitState& s : Models()) {
        for (int k = 0; k < 200; ++k) {
            const long double vg =
                (k % 2 == 0 ? -1 : 1) * std::pow(100000.0L, static_cast<long double>(unit(random)));
            const long double ip =
                (k % 3 == 0 ? -1 : 1) * std::pow(10.0L, static_cast<long double>(-8 + 9 * unit(random)));
            long double v = 0;
            try {
                v = straight::PlateVoltage(s, vg, ip);
            } catch (const EMathError&) {
            }
            for (const long double f : {1.0L, 1.0L + 1e-18L, 1.0L - 1e-15L, 1.0L + 1e-12L, 1.0L - 1e-9L,
                                        1.001L, 0.5L, 0.0L, -1.0L}) {
                const long double value = v != 0 ? f * v : f * (1 + 100 * unit(random));
                SCOPED_TRACE(testing::Message() << s.TubeName << " K " << s.ModelK << " Vg " << vg << " Ip "
                                                << ip << " value " << value);
                const std::string straightOrder = Outcome([&] {
                    const long double x = straight::PlateVoltage(s, vg, ip);
                    return static_cast<long double>(x > value ? 1 : (x < value ? -1 : 0));
                });
                PlateLawTerms fresh(s, vg);
                ASSERT_EQ(Outcome([&] { return static_cast<long double>(fresh.VoltageOrder(s, ip, value)); }),
                          straightOrder);
                ASSERT_EQ(
                    Outcome([&] { return static_cast<long double>(PlateVoltageOrder(s, vg, ip, value)); }),
                    straightOrder);
            }
        }
    }
}

} // namespace
