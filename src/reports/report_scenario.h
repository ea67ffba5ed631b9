#pragma once
// "Scenario Data": the four scenario slots on one portrait page: a table of the stored inputs
// and one of the stored results, a column per slot, and the schematic picture stored with each
// slot in a 2 by 2 arrangement. The texts print exactly as stored; nothing is changed.
#include "reports/report_snapshot.h"

class TBaseReport;

// The bottom margin of the print area, inches (BeforePrintReport, furniture.h).
inline constexpr double kScenarioReportMarginBottom = 1.0;
// The whole page in one call, from the slots' texts and pictures (slot 1 first).
void PrintScenarioReport(TBaseReport& Report, const TScenarioReportSnapshot& Slots);
