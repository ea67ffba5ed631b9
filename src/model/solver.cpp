#include "model/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/tube_law.h"
#include "platform/convert.h"

namespace {

// Why a calculation's walk stopped, named by what holds: an idle current beyond any tube, an
// idle point or load line beyond any tube (B+ and the plate load), or, with those sound, the grid
// drive that the swing walks follow.
enum class WalkPart { IdlePoint, Swing };

const char* WalkStopText(const CircuitState& s, WalkPart part) {
    if (!(std::fabs(s.IpIdle) <= kTriodeCurrentRange * std::abs(s.NTubes)))
        return kIdleCurrentWalkText;
    // Plain arithmetic: an overflow here only makes the idle point unsound.
    const Extended cutOff = s.VpIdle + s.IpIdle * s.RLoad;
    const bool idlePointSound =
        s.VpIdle > 0 && s.VpIdle <= kPlateVoltageRange && cutOff <= kPlateVoltageRange;
    if (part == WalkPart::Swing && idlePointSound)
        return kGridDriveWalkText;
    return kWalkBoundText;
}

// The steps of the calculation's plate-voltage walks, all on one budget; a refused step ends
// the calculation with the message that names its cause.
class TPlateWalk {
public:
    TPlateWalk(const CircuitState& state, TWalkBudget& budget, WalkPart part)
        : State(state), Budget(budget), Part(part) {}

    void Move(Extended& v, Extended next, long long cost = 1) {
        if (!Budget.StepVolts(v, next, cost))
            Stop();
    }
    // A current the walk carries, refused beyond the range of any tube.
    void CheckCurrent(Extended i) {
        if (!Budget.Allows(std::fabs(i), -1.0L, kTriodeCurrentRange * std::abs(State.NTubes)))
            Stop();
    }

    // A walk up the plate voltage from v while the load line is above the plate curve of grid
    // voltage vg, never to bound: stops it at once when it can be shown to leave the range of
    // plate voltages before either ends it, as it would there or on the way with the same text.
    // The budget records the cause the walk would have met first: the range, or the budget when
    // it runs out before the walk gets there in steps of dv.
    void StopIfUpwardsUnending(Extended vg, Extended v, Extended bound, Extended dv) {
        if (!Budget.ChecksRange() || !UpwardsUnending(vg, v, bound))
            return;
        const Extended stepsToTop = (kPlateVoltageRange - v) / dv;
        if (stepsToTop > static_cast<Extended>(Budget.StepsLeft()))
            Budget.Charge(Budget.StepsLeft() + 1);
        else
            Budget.Allows(2.0L * kPlateVoltageRange, -kPlateVoltageRange, kPlateVoltageRange);
        Stop();
    }

private:
    [[noreturn]] void Stop() { throw EWalkStopped(WalkStopText(State, Part)); }

    // With a positive exponent the plate curve grows with the plate voltage (0 up to cut-off),
    // and the load line falls: both are bounded at the range's top, the plate curve by its value
    // a volt higher, which no rounding of its drive near cut-off can push below the values
    // under it, and a millionth more for the law's own rounding. The ends bound every step's
    // faults as well.
    bool UpwardsUnending(Extended vg, Extended v, Extended bound) const {
        const CircuitState& s = State;
        if (!(bound > kPlateVoltageRange) || !(std::fabs(v) <= kPlateVoltageRange) || !(s.RLoad > 0.0L))
            return false;
        try {
            const Extended exponent = FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope));
            if (!(exponent >= 0.0L && exponent < 10000.0L))
                return false;
            LoadLineCurrent(s, v);
            const Extended least = LoadLineCurrent(s, kPlateVoltageRange);
            const Extended most = std::max(0.0L, PlateCurrent(s, vg, kPlateVoltageRange + 1.0L));
            return least > most * (1.0L + 1e-6L) && least > 0.0L;
        } catch (const EMathError&) {
            return false;
        }
    }

    const CircuitState& State;
    TWalkBudget& Budget;
    WalkPart Part;
};

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity(); // no bound

// The heater term: a filament on fixed bias fed from a transformer without centre tap sits half
// the heater voltage away from the cathode reference.
bool HeaterTermApplies(const CircuitState& s) {
    return s.DirectHeated && s.FixedBias && !s.HeaterCT;
}

