#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "model/evaluation.h"
#include "platform/errors.h"
#include "rated_circuit.h"

namespace {

using E = EvaluationError;

EvaluationFlags FlagsOf(std::initializer_list<E> codes) {
    EvaluationFlags flags;
    for (const E code : codes)
        flags.Set(code);
    return flags;
}

TEST(EvaluationUses, PercentOfOneTriodesRatings) {
    const CircuitState s = RatedCircuit();
    EXPECT_EQ(CurrentUse(s), 60.0L);     // 60 mA of 100
    EXPECT_EQ(VoltageUse(s), 75.0L);     // 300 V of 400
    EXPECT_EQ(DissipationUse(s), 72.0L); // 300 V x 60 mA = 18 W of 25
}

TEST(EvaluationUses, HeldAsFortyEightBitReals) {
    // 0.02 A of 0.1 A is not exactly 20 in extended precision; the stored use is.
    CircuitState s = RatedCircuit();
    s.NTubes = 1;
    s.IpIdle = 0.02L;
    EXPECT_EQ(CurrentUse(s), 20.0L);
    EXPECT_EQ(CurrentRule(CurrentUse(s)), std::nullopt);
    s.VpIdle = 0.25L * 400;
    EXPECT_EQ(VoltageRule(VoltageUse(s)), std::nullopt);
}

TEST(EvaluationUses, ZeroRatingOrTriodeCountRaisesTheDivisionError) {
    CircuitState s = RatedCircuit();
    s.IMax = 0;
    EXPECT_THROW(CurrentUse(s), EMathError);
    s = RatedCircuit();
    s.NTubes = 0;
    EXPECT_THROW(DissipationUse(s), EMathError);
    s = RatedCircuit();
    s.VMax = 0;
    try {
        VoltageUse(s);
        FAIL();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

struct ThresholdCase {
    const char* Group;
    Extended Percent;
    std::optional<E> Expected;
};

TEST(EvaluationRules, ThresholdsAreStrictButNegativeCurrentIncludesZero) {
    const ThresholdCase cases[] = {
        {"I", -3, E::NegativeCurrent},
        {"I", 0, E::NegativeCurrent},
        {"I", 19.99L, E::LowCurrent},
        {"I", 20, std::nullopt},
        {"I", 100, std::nullopt},
        {"I", 100.01L, E::ExcessCurrent},
        {"I", 130, E::ExcessCurrent},
        {"V", 0, E::LowPlateVoltage},
        {"V", 24.99L, E::LowPlateVoltage},
        {"V", 25, std::nullopt},
        {"V", 100, std::nullopt},
        {"V", 100.01L, E::ExcessPlateVoltage},
        {"W", -1, E::LowDissipation},
        {"W", 19.99L, E::LowDissipation},
        {"W", 20, std::nullopt},
        {"W", 100, std::nullopt},
        {"W", 100.01L, E::ExcessDissipation},
    };
    for (const ThresholdCase& c : cases) {
        const std::string group = c.Group;
        const auto found = group == "I"   ? CurrentRule(c.Percent)
                           : group == "V" ? VoltageRule(c.Percent)
                                          : DissipationRule(c.Percent);
        EXPECT_EQ(found, c.Expected) << c.Group << " " << static_cast<double>(c.Percent);
    }
}

TEST(EvaluationRules, LoadAgainstThePlateResistance) {
    struct {
        Extended RLoad;
        bool TooLow, TooHigh;
    } const cases[] = {
        {999, true, false},   {1000, true, false},  {1001, false, false},
        {3000, false, false}, {5000, false, false}, {5001, false, true},
    };
    for (const auto& c : cases) {
        CircuitState s = RatedCircuit();
        s.RLoad = c.RLoad;
        EXPECT_EQ(LoadTooLowRule(s), c.TooLow) << static_cast<double>(c.RLoad);
        EXPECT_EQ(LoadTooHighRule(s), c.TooHigh) << static_cast<double>(c.RLoad);
    }
}

TEST(EvaluationRules, PositiveGridOnlyAboveZero) {
    CircuitState s = RatedCircuit();
    s.VgMin = 0;
    EXPECT_FALSE(PositiveGridRule(s));
    s.VgMin = 0.01L;
    EXPECT_TRUE(PositiveGridRule(s));
}

TEST(EvaluationRules, TitlesAndSharedLoadDescription) {
    EXPECT_EQ(RuleOf(E::LowCurrent).Title, "Insuficient plate current.");
    EXPECT_EQ(RuleOf(E::ExcessPlateVoltage).Remedy, "Lower the B+ voltage or increase the value of Rk.");
    EXPECT_EQ(RuleOf(E::NegativeCurrent).Remedy, "Eliminate the negative sign in \"ma\" edit field.");
    EXPECT_EQ(RuleOf(E::LoadTooHigh).Description, RuleOf(E::LoadTooLow).Description);
    EXPECT_NE(RuleOf(E::LoadTooHigh).Remedy, RuleOf(E::LoadTooLow).Remedy);
}

TEST(EvaluationGauge, WholePercentUpToHundredThenFullWithTextBeside) {
    struct {
        Extended Percent;
        long long Progress;
        bool Over;
        const char* Text;
    } const cases[] = {
        {72, 72, false, ""},         {98.5L, 98, false, ""},      {99.5L, 100, false, ""},
        {100, 100, false, ""},       {100.4L, 100, true, "100%"}, {130, 100, true, "130%"},
        {250.5L, 100, true, "251%"},
    };
    for (const auto& c : cases) {
        const GaugeReading r = GaugeFor(c.Percent);
        EXPECT_EQ(r.Progress, c.Progress) << static_cast<double>(c.Percent);
        EXPECT_EQ(r.Over, c.Over) << static_cast<double>(c.Percent);
        EXPECT_EQ(r.OverText, c.Text) << static_cast<double>(c.Percent);
    }
}

TEST(EvaluationRemedies, NoFaultKeepsValuesButHalvesIntoOneTriode) {
    CircuitState s = RatedCircuit();
    ApplyRatingRemedies(s, {});
    EXPECT_EQ(s.IpIdle, 0.06L);
    EXPECT_EQ(s.BPlus, 330);
    EXPECT_EQ(RemedyCurrentText(s), "60");
    EXPECT_EQ(RemedyBPlusText(s), "330");
    RestoreAllTriodeCurrent(s);
    EXPECT_EQ(s.IpIdle, 0.12L);
}

TEST(EvaluationRemedies, CurrentSetToThreeQuartersOfTheRating) {
    for (const E code : {E::ExcessCurrent, E::LowCurrent}) {
        CircuitState s = RatedCircuit();
        ApplyRatingRemedies(s, FlagsOf({code}));
        EXPECT_EQ(RemedyCurrentText(s), "75");
    }
}

TEST(EvaluationRemedies, PlateVoltageMovedToThreeQuartersOfTheRating) {
    CircuitState s = RatedCircuit();
    s.BPlus = 500;
    s.VpIdle = 450;
    ApplyRatingRemedies(s, FlagsOf({E::ExcessPlateVoltage}));
    EXPECT_EQ(s.BPlus, 350); // 500 - (450 - 300)

    s = RatedCircuit();
    s.BPlus = 100;
    s.VpIdle = 80;
    ApplyRatingRemedies(s, FlagsOf({E::LowPlateVoltage}));
    EXPECT_EQ(s.BPlus, 320); // 100 + (300 - 80)
}

TEST(EvaluationRemedies, ExcessDissipationCutsBothByFivePercentUntilWithinRating) {
    CircuitState s = RatedCircuit();
    s.BPlus = 400;
    s.IpIdle = 0.2L; // 0.1 A a triode: 40 W against 25 W
    ApplyRatingRemedies(s, FlagsOf({E::ExcessDissipation}));
    // 40 x 0.9025^n first at most 25 for n = 5.
    EXPECT_NEAR(static_cast<double>(s.BPlus), 400 * std::pow(0.95, 5), 1e-9);
    EXPECT_NEAR(static_cast<double>(s.IpIdle), 0.1 * std::pow(0.95, 5), 1e-12);
    EXPECT_EQ(RemedyBPlusText(s), "310");
    EXPECT_EQ(RemedyCurrentText(s), "77");
}

TEST(EvaluationRemedies, LowDissipationRaisesUntilSeventyPercentOfRating) {
    CircuitState s = RatedCircuit();
    s.BPlus = 200;
    s.IpIdle = 0.02L; // 2 W against the goal 17.5 W
    ApplyRatingRemedies(s, FlagsOf({E::LowDissipation}));
    const double rounds = std::log(static_cast<double>(s.BPlus) / 200) / std::log(1.05);
    EXPECT_NEAR(rounds, std::round(rounds), 1e-9);
    EXPECT_NEAR(static_cast<double>(s.IpIdle), 0.01 * std::pow(1.09, std::round(rounds)), 1e-12);
    EXPECT_GE(s.BPlus * s.IpIdle, 17.5L);
    EXPECT_LT(s.BPlus / 1.05L * (s.IpIdle / 1.09L), 17.5L);
}

TEST(EvaluationRemedies, LowCurrentRaisedBeforeTheDissipationLoop) {
    CircuitState s = RatedCircuit();
    s.IpIdle = 0.002L;
    s.BPlus = 300;
    ApplyRatingRemedies(s, FlagsOf({E::LowCurrent, E::LowDissipation}));
    // 300 V x 75 mA = 22.5 W already meets 17.5 W: the loop does not run.
    EXPECT_NEAR(static_cast<double>(s.IpIdle), 0.075, 1e-15);
    EXPECT_EQ(s.BPlus, 300);
}

TEST(EvaluationRemedies, DissipationLoopsMoveOnlyAPositiveProduct) {
    // One triode of the rated tube; the low-dissipation goal is 0.7 x 25 W = 17.5 W.
    struct {
        const char* What;
        Extended Current, BPlus;
        const char *CurrentText, *BPlusText;
    } const cases[] = {
        // A negative current used to be raised 1000 times, to -1.87E39 mA and 6.96E23 V.
        {"negative current", -0.04L, 450, "-40", "450"},
        {"no current", 0, 450, "0", "450"},
        {"negative B+", 0.04L, -450, "40", "-450"},
        // Both negative: the product is positive and reaches the goal in 17 rounds,
        // 2 W x (1.09 x 1.05)^17 = 19.8 W, while 16 rounds give 17.3 W.
        {"both negative", -0.01L, -200, "-43", "-458"},
    };
    for (const auto& c : cases) {
        CircuitState s = RatedCircuit();
        s.NTubes = 1;
        s.IpIdle = c.Current;
        s.BPlus = c.BPlus;
        ApplyRatingRemedies(s, FlagsOf({E::NegativeCurrent, E::LowDissipation}));
        EXPECT_EQ(RemedyCurrentText(s), c.CurrentText) << c.What;
        EXPECT_EQ(RemedyBPlusText(s), c.BPlusText) << c.What;
    }
    // The cut is only ever asked for with a positive product above the rating, and ends there.
    CircuitState s = RatedCircuit();
    s.NTubes = 1;
    s.IpIdle = -0.2L;
    s.BPlus = 400;
    ApplyRatingRemedies(s, FlagsOf({E::ExcessDissipation}));
    EXPECT_EQ(RemedyCurrentText(s), "-200");
    EXPECT_EQ(RemedyBPlusText(s), "400");
}

TEST(EvaluationRemedies, DriveReductionWritesOnlyADriveTheNextCalculationCanUse) {
    struct {
        const char* What;
        Extended VgIdle, VinPeak;
        std::optional<std::string> Text;
        Extended VinAfter;
    } const cases[] = {
        // The grid at or above zero at idle: no drive keeps it negative, so none is tried.
        {"grid at zero", 0, 30, "30", 30},
        {"grid positive", 2, 30, "30", 30},
        // Less than half a volt of bias: the reduced drive would read "0", and the next
        // calculation would divide by it.
        {"bias below half a volt", -0.3L, 10, std::nullopt, 10},
        {"drive below half a volt", 0, 0.4L, std::nullopt, 0.4L},
        {"bias of half a volt", -0.5L, 10, std::nullopt, 10},
        {"bias of 0.6 V", -0.6L, 10, "1", 10 * std::pow(0.95L, 55)},
    };
    for (const auto& c : cases) {
        CircuitState s = RatedCircuit();
        s.VgIdle = c.VgIdle;
        s.VinPeak = c.VinPeak;
        EXPECT_EQ(ReduceDrive(s), c.Text) << c.What;
        EXPECT_NEAR(static_cast<double>(s.VinPeak), static_cast<double>(c.VinAfter), 1e-12) << c.What;
    }
}

TEST(EvaluationRemedies, DriveReducedByFivePercentUntilNoGridCurrent) {
    CircuitState s = RatedCircuit();
    s.VgIdle = -5;
    s.VinPeak = 10;
    // 0.95^14 is the first power at most 0.5.
    EXPECT_EQ(ReduceDrive(s), "5");
    EXPECT_NEAR(static_cast<double>(s.VinPeak), 10 * std::pow(0.95, 14), 1e-12);

    s.VinPeak = 5; // exactly at the bias: not above it, left alone
    EXPECT_EQ(ReduceDrive(s), "5");
    EXPECT_EQ(s.VinPeak, 5);

    s.VinPeak = 3.4L; // below the bias: written back rounded
    EXPECT_EQ(ReduceDrive(s), "3");
}

TEST(EvaluationRemedies, LoadBecomesThreeTimesRpInHundreds) {
    struct {
        Extended Rp;
        const char* Text;
    } const cases[] = {
        {1234, "3700"}, {1250, "3800"}, {1350, "4000"}, {800, "2400"}, {5, "0"},
    };
    for (const auto& c : cases) {
        CircuitState s = RatedCircuit();
        s.Rp = c.Rp;
        ApplyLoadRemedy(s);
        EXPECT_EQ(RemedyLoadText(s), c.Text) << static_cast<double>(c.Rp);
    }
    EXPECT_TRUE(HasLoadFault(FlagsOf({E::LoadTooHigh})));
    EXPECT_TRUE(HasLoadFault(FlagsOf({E::LoadTooLow})));
    EXPECT_FALSE(HasLoadFault(FlagsOf({E::PositiveGrid, E::ExcessCurrent})));
}

} // namespace
