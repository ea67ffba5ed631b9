#pragma once
// "Plate IV Curves": one portrait page with the plot the curves page is set to (plate curves or
// grid curves) and its overlays on a 7 by 5 inch grid, a block of tube and operating data, and
// the chosen tube's base and outline pictures. It reads the circuit and a snapshot of the curves
// page's settings and buttons and of the main window's captions and pictures, and changes neither.
class TBaseReport;
struct CircuitState;
struct TPlateReportSnapshot;

// The bottom margin of the print area, inches (BeforePrintReport, furniture.h).
inline constexpr double kPlateCurvesMarginBottom = 1.0;
// The whole page in one call, from the program's circuit (TheCircuit()).
void PrintPlateCurves(TBaseReport& Report, const TPlateReportSnapshot& Page);
// The same from the given circuit state.
void PrintPlateCurves(TBaseReport& Report, const TPlateReportSnapshot& Page, const CircuitState& Circuit);
