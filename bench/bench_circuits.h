#pragma once
// Circuits the walk-bound benchmarks share.
#include "model/circuit_state.h"
#include "model/solver.h"
#include "model/tube_library.h"

namespace bench_circuits {

// The start tube on transformer 82 (4800 ohm, 455 ohm primary), fixed bias, Fine resolution.
inline CircuitState StartTransformer() {
    CircuitState s;
    s.SetStartValues();
    s.RLoad = 4800;
    s.PrimaryDCR = 455;
    s.SecondaryDCR = Round48(0.6L);
    s.PrimaryInductance = Round48(35.0L);
    s.FixedBias = true;
    s.Fine1 = true;
    return s;
}

// The KT77 on the same transformer at 15 mA and B+ 135 on its 632 ohm cathode resistor, driven
// by 300 V peak, rectification off: the grid swings to +291 V and the plate down to 91 V.
inline CircuitState PositiveSwingCircuit() {
    CircuitState s = StartTransformer();
    s.TubeName = "KT77";
    LoadTubeModel(s);
    LoadTubeRatings(s, 27);
    s.FixedBias = false;
    s.AddRectification1 = false;
    return s;
}
inline const SetupTexts kPositiveSwingTexts{"1", "15", "455", "4800", "632", "135", "300"};
inline const SetupTexts kStartTexts{"1", "70", "455", "4800", "0", "450", "10"};

} // namespace bench_circuits
