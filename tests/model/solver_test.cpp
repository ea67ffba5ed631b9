#include "model/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/derived_results.h"
#include "model/tube_law.h"
#include "model/tube_library.h"
#include "tube_law_reference.h"

using model_test::ErrorOf;
using model_test::ReferencePlateCurrent;
using model_test::StartCircuit;
using model_test::StartTexts;
using Outcome = CalcResult::Outcome;

namespace {

// One field of the setup texts, by its control's name.
std::string& Field(SetupTexts& t, const std::string& name) {
    if (name == "IqCmbBx")
        return t.Iq;
    if (name == "RloadCmbBx")
        return t.Rload;
    if (name == "TransformerCmbBx")
        return t.Transformer;
    if (name == "RkCmbBx")
        return t.Rk;
    if (name == "VBCmbBx")
        return t.VB;
    if (name == "CmbBxVin")
        return t.Vin;
    return t.Units;
}

struct CalcRun {
    CircuitState state;
    CalcResult result;
    bool started = false;
    std::string error;
};

// The texts and red marks of the result labels.
struct LabelTexts final : IResultSink {
    void SetText(std::string_view label, const std::string& text) override {
        Texts[std::string(label)] = text;
    }
    void MarkRed(std::string_view label) override { Red.insert(std::string(label)); }
    std::map<std::string, std::string> Texts;
    std::set<std::string> Red;
};

CalcRun Calc(CircuitState s, const SetupTexts& t) {
    CalcRun r;
    r.state = s;
    r.error = ErrorOf([&] { r.result = Calculate(r.state, t, [&] { r.started = true; }); });
    return r;
}

} // namespace

TEST(CalculateTest, ZeroTextsEndSilentlyBeforeAnythingChanges) {
    struct Case {
        const char* field;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"IqCmbBx", ""},          {"IqCmbBx", "0"},           {"RloadCmbBx", "0.000000"}, {"RloadCmbBx", " "},
        {"TransformerCmbBx", ""}, {"TransformerCmbBx", ".0"}, {"VBCmbBx", "0"},           {"VBCmbBx", "0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = \"" << c.text << '"');
        SetupTexts t = StartTexts();
        t.Units = "3";
        Field(t, c.field) = c.text;
        const CalcRun r = Calc(StartCircuit(), t);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.result.outcome, Outcome::SilentExit);
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.state.NTubes, 1);
        EXPECT_EQ(r.state.IpIdle, 0.07L);
        EXPECT_EQ(r.state.VpIdle, 400.0L);
    }
}

TEST(CalculateTest, CathodeResistorAndInputVoltageMayBeZeroButMustConvert) {
    struct Case {
        const char* field;
        const char* text;
        std::string error; // "" when the calculation goes on
    };
    const std::vector<Case> cases = {
        {"RkCmbBx", "0", ""},
        {"RkCmbBx", "0.000000", ""},
        {"CmbBxVin", ".0", ""},
        {"RkCmbBx", "", "'' is not a valid floating point value"},
        {"CmbBxVin", " ", "' ' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = \"" << c.text << '"');
        SetupTexts t = StartTexts();
        Field(t, c.field) = c.text;
        const CalcRun r = Calc(StartCircuit(), t);
        EXPECT_EQ(r.error, c.error);
        // The conversion fails before the busy cursor would appear.
        EXPECT_EQ(r.started, c.error.empty());
    }
    // The idle current and the load are tested before them, the primary resistance and B+ after.
    SetupTexts t = StartTexts();
    t.Rk = "";
    t.Rload = "0";
    EXPECT_EQ(Calc(StartCircuit(), t).error, "");
    t.Rload = "4800";
    t.VB = "";
    EXPECT_EQ(Calc(StartCircuit(), t).error, "'' is not a valid floating point value");
}

TEST(CalculateTest, LoadConvertingToZeroProposesTwiceThePlateResistance) {
    for (const char* load : {"00", "-0", "0e5"}) {
        SCOPED_TRACE(load);
        SetupTexts t = StartTexts();
        t.Rload = load;
        t.Units = "2";
        CircuitState s = StartCircuit();
        s.PrimaryDCR = 123;
        const CalcRun r = Calc(s, t);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.result.outcome, Outcome::ZeroLoad);
        EXPECT_EQ(r.result.NewLoadText, "2000");
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.state.RLoad, 2000.0L);
        EXPECT_EQ(r.state.NTubes, 2);
        EXPECT_EQ(r.state.IpIdle, 2 * (70 * 0.001L));
        EXPECT_EQ(r.state.PrimaryDCR, 123.0L); // not read yet
    }
    CircuitState s = StartCircuit();
    s.Rp = 1234.6L;
    SetupTexts t = StartTexts();
    t.Rload = "00";
    EXPECT_EQ(Calc(s, t).result.NewLoadText, "2469");
}

