// Redraws that used to run for many seconds: a typed number of grid lines in the hundreds of
// thousands, the transfer function of a grid swinging far positive, and the oscilloscope on a
// plate voltage too large to step. Each redraw has one budget and should end well within a
// second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

#include "bench_app.h"
#include "model/circuit_state.h"
#include "model/solver.h"
#include "model/tube_library.h"
#include "platform/errors.h"
#include "ui/curves_page.h"
#include "ui/scope_page.h"

namespace {

// The start tube on transformer 82 at 70 mA, fixed bias, Fine resolution, with texts varied.
CircuitState StartTransformer() {
    CircuitState s;
    s.SetStartValues();
    s.RLoad = 4800;
    s.PrimaryDCR = 455;
    s.SecondaryDCR = Round48(0.6L);
    s.PrimaryInductance = Round48(35.0L);
    s.FixedBias = true;
    s.Fine1 = true;
    return s;
}

// The KT77 at 15 mA and B+ 135 on its 632 ohm cathode resistor, 300 V peak: the grid swings
// to +291 V and the plate down to 91 V.
void SolvePositiveSwing(CircuitState& s) {
    s = StartTransformer();
    s.TubeName = "KT77";
    LoadTubeModel(s);
    LoadTubeRatings(s, 27);
    s.FixedBias = false;
    s.AddRectification1 = false;
    Calculate(s, SetupTexts{"1", "15", "455", "4800", "632", "135", "300"});
}

void BM_PlateCurvesTypedGridLines(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    Calculate(TheCircuit(), SetupTexts{"1", "70", "455", "4800", "0", "450", "10"});
    auto page = std::make_unique<TCurvesPage>();
    page->SpdBtnGridLines->setChecked(true);
    page->CmbBxGridLines->setEditText(QString::number(state.range(0)));
    for (auto _ : state) {
        page->RedrawSelectedPlot();
        benchmark::DoNotOptimize(page->PlotImage().constBits());
    }
}
BENCHMARK(BM_PlateCurvesTypedGridLines)->Arg(10)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_GridCurvesTypedPlateLines(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    Calculate(TheCircuit(), SetupTexts{"1", "70", "455", "4800", "0", "450", "10"});
    auto page = std::make_unique<TCurvesPage>();
    page->SpdBtnPlateLines->setChecked(true);
    page->CmbBxGridLines->setEditText(QString::number(state.range(0)));
    for (auto _ : state) {
        page->RedrawSelectedPlot();
        benchmark::DoNotOptimize(page->PlotImage().constBits());
    }
}
BENCHMARK(BM_GridCurvesTypedPlateLines)->Arg(10)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Argument: 0 the plot of the plate current, 1 that of the plate voltage, 2 the grid curves
// with the load line.
void BM_PositiveSwingPlots(benchmark::State& state) {
    BenchApp();
    SolvePositiveSwing(TheCircuit());
    auto page = std::make_unique<TCurvesPage>();
    if (state.range(0) == 2) {
        page->SpdBtnPlateLines->setChecked(true);
        page->SpdBtnLoadLine->setChecked(true);
    } else {
        page->SpdBtnTrnsfr->setChecked(true);
        (state.range(0) == 0 ? page->RdBtnI : page->RdBtnV)->setChecked(true);
    }
    for (auto _ : state) {
        page->RedrawSelectedPlot();
        benchmark::DoNotOptimize(page->PlotImage().constBits());
    }
}
BENCHMARK(BM_PositiveSwingPlots)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// B+ "-1e61": the calculation stops at its first walk and leaves the idle plate voltage at
// -1e61 V, where a step of a tenth of a volt changes nothing.
void BM_ScopeSineOnHugeNegativeBPlus(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    try {
        Calculate(TheCircuit(), SetupTexts{"1", "70", "455", "4800", "0", "-1e61", "10"});
    } catch (const EPlatformError&) {
    }
    TScopePage page;
    page.SpdBtnSine->setChecked(true);
    for (auto _ : state) {
        TheCircuit().WaveRecalc = true;
        page.Redraw();
    }
}
BENCHMARK(BM_ScopeSineOnHugeNegativeBPlus)->Unit(benchmark::kMillisecond);

} // namespace
