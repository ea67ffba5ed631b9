#include "model/input_rules.h"

#include <cmath>

#include "model/tube_law.h"
#include "platform/convert.h"

const GridVoltageFn& TubeLawGridVoltage() {
    static const GridVoltageFn search = [](const CircuitState& s, Extended ip, Extended vp) {
        return GridVoltage(s, ip, vp);
    };
    return search;
}

TOneTriodeModel::TOneTriodeModel(CircuitState& state) : State(state), AllTriodesK(state.ModelK) {
    State.ModelK = FDiv(State.ModelK, State.NTubes);
}

TOneTriodeModel::~TOneTriodeModel() {
    State.ModelK = AllTriodesK;
}

std::string MaskedOrZero(const std::string& mask, Extended value) {
    std::string text = FormatFloat(mask, value);
    return text.empty() ? std::string("0") : text;
}

namespace {

bool EndsWithEither(const std::string& text, char lower, char upper) {
    return !text.empty() && (text.back() == lower || text.back() == upper);
}

} // namespace

std::optional<std::string> ExpandSuffixes(const std::string& text, bool withMega) {
    std::string rest = text;
    std::optional<std::string> rewritten;
    if (EndsWithEither(rest, 'k', 'K')) {
        rest.pop_back();
        rewritten = MaskedOrZero("#", Checked(StrToFloat(rest) * 1000.0L));
    }
    // The mega test looks at what the kilo step left, not at the rewritten field.
    if (withMega && EndsWithEither(rest, 'm', 'M')) {
        rest.pop_back();
        rewritten = MaskedOrZero("#", Checked(StrToFloat(rest) * 1000000.0L));
    }
    return rewritten;
}

bool HeaterOnCathodeDC(const CircuitState& state) {
    return state.DirectHeated && !state.HeaterCT && state.HeaterDC;
}

bool HeaterOnCathode(const CircuitState& state) {
    return state.DirectHeated && !state.HeaterCT;
}

Extended SolveCathodeResistor(CircuitState& state, const std::string& iqText, const std::string& primaryText,
                              const std::string& vbText, const GridVoltageFn& gridVoltage) {
    const TOneTriodeModel oneTriode(state);
    const Extended iq = StrToFloat(iqText) / 1000.0L;
    state.PrimaryDCR = StrToFloat(primaryText);
    state.BPlus = Checked(StrToFloat(vbText) - iq * state.PrimaryDCR * state.NTubes);

    state.VpIdle = Checked(state.BPlus + gridVoltage(state, iq, state.BPlus));
    state.Rk = FDiv(-gridVoltage(state, iq, state.BPlus), iq);
    // A fixed number of passes: the resistor settles well within them for any real tube.
    for (int pass = 0; pass < 7; ++pass) {
        state.VpIdle = Checked(state.BPlus - iq * state.Rk);
        state.Rk = FDiv(-gridVoltage(state, iq, state.VpIdle), iq);
    }
    if (HeaterOnCathodeDC(state))
        state.Rk = Checked(state.Rk - FDiv(state.HeaterV / 2.0L, iq));
    return state.Rk;
}

namespace {

Extended WalkToIdleCurrent(CircuitState& state, const std::string& rkText, const std::string& vbText,
                           const std::string& primaryText, const GridVoltageFn& gridVoltage) {
    state.Rk = std::fabs(StrToFloat(rkText));
    Extended iq = Round48(FDiv(state.VpIdle, state.Rp + state.ModelMu0 * state.Rk));
    state.BPlus = StrToFloat(vbText);
    state.PrimaryDCR = StrToFloat(primaryText);
    const Extended vh = HeaterOnCathode(state) ? state.HeaterV / 2.0L : 0.0L;

    const auto plateVoltage = [&](Extended i) {
        return Checked(state.BPlus - i * state.PrimaryDCR * state.NTubes - i * state.Rk - vh);
    };
    const auto neededRk = [&] { return FDiv(-gridVoltage(state, iq, state.VpIdle), iq); };

    // All four walks share one budget; each step pays for the grid-voltage search of its test.
    // The start current is only an estimate: a walk may come into the range of currents, and of
    // the plate voltages they give, from outside. Every change of the current moves the plate
    // voltage with it; the resistor tests use it.
    TWalkBudget budget;
    const auto moveBy = [&](Extended di) {
        const Extended next = Round48(iq + di);
        const Extended vp = plateVoltage(next);
        if (!TWalkBudget::InRangeOrComingIn(state.VpIdle, vp, -kPlateVoltageRange, kPlateVoltageRange))
            throw EWalkStopped(kIdleCurrentSearchText);
        if (!budget.Step(iq, next, 0, kMaxIdleCurrentSearch, kGridSearchSteps, true))
            throw EWalkStopped(budget.Stop() == WalkStop::OutOfRange && di > 0 ? kIdleCurrentBoundText
                                                                               : kIdleCurrentSearchText);
        state.VpIdle = vp;
    };
    // The tube law's search never leaves +-kGridVoltageReach, so no current above
    // kGridVoltageReach / Rk can need the resistor: the walk down steps through those currents
    // without asking the search (a search far from 0 V is the costliest step there is).
    const bool searchReachKnown = &gridVoltage == &TubeLawGridVoltage();
    const auto surelyTooLarge = [&] {
        return searchReachKnown && state.Rk > 0 && iq > 0 && state.Rk * iq > kGridVoltageReach * 1.0001L;
    };

    state.VpIdle = plateVoltage(iq);
    const Extended ceiling = 1.5L * state.IMax;
    if (state.Rk > neededRk()) {
        while (surelyTooLarge() && iq > 0.001L)
            moveBy(-0.001L);
        while (state.Rk > neededRk() && iq > 0.001L && state.Rk > 0)
            moveBy(-0.001L);
        while (state.Rk < neededRk() && iq < ceiling)
            moveBy(0.0001L);
    } else {
        while (state.Rk < neededRk() && iq > 0.001L && state.Rk > 0)
            moveBy(0.001L);
        while (state.Rk > neededRk() && iq < ceiling)
            moveBy(-0.0001L);
    }
    return iq;
}

} // namespace

Extended SolveIdleCurrent(CircuitState& state, const std::string& rkText, const std::string& vbText,
                          const std::string& primaryText, const GridVoltageFn& gridVoltage) {
    const TOneTriodeModel oneTriode(state);
    const CircuitState before = state;
    try {
        return WalkToIdleCurrent(state, rkText, vbText, primaryText, gridVoltage);
    } catch (const EWalkStopped&) {
        state = before;
        throw;
    }
}

long long BPlusForBiasMethod(CircuitState& state, const std::string& iqText, bool fixedBias) {
    state.IpIdle = StrToFloat(iqText) / 1000.0L;
    state.FixedBias = fixedBias;
    Extended vb = state.VpIdle + state.IpIdle * state.PrimaryDCR * state.NTubes;
    if (!fixedBias)
        vb -= state.VgIdle;
    if (HeaterOnCathodeDC(state))
        vb += state.HeaterV / 2.0L;
    return RoundHalfEven(Checked(vb));
}

std::optional<TriodeCount> ReadTriodeCount(const std::string& text) {
    if (IsZeroText(text))
        return std::nullopt;
    const long value = StrToIntDef(text, 1);
    if (value == 0)
        return TriodeCount{1, true};
    return TriodeCount{static_cast<int>(value), false};
}

int RescaleForTriodes(CircuitState& state, int count, int scaledFor) {
    state.NTubes = count;
    state.ModelK = FDiv(state.ModelK * count, scaledFor);
    return count;
}
