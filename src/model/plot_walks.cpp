#include "model/plot_walks.h"

#include <algorithm>
#include <cmath>

#include "model/tube_law.h"
#include "platform/errors.h"
#include "platform/numbers.h"

bool PlateCurveStaysAtMost(const CircuitState& state, Extended Vg, Extended lo, Extended hi, Extended limit) {
    try {
        const Extended exponent = FSub(state.ModelN0, FDiv(Vg, state.ModelExpSlope));
        // Only the orders are needed, which the law often settles without its exponentials.
        if (exponent >= 0)
            return PlateCurrentOrder(state, Vg, hi, limit) <= 0;
        // Falling from the cut-off on, without bound just above it: only a curve that is above
        // the cut-off at lo is known to be largest there.
        return PlateCurrentOrder(state, Vg, lo, 0.0L) > 0 && PlateCurrentOrder(state, Vg, lo, limit) <= 0;
    } catch (const EPlatformError&) {
        return false;
    }
}

bool CutOffDownTo(const CircuitState& state, Extended Vg, Extended lowest, Extended Vp) {
    return TCutOffDown(state, lowest).At(Vg, Vp);
}

bool TCutOffDown::At(Extended Vg, Extended Vp) {
    const CircuitState& state = State;
    const Extended m = state.ModelMuExp;
    if (!(Vg < 0) || !(Lowest <= Vg) || !(m >= 0))
        return false;
    try {
        // Where (-Vg)^m reaches mu0 the law gives no current at all, and (-Vg')^m only grows
        // as Vg' falls.
        const Extended a = Power(-Vg, m);
        if (!(state.ModelMu0 > a))
            return true;
        // The cut-off voltage u (mu0 - u^m), u = -Vg', rises with u while its slope
        // mu0 - (1 + m) u^m stays positive; room is left for the rounding of the law.
        if (Slope == TSlope::Unknown) {
            Slope = TSlope::NotShown;
            if (FMul(1 + m, Power(-Lowest, m)) < state.ModelMu0 * (1 - 1e-9L))
                Slope = TSlope::Rising;
        }
        if (Slope != TSlope::Rising)
            return false;
        // The law's own test at Vg.
        const Extended mu = FSub(state.ModelMu0, a);
        return !(-Vg < FDiv(Vp, mu));
    } catch (const EPlatformError&) {
        return false;
    }
}

bool LawDefinedDownTo(const CircuitState& state, Extended lowest) {
    if (!(lowest < 0) || !(state.ModelMuExp >= 0))
        return false;
    try {
        Power(-lowest, state.ModelMuExp);
        return true;
    } catch (const EPlatformError&) {
        return false;
    }
}

int CutOffReach(const CircuitState& state, int lowest, Extended Vp) {
    if (lowest > -1 || !CutOffDownTo(state, lowest, lowest, Vp))
        return lowest - 1;
    int lo = lowest; // cut off down from here
    int hi = 0;      // not known to be
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (CutOffDownTo(state, mid, lowest, Vp) ? lo : hi) = mid;
    }
    return lo;
}

TPlateCurveBounds::TPlateCurveBounds(const CircuitState& state, Extended vg) noexcept : Vg(vg) {
    try {
        // The law's own terms, step by step as the law works them out.
        const Extended a = Power(-vg, state.ModelMuExp);
        if (!(state.ModelMu0 > a)) {
            NoCurrent = true;
            Known = true;
            return;
        }
        Mu = FSub(state.ModelMu0, a);
        GridTerm = FMul(vg, Mu);
        Exponent = FSub(state.ModelN0, FDiv(vg, state.ModelExpSlope));
        Known = Mu > 0 && state.ModelK > 0;
    } catch (const EPlatformError&) {
        Known = false;
        return;
    }
    try {
        const Extended perveance = FDiv(state.ModelK, Power(10.0L, FDiv(-vg, state.ModelDecade)));
        HaveLnPerveance = perveance > 1e-300L && perveance < 1e300L;
        if (HaveLnPerveance)
            LnPerveance = std::log(static_cast<double>(perveance));
    } catch (const EPlatformError&) {
        HaveLnPerveance = false;
    }
}

bool TPlateCurveBounds::CutOff(Extended Vp) const noexcept {
    return !(-Vg < Vp / Mu);
}

bool TPlateCurveBounds::PowerInRange(Extended Vp) const noexcept {
    const Extended drive = Vp + GridTerm;
    // A rough test of the range suffices: the bound it guards is met many times over.
    return drive > 0 &&
           std::fabs(static_cast<double>(Exponent) * std::log(static_cast<double>(drive))) < 10000;
}

// The relative error the bounds leave for the extended logarithm and exponential.
constexpr Extended kPowerError = 1e-12L;

bool TPlateCurveBounds::Between(Extended lo, Extended hi, const Range& atLo, const Range& atHi,
                                Range& between) const noexcept {
    if (!Known || !(lo < hi))
        return false;
    if (NoCurrent || CutOff(hi)) {
        // Cut off at hi, so at every lower plate voltage.
        between = {0, 0};
        return true;
    }
    if (CutOff(lo) || !PowerInRange(lo) || !PowerInRange(hi))
        return false;
    // Far above the smallest normal extended, where the relative errors hold.
    constexpr Extended kTiny = 1e-4000L;
    if (!(atLo.Low > kTiny) || !(atHi.Low > kTiny))
        return false;
    between = {std::min(atLo.Low, atHi.Low) * (1 - kPowerError),
               std::max(atLo.High, atHi.High) * (1 + kPowerError)};
    return true;
}

