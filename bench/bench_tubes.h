#pragma once
// The circuits the calculation and curve benchmarks solve: the start circuit and, for each
// built-in tube, a circuit in the spirit of its data sheet.
#include "model/circuit_state.h"
#include "model/solver.h"
#include "model/tube_library.h"
#include "platform/convert.h"

struct BenchCircuit {
    CircuitState State;
    SetupTexts Texts;
};

// The start model with transformer 82 on fixed bias.
inline BenchCircuit StartBenchCircuit() {
    BenchCircuit s;
    s.State.SetStartValues();
    s.State.RLoad = 4800;
    s.State.PrimaryDCR = 455;
    s.State.SecondaryDCR = Round48(0.6L);
    s.State.PrimaryInductance = Round48(35.0L);
    s.State.MaxIdleCurrent = 110;
    s.State.TransformerWattage = 15;
    s.State.FixedBias = true;
    s.Texts = {"1", "70", "455", "4800", "0", "450", "10"};
    return s;
}

// The built-in tube at list position `index`: 60 % of its current, 80 % of its plate voltage, a
// load of three times its plate resistance.
inline BenchCircuit TubeBenchCircuit(int index) {
    BenchCircuit s = StartBenchCircuit();
    LoadTubeRatings(s.State, index);
    LoadTubeModel(s.State);
    const CircuitState& c = s.State;
    s.Texts.Iq = FloatToStr(static_cast<Extended>(RoundHalfEven(c.IMax * 600)));
    s.Texts.VB = FloatToStr(static_cast<Extended>(RoundHalfEven(c.VMax * 0.8L)));
    s.Texts.Rload = FloatToStr(static_cast<Extended>(RoundHalfEven(c.Rp * 3)));
    s.Texts.Transformer = "150";
    return s;
}
