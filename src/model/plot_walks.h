#pragma once
// What a plot can know about a whole curve of the tube law without walking it point by point.
#include <vector>

#include "model/circuit_state.h"

// True when PlateCurrent(state, Vg, Vp) can be shown to stay at or below limit for every plate
// voltage from lo to hi (lo <= hi) from the shape of the law at one grid voltage: no current up
// to the cut-off, then a power of the plate voltage plus the grid term, which rises with a
// positive exponent and falls with a negative one. So the largest current lies at hi, or at lo
// when the exponent is negative and lo lies above the cut-off. False when this cannot be shown,
// also when working out the exponent or an end's current fails.
bool PlateCurveStaysAtMost(const CircuitState& state, Extended Vg, Extended lo, Extended hi, Extended limit);

// True when PlateCurrent(state, Vg', Vp) is 0 by the law's cut-off for every grid voltage Vg'
// from lowest up to Vg (lowest <= Vg < 0). It is shown from the law's tests at Vg alone, for a
// mu exponent of 0 or more: (-Vg')^ModelMuExp only grows as Vg' falls, so once it reaches
// ModelMu0 no grid voltage below gives current; and the plate voltage that cuts the tube off,
// -Vg' (ModelMu0 - (-Vg')^ModelMuExp), rises as Vg' falls while (1 + ModelMuExp)
// (-Vg')^ModelMuExp stays under ModelMu0, which is checked at lowest. False when neither shows it.
bool CutOffDownTo(const CircuitState& state, Extended Vg, Extended lowest, Extended Vp);

// CutOffDownTo for many grid voltages with one lowest: the test at lowest is made once, where a
// grid voltage first needs it. Holds a reference to the state, whose model constants must not
// change while it is in use.
class TCutOffDown {
public:
    TCutOffDown(const CircuitState& state, Extended lowest) noexcept : State(state), Lowest(lowest) {}
    bool At(Extended Vg, Extended Vp);

private:
    const CircuitState& State;
    Extended Lowest;
    enum class TSlope { Unknown, Rising, NotShown } Slope = TSlope::Unknown;
};

// True when the law's grid term Power(-Vg, ModelMuExp) can be worked out without error for
// every grid voltage from lowest up to 0: it is at lowest, and it only shrinks towards 0 for a
// mu exponent of 0 or more.
bool LawDefinedDownTo(const CircuitState& state, Extended lowest);

// The most positive whole grid voltage g in lowest ... -1 for which CutOffDownTo(state, g,
// lowest, Vp) holds, found by halving; lowest - 1 when there is none. lowest is a whole number.
int CutOffReach(const CircuitState& state, int lowest, Extended Vp);

// What one plate curve (one grid voltage) does between two plate voltages whose currents are
// known: the law's cut-off test, Vp / mu > -Vg, is a correctly rounded quotient and so moves
// one way with Vp for a positive mu; above it the current is perveance x drive^exponent with
// drive = Vp + Vg mu, which moves one way with a positive drive. So every current between the
// two ends lies between the two ends' currents, but for the error of the logarithm and the
// exponential (each far below 1e-13 relative where the power stays within e^10000), for which
// the bounds leave 1e-12.
class TPlateCurveBounds {
public:
    TPlateCurveBounds(const CircuitState& state, Extended Vg) noexcept;
    // A current known to lie within bounds.
    struct Range {
        Extended Low;
        Extended High;
    };
    // Bounds of PlateCurrent(state, Vg, Vp) for every Vp from lo to hi (lo < hi), given bounds
    // of the law's currents there. False when the law's shape cannot show them.
    bool Between(Extended lo, Extended hi, const Range& atLo, const Range& atHi,
                 Range& between) const noexcept;
    // Bounds of PlateCurrent(state, Vg, Vp) worked out in double precision, without the law's
    // extended power: its error bound covers the rounding of every double step eight times over
    // and the error of the extended logarithm and exponential as above. False where it cannot
    // be worked out so (the current far from the range of a double, a failing term).
    bool Around(Extended Vp, Range& around) const noexcept;

private:
    bool CutOff(Extended Vp) const noexcept;
    bool PowerInRange(Extended Vp) const noexcept;

    bool HaveLnPerveance = false; // ln of the law's perveance, in double precision
    double LnPerveance = 0;

    bool Known = false;     // the terms below could be worked out, with mu > 0
    bool NoCurrent = false; // mu0 <= (-Vg)^m: no current at any plate voltage
    Extended Vg;
    Extended Mu = 0;
    Extended GridTerm = 0;
    Extended Exponent = 0;
};

// The value after k steps of `v = v + d` in extended precision, bit for bit, worked out a binade
// at a time: while the sums stay inside one binade every sum rounds the step to the same
// multiple of that binade's unit, so k sums add k times that multiple. Steps across a binade's
// edge, and steps whose rounding is a tie, are taken one by one.
Extended RepeatedSum(Extended v, Extended d, long long k);

// The values of one walk `v = v + d` from a start, as RepeatedSum gives them, for many step
// counts: the runs of equal rounding are found once, as far as they are asked for.
class TRepeatedSums {
public:
    TRepeatedSums(Extended start, Extended d) : Start(start), D(d) {}
    Extended At(long long k);

private:
    struct Run {
        long long First; // step count at its start
        Extended Start;  // the value there
        Extended Delta;  // what each of its steps adds
        long long Steps; // how many steps it holds
    };
    Extended Start;
    Extended D;
    std::vector<Run> Runs;
};

// Where the walk `while (go(v)) { next = v + d; if next == v or next leaves (lo, hi]: stop;
// v = next; }` ends, bit for bit, for a go that holds at v and then, from the first step on,
// holds up to some step and never after it. go is asked some dozens of times instead of once a
// step; it may itself stop the walk (a spent budget) by answering false.
template <class Go> Extended WalkWhile(Extended v, Extended d, Extended lo, Extended hi, Go go) {
    TRepeatedSums sums(v, d);
    // Whether the walk goes on from vk, the value after some steps.
    const auto onFrom = [&](Extended vk) {
        const Extended next = vk + d;
        return go(vk) && next != vk && next > lo && next <= hi;
    };
    if (!onFrom(v))
        return v;
    long long on = 0;  // the walk goes on from here
    long long off = 1; // and not from here, once found
    constexpr long long kMaxSteps = 1LL << 62;
    while (onFrom(sums.At(off))) {
        on = off;
        if (off >= kMaxSteps / 2)
            return sums.At(off); // out of reach of any range: cannot happen within (lo, hi]
        off *= 2;
    }
    while (off - on > 1) {
        const long long mid = on + (off - on) / 2;
        (onFrom(sums.At(mid)) ? on : off) = mid;
    }
    return sums.At(off);
}

// True when PlateVoltage(state, Vg, Ip) rises with Ip for every Ip > 0: a positive perveance
// and a positive exponent of the law at Vg. False when this cannot be shown, also when working
// out the exponent fails.
bool PlateVoltageRises(const CircuitState& state, Extended Vg);