bool TPlateCurveBounds::Around(Extended Vp, Range& around) const noexcept {
    if (!Known)
        return false;
    if (NoCurrent || CutOff(Vp)) {
        around = {0, 0};
        return true;
    }
    // PowerInRange's test, with its logarithm kept for the estimate.
    const Extended drive = Vp + GridTerm;
    if (!HaveLnPerveance || !(drive > 0))
        return false;
    const double e = static_cast<double>(Exponent);
    const double lnDrive = std::log(static_cast<double>(drive));
    if (!(std::fabs(e * lnDrive) < 10000))
        return false;
    const double power = e * lnDrive;
    const double lnCurrent = LnPerveance + power;
    if (!(std::fabs(lnCurrent) < 690))
        return false;
    const double current = std::exp(lnCurrent);
    constexpr double kUnit = 0x1p-53;
    const Extended error = 8 * kUnit *
                               (std::fabs(e) * (std::fabs(lnDrive) + 1) + std::fabs(LnPerveance) +
                                std::fabs(power) + std::fabs(lnCurrent) + 4) +
                           kPowerError;
    around = {current * (1 - error), current * (1 + error)};
    return true;
}

namespace {

// The run of steps of `v = v + d` from v > 0 that stay inside v's binade and so all add the
// same rounded step: its step and its length, at most k; a run of one step where the rounding is
// a tie (it then depends on the last bit of v) or the next sum leaves the binade.
struct TRunOfSums {
    Extended Delta;
    long long Steps;
};

TRunOfSums RunInBinade(Extended v, Extended d, long long k) {
    const int e = std::ilogb(v); // v lies in [2^e, 2^(e+1))
    const Extended unit = std::ldexp(1.0L, e - 63);
    const Extended q = d / unit; // exact: a power of two
    if (std::fabs(q - std::trunc(q)) == 0.5L || !std::isfinite(v))
        return {(v + d) - v, 1};
    const Extended delta = std::nearbyint(q) * unit;
    if (delta == 0)
        return {0, k}; // every later sum rounds back to v
    // Sums that stay half a unit inside the binade round to its grid.
    const Extended floor = std::ldexp(1.0L, e) + unit;
    const Extended ceiling = std::ldexp(1.0L, e + 1) - unit;
    const Extended room = delta > 0 ? (ceiling - v) / delta : (floor - v) / delta;
    long long n = room >= static_cast<Extended>(k) ? k : static_cast<long long>(std::max<Extended>(room, 0));
    const auto inside = [&](long long m) {
        const Extended w = v + static_cast<Extended>(m) * delta;
        return w >= floor && w <= ceiling;
    };
    while (n > 0 && !inside(n))
        --n;
    if (n == 0)
        return {(v + d) - v, 1};
    return {delta, n};
}

// The next run from v, for any sign of v: rounding to nearest is symmetric, so a negative walk
// is the mirror of a positive one.
TRunOfSums NextRun(Extended v, Extended d, long long k) {
    if (v > 0)
        return RunInBinade(v, d, k);
    if (v < 0) {
        const TRunOfSums mirror = RunInBinade(-v, -d, k);
        return {-mirror.Delta, mirror.Steps};
    }
    return {d, 1};
}

} // namespace

Extended RepeatedSum(Extended v, Extended d, long long k) {
    while (k > 0) {
        const TRunOfSums run = NextRun(v, d, k);
        if (run.Delta == 0)
            return v;
        // A single step is taken as the sum itself, which is exact where a run's product is.
        v = run.Steps == 1 ? v + d : v + static_cast<Extended>(run.Steps) * run.Delta;
        k -= run.Steps;
    }
    return v;
}

Extended TRepeatedSums::At(long long k) {
    if (k <= 0)
        return Start;
    while (Runs.empty() || k > Runs.back().First + Runs.back().Steps) {
        long long first = 0;
        Extended start = Start;
        if (!Runs.empty()) {
            const Run& last = Runs.back();
            first = last.First + last.Steps;
            start = last.Steps == 1 ? last.Start + D
                                    : last.Start + static_cast<Extended>(last.Steps) * last.Delta;
        }
        // Runs are found far enough ahead for any walk within the physical ranges.
        const TRunOfSums run = NextRun(start, D, 1LL << 62);
        Runs.push_back({first, start, run.Delta, run.Steps});
    }
    // The run that holds step k: the last one that starts before it.
    auto run = std::upper_bound(Runs.begin(), Runs.end(), k - 1,
                                [](long long n, const Run& r) { return n < r.First; });
    --run;
    const long long steps = k - run->First;
    if (run->Delta == 0)
        return run->Start;
    return run->Steps == 1 ? run->Start + D : run->Start + static_cast<Extended>(steps) * run->Delta;
}

bool PlateVoltageRises(const CircuitState& state, Extended Vg) {
    try {
        return state.ModelK > 0 && FSub(state.ModelN0, FDiv(Vg, state.ModelExpSlope)) > 0;
    } catch (const EPlatformError&) {
        return false;
    }
}
