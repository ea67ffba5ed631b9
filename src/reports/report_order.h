#pragma once
// "Order Form": a one-page mail-order form for the maker's other two programs. Fixed texts only;
// it reads nothing of the circuit.
class TBaseReport;

// The bottom margin of the print area, inches (BeforePrintReport, furniture.h).
inline constexpr double kOrderFormMarginBottom = 1.0;
// The whole page in one call.
void PrintOrderForm(TBaseReport& Report);
