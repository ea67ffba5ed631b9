#include "model/tube_law.h"

Extended Power(Extended, Extended) {
    return 1.0L;
}
Extended Parallel(Extended, Extended) {
    return 0.0L;
}
bool IsZeroText(const std::string&) {
    return false;
}
Extended PlateCurrent(const CircuitState&, Extended, Extended) {
    return 0.0L;
}
Extended PlateVoltage(const CircuitState&, Extended, Extended) {
    return 0.0L;
}
Extended GridVoltage(const CircuitState&, Extended, Extended) {
    return 0.0L;
}
