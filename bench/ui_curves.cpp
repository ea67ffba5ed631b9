// Redraw of the curves page's plots, offscreen: the start circuit with its overlays, and every
// plot and overlay for each built-in tube. Goal: every redraw under 10 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

#include "bench_app.h"
#include "bench_controls.h"
#include "bench_tubes.h"
#include "model/circuit_state.h"
#include "model/solver.h"
#include "model/tube_library.h"
#include "ui/curves/curves_page.h"

namespace {

enum class Plot { Plate, Grid, Transfer, TransferVoltage };

// The overlays, a bit each: 1 Imax, 2 Wp, 4 Vmax, 8 IV points, 16 load line, 32 Rk.
void Redraw(benchmark::State& state, Plot plot, long overlays) {
    auto page = std::make_unique<TCurvesPage>();
    const char* mode = plot == Plot::Plate  ? "SpdBtnGridLines"
                       : plot == Plot::Grid ? "SpdBtnPlateLines"
                                            : "SpdBtnTrnsfr";
    BenchControl<QToolButton>(*page, mode)->setChecked(true);
    BenchControl<QRadioButton>(*page, plot == Plot::TransferVoltage ? "RdBtnV" : "RdBtnI")->setChecked(true);
    int bit = 1;
    for (const char* overlay :
         {"SpdBtnImax", "SpdBtnWp", "SpdBtnVmax", "SpdBtnIVPoints", "SpdBtnLoadLine", "SpdBtnRk"}) {
        BenchControl<QToolButton>(*page, overlay)->setChecked((overlays & bit) != 0);
        bit <<= 1;
    }
    for (auto _ : state) {
        page->RedrawSelectedPlot();
        benchmark::DoNotOptimize(page->PlotImage().constBits());
    }
}

void BM_CurvesRedraw(benchmark::State& state) {
    BenchApp();
    BenchCircuit start = StartBenchCircuit();
    TheCircuit() = start.State;
    Calculate(TheCircuit(), start.Texts);
    Redraw(state, static_cast<Plot>(state.range(0)), state.range(1));
}

// Each tube on its own circuit in fine resolution, with the cathode resistor its bias would need
// so that the bias line is drawn too.
void BM_TubeCurvesRedraw(benchmark::State& state) {
    BenchApp();
    BenchCircuit tube = TubeBenchCircuit(static_cast<int>(state.range(0)));
    CircuitState& c = TheCircuit();
    c = tube.State;
    c.Fine1 = true;
    try {
        Calculate(c, tube.Texts);
    } catch (const EPlatformError& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (c.IpIdle > 0 && c.VgIdle < 0)
        c.Rk = -c.VgIdle / (c.IpIdle / c.NTubes);
    state.SetLabel(c.TubeName);
    Redraw(state, static_cast<Plot>(state.range(1)), state.range(2));
}

} // namespace

// Arguments: plot (0 plate curves, 1 grid curves, 2 transfer function of the current, 3 of the
// voltage) and the overlays shown.
BENCHMARK(BM_CurvesRedraw)
    ->Args({0, 0})
    ->Args({0, 31})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Args({1, 8})
    ->Args({1, 16})
    ->Args({1, 31})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TubeCurvesRedraw)
    ->ArgNames({"tube", "plot", "overlays"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        const long cases[][2] = {{0, 0}, {0, 2},  {0, 32}, {0, 63}, {1, 0}, {1, 2},
                                 {1, 4}, {1, 16}, {1, 32}, {1, 63}, {2, 0}, {3, 0}};
        for (long tube = 0; tube < TubeCount; ++tube)
            for (const auto& c : cases)
                b->Args({tube, c[0], c[1]});
    })
    ->MinTime(0.02)
    ->Unit(benchmark::kMillisecond);