TEST(CalculateTest, ConversionErrorKeepsTheFieldsStoredBefore) {
    SetupTexts t = StartTexts();
    t.Units = "2";
    t.Transformer = "4k";
    CircuitState s = StartCircuit();
    s.Rk = 99;
    const CalcRun r = Calc(s, t);
    EXPECT_EQ(r.error, "'4k' is not a valid floating point value");
    EXPECT_EQ(r.state.NTubes, 2);
    EXPECT_EQ(r.state.IpIdle, 2 * (70 * 0.001L));
    EXPECT_EQ(r.state.RLoad, 4800.0L); // the primary resistance is not added yet
    EXPECT_EQ(r.state.Rk, 99.0L);

    t = StartTexts();
    t.Units = "one";
    EXPECT_EQ(Calc(StartCircuit(), t).error, "'one' is not a valid integer value");
}

TEST(CalculateTest, FieldsUseTheirMagnitudeExceptBPlus) {
    const CalcRun plain = Calc(StartCircuit(), StartTexts());
    ASSERT_EQ(plain.result.outcome, Outcome::Done);
    SetupTexts t;
    t.Units = "-1";
    t.Iq = "-70";
    t.Transformer = "-455";
    t.Rload = "-4800";
    t.Rk = "-0";
    t.VB = "450";
    t.Vin = "-10";
    const CalcRun negative = Calc(StartCircuit(), t);
    ASSERT_EQ(negative.result.outcome, Outcome::Done);
    EXPECT_EQ(negative.state.NTubes, plain.state.NTubes);
    EXPECT_EQ(negative.state.IpIdle, plain.state.IpIdle);
    EXPECT_EQ(negative.state.VpMin, plain.state.VpMin);
    EXPECT_EQ(negative.state.VpMax, plain.state.VpMax);
    EXPECT_EQ(negative.state.POut, plain.state.POut);

    t = StartTexts();
    t.VB = "-450";
    const CalcRun minus = Calc(StartCircuit(), t);
    EXPECT_EQ(minus.state.BPlus, -450.0L);
}

TEST(CalculateTest, WithoutRectificationTheIdlePointIsAsRead) {
    CircuitState s = StartCircuit();
    s.AddRectification1 = false;
    s.FixedBias = false; // no heater term
    SetupTexts t = StartTexts();
    t.Units = "3";
    t.Rk = "500";
    const CalcRun r = Calc(s, t);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.state.IpIdle, 3 * std::fabs(70 * 0.001L));
    const long double ip = 3 * (70 * 0.001L);
    EXPECT_EQ(r.state.VpIdle, 450 - ip * 455 - ip * 500 / 3);
    EXPECT_EQ(r.state.RLoad, 4800.0L + 455.0L);
    EXPECT_EQ(r.state.TurnsRatio, std::sqrt((4800.0L + 455.0L) / 8));
    EXPECT_EQ(r.state.VinPeak, 10.0L);
}

TEST(CalculateTest, RectificationShiftOnFixedBiasAddsToTheIdleCurrent) {
    const CalcRun r = Calc(StartCircuit(), StartTexts());
    ASSERT_EQ(r.error, "");
    const auto& p = r.state.SwingCurrents;
    const long double shift = Round48((p[0] + 2 * p[3] + 2 * p[7] + p[10]) / 6 - 70 * 0.001L);
    EXPECT_EQ(r.state.RectificationShift, shift);
    EXPECT_NE(shift, 0.0L);
    EXPECT_EQ(r.state.IpIdle, 70 * 0.001L + shift);
    // Recomputed without the heater term.
    EXPECT_EQ(r.state.VpIdle, 450 - r.state.IpIdle * 455);
}

TEST(CalculateTest, RectificationShiftWithCathodeResistorIsScaledByGmRk) {
    CircuitState s = StartCircuit();
    s.FixedBias = false;
    SetupTexts t = StartTexts();
    t.Rk = "700";
    const CalcRun r = Calc(s, t);
    ASSERT_EQ(r.error, "");
    // The idle point of the first pass, rebuilt from the fields it depends on.
    CircuitState first = s;
    first.IpIdle = 70 * 0.001L;
    first.VpIdle = 450 - first.IpIdle * 455 - first.IpIdle * 700 / 1;
    const long double vg = r.state.VgIdle;
    const long double gm =
        (PlateCurrent(first, vg + 1, first.VpIdle) - PlateCurrent(first, vg - 1, first.VpIdle)) / 2;
    EXPECT_NEAR(r.state.IpIdle, first.IpIdle + r.state.RectificationShift / (gm * 700), 1e-15L);
    EXPECT_EQ(r.state.VpIdle, 450 - r.state.IpIdle * 455 - (r.state.IpIdle / 1) * 700);
}

