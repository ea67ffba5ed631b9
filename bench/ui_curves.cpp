// Redraw of the curves page's plots, offscreen: the start circuit with its overlays, and every
// plot and overlay for each built-in tube. Goal: every redraw under 10 ms. Then whole events of
// the page through the main window (typed keys, clicks), beside an ordinary Calculate click.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

#include "bench_app.h"
#include "bench_controls.h"
#include "bench_tubes.h"
#include "bench_window.h"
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

// ---- whole events through the main window -----------------------------------------------------
// Each benchmark times one event as the user gives it (a typed key, a click) and the repaint
// after it; BM_EventOrdinaryCalculate is the ordinary Calculate click they are compared with.
// The goal: no event longer than twenty ordinary calculations.

namespace {

using namespace bench_window;

QComboBox* Box(TMainForm& form, const char* name) {
    return Control<QComboBox>(form, name);
}
QToolButton* Button(TMainForm& form, const char* name) {
    return Control<QToolButton>(form, name);
}

// The curves page shown with its plot of the mode button named, after a calculation.
void ShowCurves(TMainForm& form, const char* modeButton) {
    TriggerCommand(form, "Curves1");
    Button(form, modeButton)->click();
    ClickCalculate(form);
}

// Times the last key of text typed into a field; the keys before it are typed untimed.
void TimeLastKey(benchmark::State& state, QWidget* field, const QString& text) {
    for (auto _ : state) {
        state.PauseTiming();
        TypeOver(field, text.left(text.size() - 1));
        state.ResumeTiming();
        TypeKey(field, text.back());
    }
}

void BM_EventOrdinaryCalculate(benchmark::State& state) {
    OrdinaryCalculate(state);
}

// The transfer function of a far swing: a tube whose positive-grid curves reach far below 0 V,
// driven 200 V positive. Argument: 0 the plate current, 1 the plate voltage.
void BM_EventFarSwingTransfer(benchmark::State& state) {
    auto form = ShownWindow();
    TheCircuit().ModelMuExp = 1; // as the tube's constants can be edited
    Control<QAction>(*form, "AddRectification1")->setChecked(false);
    TypeOver(Box(*form, "CmbBxVin"), QStringLiteral("200"));
    if (state.range(0) == 1)
        Control<QRadioButton>(*form, "RdBtnV")->setChecked(true);
    ShowCurves(*form, "SpdBtnTrnsfr");
    for (auto _ : state) {
        Button(*form, "SpdBtnTrnsfr")->click();
        Settle();
    }
}

// "Voltage" chosen for the transfer function at a drive of 30000 V, or (argument 1) "Current".
void BM_EventTransferVoltageMode(benchmark::State& state) {
    auto form = ShownWindow();
    TypeOver(Box(*form, "CmbBxVin"), QStringLiteral("30000"));
    ShowCurves(*form, "SpdBtnTrnsfr");
    auto* current = Control<QRadioButton>(*form, "RdBtnI");
    auto* voltage = Control<QRadioButton>(*form, "RdBtnV");
    if (state.range(0) == 1)
        std::swap(current, voltage);
    for (auto _ : state) {
        state.PauseTiming();
        current->click();
        Settle();
        state.ResumeTiming();
        voltage->click();
        Settle();
    }
}

// The last key of "100000" typed into "# Grid lines". Argument: 0 the plate curves, 1 the grid
// curves, 2 the 6C33's plate curves with the positive grid lines, typing "10000", 3 the grid
// curves and 4 the plate curves with the positive grid lines, both at steps of 1 V, 5 the 6C33's
// plate curves with the positive grid lines at steps of 1 V.
void BM_EventTypedLineCount(benchmark::State& state) {
    const long plot = state.range(0);
    auto form = ShownWindow();
    if (plot == 2 || plot == 5) {
        QComboBox* tube = Box(*form, "CmbBxTube");
        const int at = tube->findText(QStringLiteral("6C33"));
        tube->setCurrentIndex(at);
        emit tube->activated(at);
        Settle();
    }
    ShowCurves(*form, plot == 1 || plot == 3 ? "SpdBtnPlateLines" : "SpdBtnGridLines");
    if (plot == 2 || plot >= 4)
        Control<QCheckBox>(*form, "ChkBxPosVg")->setChecked(true);
    if (plot >= 3)
        TypeOver(Box(*form, "CmbBxGridV"), QStringLiteral("1"));
    TimeLastKey(state, Box(*form, "CmbBxGridLines"),
                plot == 2 ? QStringLiteral("10000") : QStringLiteral("100000"));
}

// The last key of "32767" typed into "End Voltage" of the grid curves (or, argument 1, of the
// plate curves) with every overlay shown (the operating points and the load line make each
// change a calculation).
void BM_EventGridCurvesEndVoltage(benchmark::State& state) {
    auto form = ShownWindow();
    if (state.range(0) == 1)
        Control<QRadioButton>(*form, "RadioButtonCathode")->click();
    ShowCurves(*form, state.range(0) == 1 ? "SpdBtnGridLines" : "SpdBtnPlateLines");
    for (const char* overlay :
         {"SpdBtnImax", "SpdBtnWp", "SpdBtnVmax", "SpdBtnIVPoints", "SpdBtnRk", "SpdBtnLoadLine"})
        Button(*form, overlay)->click();
    Settle();
    TimeLastKey(state, Box(*form, "CmbBxEndV"), QStringLiteral("32767"));
}

// The n-th nine typed into "Parallel" with the transfer function chosen. Arguments: n, and 1
// for cathode bias, 2 for the plot of the plate voltage.
void BM_EventParallelNines(benchmark::State& state) {
    auto form = ShownWindow();
    if (state.range(1) == 1)
        Control<QRadioButton>(*form, "RadioButtonCathode")->click();
    if (state.range(1) == 2)
        Control<QRadioButton>(*form, "RdBtnV")->setChecked(true);
    ShowCurves(*form, "SpdBtnTrnsfr");
    TimeLastKey(state, Control<QWidget>(*form, "UnitsSpnEdt"),
                QString(static_cast<int>(state.range(0)), QLatin1Char('9')));
}

} // namespace

BENCHMARK(BM_EventOrdinaryCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventFarSwingTransfer)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventTransferVoltageMode)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventTypedLineCount)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventGridCurvesEndVoltage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventParallelNines)->ArgsProduct({{2, 5, 9, 10, 40}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
