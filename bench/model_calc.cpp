// One full calculation with its results panel, for the start circuit and a few built-in tubes,
// with either resolution.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "../tests/model/plain_calculation.h"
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

// The calculation alone, the program's and the plain step-by-step one of
// tests/model/plain_calculation.h (the same bits, every term evaluated afresh), on the start
// circuit. Argument: 0 the program's, 1 the plain one; then the resolution.
void BM_StartCircuitCalculation(benchmark::State& bench) {
    const BenchCircuit setup = StartBenchCircuit();
    const bool plainly = bench.range(0) != 0;
    bench.SetLabel(plainly ? "plain" : "program");
    for (auto _ : bench) {
        CircuitState state = setup.State;
        state.Fine1 = bench.range(1) != 0;
        TWalkBudget budget;
        if (plainly)
            plain::PlainCalculate(state, setup.Texts, budget);
        else
            Calculate(state, setup.Texts, {}, &budget);
        benchmark::DoNotOptimize(state.POut);
    }
}
BENCHMARK(BM_StartCircuitCalculation)
    ->ArgNames({"plain", "fine"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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