TEST(CalculateTest, HeaterTermOnlyForADirectlyHeatedTubeOnFixedBiasWithoutCentreTap) {
    struct Case {
        bool directHeated, fixedBias, centreTap, term;
    };
    const std::vector<Case> cases = {
        {true, true, false, true},   {true, true, true, false},   {false, true, false, false},
        {true, false, false, false}, {false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.directHeated << c.fixedBias << c.centreTap);
        CircuitState s = StartCircuit();
        s.AddRectification1 = false;
        s.DirectHeated = c.directHeated;
        s.FixedBias = c.fixedBias;
        s.HeaterCT = c.centreTap;
        const CalcRun r = Calc(s, StartTexts());
        ASSERT_EQ(r.error, "");
        const long double vp = 450 - 70 * 0.001L * 455 - 70 * 0.001L * 0 / 1;
        const long double half = c.term ? 2.5L : 0.0L;
        EXPECT_EQ(r.state.VpIdle, vp - half);
        EXPECT_EQ(r.state.VgIdle, GridVoltage(r.state, r.state.IpIdle, vp - half) - half);
    }
}

TEST(CalculateTest, SwingEndsLieOnTheLoadLine) {
    for (const bool fine : {false, true}) {
        SCOPED_TRACE(fine ? "fine" : "coarse");
        CircuitState s = StartCircuit();
        s.Fine1 = fine;
        s.AddRectification1 = false;
        const CalcRun r = Calc(s, StartTexts());
        ASSERT_EQ(r.error, "");
        const CircuitState& c = r.state;
        EXPECT_EQ(c.VgMin, c.VgIdle + 10);
        EXPECT_EQ(c.VgMax, c.VgIdle - 10);
        EXPECT_LT(c.VpMin, c.VpIdle);
        EXPECT_GT(c.VpMax, c.VpIdle);
        EXPECT_EQ(c.IpMax, LoadLineCurrent(c, c.VpMin));
        EXPECT_EQ(c.IpMin, LoadLineCurrent(c, c.VpMax));
        // Each end sits within one step of the crossing of the load line with its plate curve: the
        // coarse walks stop on the first whole volt past it, the fine walks step back over it.
        const long double step = fine ? 0.1L : -1.0L;
        const auto gap = [&](long double vg, long double v) {
            return LoadLineCurrent(c, v) - ReferencePlateCurrent(c, vg, v);
        };
        EXPECT_EQ(gap(c.VgMin, c.VpMin) >= 0, fine);
        EXPECT_EQ(gap(c.VgMin, c.VpMin + step) >= 0, !fine);
        EXPECT_EQ(gap(c.VgMax, c.VpMax) <= 0, fine);
        EXPECT_EQ(gap(c.VgMax, c.VpMax - step) <= 0, !fine);
        if (!fine) {
            // Coarse: whole-volt steps away from the points the two searches found.
            const ZeroGridPoint zero = FindZeroGridPoint(c);
            const long double cutOff = c.VpIdle + c.IpIdle * c.RLoad;
            EXPECT_EQ(c.VpMin - zero.VpMin, std::round(c.VpMin - zero.VpMin));
            EXPECT_EQ(cutOff - c.VpMax, std::round(cutOff - c.VpMax));
        }
        // The swing currents fall from p0 to p10 and the fundamental is positive.
        for (int k = 0; k < 10; ++k)
            EXPECT_GT(c.SwingCurrents[k], c.SwingCurrents[k + 1]) << k;
        EXPECT_GT(c.H1, 0.0L);
        EXPECT_GT(c.POut, 0.0L);
    }
}

