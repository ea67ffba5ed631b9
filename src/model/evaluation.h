#pragma once
// The circuit evaluation: the tube's use of its current, voltage and dissipation ratings, the
// rules that judge a circuit against them and against two rules of thumb on the plate load, the
// texts that describe each fault and its remedy, and the remedies "Make it so" applies.
//
// The evaluation dialog calls these one step at a time, in its own order, so that an arithmetic
// error stops it where it arose with the earlier steps shown. Nothing here touches a display.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/circuit_state.h"

// The fault codes; each has a flag in the dialog.
enum class EvaluationError {
    ExcessPlateVoltage = 8,
    ExcessDissipation = 9,
    ExcessCurrent = 10,
    LoadTooHigh = 11,
    PositiveGrid = 12,
    NegativeCurrent = 13,
    LowCurrent = 14,
    LowPlateVoltage = 15,
    LowDissipation = 16,
    LoadTooLow = 17,
};

struct EvaluationRule {
    EvaluationError Code;
    std::string_view Title;       // the entry of the fault list
    std::string_view Description; // what the fault means
    std::string_view Remedy;      // what to do about it
};

// The title, description and remedy of a fault.
const EvaluationRule& RuleOf(EvaluationError code) noexcept;

// The set of faults found, one flag per code.
class EvaluationFlags {
public:
    void Set(EvaluationError code) noexcept { Bits[Index(code)] = true; }
    bool Has(EvaluationError code) const noexcept { return Bits[Index(code)]; }
    bool Any() const noexcept;

private:
    static constexpr std::size_t Index(EvaluationError code) noexcept {
        return static_cast<std::size_t>(static_cast<int>(code) -
                                        static_cast<int>(EvaluationError::ExcessPlateVoltage));
    }
    std::array<bool, 10> Bits{};
};

// ---- the three uses, in percent of the rating, each rounded to the 48-bit real. A zero
// triode count or rating raises the division error.

// (IpIdle / NTubes) x 100 / IMax.
Extended CurrentUse(const CircuitState& state);
// VpIdle x 100 / VMax.
Extended VoltageUse(const CircuitState& state);
// VpIdle x IpIdle / NTubes x 100 / PMax.
Extended DissipationUse(const CircuitState& state);

// What a use gauge shows: up to 100 % the whole percentage (halves to even) with the gauge's own
// text; above it a full red bar without its own text, and the percentage beside it.
struct GaugeReading {
    long long Progress = 0;
    bool Over = false;
    std::string OverText; // the percentage with the mask "#" and "%", when Over
};
GaugeReading GaugeFor(Extended percent);

// ---- the rules, in the order the dialog tests them. The thresholds are strict except the two
// "at most" tests (RLoad <= Rp, PctI <= 0).

// VgMin > 0.
bool PositiveGridRule(const CircuitState& state);
// RLoad <= Rp.
bool LoadTooLowRule(const CircuitState& state);
// RLoad > 5 x Rp.
bool LoadTooHighRule(const CircuitState& state);
// NegativeCurrent (<= 0), else LowCurrent (< 20), else ExcessCurrent (> 100).
std::optional<EvaluationError> CurrentRule(Extended currentUse);
// LowPlateVoltage (< 25), else ExcessPlateVoltage (> 100).
std::optional<EvaluationError> VoltageRule(Extended voltageUse);
// LowDissipation (< 20), else ExcessDissipation (> 100).
std::optional<EvaluationError> DissipationRule(Extended dissipationUse);

// ---- the remedies of "Make it so", in its order

// The remedy loops end by their own conditions: the dissipation loops move BPlus x I only while
// it is positive (a zero or negative current is left as it is), and the drive reduction runs only
// while the idle grid is negative, so each round brings its goal closer by a fixed factor.

// IpIdle becomes the current of one triode and, with BPlus, is moved by the
// remedies of the faults flagged (plate voltage, current, dissipation).
void ApplyRatingRemedies(CircuitState& state, const EvaluationFlags& flags);
// The texts of the idle-current field (IpIdle x 1000, mA) and of the B+ field, mask "#".
std::string RemedyCurrentText(const CircuitState& state);
std::string RemedyBPlusText(const CircuitState& state);
// With the idle grid negative, reduces VinPeak by 5 % a round while it exceeds -VgIdle. Returns
// the field text, mask "#"; a drive that would be written as "0" (which the next calculation
// cannot divide by) is given up, VinPeak keeps its value and the field is left as it is (none).
std::optional<std::string> ReduceDrive(CircuitState& state);
// True when a load rule found a fault; its remedy switches the transformer to "User Defined" and
// then replaces the load. Without a load fault the plate-load field keeps what it holds.
bool HasLoadFault(const EvaluationFlags& flags) noexcept;
// RLoad := 100 x the whole number (halves to even) of 3 x Rp / 100.
void ApplyLoadRemedy(CircuitState& state);
// The plate-load field text: RLoad, mask "#".
std::string RemedyLoadText(const CircuitState& state);
// IpIdle back to the current of all triodes.
void RestoreAllTriodeCurrent(CircuitState& state);