// The load-line current at plate voltage v against the plate curve's, evaluated in that order:
// 1 above, -1 below, 0 equal.
int LoadLineAgainstTube(const CircuitState& s, PlateCurve& curve, Extended v) {
    const Extended load = LoadLineCurrent(s, v);
    // Only the order is asked for: the tube's current against the load line's, reversed.
    return -curve.Order(v, load);
}

// The plate-voltage extremes of the swing, walked from where VpMin and VpMax stand.
void FindPlateExtremes(CircuitState& s, TWalkBudget& budget) {
    PlateCurve positivePeak(s, s.VgMin);
    PlateCurve negativePeak(s, s.VgMax);
    TPlateWalk walk(s, budget, WalkPart::Swing);
    if (LoadLineAgainstTube(s, positivePeak, s.VpMin) > 0 && s.VpMin < s.VpIdle)
        walk.StopIfUpwardsUnending(s.VgMin, s.VpMin, s.VpIdle, 1.0L);
    while (LoadLineAgainstTube(s, positivePeak, s.VpMin) > 0 && s.VpMin < s.VpIdle)
        walk.Move(s.VpMin, FAdd(s.VpMin, 1.0L));
    if (s.Fine1)
        while (LoadLineAgainstTube(s, positivePeak, s.VpMin) < 0 && s.VpMin < s.VpIdle)
            walk.Move(s.VpMin, FSub(s.VpMin, 0.1L));
    while (LoadLineAgainstTube(s, negativePeak, s.VpMax) < 0 && s.VpMax > s.VpIdle)
        walk.Move(s.VpMax, FSub(s.VpMax, 1.0L));
    if (s.Fine1) {
        if (LoadLineAgainstTube(s, negativePeak, s.VpMax) > 0 && s.VpMax > s.VpIdle)
            walk.StopIfUpwardsUnending(s.VgMax, s.VpMax, kInfinity, 0.1L);
        while (LoadLineAgainstTube(s, negativePeak, s.VpMax) > 0 && s.VpMax > s.VpIdle)
            walk.Move(s.VpMax, FAdd(s.VpMax, 0.1L));
    }
    s.IpMax = LoadLineCurrent(s, s.VpMin);
    s.IpMin = LoadLineCurrent(s, s.VpMax);
}

// The number of the zero-grid walk's next climbing steps from vp (one volt each, up to steps)
// whose plate voltages all see the tube cut off at every grid voltage the search visits, or its
// model current below the load line's there, with a positive load-line current: there every
// search climbs to its top end, the same grid voltage each time. 0 when not even the first
// hundred do.
long long TopClimb(const CircuitState& s, Extended vp, long long steps) {
    // The plate voltages of k steps lie between vp and vp + k + 1 (each step adds one volt,
    // rounded); the load-line current falls or rises with the plate voltage, so its ends bound
    // it, and so do they its faults.
    const auto holds = [&](long long k) {
        const Extended hi = vp + static_cast<Extended>(k + 1);
        try {
            if (!(LoadLineCurrent(s, vp) > 0.0L) || !(LoadLineCurrent(s, hi) > 0.0L))
                return false;
        } catch (const EMathError&) {
            return false;
        }
        // The load line falls as the plate voltage rises, so its current at hi is the least.
        return GridSearchCutOffThroughout(s, vp, hi) ||
               (s.RLoad > 0.0L && GridSearchBelowThroughout(s, vp, hi, LoadLineCurrent(s, hi)));
    };
    constexpr long long kFewest = 100; // shorter climbs are left to their searches
    if (steps < kFewest || !(std::fabs(vp) < kPlateVoltageRange) || !holds(kFewest))
        return 0;
    long long good = kFewest, bad = steps + 1;
    if (holds(steps))
        return steps;
    while (bad - good > 1) { // every k that holds is good, whichever the search finds
        const long long k = good + (bad - good) / 2;
        (holds(k) ? good : bad) = k;
    }
    return good;
}

