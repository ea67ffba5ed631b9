#pragma once
// Helpers shared by the model suites.
#include <cmath>
#include <string>

#include "model/circuit_state.h"
#include "platform/errors.h"

namespace model_test {

// The message of the platform error f raises, or "" when it raises none.
template <class F> std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EPlatformError& e) {
        return e.what();
    }
    return "";
}

// The start tube model and ratings, as the main window's creation leaves them.
inline CircuitState StartState() {
    CircuitState s;
    s.SetStartValues();
    return s;
}

// x^y extended to negative bases as an odd function, with 0^y = 1: written from the tube law's
// definition with the standard library, independent of the program's Power.
inline long double OddPow(long double x, long double y) {
    if (x == 0.0L)
        return 1.0L;
    return std::copysign(std::pow(std::fabs(x), y), x);
}

// The plate-current law at a negative or zero grid, straight from its formula.
inline long double ReferencePlateCurrent(const CircuitState& s, long double vg, long double vp) {
    const long double a = OddPow(-vg, s.ModelMuExp);
    if (!(s.ModelMu0 > a) || !(-vg < vp / (s.ModelMu0 - a)))
        return 0.0L;
    return s.ModelK / std::pow(10.0L, -vg / s.ModelDecade) *
           OddPow(vp + vg * (s.ModelMu0 - a), s.ModelN0 - vg / s.ModelExpSlope);
}

} // namespace model_test

#include "model/solver.h"

namespace model_test {

// The start tube with catalogue transformer 82 ("One Electron UBT2": 4800 ohm, 455 ohm primary,
// 0.6 ohm secondary, 35 H) on fixed bias, and the setup texts that go with it.
inline CircuitState StartCircuit() {
    CircuitState s = StartState();
    s.RLoad = 4800;
    s.PrimaryDCR = 455;
    s.SecondaryDCR = Round48(0.6L);
    s.PrimaryInductance = Round48(35.0L);
    s.MaxIdleCurrent = 110;
    s.TransformerWattage = 15;
    s.FixedBias = true;
    return s;
}

inline SetupTexts StartTexts() {
    SetupTexts t;
    t.Units = "1";
    t.Iq = "70";
    t.Transformer = "455";
    t.Rload = "4800";
    t.Rk = "0";
    t.VB = "450";
    t.Vin = "10";
    return t;
}

} // namespace model_test
