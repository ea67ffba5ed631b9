#pragma once
// Two triodes of a tube rated 100 mA, 400 V, 25 W, comfortably within every limit: 60 % of the
// current, 75 % of the voltage, 72 % of the dissipation.
#include "model/circuit_state.h"

inline CircuitState RatedCircuit() {
    CircuitState s;
    s.NTubes = 2;
    s.IMax = 0.1L;
    s.VMax = 400;
    s.PMax = 25;
    s.IpIdle = 0.12L;
    s.VpIdle = 300;
    s.BPlus = 330;
    s.Rp = 1000;
    s.RLoad = 3000;
    s.VgIdle = -40;
    s.VinPeak = 30;
    return s;
}
