#pragma once
// The numeric side of the setup panel's input rules: the one-triode solves that turn a wanted
// idle current into a cathode resistor and a cathode resistor into an idle current, the bias
// switch's new B+, the perveance rescale for paralleled triodes, and the entry-text rewrites.
//
// The main window reads and writes its fields; everything here works on texts and the state, so
// it runs without a display.
#include <functional>
#include <optional>
#include <string>

#include "model/circuit_state.h"
#include "model/walk_budget.h"

// The grid-voltage search the solves call (GridVoltage of the tube law unless a test counts or
// replaces it).
using GridVoltageFn = std::function<Extended(const CircuitState&, Extended Ip, Extended Vp)>;
const GridVoltageFn& TubeLawGridVoltage();

// Divides ModelK by NTubes for its lifetime, so the tube law speaks of one triode, and puts the
// all-triode value back on every path. The saved value is restored rather than multiplied back,
// so repeated rules never let ModelK drift. A zero NTubes raises the division error before
// anything changes.
class TOneTriodeModel {
public:
    explicit TOneTriodeModel(CircuitState& state);
    ~TOneTriodeModel();
    TOneTriodeModel(const TOneTriodeModel&) = delete;
    TOneTriodeModel& operator=(const TOneTriodeModel&) = delete;

private:
    CircuitState& State;
    Extended AllTriodesK;
};

// Writes a value with a digit mask, but never the empty text: a value that an all-"#" mask
// shows as nothing is written "0", so the field stays readable by the next rule or calculation.
std::string MaskedOrZero(const std::string& mask, Extended value);

// The entry-text suffixes: a last "k"/"K" means thousands and (when withMega) a last "m"/"M"
// on what is left means millions. Returns the text to write back into the field, or nothing
// when the text carries no suffix. A rest that does not convert raises the conversion error.
std::optional<std::string> ExpandSuffixes(const std::string& text, bool withMega);

// Half the heater voltage lifts the cathode of a directly heated tube whose filament is fed
// without a centre tap; the idle-current rule and the bias switch count it only on a DC supply.
bool HeaterOnCathodeDC(const CircuitState& state);
bool HeaterOnCathode(const CircuitState& state);

// The cathode resistor of one triode for the idle current in iqText (mA), with the primary's
// resistance and B+ from their texts, converted in that order. Writes PrimaryDCR, BPlus (less
// the primary's drop of all triodes), VpIdle and Rk; returns Rk. Runs on the one-triode model
// and makes exactly nine grid-voltage searches. A current of 0 raises the division error.
Extended SolveCathodeResistor(CircuitState& state, const std::string& iqText, const std::string& primaryText,
                              const std::string& vbText,
                              const GridVoltageFn& gridVoltage = TubeLawGridVoltage());

// The walks for a given cathode resistor keep the current of one triode above 0 and at most
// kMaxIdleCurrentSearch (no real triode comes near it) and the plate voltage within
// kPlateVoltageRange, and share one walk budget.
inline constexpr Extended kMaxIdleCurrentSearch = kTriodeCurrentRange;
inline constexpr const char* kIdleCurrentBoundText =
    "No idle current up to 10 A suits this cathode resistor; enter a larger resistor";
inline constexpr const char* kIdleCurrentSearchText =
    "No idle current could be found for this cathode resistor; check the B+ value";

// The idle current of one triode (A) that the cathode resistor in rkText sets, with B+ and the
// primary's resistance from their texts, converted in that order. Writes Rk (the magnitude),
// BPlus, PrimaryDCR and VpIdle; the walks start from the present VpIdle and Rp. Runs on the
// one-triode model. A walk up that would pass kMaxIdleCurrentSearch raises EPlatformError with
// kIdleCurrentBoundText; a walk down that would reach 0, a plate voltage leaving its range, a
// step lost in the rounding of a huge start current, or a spent budget raises it with
// kIdleCurrentSearchText. VpIdle then belongs to the last current reached.
Extended SolveIdleCurrent(CircuitState& state, const std::string& rkText, const std::string& vbText,
                          const std::string& primaryText,
                          const GridVoltageFn& gridVoltage = TubeLawGridVoltage());

// The whole-volt B+ that keeps the idle plate voltage when the bias method changes: VpIdle plus
// the primary's drop of all triodes, plus the cathode voltage -VgIdle for cathode bias, plus
// half the heater voltage where HeaterOnCathodeDC. Sets IpIdle (one triode, from iqText in mA)
// and FixedBias first.
long long BPlusForBiasMethod(CircuitState& state, const std::string& iqText, bool fixedBias);

// The triode count a spin-edit text stands for: nothing for a zero text (the rule ends); 1 for a
// text that is no whole number. A text that converts to the whole number 0 gives 1 with
// rewriteToOne set, since the field must then read "1".
struct TriodeCount {
    int Value = 1;
    bool RewriteToOne = false;
};
std::optional<TriodeCount> ReadTriodeCount(const std::string& text);

// NTubes := count; ModelK := ModelK * count / scaledFor; returns the count, the value the caller
// keeps as the count ModelK is now scaled for.
int RescaleForTriodes(CircuitState& state, int count, int scaledFor);
