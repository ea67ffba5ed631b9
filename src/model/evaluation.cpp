#include "model/evaluation.h"

#include "model/input_rules.h"

#include <algorithm>

#include "platform/convert.h"

namespace {

constexpr std::string_view kLoadDescription =
    "Triode output tubes work best into loads that are 2-3 times their plate impedance.";

// The texts as the dialog shows them, misspellings included.
constexpr std::array<EvaluationRule, 10> kRules{{
    {EvaluationError::ExcessPlateVoltage, "Excessive plate voltage.",
     "The maximum plate voltage for this tube has been exceeded. This may result in damage to the tube and "
     "could shorten its life span.",
     "Lower the B+ voltage or increase the value of Rk."},
    {EvaluationError::ExcessDissipation, "Excessive plate dissipation.",
     "The maximum wattage dissipation for this tube has been exceeded. This may result in damage to the tube "
     "and certainly will shorten its life span.",
     "Lower the current or lower the B+ voltage or both or increase the values of Rk."},
    {EvaluationError::ExcessCurrent, "Excessive current draw.",
     "The maximum current for this tube has been exceeded. This may result in damage to the tube and will "
     "certainly shorten its life span.",
     "Lower the current."},
    {EvaluationError::LoadTooHigh, "Too high a plate load impedance.", kLoadDescription,
     "Exchange the output transformer for one with a lower impedance or decrease the number of parallel "
     "tubes."},
    {EvaluationError::PositiveGrid, "Positive grid voltage.",
     "In general, a tube's grid voltage should not exceed its cathode voltage. This can cause excessive "
     "plate "
     "current or increased distortion, as the grid will begin to draw current from the cathode.",
     "Maybe, none is needed, as the grid might be transformer coupled to the input. If it is a problem, "
     "increase the B+ voltage or decrease the input voltage or decrease the plate current."},
    {EvaluationError::NegativeCurrent, "Negative current draw.",
     "A tube can only conduct current positively; i.e., from negative cathode to positive plate.",
     "Eliminate the negative sign in \"ma\" edit field."},
    {EvaluationError::LowCurrent, "Insuficient plate current.",
     "The plate current for this tube is probably too low. This may result in much higher distortion and in "
     "less gain and a lower output wattage.",
     "Increase the current."},
    {EvaluationError::LowPlateVoltage, "Insuficient plate voltage.",
     "The plate voltage for this tube is probably too low. This may result in much higher distortion and "
     "insufficient output wattage.",
     "Increase the B+ voltage or decrease the value of Rk."},
    {EvaluationError::LowDissipation, "Insuficient plate dissipation.",
     "The dissipation for this tube is only a fraction of its maximum value. While this will certainly "
     "extend "
     "the life of the tube, the output wil be meager and probably distorted.",
     "Increase the current or raise the B+ voltage or both or decrease the value of Rk."},
    {EvaluationError::LoadTooLow, "Too low a plate load impedance.", kLoadDescription,
     "Exchange the output transformer for one with a higher impedance or increase the number of parallel "
     "tubes."},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kRules.size(); ++i)
            if (static_cast<int>(kRules[i].Code) != static_cast<int>(i) + 8)
                return false;
        return true;
    }(),
    "the rule table is ordered by code");

} // namespace

const EvaluationRule& RuleOf(EvaluationError code) noexcept {
    return kRules[static_cast<std::size_t>(static_cast<int>(code) - 8)];
}

bool EvaluationFlags::Any() const noexcept {
    return std::any_of(Bits.begin(), Bits.end(), [](bool b) { return b; });
}

// ---- uses

Extended CurrentUse(const CircuitState& state) {
    const Extended perTriode = FDiv(state.IpIdle, state.NTubes);
    return Round48(FDiv(FMul(perTriode, 100.0L), state.IMax));
}

Extended VoltageUse(const CircuitState& state) {
    return Round48(FDiv(FMul(state.VpIdle, 100.0L), state.VMax));
}

Extended DissipationUse(const CircuitState& state) {
    const Extended perTriode = FDiv(FMul(state.VpIdle, state.IpIdle), state.NTubes);
    return Round48(FDiv(FMul(perTriode, 100.0L), state.PMax));
}

GaugeReading GaugeFor(Extended percent) {
    GaugeReading reading;
    if (percent <= 100.0L) {
        reading.Progress = RoundHalfEven(percent);
        return reading;
    }
    reading.Progress = 100;
    reading.Over = true;
    reading.OverText = FormatFloat("#", percent) + "%";
    return reading;
}

// ---- rules

bool PositiveGridRule(const CircuitState& state) {
    return state.VgMin > 0;
}