// The zero-grid walk on the caller's three values, so that a calculation sees them change step by
// step (and keeps them on an error) while a drawing routine keeps them to itself.
void ZeroGridWalk(const CircuitState& s, Extended& vp, Extended& ip, Extended& vg, TWalkBudget& budget) {
    GridSearchMemo memo; // the model constants stay as they are for the whole walk
    TPlateWalk walk(s, budget, WalkPart::IdlePoint);
    vp = s.VpIdle;
    ip = s.IpIdle;
    vg = GridVoltage(s, ip, vp, memo);
    // Every step runs a grid-voltage search.
    const auto move = [&](Extended dv) {
        walk.Move(vp, FAdd(vp, dv), kGridSearchSteps);
        // An idle current beyond any tube: no walk from it is followed.
        walk.CheckCurrent(s.IpIdle);
        ip = LoadLineCurrent(s, vp);
        vg = GridVoltage(s, ip, vp, memo);
    };
    // Down the load line only the sign of each search counts until one is no longer negative, so
    // a search that is seen to end below 0 is not taken to its end. Should a step fail before the
    // next search, the last one is finished first, so that the walk leaves its true result.
    Extended searchedVp = vp;
    bool finished = true;
    while (vg < 0.0L) {
        try {
            walk.Move(vp, FAdd(vp, -10.0L), kGridSearchSteps);
            walk.CheckCurrent(s.IpIdle);
            ip = LoadLineCurrent(s, vp);
        } catch (...) {
            if (!finished)
                vg = GridVoltage(s, ip, searchedVp, memo);
            throw;
        }
        searchedVp = vp;
        const std::optional<Extended> found = GridVoltageUnlessNegative(s, ip, vp, memo);
        finished = found.has_value();
        vg = finished ? *found : -10.0L; // below 0 is all the loop asks
    }
    // Through a span where every search climbs to its top end the searches are known: the first
    // is made, the others take its grid voltage, and the steps are the walk's own. Where a span
    // is not found, the next look waits twice as many steps as the last, up to a thousand.
    long long wait = 0, backoff = 1;
    while (vg > 0.0L) {
        if (wait == 0) {
            long long known = TopClimb(s, vp, budget.StepsLeft(kGridSearchSteps));
            if (known > 0) {
                move(1.0L);
                const Extended top = vg;
                for (; known > 1 && vg > 0.0L; --known) {
                    walk.Move(vp, FAdd(vp, 1.0L), kGridSearchSteps);
                    walk.CheckCurrent(s.IpIdle);
                    ip = LoadLineCurrent(s, vp);
                    vg = top;
                }
                backoff = 1;
                continue;
            }
            // Below 0 V only the cut-off span can hold: the next look is due once past 0 V at
            // the latest.
            wait = vp < 0.0L && vp > -2.0L * backoff ? static_cast<long long>(-vp) + 1 : backoff;
            backoff = std::min(2 * backoff, 1024LL);
        }
        --wait;
        move(1.0L);
    }
    while (vg < 0.0L)
        move(-0.1L);
    while (vg > 0.0L)
        move(0.01L);
}

// One swing point: walks the running plate voltage v (a 48-bit real) up the load line to where it
// meets the plate curve of grid voltage vg, never beyond limit.
Extended SwingPoint(const CircuitState& s, Extended vg, Extended& v, Extended limit, bool fine,
                    TWalkBudget& budget) {
    PlateCurve curve(s, vg);
    TPlateWalk walk(s, budget, WalkPart::Swing);
    if (LoadLineAgainstTube(s, curve, v) > 0 && v < limit)
        walk.StopIfUpwardsUnending(vg, v, limit, 1.0L);
    while (LoadLineAgainstTube(s, curve, v) > 0 && v < limit)
        walk.Move(v, Round48(FAdd(v, 1.0L)));
    if (fine) {
        while (LoadLineAgainstTube(s, curve, v) < 0 && v < limit)
            walk.Move(v, Round48(FSub(v, 0.1L)));
        while (LoadLineAgainstTube(s, curve, v) > 0 && v < limit)
            walk.Move(v, Round48(FAdd(v, 0.01L)));
    }
    return Round48(LoadLineCurrent(s, v));
}

// Magnitude of a converted entry text.
Extended Magnitude(const std::string& text) {
    return std::fabs(StrToFloat(text));
}

