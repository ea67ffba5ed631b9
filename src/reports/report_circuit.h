#pragma once
// "Amplifier Circuit Results": one portrait page with a small plate-curve graph of the swing, the
// circuit's inputs and results as the main window shows them, the dynamics table and the
// annotated schematic. It reads the circuit state and a snapshot of the main window's fields and
// label captions, and changes neither.
class TBaseReport;
struct CircuitState;
struct TCircuitReportSnapshot;

// The bottom margin of the print area, inches (BeforePrintReport, furniture.h).
inline constexpr double kCircuitReportMarginBottom = 0.75;
// The whole page in one call, from the program's circuit (TheCircuit()).
void PrintCircuitReport(TBaseReport& Report, const TCircuitReportSnapshot& Main);
// The same from the given circuit state.
void PrintCircuitReport(TBaseReport& Report, const TCircuitReportSnapshot& Main, const CircuitState& Circuit);
