#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/input_rules.h"
#include "model/tube_law.h"
#include "platform/convert.h"

namespace {

CircuitState StartState() {
    CircuitState s;
    s.SetStartValues();
    return s;
}

// A grid-voltage search that records its calls and answers from a simple law of the test's own.
struct RecordingSearch {
    struct Call {
        Extended Ip, Vp, K;
    };
    std::vector<Call> Calls;
    std::function<Extended(Extended, Extended)> Law;

    GridVoltageFn Fn() {
        return [this](const CircuitState& s, Extended ip, Extended vp) {
            Calls.push_back({ip, vp, s.ModelK});
            return Law(ip, vp);
        };
    }
};

TEST(OneTriodeModel, DividesForItsLifetimeAndRestoresOnEveryPath) {
    for (const int tubes : {1, 2, 3, 7}) {
        CircuitState s = StartState();
        s.NTubes = tubes;
        s.ModelK = 0.00006L * tubes;
        const Extended allTriodes = s.ModelK;
        {
            const TOneTriodeModel one(s);
            EXPECT_NEAR(static_cast<double>(s.ModelK), 0.00006, 1e-18) << tubes;
        }
        EXPECT_EQ(s.ModelK, allTriodes) << tubes;
        try {
            const TOneTriodeModel one(s);
            throw EConvertError("'x' is not a valid floating point value");
        } catch (const EConvertError&) {
        }
        EXPECT_EQ(s.ModelK, allTriodes) << tubes;
    }
}

TEST(OneTriodeModel, ZeroTriodesFailsBeforeChangingAnything) {
    CircuitState s = StartState();
    s.NTubes = 0;
    EXPECT_THROW(TOneTriodeModel one(s), EMathError);
    EXPECT_EQ(s.ModelK, 0.00006L);
}

TEST(CathodeResistorSolve, NineSearchesOnTheOneTriodeModel) {
    CircuitState s = StartState();
    s.NTubes = 2;
    s.ModelK = 0.00012L;
    RecordingSearch search;
    // Grid voltage a tenth of the plate voltage: the passes converge on Vp = B/1.1, slowly enough
    // that the eighth pass would still move the resistor.
    search.Law = [](Extended, Extended vp) { return -vp / 10.0L; };

    const Extended rk = SolveCathodeResistor(s, "50", "100", "300", search.Fn());

    ASSERT_EQ(search.Calls.size(), 9u);
    for (const auto& c : search.Calls) {
        EXPECT_EQ(c.Ip, 0.05L);
        EXPECT_NEAR(static_cast<double>(c.K), 0.00006, 1e-18);
    }
    // B+ less the drop of both triodes' current in the primary, then twice at that B+.
    EXPECT_EQ(s.PrimaryDCR, 100.0L);
    EXPECT_NEAR(static_cast<double>(s.BPlus), 290.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(search.Calls[0].Vp), 290.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(search.Calls[1].Vp), 290.0, 1e-12);
    // r = Rk * Iq / B+ runs 0.1, 0.09, 0.091, ... ; after seven passes it is 0.09090909.
    EXPECT_NEAR(static_cast<double>(rk), 0.09090909 * 290.0 / 0.05, 1e-9);
    EXPECT_EQ(s.Rk, rk);
    EXPECT_NEAR(static_cast<double>(s.VpIdle), 290.0 * (1 - 0.0909091), 1e-9);
    EXPECT_EQ(s.ModelK, 0.00012L);
}

TEST(CathodeResistorSolve, HeaterTermOnlyForDirectHeatingOnDcWithoutCentreTap) {
    struct Case {
        bool direct, dc, ct;
        double rk;
    };
    // A constant grid voltage of -20 V needs 400 ohms at 50 mA; half of 5 V at 50 mA is 50 ohms.
    const Case cases[] = {
        {true, true, false, 350.0},
        {true, false, false, 400.0},
        {true, true, true, 400.0},
        {false, true, false, 400.0},
    };
    for (const auto& c : cases) {
        CircuitState s = StartState();
        s.DirectHeated = c.direct;
        s.HeaterDC = c.dc;
        s.HeaterCT = c.ct;
        RecordingSearch search;
        search.Law = [](Extended, Extended) { return -20.0L; };
        EXPECT_NEAR(static_cast<double>(SolveCathodeResistor(s, "50", "0", "300", search.Fn())), c.rk, 1e-9)
            << c.direct << c.dc << c.ct;
    }
}

TEST(CathodeResistorSolve, FailuresLeaveTheAllTriodeModel) {
    struct Case {
        const char* iq;
        const char* primary;
        const char* vb;
        const char* message;
    };
    const Case cases[] = {
        {"2m", "100", "300", "'2m' is not a valid floating point value"},
        {"50", "abc", "300", "'abc' is not a valid floating point value"},
        {"00", "100", "300", "Floating point division by zero"},
    };
    for (const auto& c : cases) {
        CircuitState s = StartState();
        s.NTubes = 3;
        s.ModelK = 0.00018L;
        RecordingSearch search;
        search.Law = [](Extended, Extended) { return -20.0L; };
        try {
            SolveCathodeResistor(s, c.iq, c.primary, c.vb, search.Fn());
            ADD_FAILURE() << c.iq;
        } catch (const EPlatformError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(s.ModelK, 0.00018L) << c.iq;
    }
}

TEST(CathodeResistorSolve, WithTheTubeLawTheTubeDrawsTheWantedCurrent) {
    CircuitState s = StartState();
    const Extended rk = SolveCathodeResistor(s, "70", "0", "400");
    const Extended vg = -0.07L * rk;
    ASSERT_GT(rk, 0.0L);
    // The grid search resolves 0.01 V, a small fraction of a milliampere here.
    EXPECT_NEAR(static_cast<double>(PlateCurrent(s, vg, s.VpIdle)), 0.07, 0.001);
    EXPECT_NEAR(static_cast<double>(s.VpIdle + 0.07L * rk), 400.0, 1.0);
}

// With a constant grid voltage of -10 V the needed resistor is 10 / Iq, so the walks can be
// followed by hand: the start current is VpIdle / (Rp + mu * Rk) = 400 / (1000 + 4.4 Rk).
TEST(IdleCurrentSolve, WalksFromTheStartCurrent) {
    struct Case {
        const char* rk;
        double iq; // by hand from the walk's 1 mA and 0.1 mA steps
        const char* why;
    };
    const Case cases[] = {
        // 0.2777778 down in 1 mA steps to 0.0997778, then up in 0.1 mA steps past 0.1.
        {"100", 0.1000778, "coarse down, fine up"},
        {"-100", 0.1000778, "the magnitude is used"},
        // 0.3831418 up in 1 mA steps past 1 A, far beyond 1.5 * IMax; no fine walk there.
        {"10", 1.0001418, "coarse up beyond the current limit"},
    };
    for (const auto& c : cases) {
        CircuitState s = StartState();
        RecordingSearch search;
        search.Law = [](Extended, Extended) { return -10.0L; };
        const Extended iq = SolveIdleCurrent(s, c.rk, "420", "50", search.Fn());
        EXPECT_NEAR(static_cast<double>(iq), c.iq, 2e-7) << c.why;
        EXPECT_EQ(iq, Round48(iq)) << c.why;
        EXPECT_EQ(s.Rk, std::fabs(StrToFloat(c.rk))) << c.why;
        EXPECT_EQ(s.BPlus, 420.0L);
        EXPECT_EQ(s.PrimaryDCR, 50.0L);
        // The plate voltage follows the last current: B+ less the primary's and the resistor's
        // drops and half the 5 V filament (directly heated, no centre tap).
        EXPECT_NEAR(static_cast<double>(s.VpIdle), 420.0 - c.iq * 50 - c.iq * s.Rk - 2.5, 1e-3) << c.why;
        EXPECT_EQ(s.ModelK, 0.00006L);
    }
}

TEST(IdleCurrentSolve, SearchesOnTheOneTriodeModelAtTheWalkedPlateVoltage) {
    CircuitState s = StartState();
    s.NTubes = 4;
    s.ModelK = 0.00024L;
    s.HeaterCT = true; // no filament term
    RecordingSearch search;
    search.Law = [](Extended, Extended) { return -10.0L; };
    const Extended iq = SolveIdleCurrent(s, "100", "420", "50", search.Fn());
    ASSERT_FALSE(search.Calls.empty());
    for (const auto& c : search.Calls) {
        EXPECT_NEAR(static_cast<double>(c.K), 0.00006, 1e-18);
        EXPECT_NEAR(static_cast<double>(c.Vp), static_cast<double>(420 - c.Ip * 50 * 4 - c.Ip * 100), 1e-9);
    }
    EXPECT_EQ(search.Calls.back().Ip, iq);
    EXPECT_EQ(s.ModelK, 0.00024L);
}

TEST(IdleCurrentSolve, WalkUpIsBounded) {
    CircuitState s = StartState();
    s.NTubes = 2;
    s.ModelK = 0.00012L;
    RecordingSearch search;
    search.Law = [](Extended, Extended) { return -10.0L; }; // 0.5 ohm would need 20 A
    try {
        SolveIdleCurrent(s, "0.5", "420", "50", search.Fn());
        FAIL();
    } catch (const EPlatformError& e) {
        EXPECT_EQ(std::string(e.what()), kIdleCurrentBoundText);
    }
    EXPECT_EQ(s.ModelK, 0.00012L);
}

// Walks that ran for many seconds stop, with the message that names B+; the count of
// grid-voltage searches is the walks' cost.
TEST(IdleCurrentSolve, RunawayWalksStopOnTheirCause) {
    struct Case {
        const char* why;
        Extended vpIdle; // as the rule before left it
        const char* rk;
        const char* vb;
        long maxSearches;
    };
    const long budgetSearches = kWalkBudget / kGridSearchSteps;
    const Case cases[] = {
        // B+ typed first: its rule left the plate voltage there, so the walk would start at
        // hundreds of amperes and hundreds of kilovolts.
        {"B+ 1 MV", 1e6L, "900", "1000000", 2},
        {"B+ 10 MV", 1e7L, "900", "10000000", 2},
        // In range all along, but from 14 A down in 1 mA steps: the budget ends it.
        {"B+ 80 kV", 80000, "300", "80000", budgetSearches + 2},
    };
    for (const auto& c : cases) {
        CircuitState s = StartState();
        s.VpIdle = c.vpIdle;
        long searches = 0;
        const GridVoltageFn counted = [&](const CircuitState& state, Extended ip, Extended vp) {
            ++searches;
            return GridVoltage(state, ip, vp);
        };
        try {
            SolveIdleCurrent(s, c.rk, c.vb, "455", counted);
            ADD_FAILURE() << c.why;
        } catch (const EPlatformError& e) {
            EXPECT_EQ(std::string(e.what()), kIdleCurrentSearchText) << c.why;
        }
        EXPECT_LE(searches, c.maxSearches) << c.why;
        EXPECT_EQ(s.ModelK, 0.00006L) << c.why;
    }
}

// The start current is only an estimate: from 20 A, above the range, the walk comes down into it
// and finds the current (10 V of grid on 1 ohm: 10 A).
TEST(IdleCurrentSolve, WalkComesDownIntoTheRange) {
    CircuitState s = StartState();
    s.VpIdle = 20000;
    s.HeaterCT = true;
    RecordingSearch search;
    search.Law = [](Extended, Extended) { return -10.0L; };
    const Extended iq = SolveIdleCurrent(s, "1", "20000", "0", search.Fn());
    EXPECT_GT(iq, 9.999L);
    EXPECT_LE(iq, 10.0L);
    EXPECT_LT(search.Calls.size(), 10100u); // one search a milliampere from 19.9 A
}

TEST(IdleCurrentSolve, WithTheTubeLawTheResistorMatchesTheCurrent) {
    CircuitState s = StartState();
    s.HeaterCT = true;
    const Extended iq = SolveIdleCurrent(s, "600", "420", "0");
    ASSERT_GT(iq, 0.001L);
    // The walk ends within 0.1 mA of the point where the resistor sets the grid voltage.
    EXPECT_NEAR(static_cast<double>(PlateCurrent(s, -iq * 600, s.VpIdle)), static_cast<double>(iq), 0.002);
}

TEST(BiasMethod, KeepsThePlateVoltageAndMovesBPlusByTheCathodeVoltage) {
    struct Case {
        bool fixed;
        bool filamentOnDc;
        long long vb;
    };
    // VpIdle 300 + 0.05 A * 100 ohm * 2 triodes = 310; the cathode sits 40.3 V up; the filament
    // adds 2.5 V; 312.5 rounds to the even 312.
    const Case cases[] = {
        {true, false, 310},
        {false, false, 350},
        {true, true, 312},
        {false, true, 353},
    };
    for (const auto& c : cases) {
        CircuitState s = StartState();
        s.VpIdle = 300;
        s.PrimaryDCR = 100;
        s.NTubes = 2;
        s.VgIdle = -40.3L;
        s.HeaterDC = c.filamentOnDc;
        EXPECT_EQ(BPlusForBiasMethod(s, "50", c.fixed), c.vb) << c.fixed << c.filamentOnDc;
        EXPECT_EQ(s.FixedBias, c.fixed);
        EXPECT_EQ(s.IpIdle, 0.05L);
    }
}

TEST(EntrySuffixes, KiloAndMega) {
    struct Case {
        const char* text;
        bool mega;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"5k", true, "5000"},      {"5K", true, "5000"},        {"2m", true, "2000000"},
        {"1.5M", true, "1500000"}, {"2m", false, std::nullopt}, {"5k", false, "5000"},
        {"0.4k", true, "400"},     {"0k", true, "0"},           {"120", true, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandSuffixes(c.text, c.mega), c.out) << c.text;
    EXPECT_THROW(ExpandSuffixes("xk", true), EConvertError);
    EXPECT_THROW(ExpandSuffixes("k", true), EConvertError);
}

TEST(MaskedOrZero, NeverWritesAnEmptyField) {
    EXPECT_EQ(MaskedOrZero("#.#", 0.04L), "0");
    EXPECT_EQ(MaskedOrZero("#", 0.4L), "0");
    EXPECT_EQ(MaskedOrZero("#", 1234.5L), "1235");
    EXPECT_EQ(MaskedOrZero("#.#", 70.25L), "70.3");
}

TEST(TriodeCount, ReadsTheSpinEditText) {
    struct Case {
        const char* text;
        std::optional<int> value;
        bool rewrite;
    };
    const Case cases[] = {
        {"", std::nullopt, false},
        {"0", std::nullopt, false},
        {"0.0", std::nullopt, false},
        {"00", 1, true},
        {"-0", 1, true},
        {"3", 3, false},
        {"abc", 1, false},
        {"2.5", 1, false},
        {"250", 250, false},
    };
    for (const auto& c : cases) {
        const auto count = ReadTriodeCount(c.text);
        ASSERT_EQ(count.has_value(), c.value.has_value()) << c.text;
        if (!count)
            continue;
        EXPECT_EQ(count->Value, *c.value) << c.text;
        EXPECT_EQ(count->RewriteToOne, c.rewrite) << c.text;
    }
}

TEST(TriodeCount, RescaleOneTwoThreeOne) {
    CircuitState s = StartState();
    int scaledFor = 1;
    const struct {
        int count;
        double k;
    } steps[] = {{2, 0.00012}, {3, 0.00018}, {1, 0.00006}};
    for (const auto& step : steps) {
        scaledFor = RescaleForTriodes(s, step.count, scaledFor);
        EXPECT_EQ(scaledFor, step.count);
        EXPECT_EQ(s.NTubes, step.count);
        EXPECT_NEAR(static_cast<double>(s.ModelK), step.k, 1e-18);
    }
}

} // namespace
