#include "model/solver.h"

CalcResult Calculate(CircuitState&, const SetupTexts&, const std::function<void()>&) {
    return {};
}
Extended LoadLineCurrent(const CircuitState&, Extended) {
    return 0.0L;
}
void FindCutOffPoints(CircuitState&) {}
void Find0Points(CircuitState&) {}
ZeroGridPoint FindZeroGridPoint(const CircuitState&) {
    return {};
}
void ElevenPoints(CircuitState&) {}
