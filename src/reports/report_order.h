#pragma once
// "Order Form": a one-page mail-order form for the maker's other two programs. Fixed texts only;
// it reads nothing of the circuit.
class TBaseReport;

// Status text of the run and the margins of the print area.
void BeforePrintOrderForm(TBaseReport& Report);
// The whole page in one call.
void PrintOrderForm(TBaseReport& Report);
