// One full calculation with its results panel, for the start circuit and a few built-in tubes,
// with either resolution.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "model/derived_results.h"
#include "model/solver.h"
#include "model/tube_library.h"
#include "platform/convert.h"

namespace {

// Drops the label texts; the benchmark measures the model side only.
class NullSink final : public IResultSink {
public:
    void SetText(std::string_view, const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    void MarkRed(std::string_view) override {}
};

struct Setup {
    CircuitState State;
    SetupTexts Texts;
};

// The start model with transformer 82 on fixed bias.
Setup StartSetup() {
    Setup s;
    s.State.SetStartValues();
    s.State.RLoad = 4800;
    s.State.PrimaryDCR = 455;
    s.State.SecondaryDCR = Round48(0.6L);
    s.State.PrimaryInductance = Round48(35.0L);
    s.State.FixedBias = true;
    s.Texts = {"1", "70", "455", "4800", "0", "450", "10"};
    return s;
}

// A built-in tube at list position `index`, on a circuit in the spirit of its data sheet: 60 % of
// its current, 80 % of its plate voltage, a load of three times its plate resistance.
Setup TubeSetup(int index) {
    Setup s = StartSetup();
    LoadTubeRatings(s.State, index);
    LoadTubeModel(s.State);
    const CircuitState& c = s.State;
    s.Texts.Iq = FloatToStr(static_cast<Extended>(RoundHalfEven(c.IMax * 600)));
    s.Texts.VB = FloatToStr(static_cast<Extended>(RoundHalfEven(c.VMax * 0.8L)));
    s.Texts.Rload = FloatToStr(static_cast<Extended>(RoundHalfEven(c.Rp * 3)));
    s.Texts.Transformer = "150";
    return s;
}

void RunCalculation(benchmark::State& bench, const Setup& setup, bool fine) {
    NullSink sink;
    for (auto _ : bench) {
        CircuitState state = setup.State;
        state.Fine1 = fine;
        try {
            if (Calculate(state, setup.Texts).outcome == CalcResult::Outcome::Done)
                ShowResults(state, setup.Texts, sink);
        } catch (const EPlatformError& e) {
            bench.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(state.POut);
    }
}

void BM_StartCircuit(benchmark::State& bench) {
    RunCalculation(bench, StartSetup(), bench.range(0) != 0);
}
BENCHMARK(BM_StartCircuit)->ArgName("fine")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 2A3, 300B WE, 845, EL34 (a pentode model), KT88.
void BM_LibraryTube(benchmark::State& bench) {
    const Setup setup = TubeSetup(static_cast<int>(bench.range(0)));
    bench.SetLabel(setup.State.TubeName);
    RunCalculation(bench, setup, bench.range(1) != 0);
}
BENCHMARK(BM_LibraryTube)
    ->ArgNames({"tube", "fine"})
    ->ArgsProduct({{0, 15, 18, 24, 28}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
