// One step-button press on the main window: the field's rule and the full calculation. Goal:
// far below the 50 ms auto-repeat interval.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_app.h"

#include "ui/kit/step_button.h"
#include "ui/kit/tag.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"

namespace {

// Alternates the up and down buttons of one row, so the circuit stays where it started.
void StepRow(benchmark::State& state, int upTag) {
    BenchApp();
    SetTimingScaleForTests(0.001);
    TMainForm form;
    form.show();
    QApplication::processEvents();
    TStepButton* buttons[2] = {};
    for (TStepButton* button : form.findChildren<TStepButton*>())
        if (TagOf(button) == upTag || TagOf(button) == upTag + 1)
            buttons[TagOf(button) - upTag] = button;
    bool up = true;
    for (auto _ : state) {
        buttons[up ? 0 : 1]->click();
        up = !up;
    }
}

void BM_StepIdleCurrent(benchmark::State& state) {
    StepRow(state, 7);
}
void BM_StepCathodeResistor(benchmark::State& state) {
    StepRow(state, 19);
}
void BM_StepInputVoltage(benchmark::State& state) {
    StepRow(state, 1);
}

} // namespace

BENCHMARK(BM_StepIdleCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepCathodeResistor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepInputVoltage)->Unit(benchmark::kMillisecond);
