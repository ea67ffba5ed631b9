// Random setups, options and tube models through the whole calculation: every run must end in a
// result or a platform error, with no NaN or infinity in any text or stored value, and only a
// runaway may end at a walk bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/derived_results.h"
#include "model/solver.h"
#include "model/tube_library.h"
#include "platform/convert.h"

namespace {

class CheckingSink final : public IResultSink {
public:
    void SetText(std::string_view label, const std::string& text) override { Check(label, text); }
    void MarkRed(std::string_view) override {}

    static void Check(std::string_view where, const std::string& text) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(lower.find("nan"), std::string::npos) << where << ": " << text;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << where << ": " << text;
    }
};

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    long double Uniform(long double lo, long double hi) {
        return std::uniform_real_distribution<double>(double(lo), double(hi))(rng_);
    }
    long double LogUniform(long double lo, long double hi) {
        return std::exp(Uniform(std::log(lo), std::log(hi)));
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[Int(0, int(items.size()) - 1)];
    }

    // A field text: mostly a number in the field's usual range, sometimes one that ends the
    // calculation early, fails to convert or reaches the arithmetic's limits (which sets Odd).
    std::string Text(long double lo, long double hi) {
        static const std::vector<std::string> kOdd = {
            "",          " ",    "0",     "00",    "-0",     ".",      "abc",   "1,5",
            "5k",        "1e21", "-1e21", "1e300", "1e-300", "1e4000", "1e-20", "-7",
            "0.0000001", "1e8",  "3e38",  "2e-39", "65536",  "32768"};
        if (Chance(0.04)) {
            Odd = true;
            return Pick(kOdd);
        }
        long double v = Chance(0.5) ? Uniform(lo, hi) : LogUniform(std::max(lo, 1e-3L), hi);
        if (Chance(0.02))
            v = -v;
        return FloatToStr(Chance(0.5) ? std::round(v) : v);
    }

    bool Odd = false;

private:
    std::mt19937 rng_;
};

// A built-in tube, one with its constants scattered about them, or one of arbitrary constants;
// builtIn tells which.
CircuitState RandomCircuit(Generator& g, bool& builtIn) {
    CircuitState s;
    s.SetStartValues();
    LoadTubeRatings(s, g.Int(0, TubeCount - 1));
    LoadTubeModel(s);
    const int kind = g.Int(0, 19);
    builtIn = kind < 14;
    if (kind >= 14 && kind <= 18) {
        s.ModelMu0 *= g.LogUniform(0.5L, 2);
        s.ModelK *= g.LogUniform(0.2L, 5);
        s.ModelN0 *= g.Uniform(0.8L, 1.2L);
        s.ModelMuExp = Round48(s.ModelMuExp * g.Uniform(0.5L, 1.5L));
        s.ModelExpSlope = Round48(s.ModelExpSlope * g.LogUniform(0.5L, 2));
        s.ModelDecade = Round48(s.ModelDecade * g.LogUniform(0.5L, 2));
        s.ModelL = Round48(s.ModelL * g.LogUniform(0.1L, 10));
    } else if (kind == 19) {
        s.ModelMu0 = g.Chance(0.1) ? g.Uniform(-2, 1.5L) : g.LogUniform(1.5L, 100);
        s.ModelK = g.Chance(0.05) ? 0.0L : g.LogUniform(1e-8L, 1e-2L);
        s.ModelN0 = g.Uniform(0.5L, 3);
        s.ModelMuExp = Round48(g.Chance(0.1) ? g.Uniform(-1, 2) : g.Uniform(0, 0.3L));
        s.ModelExpSlope = Round48(g.Chance(0.05) ? 0.0L : g.Uniform(-3000, 3000));
        s.ModelDecade = Round48(g.Chance(0.05) ? 0.0L : g.LogUniform(5, 2000));
        s.ModelL = Round48(g.LogUniform(0.5L, 5000));
        s.Rp = g.LogUniform(50, 100000);
        s.PMax = g.Chance(0.05) ? 0.0L : g.LogUniform(0.5L, 200);
    }
    s.DirectHeated = g.Chance(0.5);
    s.FixedBias = g.Chance(0.5);
    s.HeaterCT = g.Chance(0.5);
    s.SecondaryDCR = Round48(g.Chance(0.02) ? -8.0L : g.Uniform(0, 3));
    s.PrimaryInductance = Round48(g.Uniform(0, 100));
    s.Fine1 = g.Chance(0.35);
    s.AddRectification1 = g.Chance(0.7);
    s.OutputinRMS1 = g.Chance(0.5);
    return s;
}

// Texts in the spirit of the tube's ratings (a user may still overload it), with odd ones mixed in.
SetupTexts RandomTexts(Generator& g, const CircuitState& s) {
    const long double imA = std::max(s.IMax, 0.001L) * 1000;
    const long double vMax = std::max(s.VMax, 50.0L);
    SetupTexts t;
    g.Odd = false;
    if (g.Chance(0.03)) {
        t.Units = g.Text(-3, 300);
        g.Odd = true;
    } else {
        t.Units = std::to_string(g.Int(1, 4));
    }
    t.Iq = g.Text(0.1L * imA, 1.1L * imA);
    t.Transformer = g.Text(20, 600);
    t.Rload = g.Text(600, 15000);
    t.Rk = g.Chance(0.4) ? "0" : g.Text(5000 / imA, 60000 / imA);
    t.VB = g.Text(0.3L * vMax, 1.3L * vMax);
    t.Vin = g.Text(0, 80);
    return t;
}

