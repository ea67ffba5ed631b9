// One full calculation with its results panel, for the start circuit and a few built-in tubes,
// with either resolution.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_tubes.h"
#include "model/derived_results.h"

namespace {

// Drops the label texts; the benchmark measures the model side only.
class NullSink final : public IResultSink {
public:
    void SetText(std::string_view, const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    void MarkRed(std::string_view) override {}
};

void RunCalculation(benchmark::State& bench, const BenchCircuit& setup, bool fine) {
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
    RunCalculation(bench, StartBenchCircuit(), bench.range(0) != 0);
}
BENCHMARK(BM_StartCircuit)->ArgName("fine")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 2A3, 300B WE, 845, EL34 (a pentode model), KT88.
void BM_LibraryTube(benchmark::State& bench) {
    const BenchCircuit setup = TubeBenchCircuit(static_cast<int>(bench.range(0)));
    bench.SetLabel(setup.State.TubeName);
    RunCalculation(bench, setup, bench.range(1) != 0);
}
BENCHMARK(BM_LibraryTube)
    ->ArgNames({"tube", "fine"})
    ->ArgsProduct({{0, 15, 18, 24, 28}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
