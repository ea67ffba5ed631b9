#include "model/plot_walks.h"

#include "model/tube_law.h"
#include "platform/errors.h"
#include "platform/numbers.h"

bool PlateCurveStaysAtMost(const CircuitState& state, Extended Vg, Extended lo, Extended hi, Extended limit) {
    try {
        const Extended exponent = FSub(state.ModelN0, FDiv(Vg, state.ModelExpSlope));
        if (exponent >= 0)
            return PlateCurrent(state, Vg, hi) <= limit;
        // Falling from the cut-off on, without bound just above it: only a curve that is above
        // the cut-off at lo is known to be largest there.
        const Extended atLo = PlateCurrent(state, Vg, lo);
        return atLo > 0 && atLo <= limit;
    } catch (const EPlatformError&) {
        return false;
    }
}

bool CutOffDownTo(const CircuitState& state, Extended Vg, Extended lowest, Extended Vp) {
    const Extended m = state.ModelMuExp;
    if (!(Vg < 0) || !(lowest <= Vg) || !(m >= 0))
        return false;
    try {
        // Where (-Vg)^m reaches mu0 the law gives no current at all, and (-Vg')^m only grows
        // as Vg' falls.
        const Extended a = Power(-Vg, m);
        if (!(state.ModelMu0 > a))
            return true;
        // The cut-off voltage u (mu0 - u^m), u = -Vg', rises with u while its slope
        // mu0 - (1 + m) u^m stays positive; room is left for the rounding of the law.
        if (!(FMul(1 + m, Power(-lowest, m)) < state.ModelMu0 * (1 - 1e-9L)))
            return false;
        // The law's own test at Vg.
        const Extended mu = FSub(state.ModelMu0, a);
        return !(-Vg < FDiv(Vp, mu));
    } catch (const EPlatformError&) {
        return false;
    }
}

int CutOffReach(const CircuitState& state, int lowest, Extended Vp) {
    if (lowest > -1 || !CutOffDownTo(state, lowest, lowest, Vp))
        return lowest - 1;
    int lo = lowest; // cut off down from here
    int hi = 0;      // not known to be
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (CutOffDownTo(state, mid, lowest, Vp) ? lo : hi) = mid;
    }
    return lo;
}
