// The one-triode solves behind the idle-current and cathode-resistor fields, on the start model.
// Every step-button press runs one of them before its calculation.
#include <benchmark/benchmark.h>

#include "model/input_rules.h"

namespace {

CircuitState StartState() {
    CircuitState s;
    s.SetStartValues();
    s.HeaterCT = true;
    return s;
}

void BM_SolveCathodeResistor(benchmark::State& state) {
    CircuitState s = StartState();
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveCathodeResistor(s, "70", "455", "450"));
}

// The walk from the present operating point to the current a resistor sets; the range of
// resistors moves the start further from the answer.
void BM_SolveIdleCurrent(benchmark::State& state) {
    const std::string rk = std::to_string(state.range(0));
    for (auto _ : state) {
        CircuitState s = StartState();
        benchmark::DoNotOptimize(SolveIdleCurrent(s, rk, "450", "455"));
    }
}

} // namespace

BENCHMARK(BM_SolveCathodeResistor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveIdleCurrent)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
