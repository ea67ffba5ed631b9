#pragma once
// The operating-point and load-line solver behind the Calculate button.
//
// How the main window runs a calculation (TMainForm::CalcBtnClick):
//
//     std::optional<TBusyCursor> busy;
//     const CalcResult r = Calculate(TheCircuit(), texts, [&] { busy.emplace(); });
//     if (r.outcome == CalcResult::Outcome::ZeroLoad) RloadCmbBx->setEditText(r.NewLoadText);
//     if (r.outcome != CalcResult::Outcome::Done) return;
//     // display steps, in this order:
//     //   curves frame white; redraw the shown curve plot; TheCircuit().WaveRecalc = true;
//     //   redraw the shown trace; every result label aqua; ShowResults(TheCircuit(), texts, sink);
//     //   UpdateSchematic; schematic frame white; enable Reports1, SaveScenario1, AddtoScenarios1.
//
// The whole handler runs inside RunGuarded: Calculate raises EConvertError for a text that does
// not convert and EMathError at the failing step of the arithmetic; the fields stored before the
// failure keep their new values. Writing the new load text must not run the load field's rule.
#include <functional>
#include <string>

#include "model/circuit_state.h"
#include "model/walk_budget.h"

// The seven setup-panel entry texts, exactly as the fields show them.
struct SetupTexts {
    std::string Units;       // UnitsSpnEdt: number of triodes (whole number)
    std::string Iq;          // IqCmbBx: idle current of one triode, mA
    std::string Transformer; // TransformerCmbBx: primary DC resistance, ohm
    std::string Rload;       // RloadCmbBx: plate load, ohm
    std::string Rk;          // RkCmbBx: cathode resistor of one triode, ohm
    std::string VB;          // VBCmbBx: B+, V
    std::string Vin;         // CmbBxVin: peak input voltage, V
};

struct CalcResult {
    enum class Outcome {
        Done,       // solved: the main window runs the display steps
        SilentExit, // a field spells zero: nothing changed, no message, no cursor change
        ZeroLoad,   // the load converted to 0: RLoad = 2 * Rp, the field gets NewLoadText
    };
    Outcome outcome = Outcome::SilentExit;
    std::string NewLoadText;
};

// The numeric steps of the calculation. solvingStarts (when given) is called once the silent
// exits have passed, the moment the busy cursor is to appear; it is not called for a silent
// exit or for the conversion error of the cathode-resistor or input-voltage zero text. Leaves
// WaveRecalc to the main window's display steps. All walks of one calculation share walkBudget
// (a fresh kWalkBudget when none is given).
CalcResult Calculate(CircuitState& state, const SetupTexts& texts,
                     const std::function<void()>& solvingStarts = {}, TWalkBudget* walkBudget = nullptr);

// The plate-voltage walks follow the rule of model/walk_budget.h, all walks of one calculation on
// one budget: a step of the zero-grid walk runs a grid-voltage search and counts kGridSearchSteps,
// a step along the load line one. A refused step raises EPlatformError with the text that names
// the cause, in this order: an idle current beyond kTriodeCurrentRange per triode; a swing walk
// (the walks to the ends of the grid swing and between the swing points) while the idle point
// and the load line's cut-off end are sound (VpIdle above 0, both within kPlateVoltageRange); any
// other walk. The fields stored before keep their values. The walks raise the floating-point
// errors of the tube law too.
// The printed grid-curve plot bounds each of its own walks by this many steps.
inline constexpr long kMaxWalkSteps = 20000;
inline constexpr const char* kWalkBoundText =
    "The load line could not be followed to its end; check the plate load and B+ values";
inline constexpr const char* kIdleCurrentWalkText =
    "The load line could not be followed to its end; check the idle current";
inline constexpr const char* kGridDriveWalkText =
    "The load line could not be followed to the ends of the grid swing; check the input voltage";

// Load-line current at plate voltage V: IpIdle + (VpIdle - V) / RLoad.
Extended LoadLineCurrent(const CircuitState& state, Extended V);

// Sets VpMax, IpMin, VgMax to the load line's cut-off end.
void FindCutOffPoints(CircuitState& state);
// Sets VpMin, IpMax, VgMin to the load line's zero-grid point.
void Find0Points(CircuitState& state);
void Find0Points(CircuitState& state, TWalkBudget& budget);

// The zero-grid point for drawing: the same walk as Find0Points, delivered to the caller and
// leaving the state untouched.
struct ZeroGridPoint {
    Extended VpMin = 0;
    Extended IpMax = 0;
    Extended VgMin = 0;
};
ZeroGridPoint FindZeroGridPoint(const CircuitState& state);
ZeroGridPoint FindZeroGridPoint(const CircuitState& state, TWalkBudget& budget);

// Sets SwingCurrents, H1, H3, H5 from the solved swing extremes.
void ElevenPoints(CircuitState& state);
void ElevenPoints(CircuitState& state, TWalkBudget& budget);
