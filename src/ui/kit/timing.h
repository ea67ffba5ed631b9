#pragma once
// Waits the user sees (the typing wait, step-button repeat, splash hold) keep their real values;
// tests may scale them down here, never by changing the defaults.

// Milliseconds scaled by the test-only factor (1 in the program).
int ScaledMs(int ms);
// Test-only: e.g. 0.01 makes every wait a hundredth as long.
void SetTimingScaleForTests(double factor);
double TimingScaleForTests();
