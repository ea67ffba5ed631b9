#include "model/derived_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/formatters.h"
#include "model/tube_law.h"
#include "platform/convert.h"
#include "tube_law_reference.h"

using model_test::ErrorOf;
using model_test::StartCircuit;
using model_test::StartTexts;

namespace {

class RecordingSink final : public IResultSink {
public:
    void SetText(std::string_view label, const std::string& text) override {
        Order.emplace_back(label);
        Texts[std::string(label)] = text;
    }
    void MarkRed(std::string_view label) override { Red.insert(std::string(label)); }

    std::string Text(const std::string& label) const {
        const auto it = Texts.find(label);
        return it == Texts.end() ? "<not written>" : it->second;
    }

    std::vector<std::string> Order;
    std::map<std::string, std::string> Texts;
    std::set<std::string> Red;
};

// Every result label, in the order the panel is written.
const std::vector<std::string> kLabelOrder = {
    "ptmuLbl",     "LblGm",       "Lblgp",        "Lblrp",       "PeakVlbl",     "LblVpD1",
    "LabelVpIdle", "LblVpD2",     "MinVLbl",      "PeakIlbl",    "LblIpD2",      "LabelIpIdle",
    "LblIpD1",     "MinILbl",     "VgMinLbl",     "LblVgD2",     "LabelVgIdle",  "LblVgD1",
    "VgmaxLbl",    "RatioLbl",    "PotentLbl",    "InductLbl",   "Ratio2Lbl",    "HeatLbl",
    "RectLbl",     "PlateEffLbl", "LblTottalEff", "platedisLbl", "platedisLbl2", "LabelPDisPercent",
    "SlewRateLbl", "PSRRLbl",     "RkDisLbl",     "TubeZoLbl",   "GainLbl",      "CkLbl",
    "OutputLbl",   "SpkrVLbl",    "SpkrILbl",     "SpkrZoLbl",   "DFLbl",        "DistLbl",
    "LblDist3rd",  "Label9",      "Label11"};

std::vector<std::string> LabelsUpTo(const std::string& last) {
    const auto end = std::find(kLabelOrder.begin(), kLabelOrder.end(), last);
    return {kLabelOrder.begin(), end + 1};
}

CircuitState Solved(CircuitState s, const SetupTexts& t = StartTexts()) {
    const CalcResult r = Calculate(s, t);
    EXPECT_EQ(r.outcome, CalcResult::Outcome::Done);
    return s;
}

// The grid voltage at which the start model draws ip at vp, by bisection on the plain formula.
long double CrossingGrid(const CircuitState& s, long double ip, long double vp) {
    long double lo = -200, hi = 0; // current rises with the grid voltage
    for (int k = 0; k < 200; ++k) {
        const long double mid = (lo + hi) / 2;
        (model_test::ReferencePlateCurrent(s, mid, vp) < ip ? lo : hi) = mid;
    }
    return lo;
}

bool HasNanOrInf(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

} // namespace

TEST(ShowResultsTest, StartCircuitEndToEnd) {
    CircuitState s = StartCircuit();
    s.AddRectification1 = false;
    s = Solved(s);
    const long double vgAfterCalc = s.VgIdle;
    RecordingSink sink;
    ShowResults(s, StartTexts(), sink);

    EXPECT_EQ(sink.Order, kLabelOrder);
    for (const auto& [label, text] : sink.Texts)
        EXPECT_FALSE(HasNanOrInf(text)) << label << ": " << text;
    EXPECT_TRUE(sink.Red.empty());

    // By hand: Vp = 450 - 0.07 * 455 - 5 / 2 = 415.65; n = sqrt((4800 + 455) / 8) = 25.63;
    // efficiency = 8 / 8.6 * 800 / (455 / n^2 + 8) = 85.61 %; heat = 455 * 0.07^2 = 2.2295 W.
    EXPECT_EQ(sink.Text("LabelVpIdle"), "416 v");
    EXPECT_EQ(sink.Text("LabelIpIdle"), "70 ma");
    EXPECT_EQ(sink.Text("RatioLbl"), "25.6 : 1");
    const std::string ratio2 = sink.Text("Ratio2Lbl"); // n^2 = 656.875, a tie at two decimals
    EXPECT_TRUE(ratio2 == "656.88" || ratio2 == "656.87") << ratio2;
    EXPECT_EQ(sink.Text("PotentLbl"), "85.6%");
    EXPECT_EQ(sink.Text("InductLbl"), "35 H");
    EXPECT_EQ(sink.Text("HeatLbl"), "2.23 w");
    EXPECT_EQ(sink.Text("CkLbl"), "0 µf");
    EXPECT_EQ(sink.Text("RkDisLbl"), "0 w");
    // Wp idle = 415.65 * 0.07 = 29.1 W, 73 % of the 40 W rating.
    EXPECT_EQ(sink.Text("platedisLbl"), "29.1 w");
    EXPECT_EQ(sink.Text("LabelPDisPercent"), "73%");

    // The idle grid voltage: the fine search lands within 0.01 V above the crossing, then the
    // heater term takes 2.5 V off.
    const long double crossing = CrossingGrid(s, 0.07L, 415.65L);
    const std::string vg = sink.Text("LabelVgIdle");
    EXPECT_TRUE(vg == FormatVolts(crossing - 2.5L) || vg == FormatVolts(crossing + 0.01L - 2.5L))
        << vg << " for a crossing at " << crossing;
    EXPECT_NEAR(vgAfterCalc, crossing - 2.5L, 0.011L);
    // The gain: the plate swing over the grid swing of 20 V.
    const long double gain = std::stold(sink.Text("GainLbl"));
    EXPECT_NEAR(gain, (s.VpMax - s.VpMin) / 20, 0.0051L);
    EXPECT_GT(gain, 2.0L);
    EXPECT_LT(gain, 4.4L); // below the amplification factor
}

TEST(ShowResultsTest, OutputFiguresPeakOrRms) {
    for (const bool rms : {false, true}) {
        SCOPED_TRACE(rms ? "rms" : "peak");
        CircuitState s = Solved(StartCircuit());
        s.OutputinRMS1 = rms;
        RecordingSink sink;
        ShowResults(s, StartTexts(), sink);
        const long double divisor = rms ? 1.414L : 1.0L;
        EXPECT_EQ(sink.Text("OutputLbl"), FormatWatts(rms ? s.POut : 2 * s.POut));
        EXPECT_EQ(sink.Text("SpkrVLbl"), FormatVolts(std::sqrt(16 * s.POut) / divisor));
        EXPECT_EQ(sink.Text("SpkrILbl"), FormatAmps(std::sqrt(s.POut / 4) / divisor));
    }
}

TEST(ShowResultsTest, LimitMarksAreStrict) {
    const CircuitState base = Solved(StartCircuit());
    struct Case {
        const char* name;
        std::function<void(CircuitState&)> tweak;
        std::set<std::string> red;
    };
    const auto below = [](long double x) { return std::nextafter(x, -1.0L); };
    const std::vector<Case> cases = {
        {"as solved", [](CircuitState&) {}, {}},
        {"grid peak at 0", [](CircuitState& s) { s.VgMin = 0; }, {}},
        {"grid peak above 0", [](CircuitState& s) { s.VgMin = 1e-9L; }, {"VgMinLbl"}},
        {"plate at its limit", [](CircuitState& s) { s.VMax = s.VpIdle; }, {}},
        {"plate above its limit", [&](CircuitState& s) { s.VMax = below(s.VpIdle); }, {"LabelVpIdle"}},
        {"current at its limit", [](CircuitState& s) { s.IMax = s.IpIdle; }, {}},
        {"current above its limit", [&](CircuitState& s) { s.IMax = below(s.IpIdle); }, {"LabelIpIdle"}},
        {"dissipation at its limit", [](CircuitState& s) { s.PMax = s.VpIdle * s.IpIdle; }, {}},
        {"dissipation above its limit",
         [&](CircuitState& s) { s.PMax = below(s.VpIdle * s.IpIdle); },
         {"platedisLbl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitState s = base;
        c.tweak(s);
        RecordingSink sink;
        ShowResults(s, StartTexts(), sink);
        EXPECT_EQ(sink.Red, c.red);
    }
}

TEST(ShowResultsTest, ErrorsStopTheWritingWhereTheyArise) {
    struct Case {
        const char* name;
        std::function<CircuitState(SetupTexts&)> circuit;
        std::string error;
        std::string lastWritten; // "" when nothing is written
    };
    const std::vector<Case> cases = {
        {"peak input of 0",
         [](SetupTexts& t) {
             t.Vin = "0";
             return Solved(StartCircuit(), t);
         },
         "Floating point division by zero", "TubeZoLbl"},
        {"idle point beyond cut-off (gm = 0)",
         [](SetupTexts&) {
             CircuitState s = Solved(StartCircuit());
             s.VgIdle = -500;
             return s;
         },
         "Floating point division by zero", ""},
        {"no idle current",
         [](SetupTexts&) {
             CircuitState s = Solved(StartCircuit());
             s.IpIdle = 0;
             return s;
         },
         "Floating point division by zero", "RectLbl"},
        {"negative output power",
         [](SetupTexts&) {
             CircuitState s = Solved(StartCircuit());
             s.POut = -1;
             return s;
         },
         "Invalid floating point operation", "OutputLbl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupTexts t = StartTexts();
        CircuitState s = c.circuit(t);
        const long double vgBefore = s.VgIdle;
        const long double harm2Before = s.Harm2;
        RecordingSink sink;
        EXPECT_EQ(ErrorOf([&] { ShowResults(s, t, sink); }), c.error);
        EXPECT_EQ(sink.Order, c.lastWritten.empty() ? std::vector<std::string>{} : LabelsUpTo(c.lastWritten));
        EXPECT_TRUE(sink.Red.empty());
        // The idle grid voltage is not solved again and the distortion is not reached.
        EXPECT_EQ(s.VgIdle, vgBefore);
        EXPECT_EQ(s.Harm2, harm2Before);
    }
}

TEST(ShowResultsTest, FixedBiasHasNoCathodeFigures) {
    CircuitState s = Solved(StartCircuit());
    RecordingSink sink;
    ShowResults(s, StartTexts(), sink);
    EXPECT_EQ(sink.Text("CkLbl"), "0 µf");
    EXPECT_EQ(sink.Text("RkDisLbl"), FormatWatts(0));
}

TEST(ShowResultsTest, CathodeResistorFigures) {
    CircuitState s = StartCircuit();
    s.FixedBias = false;
    SetupTexts t = StartTexts();
    t.Rk = "800";
    s = Solved(s, t);
    RecordingSink sink;
    ShowResults(s, t, sink);
    // 159155 / 800 / 10 = 19.89 -> 20 uF; the resistor carries the whole idle current.
    EXPECT_EQ(sink.Text("CkLbl"), "20 µf");
    EXPECT_EQ(sink.Text("RkDisLbl"), FormatWatts(s.IpIdle * s.IpIdle * 800));
}

TEST(ShowResultsTest, LabelShowsTheHeaterTermWhileTheStateHoldsTheResolvedGrid) {
    CircuitState s = StartCircuit();
    s.AddRectification1 = false;
    s = Solved(s);
    const long double withHeaterTerm = s.VgIdle;
    RecordingSink sink;
    ShowResults(s, StartTexts(), sink);
    EXPECT_EQ(sink.Text("LabelVgIdle"), FormatVolts(withHeaterTerm));
    EXPECT_EQ(s.VgIdle, GridVoltage(s, s.IpIdle, s.VpIdle));
    EXPECT_NEAR(s.VgIdle - withHeaterTerm, 2.5L, 0.011L);
}

TEST(ShowResultsTest, ParalleledTriodesScaleCurrentsNotVoltages) {
    CircuitState one = StartCircuit();
    one.AddRectification1 = false;
    one = Solved(one);
    CircuitState two = StartCircuit();
    two.AddRectification1 = false;
    two.ModelK *= 2;
    SetupTexts t = StartTexts();
    t.Units = "2";
    t.Rload = "2400";
    t.Transformer = "227.5";
    two = Solved(two, t);
    RecordingSink a, b;
    ShowResults(one, StartTexts(), a);
    ShowResults(two, t, b);
    for (const char* label :
         {"ptmuLbl", "platedisLbl", "platedisLbl2", "LabelPDisPercent", "RkDisLbl", "PeakVlbl", "LabelVpIdle",
          "MinVLbl", "VgMinLbl", "LabelVgIdle", "VgmaxLbl", "GainLbl"})
        EXPECT_EQ(a.Text(label), b.Text(label)) << label;
    EXPECT_EQ(two.IpIdle, 2 * one.IpIdle);
    EXPECT_EQ(two.IpMax, 2 * one.IpMax);
    EXPECT_EQ(two.IpMin, 2 * one.IpMin);
    EXPECT_EQ(two.Gm, 2 * one.Gm);
    EXPECT_EQ(two.Rp, one.Rp / 2);
    EXPECT_NEAR(two.POut, 2 * one.POut, 1e-12L * one.POut);
}

TEST(ShowResultsTest, RectificationChangeIsShownForAllTriodes) {
    CircuitState s = StartCircuit();
    s.ModelK *= 3;
    SetupTexts t = StartTexts();
    t.Units = "3";
    s = Solved(s, t);
    RecordingSink sink;
    ShowResults(s, t, sink);
    // The shift of all three triodes' current, not of one.
    EXPECT_EQ(sink.Text("RectLbl"), FormatAmps(s.IpIdle - 3 * 70 / 1000.0L));
    EXPECT_GT(std::fabs(s.IpIdle - 0.21L), 0.001L);
}

TEST(ShowResultsTest, DistortionFromTheThreeAndElevenPointAnalyses) {
    CircuitState s = StartCircuit();
    SetupTexts t = StartTexts();
    t.Vin = "30";
    s = Solved(s, t);
    RecordingSink sink;
    ShowResults(s, t, sink);
    const long double second = ((s.IpMax + s.IpMin) - 2 * s.IpIdle) * 100 / ((s.IpMax - s.IpMin) * 2);
    const long double third = s.H3 / s.H1 * 100;
    EXPECT_EQ(sink.Text("DistLbl"), FormatFloat("0.#", std::fabs(second)) + " %");
    EXPECT_EQ(sink.Text("LblDist3rd"), FormatDecibels(8.686L * std::log(std::fabs(second) / 100)));
    EXPECT_EQ(sink.Text("Label9"), FormatFloat("0.#", std::fabs(third)) + " %");
    EXPECT_EQ(sink.Text("Label11"), FormatDecibels(8.686L * std::log(std::fabs(third) / 100)));
    EXPECT_EQ(s.Harm2, third); // the working value ends on the third harmonic
    // A real tube on a 30 V swing: a few percent of second, less of third.
    EXPECT_GT(std::fabs(second), 1.0L);
    EXPECT_LT(std::fabs(third), std::fabs(second));
}
