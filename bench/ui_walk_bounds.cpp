// Redraws that used to run for many seconds: a typed number of grid lines in the hundreds of
// thousands, the transfer function of a grid swinging far positive, and the oscilloscope on a
// plate voltage too large to step. Each redraw has one budget and should end well within a
// second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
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
#include "ui/kit/dialogs.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"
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

// An idle plate voltage of -1e61 V, where a step of a tenth of a volt changes nothing. (A
// calculation that stops leaves the circuit as it was; the rules can still leave such a
// voltage, the primary-resistance rule on 1e60 ohm for one.)
void BM_ScopeSineOnHugeNegativeBPlus(benchmark::State& state) {
    BenchApp();
    TheCircuit() = StartTransformer();
    Calculate(TheCircuit(), bench_circuits::kStartTexts);
    TheCircuit().VpIdle = -1e61L;
    TScopePage page;
    BenchControl<QToolButton>(page, "SpdBtnSine")->setChecked(true);
    for (auto _ : state) {
        TheCircuit().WaveRecalc = true;
        page.Redraw();
    }
}
BENCHMARK(BM_ScopeSineOnHugeNegativeBPlus)->Unit(benchmark::kMillisecond);

// ---- setup-panel events that used to keep the window still for a quarter of a second ----------

// Answers every message at once, so that the stopped rules' error boxes do not wait for a user.
class TSilentDialogs final : public IDialogService {
public:
    void ErrorBox(QWidget*, const QString&) override { ++Errors; }
    MsgResult MessageDlg(QWidget*, const QString&, MsgKind, MsgButtons) override { return MsgResult::Ok; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool ChooseFont(QWidget*, QFont&, QColor&) override { return false; }
    int Errors = 0;
};

// The main window with the start circuit, "User Defined" transformer, cathode bias, the
// schematic page shown, and no typing wait.
class TBenchWindow {
public:
    TBenchWindow() {
        BenchApp();
        SetTimingScaleForTests(1e-6);
        SetDialogService(&Dialogs);
        TheCircuit() = CircuitState{};
        Form = std::make_unique<TMainForm>();
        Form->show();
        QApplication::processEvents();
        Form->SetTransformer(0);
    }
    ~TBenchWindow() {
        Form.reset();
        SetDialogService(nullptr);
    }
    QComboBox* Field(const char* name) const {
        return Form->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // The field's text replaced by typing: all selected, then the keys' text at one stroke.
    void Type(const char* name, const char* text) const {
        QLineEdit* edit = Field(name)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(edit, &press);
    }
    void Enter(const char* name) const {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Field(name)->lineEdit(), &press);
    }

    TSilentDialogs Dialogs;
    std::unique_ptr<TMainForm> Form;
};

// Argument: 0 an ordinary Calculate (Enter in the B+ field of the start circuit), 1 Rk "300"
// typed after B+ "80000", 2 the primary resistance "10" and Enter after mA "1e6", 3 the primary
// resistance "1e6" and Enter. Each of 1 to 3 ends in the error box. Then far values that
// calculate or stop, each typed and entered: 4 B+ "1e5", 5 mA "1e4", 6 the primary resistance
// "1e5", 7 B+ "3e4", 8 Rk "0.001"; 9 B+ "1e4" and Enter, then Rk "300" typed (the calculation and
// the idle-current rule from the far idle point it leaves); 10 B+ "1e5", then Rk "30". What the window did
// before the event is done outside the timing.
void BM_StalledSetupEvents(benchmark::State& state) {
    TBenchWindow w;
    const int row = static_cast<int>(state.range(0));
    static const char* const kNames[] = {"Calculate",
                                         "B+ 80000, Rk 300",
                                         "mA 1e6, primary 10, Enter",
                                         "primary 1e6, Enter",
                                         "B+ 1e5, Enter",
                                         "mA 1e4, Enter",
                                         "primary 1e5, Enter",
                                         "B+ 3e4, Enter",
                                         "Rk 0.001, Enter",
                                         "B+ 1e4, Enter, Rk 300",
                                         "B+ 1e5, Rk 30"};
    // The far values of rows 4 to 8: the field and the text typed into it.
    static const char* const kFarField[] = {"VBCmbBx", "IqCmbBx", "TransformerCmbBx", "VBCmbBx", "RkCmbBx"};
    static const char* const kFarText[] = {"1e5", "1e4", "1e5", "3e4", "0.001"};
    state.SetLabel(kNames[row]);
    for (auto _ : state) {
        state.PauseTiming();
        w.Type("VBCmbBx", row == 1 ? "80000" : "450");
        w.Type("IqCmbBx", row == 2 ? "1e6" : "70");
        w.Type("TransformerCmbBx", "455");
        state.ResumeTiming();
        switch (row) {
        case 0:
            w.Enter("VBCmbBx");
            break;
        case 1:
            w.Type("RkCmbBx", "300");
            break;
        case 2:
            w.Type("TransformerCmbBx", "10");
            w.Enter("TransformerCmbBx");
            break;
        case 3:
            w.Type("TransformerCmbBx", "1e6");
            w.Enter("TransformerCmbBx");
            break;
        case 10:
            w.Type("VBCmbBx", "1e5");
            w.Type("RkCmbBx", "30");
            break;
        case 9:
            w.Type("VBCmbBx", "1e4");
            w.Enter("VBCmbBx");
            w.Type("RkCmbBx", "300");
            break;
        default:
            w.Type(kFarField[row - 4], kFarText[row - 4]);
            w.Enter(kFarField[row - 4]);
            break;
        }
    }
    state.counters["errors"] = benchmark::Counter(w.Dialogs.Errors, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StalledSetupEvents)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

} // namespace
