// What the walk bounds cost: a calculation whose grid swings far positive and still ends, the
// calculations that run away and are stopped, and the cathode-resistor rule on a huge B+. Each
// should take well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_circuits.h"
#include "model/input_rules.h"
#include "model/solver.h"
#include "platform/errors.h"

namespace {

using bench_circuits::StartTransformer;

// The grid swings far positive; the walks follow it to its end.
void BM_PositiveGridSwingCompletes(benchmark::State& bench) {
    const CircuitState start = bench_circuits::PositiveSwingCircuit();
    for (auto _ : bench) {
        CircuitState s = start;
        Calculate(s, bench_circuits::kPositiveSwingTexts);
        benchmark::DoNotOptimize(s.POut);
    }
}
BENCHMARK(BM_PositiveGridSwingCompletes)->Unit(benchmark::kMillisecond);

// One field of the start texts replaced by a value that makes a walk run away.
struct Runaway {
    const char* name;
    std::string SetupTexts::*field;
    const char* text;
};
const Runaway kRunaways[] = {
    {"IdleCurrent1e4000", &SetupTexts::Iq, "1e4000"},
    {"IdleCurrent1e8", &SetupTexts::Iq, "1e8"},
    {"BPlus1e21", &SetupTexts::VB, "1e21"},
    {"BPlus1e5", &SetupTexts::VB, "1e5"},
    {"BPlus1e8", &SetupTexts::VB, "1e8"},
    {"Load1e12", &SetupTexts::Rload, "1e12"},
    {"Primary1e8", &SetupTexts::Transformer, "1e8"},
};

void BM_RunawayCalculationStops(benchmark::State& bench) {
    const Runaway& r = kRunaways[bench.range(0)];
    bench.SetLabel(r.name);
    SetupTexts texts = bench_circuits::kStartTexts;
    texts.*r.field = r.text;
    for (auto _ : bench) {
        CircuitState s = StartTransformer();
        try {
            Calculate(s, texts);
        } catch (const EPlatformError&) {
        }
        benchmark::DoNotOptimize(s.VpMin);
    }
}
BENCHMARK(BM_RunawayCalculationStops)->DenseRange(0, std::size(kRunaways) - 1)->Unit(benchmark::kMillisecond);

// Rk typed after B+: the earlier rule left the idle plate voltage near that B+, so the walk for
// the idle current starts at amperes. Arguments: B+ and Rk. With a B+ of a megavolt or more the
// walk's plate voltage is out of range at once; with 80 kV and 300 ohm the walk down from 14 A
// spends its whole budget on currents that no grid voltage the search can reach would need, and
// so steps through them without searching.
void BM_CathodeResistorOnHugeBPlus(benchmark::State& bench) {
    const std::string vb = std::to_string(bench.range(0));
    const std::string rk = std::to_string(bench.range(1));
    for (auto _ : bench) {
        CircuitState s = StartTransformer();
        s.VpIdle = static_cast<Extended>(bench.range(0));
        try {
            SolveIdleCurrent(s, rk, vb, "455");
        } catch (const EPlatformError&) {
        }
        benchmark::DoNotOptimize(s.VpIdle);
    }
}
BENCHMARK(BM_CathodeResistorOnHugeBPlus)
    ->Args({1000000, 900})
    ->Args({10000000, 900})
    ->Args({80000, 300})
    ->Unit(benchmark::kMillisecond);

} // namespace
