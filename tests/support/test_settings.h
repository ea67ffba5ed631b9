#pragma once
// Process-wide settings a test changes for its own run, put back however the test ends (a failed
// assertion included) by the object's end of life.
#include "ui/kit/timing.h"

// Scales the program's waits (typing wait, step-button repeat, splash hold) while it lives and
// puts back the scale it found.
class TTimingScale final {
public:
    explicit TTimingScale(double factor) : Previous(TimingScaleForTests()) { SetTimingScaleForTests(factor); }
    ~TTimingScale() { SetTimingScaleForTests(Previous); }
    TTimingScale(const TTimingScale&) = delete;
    TTimingScale& operator=(const TTimingScale&) = delete;

    // A new scale for the rest of the object's life.
    void Set(double factor) { SetTimingScaleForTests(factor); }

private:
    double Previous;
};
