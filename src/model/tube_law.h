#pragma once
// The fitted tube law of the chosen output tube and the small numeric helpers it rests on.
//
// All three tube-law operations read the model constants of the state at the moment of the call
// and change nothing in it. Because ModelK holds the perveance times NTubes, a current passed in
// or returned is the total of all paralleled triodes; a voltage is that of each of them. A
// drawing routine that works in milliamperes scales ModelK by 1000 around its calls.
#include <memory>
#include <optional>
#include <string>

#include "model/circuit_state.h"

// x raised to y, extended to negative bases as an odd function; Power(0, y) is 1 for every y.
// Raises "Floating point overflow" when the result leaves the extended range.
Extended Power(Extended x, Extended y);

// a * b / (a + b) with both arguments and the result rounded to the 48-bit real. a + b = 0
// raises "Floating point division by zero" (or "Invalid floating point operation" when a * b
// is 0 as well).
Extended Parallel(Extended a, Extended b);

// True for exactly the seventeen entry texts that spell zero ("", " ", "0", ".", ".0" ...
// ".000000", "0.", "0.0" ... "0.000000"); compared character for character, no trimming.
bool IsZeroText(const std::string& text);

// Plate current at grid voltage Vg and plate voltage Vp; 0 at and beyond cut-off.
// Floating-point faults raise in the caller. This and PlateVoltage keep the terms of the last grid
// voltage they were asked for (per thread), so a walk along one curve works them out once.
Extended PlateCurrent(const CircuitState& state, Extended Vg, Extended Vp);

// The terms of the plate-current and plate-voltage laws that depend on the grid voltage alone,
// for one grid voltage and one set of model constants. Each term is worked out where a law first
// needs it, so that a failing term raises at the same step as in the law's formula, and kept once
// it has been worked out; the results are exactly those of the formulas.
class PlateLawTerms {
public:
    PlateLawTerms() = default;
    PlateLawTerms(const CircuitState& state, Extended Vg);
    // True when these are the terms of this grid voltage and of the state's model constants.
    bool Matches(const CircuitState& state, Extended Vg) const;
    // Becomes PlateLawTerms(state, Vg), keeping what depends on the model constants alone when
    // they are the same as before.
    void Reset(const CircuitState& state, Extended Vg);

    Extended Current(const CircuitState& state, Extended Vp); // PlateCurrent(Vg, Vp)
    Extended Voltage(const CircuitState& state, Extended Ip); // PlateVoltage(Vg, Ip)
    // The order of PlateCurrent(Vg, Vp) or PlateVoltage(Vg, Ip) against a value: 1 above it, -1
    // below it, 0 equal (or not comparable), and the same errors as the law.
    int CurrentOrder(const CircuitState& state, Extended Vp, Extended value);
    int VoltageOrder(const CircuitState& state, Extended Ip, Extended value);

private:
    // Each term as kept, or worked out now (out of line):
    // Power(-Vg, ModelMuExp)
    Extended A(const CircuitState& s) { return have_ & kA ? a_ : WorkOutA(s); }
    // ModelMu0 - A
    Extended Mu(const CircuitState& s) { return have_ & kMu ? mu_ : WorkOutMu(s); }
    // Vg x Mu
    Extended GridTerm(const CircuitState& s) { return have_ & kGridTerm ? gridTerm_ : WorkOutGridTerm(s); }
    // ModelK / Power(10, -Vg / ModelDecade)
    Extended Perveance(const CircuitState& s) {
        return have_ & kPerveance ? perveance_ : WorkOutPerveance(s);
    }
    // ModelN0 - Vg / ModelExpSlope
    Extended Exponent(const CircuitState& s) { return have_ & kExponent ? exponent_ : WorkOutExponent(s); }
    // 1 / Exponent
    Extended Inverse(const CircuitState& s) { return have_ & kInverse ? inverse_ : WorkOutInverse(s); }
    // ln Perveance in double precision; NaN outside the range of a double
    double LnPerveance(const CircuitState& s) {
        return have_ & kLnPerveance ? lnPerveance_ : WorkOutLnPerveance(s);
    }
    Extended WorkOutA(const CircuitState& s);
    Extended WorkOutMu(const CircuitState& s);
    Extended WorkOutGridTerm(const CircuitState& s);
    Extended WorkOutPerveance(const CircuitState& s);
    Extended WorkOutExponent(const CircuitState& s);
    Extended WorkOutInverse(const CircuitState& s);
    double WorkOutLnPerveance(const CircuitState& s);