TEST(CalculateTest, CoarseSwingPointsLieOnWholeVoltStepsOfOneRunningPlateVoltage) {
    CircuitState s = StartCircuit();
    s.Fine1 = false;
    s.AddRectification1 = false;
    SetupTexts t = StartTexts();
    t.Vin = "25";
    const CalcRun r = Calc(s, t);
    ASSERT_EQ(r.error, "");
    const CircuitState& c = r.state;
    // Each point's plate voltage, read back from its load-line current.
    long double previous = c.VpMin;
    for (const int k : {1, 2, 3, 4, 6, 7, 8, 9}) {
        const long double v = c.VpIdle - (c.SwingCurrents[k] - c.IpIdle) * c.RLoad;
        EXPECT_NEAR(v - c.VpMin, std::round(v - c.VpMin), 1e-6L) << k;
        EXPECT_GE(v, previous - 1e-6L) << k; // the walk only moves up
        previous = v;
    }
    EXPECT_EQ(c.SwingCurrents[0], Round48(c.IpMax));
    EXPECT_EQ(c.SwingCurrents[5], Round48(c.IpIdle));
    EXPECT_EQ(c.SwingCurrents[10], Round48(c.IpMin));
}

TEST(CalculateTest, IpMinNeverBelowZero) {
    // Drives far enough to cut the tube off before the load line reaches zero current.
    for (const char* vin : {"250", "400"}) {
        SetupTexts t = StartTexts();
        t.Vin = vin;
        const CalcRun r = Calc(StartCircuit(), t);
        ASSERT_EQ(r.error, "") << vin;
        EXPECT_EQ(r.state.IpMin, 0.0L) << vin;
    }
}

TEST(CalculateTest, ZeroInputVoltageSolves) {
    SetupTexts t = StartTexts();
    t.Vin = "0";
    const CalcRun r = Calc(StartCircuit(), t);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.result.outcome, Outcome::Done);
    EXPECT_EQ(r.state.VgMin, r.state.VgIdle);
    EXPECT_EQ(r.state.VgMax, r.state.VgIdle);
}

TEST(CalculateTest, ZeroTriodesRaiseAtTheIdlePlateVoltage) {
    SetupTexts t = StartTexts();
    t.Units = "0";
    const CalcRun r = Calc(StartCircuit(), t);
    EXPECT_EQ(r.error, "Invalid floating point operation"); // 0 * Rk / 0
    EXPECT_EQ(r.state.BPlus, 450.0L);
    EXPECT_EQ(r.state.VpIdle, 400.0L);
}

// Walks that would run for ever or for minutes stop, each on its first cause, with the message
// that names it; the circuit is left as it was before the calculation.
TEST(CalculateTest, RunawayWalksStopWithTheirCause) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
        WalkStop stop;
    };
    const Case cases[] = {
        // The idle current itself is far beyond any tube.
        {"IqCmbBx", "1e4000", kIdleCurrentWalkText, WalkStop::Stuck},
        {"IqCmbBx", "1e8", kIdleCurrentWalkText, WalkStop::OutOfRange},
        // The idle point or the load line's cut-off end is.
        {"VBCmbBx", "1e21", kWalkBoundText, WalkStop::Stuck},
        {"VBCmbBx", "-1e61", kWalkBoundText, WalkStop::Stuck},
        {"VBCmbBx", "1e5", kWalkBoundText, WalkStop::OutOfRange},
        {"VBCmbBx", "1e8", kWalkBoundText, WalkStop::OutOfRange},
        {"RloadCmbBx", "1e12", kWalkBoundText, WalkStop::OutOfRange},
        {"TransformerCmbBx", "1e8", kWalkBoundText, WalkStop::OutOfRange},
        // The idle point at -69550 V: the tube stays cut off for as far as the budget reaches.
        {"TransformerCmbBx", "1e6", kWalkBoundText, WalkStop::Budget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.text);
        SetupTexts t = StartTexts();
        Field(t, c.field) = c.text;
        CircuitState s = StartCircuit();
        const CircuitState before = s;
        TWalkBudget budget;
        EXPECT_EQ(ErrorOf([&] { Calculate(s, t, {}, &budget); }), c.message);
        EXPECT_EQ(budget.Stop(), c.stop);
        EXPECT_EQ(s.VinPeak, before.VinPeak);
        EXPECT_EQ(s.IpIdle, before.IpIdle);
        EXPECT_EQ(s.VpIdle, before.VpIdle);
        EXPECT_EQ(s.VpMin, before.VpMin);
        EXPECT_EQ(s.BPlus, before.BPlus);
    }
}

