#include "ui/kit/timing.h"

#include <cmath>

namespace {
double g_scale = 1.0;
}

int ScaledMs(int ms) {
    return static_cast<int>(std::lround(ms * g_scale));
}

void SetTimingScaleForTests(double factor) {
    g_scale = factor > 0 ? factor : 1.0;
}

double TimingScaleForTests() {
    return g_scale;
}