    // The grid voltage's terms worked out in double precision, with bounds of their errors against
    // the exact ones, so that an order can be settled before any extended exponential is taken.
    // The model constants as doubles, and ln ModelK; Usable when all are in the range the quick
    // terms need.
    struct QuickModel {
        bool Known = false;
        bool Usable = false;
        double MuExp = 0, Mu0 = 0, Decade = 0, LnK = 0, N0 = 0, ExpSlope = 0;
    };
    const QuickModel& Model(const CircuitState& s);
    struct QuickTerms {
        bool Usable = false;        // the bounds below hold and no exact step can fault
        double Vg = 0;              // the grid voltage as a double
        double Mu = 0, MuError = 0; // ModelMu0 - Power(-Vg, ModelMuExp)
        double LnPerveance = 0, LnPerveanceError = 0;
        double Exponent = 0, ExponentError = 0;
    };
    const QuickTerms& Quick(const CircuitState& s) { return have_ & kQuick ? quick_ : WorkOutQuick(s); }
    const QuickTerms& WorkOutQuick(const CircuitState& s);
    // CurrentOrder from the quick terms alone: 1 or -1 where their bounds settle it, 0 where not.
    int QuickCurrentOrder(const CircuitState& s, Extended Vp, Extended value);

    bool valid_ = false;
    Extended vg_ = 0.0L, mu0_ = 0.0L, muExp_ = 0.0L, k_ = 0.0L, decade_ = 0.0L, n0_ = 0.0L, expSlope_ = 0.0L;
    enum Term : unsigned {
        kA = 1,
        kMu = 2,
        kGridTerm = 4,
        kPerveance = 8,
        kExponent = 16,
        kInverse = 32,
        kLnPerveance = 64,
        kQuick = 128
    };
    unsigned have_ = 0;
    Extended a_ = 0.0L, mu_ = 0.0L, gridTerm_ = 0.0L, perveance_ = 0.0L, exponent_ = 0.0L, inverse_ = 0.0L;
    double lnPerveance_ = 0.0;
    QuickModel model_;
    QuickTerms quick_;
};

// One plate curve: PlateCurrent at a fixed grid voltage, for walks along the plate voltage, with
// the terms of the grid voltage kept. Holds a reference to the state, whose model constants must
// not change while it is in use.
class PlateCurve {
public:
    PlateCurve(const CircuitState& state, Extended Vg) : s_(state), terms_(state, Vg) {}
    Extended Current(Extended Vp);
    // The order of Current(Vp) against value (PlateLawTerms::CurrentOrder), for walks that only
    // ask which side of a line the curve is on.
    int Order(Extended Vp, Extended value);

private:
    const CircuitState& s_;
    PlateLawTerms terms_;
    // A walk that turns tests the plate voltage it stopped on once more.
    bool haveLast_ = false;
    Extended lastVp_ = 0.0L;
    Extended lastCurrent_ = 0.0L;
    bool haveLastOrder_ = false;
    Extended lastOrderVp_ = 0.0L;
    Extended lastOrderValue_ = 0.0L;
    int lastOrder_ = 0;
};

// Plate voltage at which the tube draws Ip at grid voltage Vg (the exact inverse of the
// plate-current law, no cut-off test). Floating-point faults raise in the caller.
Extended PlateVoltage(const CircuitState& state, Extended Vg, Extended Ip);

// Tests turn off the orders settled from the grid voltage's terms in double precision, to
// compare what is drawn with them against the drawing from the exact terms.
void SetQuickLawOrdersForTests(bool on) noexcept;

// The order of PlateCurrent(Vg, Vp) against value (1 above, -1 below, 0 equal or not
// comparable), for walks that only ask which side of a line the curve is on. Most such tests are
// plain without the law's final exponential, which this then leaves out; the answers and errors
// are exactly those of comparing PlateCurrent itself.
int PlateCurrentOrder(const CircuitState& state, Extended Vg, Extended Vp, Extended value);
// The same for PlateVoltage(Vg, Ip).
int PlateVoltageOrder(const CircuitState& state, Extended Vg, Extended Ip, Extended value);

