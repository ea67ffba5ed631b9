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

// True when PlateCurrent(state, Vg', Vp) is 0 by the law's cut-off for every grid voltage Vg'
// from lowest up to Vg (lowest <= Vg < 0). It is shown from the law's tests at Vg alone, for a
// mu exponent of 0 or more: (-Vg')^ModelMuExp only grows as Vg' falls, so once it reaches
// ModelMu0 no grid voltage below gives current; and the plate voltage that cuts the tube off,
// -Vg' (ModelMu0 - (-Vg')^ModelMuExp), rises as Vg' falls while (1 + ModelMuExp)
// (-Vg')^ModelMuExp stays under ModelMu0, which is checked at lowest. False when neither shows it.
bool CutOffDownTo(const CircuitState& state, Extended Vg, Extended lowest, Extended Vp);

// The most positive whole grid voltage g in lowest ... -1 for which CutOffDownTo(state, g,
// lowest, Vp) holds, found by halving; lowest - 1 when there is none. lowest is a whole number.
int CutOffReach(const CircuitState& state, int lowest, Extended Vp);
