// Redraw of the curves page's plots for the start circuit, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_app.h"
#include <QToolButton>
#include <memory>

#include "model/circuit_state.h"
#include "model/solver.h"
#include "ui/curves/curves_page.h"

namespace {

void SolveStartCircuit(CircuitState& s) {
    s = CircuitState{};
    s.SetStartValues();
    s.RLoad = 4800;
    s.PrimaryDCR = 455;
    s.SecondaryDCR = Round48(0.6L);
    s.PrimaryInductance = Round48(35.0L);
    s.MaxIdleCurrent = 110;
    s.TransformerWattage = 15;
    s.FixedBias = true;
    Calculate(s, SetupTexts{"1", "70", "455", "4800", "0", "450", "10"});
}

enum class Plot { Plate, Grid, Transfer };

void BM_CurvesRedraw(benchmark::State& state) {
    BenchApp();
    SolveStartCircuit(TheCircuit());
    auto page = std::make_unique<TCurvesPage>();
    const auto plot = static_cast<Plot>(state.range(0));
    const auto overlays = state.range(1);
    QToolButton* mode = plot == Plot::Plate  ? page->SpdBtnGridLines
                        : plot == Plot::Grid ? page->SpdBtnPlateLines
                                             : page->SpdBtnTrnsfr;
    mode->setChecked(true);
    int bit = 1;
    for (QToolButton* b :
         {page->SpdBtnImax, page->SpdBtnWp, page->SpdBtnVmax, page->SpdBtnIVPoints, page->SpdBtnLoadLine}) {
        b->setChecked((overlays & bit) != 0);
        bit <<= 1;
    }
    for (auto _ : state) {
        page->RedrawSelectedPlot();
        benchmark::DoNotOptimize(page->PlotImage().constBits());
    }
}

} // namespace

// Arguments: plot (0 plate curves, 1 grid curves, 2 transfer function) and the overlays shown,
// a bit each: 1 Imax, 2 Wp, 4 Vmax, 8 IV points, 16 load line.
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