// PlateCurrent(Vg, Vp) or PlateVoltage(Vg, Ip) for a walk that compares it with a line: a
// comparison asks the law only for the order, reading the value works it out in full. Holds a
// reference to the state and is meant to live no longer than the expression it stands in.
template <Extended (*Law)(const CircuitState&, Extended, Extended),
          int (*LawOrder)(const CircuitState&, Extended, Extended, Extended)>
class LawValueAt {
public:
    LawValueAt(const CircuitState& state, Extended Vg, Extended x) : s_(state), vg_(Vg), x_(x) {}
    operator Extended() const { return Law(s_, vg_, x_); }

    friend bool operator<(const LawValueAt& a, Extended v) { return a.Order(v) < 0; }
    friend bool operator>(const LawValueAt& a, Extended v) { return a.Order(v) > 0; }
    friend bool operator<(Extended v, const LawValueAt& a) { return a.Order(v) > 0; }
    friend bool operator>(Extended v, const LawValueAt& a) { return a.Order(v) < 0; }

private:
    int Order(Extended v) const { return LawOrder(s_, vg_, x_, v); }

    const CircuitState& s_;
    Extended vg_;
    Extended x_;
};
using PlateCurrentAt = LawValueAt<PlateCurrent, PlateCurrentOrder>;
using PlateVoltageAt = LawValueAt<PlateVoltage, PlateVoltageOrder>;

// The slope of the plate current over two volts of grid around Vg at plate voltage Vp, A/V:
// (PlateCurrent(Vg + 1, Vp) - PlateCurrent(Vg - 1, Vp)) / 2, evaluated in that order.
Extended PlateSlope(const CircuitState& state, Extended Vg, Extended Vp);

// The amplification factor around Vg at the current Ip:
// (PlateVoltage(Vg - 1, Ip) - PlateVoltage(Vg + 1, Ip)) / 2, evaluated in that order.
Extended AmplificationFactor(const CircuitState& state, Extended Vg, Extended Ip);

// Grid voltage at which the search's softly limited model current meets Ip at plate voltage Vp:
// whole volts with state.Fine1 off, hundredths of a volt with it on. Never raises: any
// floating-point fault during the search gives 0. The search never leaves
// +-kGridVoltageReach.
Extended GridVoltage(const CircuitState& state, Extended Ip, Extended Vp);
inline constexpr Extended kGridVoltageReach = 1001.2L;

// True when, at every plate voltage from vpLo to vpHi, the search's model current is cut off at
// every grid voltage the search visits when it never finds the current: then GridVoltage of any
// positive Ip at those plate voltages climbs to its top end, 1000 V or more, without a fault.
// Checking the two ends covers the span, since each cut-off test is monotonic in the plate
// voltage.
bool GridSearchCutOffThroughout(const CircuitState& state, Extended vpLo, Extended vpHi);
// True when, at every plate voltage from vpLo (above 0) to vpHi, the search's model current at
// every grid voltage the search visits when it never finds the current stays below any wanted
// current from ipHi up: then GridVoltage of such a current climbs to its top end, the same grid
// voltage at each of those plate voltages, without a fault. The model current grows with the plate
// voltage there, so vpHi stands for the span.
bool GridSearchBelowThroughout(const CircuitState& state, Extended vpLo, Extended vpHi, Extended ipHi);

// Remembers, for a run of GridVoltage calls on unchanged model constants (the zero-grid walk), the
// terms of the search's model current that depend on the grid voltage alone, so that they are not
// worked out again at every plate voltage. The results are exactly those without it.
class GridSearchMemo {
public:
    GridSearchMemo();
    ~GridSearchMemo();
    GridSearchMemo(const GridSearchMemo&) = delete;
    GridSearchMemo& operator=(const GridSearchMemo&) = delete;

    struct Terms;
    struct Table;
    Terms& At(Extended Vg);

private:
    std::unique_ptr<Table> table_;
};
Extended GridVoltage(const CircuitState& state, Extended Ip, Extended Vp, GridSearchMemo& memo);
// GridVoltage for a caller that needs the result only when it is not below 0: nothing when the
// search can be seen to end below 0 before it has taken all its steps (a result at -10 V or
// lower), the result otherwise.
std::optional<Extended> GridVoltageUnlessNegative(const CircuitState& state, Extended Ip, Extended Vp,
                                                  GridSearchMemo& memo);
