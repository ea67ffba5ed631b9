// The Calculate button on the main window: read the fields, solve, derive, write the labels and
// redraw what the visible page shows. Goal: far below the 50 ms step-button repeat.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include "bench_app.h"

#include "ui/kit/timing.h"
#include "ui/main/main.h"

namespace {

void CalculateOnPage(benchmark::State& state, int page) {
    BenchApp();
    SetTimingScaleForTests(0.001);
    TMainForm form;
    form.show();
    QApplication::processEvents();
    if (page == 0)
        form.findChild<QAction*>(QStringLiteral("Curves1"))->trigger();
    if (page == 2)
        form.findChild<QAction*>(QStringLiteral("WaveForms1"))->trigger();
    for (auto _ : state)
        form.CalcBtnClick(&form);
}

void BM_MainCalculateSchematic(benchmark::State& state) {
    CalculateOnPage(state, 1);
}
void BM_MainCalculateCurves(benchmark::State& state) {
    CalculateOnPage(state, 0);
}
void BM_MainCalculateWaveForms(benchmark::State& state) {
    CalculateOnPage(state, 2);
}

} // namespace

BENCHMARK(BM_MainCalculateSchematic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainCalculateCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainCalculateWaveForms)->Unit(benchmark::kMillisecond);
