#include "model/circuit_state.h"

void CircuitState::SetStartValues() {
    ModelMu0 = 4.4L;
    ModelK = 0.00006L;
    ModelN0 = 1.65L;
    ModelMuExp = Round48(0.014L);
    ModelExpSlope = Round48(240.0L);
    ModelDecade = Round48(80.0L);
    ModelL = Round48(400.0L);
    DirectHeated = true;
    Pentode = false;
    Rp = 1000.0L;
    IMax = 0.1L;
    VMax = 450.0L;
    PMax = 40.0L;
    HeaterV = Round48(5.0L);
    NTubes = 1;
    IpIdle = 0.07L;
    VpIdle = 400.0L;
    WaveRecalc = true;
}

CircuitState& TheCircuit() {
    static CircuitState state;
    return state;
}
