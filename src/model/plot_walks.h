#pragma once
// What a plot can know about a whole curve of the tube law without walking it point by point.
#include "model/circuit_state.h"

// True when PlateCurrent(state, Vg, Vp) can be shown to stay at or below limit for every plate
// voltage from lo to hi (lo <= hi) from the shape of the law at one grid voltage: no current up
// to the cut-off, then a power of the plate voltage plus the grid term, which rises with a
// positive exponent and falls with a negative one. So the largest current lies at hi, or at lo
// when the exponent is negative and lo lies above the cut-off. False when this cannot be shown,
// also when working out the exponent or an end's current fails.
bool PlateCurveStaysAtMost(const CircuitState& state, Extended Vg, Extended lo, Extended hi, Extended limit);
