// Oscilloscope redraws: a sine trace with the load-line search, and the same trace drawn again
// from the cached plate rows (the page shown again).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_app.h"
#include "bench_controls.h"
#include "bench_window.h"
#include <QComboBox>
#include <QToolButton>
#include <memory>

#include "model/circuit_state.h"
#include "model/tube_law.h"
#include "ui/scope/scope_page.h"

namespace {

// A stage idling at -50 V grid and 300 V plate on 2500 ohms, driven by 30 V, the swing ends
// found on the load line.
void SolvedStage(CircuitState& c) {
    c = CircuitState{};
    c.ModelMu0 = 4.4L;
    c.ModelK = 0.00006L;
    c.ModelN0 = 1.65L;
    c.ModelMuExp = Round48(0.014L);
    c.ModelExpSlope = 240;
    c.ModelDecade = 80;
    c.ModelL = 400;
    c.VgIdle = -50;
    c.VpIdle = 300;
    c.RLoad = 2500;
    c.IpIdle = PlateCurrent(c, c.VgIdle, c.VpIdle);
    c.VinPeak = 30;
    const auto loadLineVp = [&](Extended vg) {
        Extended lo = 0, hi = 3000;
        for (int i = 0; i < 100; ++i) {
            const Extended mid = (lo + hi) / 2;
            (PlateCurrent(c, vg, mid) > c.IpIdle - (mid - c.VpIdle) / c.RLoad ? hi : lo) = mid;
        }
        return lo;
    };
    c.VpMax = loadLineVp(c.VgIdle - c.VinPeak);
    c.VpMin = loadLineVp(c.VgIdle + c.VinPeak);
}

void ScopeSineWithSearch(benchmark::State& state) {
    BenchApp();
    SolvedStage(TheCircuit());
    TScopePage page;
    BenchControl<QComboBox>(page, "CmbBxFreq")->setCurrentIndex(static_cast<int>(state.range(0)));
    BenchControl<QToolButton>(page, "SpdBtnSine")->setChecked(true);
    BenchControl<QToolButton>(page, "SpdBtnInput")->setChecked(true);
    for (auto _ : state) {
        TheCircuit().WaveRecalc = true; // as after a calculation
        page.Redraw();
    }
}
BENCHMARK(ScopeSineWithSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void ScopeSineFromCache(benchmark::State& state) {
    BenchApp();
    SolvedStage(TheCircuit());
    TScopePage page;
    BenchControl<QToolButton>(page, "SpdBtnSine")->setChecked(true);
    BenchControl<QToolButton>(page, "SpdBtnInput")->setChecked(true);
    page.Redraw();
    for (auto _ : state)
        page.Redraw();
}
BENCHMARK(ScopeSineFromCache)->Unit(benchmark::kMillisecond);

void ScopeSquare(benchmark::State& state) {
    BenchApp();
    SolvedStage(TheCircuit());
    TScopePage page;
    BenchControl<QToolButton>(page, "SpdBtnInput")->setChecked(true);
    for (auto _ : state)
        page.Redraw();
}
BENCHMARK(ScopeSquare)->Unit(benchmark::kMillisecond);

} // namespace

// ---- whole events through the main window -----------------------------------------------------

namespace {

using namespace bench_window;

// A waveform button clicked on the oscilloscope page at a drive of 30000 V, after the
// calculation. Argument: 0 the sine, 1 the triangle, with both traces shown.
void BM_EventScopeHugeDrive(benchmark::State& state) {
    auto form = ShownWindow();
    Control<QComboBox>(*form, "CmbBxVin")->setFocus();
    TypeOver(Control<QComboBox>(*form, "CmbBxVin"), QStringLiteral("30000"));
    TriggerCommand(*form, "WaveForms1");
    ClickCalculate(*form);
    Control<QToolButton>(*form, "SpdBtnInput")->click();
    QToolButton* wave = Control<QToolButton>(*form, state.range(0) == 0 ? "SpdBtnSine" : "SpdBtnTri");
    for (auto _ : state) {
        wave->click();
        Settle();
    }
}

void BM_EventScopeOrdinaryCalculate(benchmark::State& state) {
    OrdinaryCalculate(state);
}

} // namespace

BENCHMARK(BM_EventScopeOrdinaryCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventScopeHugeDrive)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