bool LoadTooLowRule(const CircuitState& state) {
    return state.RLoad <= state.Rp;
}

bool LoadTooHighRule(const CircuitState& state) {
    return state.RLoad > FMul(5.0L, state.Rp);
}

std::optional<EvaluationError> CurrentRule(Extended currentUse) {
    if (currentUse <= 0)
        return EvaluationError::NegativeCurrent;
    if (currentUse < 20.0L)
        return EvaluationError::LowCurrent;
    if (currentUse > 100.0L)
        return EvaluationError::ExcessCurrent;
    return std::nullopt;
}

std::optional<EvaluationError> VoltageRule(Extended voltageUse) {
    if (voltageUse < 25.0L)
        return EvaluationError::LowPlateVoltage;
    if (voltageUse > 100.0L)
        return EvaluationError::ExcessPlateVoltage;
    return std::nullopt;
}

std::optional<EvaluationError> DissipationRule(Extended dissipationUse) {
    if (dissipationUse < 20.0L)
        return EvaluationError::LowDissipation;
    if (dissipationUse > 100.0L)
        return EvaluationError::ExcessDissipation;
    return std::nullopt;
}

// ---- remedies

namespace {
// The dissipation remedies scale B+ and the current together. That moves their product towards
// the rating only while it is positive: a zero product never moves, and a negative one only grows
// away from it (a negative current raised to -1.9E39 mA in 1000 rounds).
bool PositiveProduct(Extended bPlus, Extended current) {
    return FMul(bPlus, current) > 0.0L;
}
} // namespace

void ApplyRatingRemedies(CircuitState& state, const EvaluationFlags& flags) {
    // I, the current of one triode, lives in IpIdle until RestoreAllTriodeCurrent.
    Extended& i = state.IpIdle;
    Extended& bPlus = state.BPlus;
    i = FDiv(i, state.NTubes);
    // The cuts first, then the raises; a fault's flag selects its remedy.
    if (flags.Has(EvaluationError::ExcessPlateVoltage))
        bPlus = FSub(bPlus, FSub(state.VpIdle, FMul(0.75L, state.VMax)));
    if (flags.Has(EvaluationError::ExcessCurrent))
        i = FMul(0.75L, state.IMax);
    if (flags.Has(EvaluationError::ExcessDissipation))
        while (PositiveProduct(bPlus, i) && FMul(bPlus, i) > state.PMax) {
            i = FMul(0.95L, i);
            bPlus = FMul(0.95L, bPlus);
        }
    if (flags.Has(EvaluationError::LowPlateVoltage))
        bPlus = FAdd(bPlus, FSub(FMul(0.75L, state.VMax), state.VpIdle));
    if (flags.Has(EvaluationError::LowCurrent))
        i = FMul(0.75L, state.IMax);
    if (flags.Has(EvaluationError::LowDissipation))
        while (PositiveProduct(bPlus, i) && FMul(bPlus, i) < FMul(0.7L, state.PMax)) {
            i = FMul(1.09L, i);
            bPlus = FMul(1.05L, bPlus);
        }
}

std::string RemedyCurrentText(const CircuitState& state) {
    return MaskedOrZero("#", FMul(state.IpIdle, 1000.0L));
}

std::string RemedyBPlusText(const CircuitState& state) {
    return MaskedOrZero("#", state.BPlus);
}

std::optional<std::string> ReduceDrive(CircuitState& state) {
    const Extended given = state.VinPeak;
    // With the idle grid at or above zero no drive keeps the grid negative; the loop would only
    // end at nothing.
    if (state.VgIdle < 0.0L)
        while (state.VinPeak > -state.VgIdle)
            state.VinPeak = FMul(0.95L, state.VinPeak);
    std::string text = MaskedOrZero("#", state.VinPeak);
    if (text == "0") {
        state.VinPeak = given;
        return std::nullopt;
    }
    return text;
}

bool HasLoadFault(const EvaluationFlags& flags) noexcept {
    return flags.Has(EvaluationError::LoadTooHigh) || flags.Has(EvaluationError::LoadTooLow);
}

void ApplyLoadRemedy(CircuitState& state) {
    state.RLoad = FMul(100.0L, static_cast<Extended>(RoundHalfEven(FDiv(FMul(3.0L, state.Rp), 100.0L))));
}

std::string RemedyLoadText(const CircuitState& state) {
    return MaskedOrZero("#", state.RLoad);
}

void RestoreAllTriodeCurrent(CircuitState& state) {
    state.IpIdle = FMul(state.IpIdle, state.NTubes);
}
