#pragma once
// The one rule every stepped walk of the program follows: the solver's load-line and zero-grid
// walks, the cathode-resistor rule's current walks, the oscilloscope's plate search and the curve
// plotters' searches and curves.
//
// A walk ends by its own condition. Apart from that it stops
//   - when a step no longer changes its variable (the variable is so large that the step is lost
//     in its rounding: the walk would never end),
//   - when its variable leaves the range of any real tube (kPlateVoltageRange, kTriodeCurrentRange),
//   - or when the calculation, input rule or redraw it belongs to has spent its budget.
// One budget serves all the walks of one calculation, one input rule or one redraw, so the
// number of walks cannot multiply it. kWalkBudget is about a second of load-line steps; a walk
// that needs more is a runaway. Real circuits need some tens of thousands at most.
#include "model/circuit_state.h"
#include "platform/errors.h"

// No tube is rated anywhere near these: the highest plate voltage of the built-in tubes is
// 1250 V and the highest current 0.5 A.
inline constexpr Extended kPlateVoltageRange = 100000.0L; // V, either sign
inline constexpr Extended kTriodeCurrentRange = 10.0L;    // A of one triode, either sign

// Steps one calculation, input rule or redraw may take on all its walks together, counted in
// steps along a plate curve whose grid-voltage terms are kept (one power evaluation each, the
// solver's load-line steps). Other steps cost more:
inline constexpr long long kWalkBudget = 4000000;
// a step that evaluates the whole plate-current or plate-voltage law,
inline constexpr long long kTubeLawSteps = 2;
// a point that is evaluated and drawn,
inline constexpr long long kDrawnPointSteps = 4;
// a curve's label,
inline constexpr long long kDrawnLabelSteps = 100;
// a step that runs a whole grid-voltage search (a few dozen evaluations of its model current at
// a usual grid voltage, up to about 130 far from 0 V).
inline constexpr long long kGridSearchSteps = 250;

// Why a walk was stopped before its own condition ended it.
enum class WalkStop {
    None,       // every walk ended by its own condition
    Stuck,      // a step no longer changed the variable
    OutOfRange, // the variable would have left the physical range
    Budget,     // the budget is spent
};

// The error a stopped walk raises. A calculation or input rule that it ends leaves the circuit
// state as it was before it ran, so that no later rule starts from a point the walk left halfway.
class EWalkStopped : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

class TWalkBudget {
public:
    // Without checkRange the physical range is not enforced; only tests use that.
    explicit TWalkBudget(long long steps = kWalkBudget, bool checkRange = true) noexcept
        : Limit(steps), CheckRange(checkRange) {}

    // One step of a walk: v := next, charging cost steps. Refuses, keeping v and recording the
    // cause, when the budget is spent, when next equals v, or when next lies outside the range
    // lo < next <= hi. A walk whose start is only an estimate (mayComeIn) may also step from
    // outside towards the range. Once spent, the budget refuses every later step.
    bool Step(Extended& v, Extended next, Extended lo, Extended hi, long long cost = 1,
              bool mayComeIn = false) noexcept {
        if (!Charge(cost))
            return false;
        if (next == v)
            return Refuse(WalkStop::Stuck);
        if (CheckRange && !(mayComeIn ? InRangeOrComingIn(v, next, lo, hi) : InRange(next, lo, hi)))
            return Refuse(WalkStop::OutOfRange);
        v = next;
        return true;
    }

    static bool InRange(Extended x, Extended lo, Extended hi) noexcept { return x > lo && x <= hi; }
    // True when to lies in the range, or outside it but nearer to it than from.
    static bool InRangeOrComingIn(Extended from, Extended to, Extended lo, Extended hi) noexcept {
        return InRange(to, lo, hi) || (to > hi && to < from) || (to <= lo && to > from);
    }
    // A step of a plate voltage, within +-kPlateVoltageRange.
    bool StepVolts(Extended& v, Extended next, long long cost = 1) noexcept {
        return Step(v, next, -kPlateVoltageRange, kPlateVoltageRange, cost);
    }

    // Charges cost steps for work that moves no variable (a drawn point, a point of an outer
    // loop); false once the budget is spent.
    bool Charge(long long cost = 1) noexcept {
        if (Stopped == WalkStop::Budget)
            return false;
        if (Spent + cost > Limit)
            return Refuse(WalkStop::Budget);
        Spent += cost;
        return true;
    }

    // True when value lies in the range lo < value <= hi, or the range is not enforced;
    // otherwise records OutOfRange.
    bool Allows(Extended value, Extended lo, Extended hi) noexcept {
        if (!CheckRange || InRange(value, lo, hi))
            return true;
        return Refuse(WalkStop::OutOfRange);
    }

    bool Exhausted() const noexcept { return Stopped == WalkStop::Budget; }
    bool ChecksRange() const noexcept { return CheckRange; }
    // Steps of the given cost the budget still allows.
    long long StepsLeft(long long cost = 1) const noexcept {
        return Stopped == WalkStop::Budget ? 0 : (Limit - Spent) / cost;
    }
    // The cause of the last refused step (WalkStop::None when none was refused).
    WalkStop Stop() const noexcept { return Stopped; }
    long long StepsSpent() const noexcept { return Spent; }

private:
    bool Refuse(WalkStop why) noexcept {
        Stopped = why;
        return false;
    }

    long long Limit;
    bool CheckRange;
    long long Spent = 0;
    WalkStop Stopped = WalkStop::None;
};