void ExpectFinite(const CircuitState& s) {
    const std::vector<std::pair<const char*, Extended>> fields = {
        {"ModelK", s.ModelK},
        {"Gm", s.Gm},
        {"Rp", s.Rp},
        {"RLoad", s.RLoad},
        {"PrimaryDCR", s.PrimaryDCR},
        {"IpIdle", s.IpIdle},
        {"BPlus", s.BPlus},
        {"Rk", s.Rk},
        {"VinPeak", s.VinPeak},
        {"VpIdle", s.VpIdle},
        {"VgIdle", s.VgIdle},
        {"VpMin", s.VpMin},
        {"IpMax", s.IpMax},
        {"VgMin", s.VgMin},
        {"VpMax", s.VpMax},
        {"IpMin", s.IpMin},
        {"VgMax", s.VgMax},
        {"TurnsRatio", s.TurnsRatio},
        {"H1", s.H1},
        {"H3", s.H3},
        {"H5", s.H5},
        {"RectificationShift", s.RectificationShift},
        {"POut", s.POut},
        {"MuDyn", s.MuDyn},
        {"PlateZo", s.PlateZo},
        {"Harm2", s.Harm2}};
    for (const auto& [name, value] : fields)
        EXPECT_TRUE(std::isfinite(value)) << name << " = " << value;
    for (const Extended p : s.SwingCurrents)
        EXPECT_TRUE(std::isfinite(p));
}

} // namespace

bool IsWalkText(const std::string& text) {
    return text == kWalkBoundText || text == kIdleCurrentWalkText || text == kGridDriveWalkText;
}

TEST(RobustnessTest, RandomCircuitsEndInAResultOrAnError) {
    constexpr int kCases = 2000;
    Generator g(20261227);
    CheckingSink sink;
    int done = 0, failed = 0;
    std::map<WalkStop, int> atBound;
    for (int k = 0; k < kCases; ++k) {
        bool builtIn = false;
        CircuitState s = RandomCircuit(g, builtIn);
        const SetupTexts t = RandomTexts(g, s);
        const bool usualTexts = !g.Odd;
        // The number-of-triodes rule keeps the perveance scaled to the count (mostly).
        if (g.Chance(0.9))
            s.ModelK *= std::max(1L, std::labs(StrToIntDef(t.Units, 1)) % 1000);
        SCOPED_TRACE(testing::Message()
                     << "case " << k << ": Units '" << t.Units << "' Iq '" << t.Iq << "' Rp '"
                     << t.Transformer << "' Rload '" << t.Rload << "' Rk '" << t.Rk << "' VB '" << t.VB
                     << "' Vin '" << t.Vin << "' fine " << s.Fine1 << (builtIn ? " built-in tube" : ""));
        const CircuitState before = s;
        TWalkBudget budget;
        std::string error;
        try {
            const CalcResult r = Calculate(s, t, {}, &budget);
            CheckingSink::Check("NewLoadText", r.NewLoadText);
            if (r.outcome == CalcResult::Outcome::Done) {
                ShowResults(s, t, sink);
                ++done;
            }
        } catch (const EPlatformError& e) {
            error = e.what();
            CheckingSink::Check("error", error);
            ++failed;
        }
        ExpectFinite(s);
        if (budget.Stop() != WalkStop::None) {
            ++atBound[budget.Stop()];
            EXPECT_TRUE(IsWalkText(error)) << error;
            // A built-in tube on texts in their usual ranges always ends its walks.
            EXPECT_FALSE(builtIn && usualTexts) << "an ordinary circuit ended at a walk bound";
            // Any other circuit of usual texts that ends at the range would not have ended within
            // the budget either: it is a runaway, not a long walk.
            if (usualTexts && budget.Stop() == WalkStop::OutOfRange) {
                CircuitState again = before;
                TWalkBudget unranged(kWalkBudget, false);
                try {
                    Calculate(again, t, {}, &unranged);
                } catch (const EPlatformError&) {
                }
                EXPECT_NE(unranged.Stop(), WalkStop::None) << "ended within the budget beyond the range";
            }
        } else {
            EXPECT_FALSE(IsWalkText(error)) << error;
        }
        if (HasFailure())
            break;
    }
    std::cout << "walk bounds reached: " << atBound[WalkStop::Stuck] << " lost steps, "
              << atBound[WalkStop::OutOfRange] << " out of range, " << atBound[WalkStop::Budget]
              << " budgets spent, of " << kCases << " circuits\n";
    // The mix must exercise both ends, or it tests little; and it must reach the bounds.
    EXPECT_GT(done, kCases / 4);
    EXPECT_GT(failed, kCases / 20);
    EXPECT_GT(atBound[WalkStop::Stuck], 0);
    EXPECT_GT(atBound[WalkStop::OutOfRange], 0);
}