// A tube whose positive-grid curves reach far below 0 V: driven 200 V positive, the walk to the
// swing's low plate voltage leaves every tube's range although the idle point is sound.
TEST(CalculateTest, RunawaySwingNamesTheGridDrive) {
    CircuitState s = StartCircuit();
    s.ModelMuExp = Round48(1.5L);
    s.AddRectification1 = false;
    SetupTexts t = StartTexts();
    t.Vin = "200";
    TWalkBudget budget;
    EXPECT_EQ(ErrorOf([&] { Calculate(s, t, {}, &budget); }), kGridDriveWalkText);
    EXPECT_EQ(budget.Stop(), WalkStop::OutOfRange);
    // The steps went all the way to the range's edge (a tenth of a volt each at most), and the
    // circuit is left as it was.
    EXPECT_GT(budget.StepsSpent(), 900000);
    EXPECT_EQ(s.VpMin, StartCircuit().VpMin);
    // A smaller drive is followed to its end, a few kilovolts below 0 V.
    t.Vin = "60";
    s = StartCircuit();
    s.ModelMuExp = Round48(1.5L);
    s.AddRectification1 = false;
    EXPECT_EQ(ErrorOf([&] { Calculate(s, t); }), "");
    EXPECT_LT(s.VpMin, -1000.0L);
}

// All walks of one calculation draw on one budget: the start circuit needs a known number of
// steps, and one step less stops it.
TEST(CalculateTest, OneBudgetServesTheWholeCalculation) {
    for (const bool fine : {false, true}) {
        CircuitState s = StartCircuit();
        s.Fine1 = fine;
        TWalkBudget ample;
        Calculate(s, StartTexts(), {}, &ample);
        const long long needed = ample.StepsSpent();
        // The zero-grid walk's searches alone cost more than a thousand load-line steps.
        EXPECT_GT(needed, 10 * kGridSearchSteps) << fine;

        s = StartCircuit();
        s.Fine1 = fine;
        TWalkBudget exact(needed);
        EXPECT_EQ(ErrorOf([&] { Calculate(s, StartTexts(), {}, &exact); }), "") << fine;

        s = StartCircuit();
        s.Fine1 = fine;
        TWalkBudget short1(needed - 1);
        EXPECT_EQ(ErrorOf([&] { Calculate(s, StartTexts(), {}, &short1); }), kGridDriveWalkText) << fine;
        EXPECT_EQ(short1.Stop(), WalkStop::Budget) << fine;
    }
}

// The KT77 on the start transformer at 15 mA and B+ 135, cathode bias, 300 V peak, rectification
// off: the grid swings to +291 V and the walks follow the load line down to 91 V.
TEST(CalculateTest, PositiveGridSwingIsFollowedToItsEnd) {
    CircuitState s = StartCircuit();
    s.TubeName = "KT77";
    LoadTubeModel(s);
    LoadTubeRatings(s, 27);
    s.FixedBias = false;
    s.AddRectification1 = false;
    const SetupTexts t{"1", "15", "455", "4800", "632", "135", "300"};
    TWalkBudget budget;
    ASSERT_EQ(ErrorOf([&] { Calculate(s, t, {}, &budget); }), "");
    EXPECT_EQ(budget.Stop(), WalkStop::None);
    // Far more steps than a walk of 20000 could take, far fewer than the budget.
    EXPECT_GT(budget.StepsSpent(), 20000);
    EXPECT_LT(budget.StepsSpent(), kWalkBudget / 20);
    LabelTexts labels;
    ShowResults(s, t, labels);
    EXPECT_EQ(labels.Texts["PeakVlbl"], "198 v");
    EXPECT_EQ(labels.Texts["MinVLbl"], "91.1 v");
    EXPECT_EQ(labels.Texts["OutputLbl"], "498 mw");
    EXPECT_TRUE(labels.Red.count("VgMinLbl"));
}

TEST(ZeroGridPointTest, DrawingWalkLeavesTheStateAlone) {
    CalcRun r = Calc(StartCircuit(), StartTexts());
    ASSERT_EQ(r.error, "");
    CircuitState s = r.state;
    s.VpMin = -1;
    s.IpMax = -2;
    s.VgMin = -3;
    const ZeroGridPoint p = FindZeroGridPoint(s);
    EXPECT_EQ(s.VpMin, -1.0L);
    EXPECT_EQ(s.IpMax, -2.0L);
    EXPECT_EQ(s.VgMin, -3.0L);
    Find0Points(s);
    EXPECT_EQ(s.VpMin, p.VpMin);
    EXPECT_EQ(s.IpMax, p.IpMax);
    EXPECT_EQ(s.VgMin, p.VgMin);
    // The walk ends where the grid voltage for the load-line current reaches 0 (the search's
    // 48-bit steps may leave a tiny negative rest).
    EXPECT_LE(p.VgMin, 0.0L);
    EXPECT_GT(p.VgMin, -0.01L);
    EXPECT_EQ(p.IpMax, LoadLineCurrent(s, p.VpMin));
    EXPECT_LT(p.VpMin, s.VpIdle);
}
