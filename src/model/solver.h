#pragma once
// The operating-point and load-line solver: from the seven setup texts it finds the idle point,
// the ends of the load line, the swing extremes and the harmonic currents, and stores them in
// the circuit state.
//
// Calculate raises EConvertError for a text that does not convert and EMathError at the failing
// step of the arithmetic; the fields stored before the failure keep their new values. A stopped
// walk raises EWalkStopped and leaves the state as it was before the calculation. What is
// shown from the solved state, and when, is the caller's.
#include <functional>
#include <string>

#include "model/circuit_state.h"
#include "model/walk_budget.h"

// The seven setup texts, exactly as entered.
struct SetupTexts {
    std::string Units;       // number of triodes (whole number)
    std::string Iq;          // idle current of one triode, mA
    std::string Transformer; // primary DC resistance, ohm
    std::string Rload;       // plate load, ohm
    std::string Rk;          // cathode resistor of one triode, ohm
    std::string VB;          // B+, V
    std::string Vin;         // peak input voltage, V
};

struct CalcResult {
    enum class Outcome {
        Done,       // solved
        SilentExit, // a text spells zero: nothing changed, solvingStarts not called
        ZeroLoad,   // the load converted to 0: RLoad = 2 * Rp, whose text is NewLoadText
    };
    Outcome outcome = Outcome::SilentExit;
    std::string NewLoadText;
};

// The numeric steps of the calculation. solvingStarts (when given) is called once the silent
// exits have passed, as the solving begins; it is not called for a silent exit or for the
// conversion error of the cathode-resistor or input-voltage zero text. Leaves WaveRecalc as it
// is. All walks of one calculation share walkBudget
// (a fresh kWalkBudget when none is given).
CalcResult Calculate(CircuitState& state, const SetupTexts& texts,
                     const std::function<void()>& solvingStarts = {}, TWalkBudget* walkBudget = nullptr);

// The plate-voltage walks follow the rule of model/walk_budget.h, all walks of one calculation on
// one budget: a step of the zero-grid walk runs a grid-voltage search and counts kGridSearchSteps,
// a step along the load line one. A refused step raises EWalkStopped with the text that names
// the cause, in this order: an idle current beyond kTriodeCurrentRange per triode; a swing walk
// (the walks to the ends of the grid swing and between the swing points) while the idle point
// and the load line's cut-off end are sound (VpIdle above 0, both within kPlateVoltageRange); any
// other walk. The zero-grid walk takes no step from an idle current beyond kTriodeCurrentRange
// per triode; its climb through plate voltages where every search climbs to its top end takes
// its steps without running the searches, whose answer is known there, and on its way down it
// asks each search only for its sign. The walks raise the
// floating-point errors of the tube law too.
// A bound on the steps of one walk, for walks that keep no shared budget.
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
