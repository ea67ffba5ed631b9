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
#include "bench_circuits.h"
#include "bench_controls.h"
#include "model/circuit_state.h"
#include "model/solver.h"
#include "platform/errors.h"
#include "ui/curves/curves_page.h"
#include "ui/scope/scope_page.h"

namespace {

using bench_circuits::StartTransformer;

void MeasureRedraws(benchmark::State& state, TCurvesPage& page) {
    for (auto _ : state) {
        page.RedrawSelectedPlot();
        benchmark::DoNotOptimize(page.PlotImage().constBits());
    }
}

// Argument: 0 the plate curves, 1 the grid curves, and the number typed into "# Grid lines" (or
// "# Plate Lines").
void BM_CurvesTypedLineCount(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    Calculate(TheCircuit(), bench_circuits::kStartTexts);
    auto page = std::make_unique<TCurvesPage>();
    BenchControl<QToolButton>(*page, state.range(0) == 0 ? "SpdBtnGridLines" : "SpdBtnPlateLines")
        ->setChecked(true);
    BenchControl<QComboBox>(*page, "CmbBxGridLines")->setEditText(QString::number(state.range(1)));
    MeasureRedraws(state, *page);
}
BENCHMARK(BM_CurvesTypedLineCount)
    ->ArgsProduct({{0, 1}, {10, 100000, 1000000}})
    ->Unit(benchmark::kMillisecond);

// Argument: 0 the plot of the plate current, 1 that of the plate voltage, 2 the grid curves
// with the load line.
void BM_PositiveSwingPlots(benchmark::State& state) {
    BenchApp();
    TheCircuit() = bench_circuits::PositiveSwingCircuit();
    Calculate(TheCircuit(), bench_circuits::kPositiveSwingTexts);
    auto page = std::make_unique<TCurvesPage>();
    if (state.range(0) == 2) {
        BenchControl<QToolButton>(*page, "SpdBtnPlateLines")->setChecked(true);
        BenchControl<QToolButton>(*page, "SpdBtnLoadLine")->setChecked(true);
    } else {
        BenchControl<QToolButton>(*page, "SpdBtnTrnsfr")->setChecked(true);
        BenchControl<QRadioButton>(*page, state.range(0) == 0 ? "RdBtnI" : "RdBtnV")->setChecked(true);
    }
    MeasureRedraws(state, *page);
}
BENCHMARK(BM_PositiveSwingPlots)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A tube whose positive-grid curves reach far below 0 V, driven 200 V positive: the swing's low
// end lies at -37 kV, and every grid step of the transfer function walks a long way. Argument:
// 0 the plot of the plate current, 1 that of the plate voltage.
void BM_FarSwingTransfer(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    TheCircuit().ModelMuExp = 1;
    TheCircuit().AddRectification1 = false;
    SetupTexts texts = bench_circuits::kStartTexts;
    texts.Vin = "200";
    Calculate(TheCircuit(), texts);
    auto page = std::make_unique<TCurvesPage>();
    BenchControl<QToolButton>(*page, "SpdBtnTrnsfr")->setChecked(true);
    BenchControl<QRadioButton>(*page, state.range(0) == 0 ? "RdBtnI" : "RdBtnV")->setChecked(true);
    MeasureRedraws(state, *page);
}
BENCHMARK(BM_FarSwingTransfer)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// B+ "-1e61": the calculation stops at its first walk and leaves the idle plate voltage at
// -1e61 V, where a step of a tenth of a volt changes nothing.
void BM_ScopeSineOnHugeNegativeBPlus(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    try {
        SetupTexts texts = bench_circuits::kStartTexts;
        texts.VB = "-1e61";
        Calculate(TheCircuit(), texts);
    } catch (const EPlatformError&) {
    }
    TScopePage page;
    BenchControl<QToolButton>(page, "SpdBtnSine")->setChecked(true);
    for (auto _ : state) {
        TheCircuit().WaveRecalc = true;
        page.Redraw();
    }
}
BENCHMARK(BM_ScopeSineOnHugeNegativeBPlus)->Unit(benchmark::kMillisecond);

} // namespace