CalcResult Finished(CalcResult::Outcome outcome, std::string loadText = {}) {
    CalcResult r;
    r.outcome = outcome;
    r.NewLoadText = std::move(loadText);
    return r;
}

} // namespace

Extended LoadLineCurrent(const CircuitState& state, Extended V) {
    return FAdd(state.IpIdle, FDiv(FSub(state.VpIdle, V), state.RLoad));
}

void FindCutOffPoints(CircuitState& state) {
    state.VpMax = FAdd(state.VpIdle, FMul(state.IpIdle, state.RLoad));
    state.IpMin = 0.00001L;
    state.VgMax = GridVoltage(state, state.IpMin, state.VpMax);
}

void Find0Points(CircuitState& state, TWalkBudget& budget) {
    ZeroGridWalk(state, state.VpMin, state.IpMax, state.VgMin, budget);
}

void Find0Points(CircuitState& state) {
    TWalkBudget budget;
    Find0Points(state, budget);
}

ZeroGridPoint FindZeroGridPoint(const CircuitState& state, TWalkBudget& budget) {
    ZeroGridPoint p;
    ZeroGridWalk(state, p.VpMin, p.IpMax, p.VgMin, budget);
    return p;
}

ZeroGridPoint FindZeroGridPoint(const CircuitState& state) {
    TWalkBudget budget;
    return FindZeroGridPoint(state, budget);
}

void ElevenPoints(CircuitState& state) {
    TWalkBudget budget;
    ElevenPoints(state, budget);
}

void ElevenPoints(CircuitState& state, TWalkBudget& budget) {
    CircuitState& s = state;
    auto& p = s.SwingCurrents;
    const bool fine = s.Fine1;
    p[0] = Round48(s.IpMax);
    Extended v = Round48(s.VpMin); // one running plate voltage for all points, never reset

    // Grid voltages at sin 54, 45, 30 and 18 degrees of the swing above idle ...
    static constexpr Extended kRising[] = {5.235L, 3.413L, 2.0L, 1.447L};
    for (int k = 0; k < 4; ++k) {
        const Extended vg = FAdd(s.VgMin, FDiv(FSub(s.VgIdle, s.VgMin), kRising[k]));
        p[1 + k] = SwingPoint(s, vg, v, s.VpIdle, fine, budget);
    }
    p[5] = Round48(s.IpIdle);
    // ... and the mirrored ones below it.
    static constexpr Extended kFalling[] = {0.6545L, 0.75L, 0.8535L, 0.9045L};
    for (int k = 0; k < 4; ++k) {
        const Extended vg = FAdd(s.VgMin, FMul(FSub(s.VgMax, s.VgMin), kFalling[k]));
        p[6 + k] = SwingPoint(s, vg, v, s.VpMax, fine, budget);
    }
    p[10] = Round48(s.IpMin);

    s.H3 = Round48(FMul(FSub(FSub(FAdd(FMul(2.0L, p[3]), p[10]), p[0]), FMul(2.0L, p[7])), 0.167L));
    const Extended h5 = FSub(
        FSub(FSub(FAdd(FAdd(p[0], FMul(2.0L, p[4])), FMul(2.0L, p[9])), FMul(2.0L, p[1])), FMul(2.0L, p[6])),
        p[10]);
    s.H5 = Round48(FMul(h5, 0.1L));
    s.H1 = Round48(FSub(FAdd(FSub(FMul(0.5L, p[0]), FMul(0.5L, p[10])), s.H3), s.H5));
}

