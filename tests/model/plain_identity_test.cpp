// The program's calculation against the plain one of plain_calculation.h, bit for bit, on random
// circuits of every built-in tube: every figure a finished calculation stores, and the message of
// one that fails.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

#include "model/tube_library.h"
#include "plain_calculation.h"
#include "same_figures.h"

namespace {

struct Outcome {
    CircuitState State;
    std::string Error;
};

template <class F> Outcome RunOn(CircuitState s, F&& calculate) {
    Outcome o;
    try {
        calculate(s);
    } catch (const EPlatformError& e) {
        o.Error = e.what();
    }
    o.State = s;
    return o;
}

std::string Number(std::mt19937& rng, double lo, double hi) {
    const double v = std::uniform_real_distribution<double>(lo, hi)(rng);
    return FloatToStr(std::bernoulli_distribution(0.5)(rng) ? std::round(v) : v);
}

TEST(PlainIdentity, RandomCircuitsGiveThePlainCalculationsBits) {
    constexpr int kCases = 800;
    std::mt19937 rng(20270104);
    int finished = 0, failed = 0, idleCurrentStops = 0;
    for (int k = 0; k < kCases; ++k) {
        CircuitState s;
        s.SetStartValues();
        LoadTubeRatings(s, std::uniform_int_distribution<int>(0, TubeCount - 1)(rng));
        LoadTubeModel(s);
        const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
        s.DirectHeated = chance(0.5);
        s.FixedBias = chance(0.5);
        s.HeaterCT = chance(0.5);
        s.SecondaryDCR = Round48(std::uniform_real_distribution<double>(0, 3)(rng));
        s.Fine1 = chance(0.5);
        s.AddRectification1 = chance(0.7);
        const double imA = std::max(static_cast<double>(s.IMax), 0.001) * 1000;
        const double vMax = std::max(static_cast<double>(s.VMax), 50.0);
        const int units = std::uniform_int_distribution<int>(1, 4)(rng);
        s.ModelK *= units;
        SetupTexts t;
        t.Units = std::to_string(units);
        t.Iq = Number(rng, 0.05 * imA, 1.5 * imA);
        t.Transformer = Number(rng, 1, 800);
        t.Rload = Number(rng, 300, 20000);
        t.Rk = chance(0.4) ? "0" : Number(rng, 2000 / imA, 80000 / imA);
        t.VB = Number(rng, 0.2 * vMax, 1.5 * vMax);
        t.Vin = Number(rng, 0.5, 120);
        // Now and then a far value, which makes the walks run away or leave the range.
        if (chance(0.1)) {
            std::string* fields[] = {&t.Iq, &t.Transformer, &t.Rload, &t.VB, &t.Vin};
            *fields[std::uniform_int_distribution<int>(0, 4)(rng)] =
                std::to_string(std::uniform_int_distribution<int>(2, 7)(rng)) + "e" +
                std::to_string(std::uniform_int_distribution<int>(3, 7)(rng));
        }
        if (IsZeroText(t.Rk) && t.Rk != "0")
            continue;
        SCOPED_TRACE(testing::Message()
                     << "case " << k << " " << s.TubeName << ": Units " << t.Units << " Iq " << t.Iq << " Rp "
                     << t.Transformer << " Rload " << t.Rload << " Rk " << t.Rk << " VB " << t.VB << " Vin "
                     << t.Vin << " fine " << s.Fine1);
        // A budget of a tenth keeps the plain runaways short; both sides spend it alike.
        const Outcome fast = RunOn(s, [&](CircuitState& c) {
            TWalkBudget budget(kWalkBudget / 10);
            Calculate(c, t, {}, &budget);
        });
        const Outcome plainly = RunOn(s, [&](CircuitState& c) {
            TWalkBudget budget(kWalkBudget / 10);
            plain::PlainCalculate(c, t, budget);
        });
        if (plainly.Error.empty() && fast.Error == kIdleCurrentWalkText) {
            // The one difference: no walk is followed from an idle current beyond any tube.
            EXPECT_GT(std::fabs(plainly.State.IpIdle), kTriodeCurrentRange * plainly.State.NTubes);
            ++idleCurrentStops;
            continue;
        }
        ASSERT_EQ(fast.Error, plainly.Error);
        if (!fast.Error.empty()) {
            ++failed;
            continue;
        }
        ++finished;
        model_test::ExpectSameFigures(fast.State, plainly.State);
        if (HasFailure())
            break;
    }
    std::cout << finished << " finished, " << failed << " failed alike, " << idleCurrentStops
              << " stopped at an idle current beyond any tube\n";
    EXPECT_GT(finished, kCases / 2);
    EXPECT_GT(failed, 10);
}

} // namespace
