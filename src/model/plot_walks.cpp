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
