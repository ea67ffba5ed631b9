#pragma once
// The main window's side of the reports: snapshots of what each report prints, read from the
// main window, its pages and the scenario slots, and the host the report chooser asks for them.
#include <array>

#include "reports/report_snapshot.h"
#include "ui/scenarios/scenarios.h"

class TMainForm;

TCircuitReportSnapshot CircuitReportSnapshot(const TMainForm& Main);
TPlateReportSnapshot PlateReportSnapshot(const TMainForm& Main);
TScenarioReportSnapshot ScenarioReportSnapshot(const std::array<ScenarioSlot, kScenarioSlotCount>& Slots);
TScenarioReportSnapshot ScenarioReportSnapshot(TMainForm& Main);

// The reports' view of the main window, for the length of one "Reports..." command.
class TMainReportHost final : public IReportHost {
public:
    explicit TMainReportHost(TMainForm& main) : Main(main) {}
    TReportPreselection Preselection() const override;
    TCircuitReportSnapshot CircuitReport() const override { return CircuitReportSnapshot(Main); }
    TPlateReportSnapshot PlateReport() const override { return PlateReportSnapshot(Main); }
    TScenarioReportSnapshot ScenarioReport() const override { return ScenarioReportSnapshot(Main); }

private:
    TMainForm& Main;
};