namespace {

CalcResult Solve(CircuitState& state, const SetupTexts& texts, const std::function<void()>& solvingStarts,
                 TWalkBudget& budget) {
    CircuitState& s = state;
    using Outcome = CalcResult::Outcome;

    // A field that spells zero ends the calculation before anything changes; the cathode resistor
    // and the input voltage may be zero, but must still convert.
    if (IsZeroText(texts.Iq) || IsZeroText(texts.Rload))
        return Finished(Outcome::SilentExit);
    if (IsZeroText(texts.Rk))
        StrToFloat(texts.Rk);
    if (IsZeroText(texts.Vin))
        StrToFloat(texts.Vin);
    if (IsZeroText(texts.Transformer) || IsZeroText(texts.VB))
        return Finished(Outcome::SilentExit);
    if (solvingStarts)
        solvingStarts();

    // The number of triodes is a 16-bit integer.
    s.NTubes = static_cast<std::int16_t>(std::labs(StrToInt(texts.Units)));
    s.IpIdle = FMul(s.NTubes, std::fabs(FMul(StrToFloat(texts.Iq), 0.001L)));

    s.RLoad = Magnitude(texts.Rload);
    if (s.RLoad == 0.0L) {
        s.RLoad = FMul(2.0L, s.Rp);
        return Finished(Outcome::ZeroLoad, FloatToStr(static_cast<Extended>(RoundHalfEven(s.RLoad))));
    }
    s.PrimaryDCR = Magnitude(texts.Transformer);
    s.RLoad = FAdd(s.RLoad, s.PrimaryDCR);
    s.Rk = Magnitude(texts.Rk);
    s.BPlus = StrToFloat(texts.VB); // a negative B+ is used as typed

    s.VpIdle = FSub(FSub(s.BPlus, FMul(s.IpIdle, s.PrimaryDCR)), FDiv(FMul(s.IpIdle, s.Rk), s.NTubes));
    if (HeaterTermApplies(s))
        s.VpIdle = FSub(s.VpIdle, FDiv(s.HeaterV, 2.0L));
    s.VinPeak = Magnitude(texts.Vin);
    s.TurnsRatio = FSqrt(FDiv(s.RLoad, 8.0L));
    s.VgIdle = GridVoltage(s, s.IpIdle, s.VpIdle);
    if (HeaterTermApplies(s))
        s.VgIdle = FSub(s.VgIdle, FDiv(s.HeaterV, 2.0L));

    FindCutOffPoints(s);
    Find0Points(s, budget);
    s.VgMin = FAdd(s.VgIdle, s.VinPeak);
    s.VgMax = FSub(s.VgIdle, s.VinPeak);
    FindPlateExtremes(s, budget);
    ElevenPoints(s, budget);

    // The average of the five-point swing less the idle current.
    const auto& p = s.SwingCurrents;
    const Extended sum = FAdd(FAdd(FAdd(p[0], FMul(2.0L, p[3])), FMul(2.0L, p[7])), p[10]);
    s.RectificationShift = Round48(FSub(FDiv(sum, 6.0L), s.IpIdle));

    if (s.AddRectification1) {
        if (s.Rk > 0.0L) {
            // With a cathode resistor the shift is fed back, scaled by rp / (mu * Rk) = 1 / (gm * Rk).
            const Extended gm = PlateSlope(s, s.VgIdle, s.VpIdle);
            s.IpIdle = FAdd(s.IpIdle, FDiv(s.RectificationShift, FMul(gm, s.Rk)));
        } else {
            s.IpIdle = FAdd(s.IpIdle, s.RectificationShift);
        }
        s.VpIdle = FSub(FSub(s.BPlus, FMul(s.IpIdle, s.PrimaryDCR)), FMul(FDiv(s.IpIdle, s.NTubes), s.Rk));
        FindPlateExtremes(s, budget);
    }
    if (s.IpMin < 0.0L)
        s.IpMin = 0.0L;

    // The classic dV * dI / 8 power, reduced by the primary's resistance seen from the speaker.
    const Extended swing = FMul(FMul(FMul(FSub(s.VpMax, s.VpMin), FSub(s.IpMax, s.IpMin)), 0.125L), 8.0L);
    const Extended seen = FAdd(
        FDiv(FMul(FDiv(8.0L, FAdd(s.SecondaryDCR, 8.0L)), s.PrimaryDCR), FMul(s.TurnsRatio, s.TurnsRatio)),
        8.0L);
    s.POut = FDiv(swing, seen);
    return Finished(Outcome::Done);
}

} // namespace

CalcResult Calculate(CircuitState& state, const SetupTexts& texts, const std::function<void()>& solvingStarts,
                     TWalkBudget* walkBudget) {
    TWalkBudget ownBudget;
    const CircuitState before = state;
    try {
        return Solve(state, texts, solvingStarts, walkBudget ? *walkBudget : ownBudget);
    } catch (const EWalkStopped&) {
        state = before;
        throw;
    }
}
