#include "model/tube_law.h"

#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {
// Power(10, y) with ln 10 taken once; the same bits as Power(10, y).
Extended PowerOf10(Extended y) {
    static const Extended kLn10 = FLn(10.0L);
    return FExp(FMul(y, kLn10));
}

} // namespace

Extended Power(Extended x, Extended y) {
    if (x > 0.0L)
        return FExp(FMul(y, FLn(x)));
    if (x < 0.0L)
        return -FExp(FMul(y, FLn(-x)));
    return 1.0L; // also for y <= 0: the tube law relies on Power(0, y) = 1
}

Extended Parallel(Extended a, Extended b) {
    // The arguments and the result are 48-bit reals.
    a = Round48(a);
    b = Round48(b);
    return Round48(FDiv(FMul(a, b), FAdd(a, b)));
}

bool IsZeroText(const std::string& text) {
    static constexpr std::array<std::string_view, 17> kZeroTexts = {
        "",        " ",  "0",   ".",    ".0",    ".00",    ".000",    ".0000",   ".00000",
        ".000000", "0.", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000"};
    for (const std::string_view zero : kZeroTexts)
        if (text == zero)
            return true;
    return false;
}

Extended PlateCurve::Current(Extended Vp) {
    if (!haveMu_) {
        a_ = Power(-vg_, s_.ModelMuExp);
        haveMu_ = true;
    }
    if (!(s_.ModelMu0 > a_))
        return 0.0L;
    mu_ = FSub(s_.ModelMu0, a_);
    if (!(-vg_ < FDiv(Vp, mu_)))
        return 0.0L; // cut-off
    if (!haveScale_) {
        perveance_ = FDiv(s_.ModelK, PowerOf10(FDiv(-vg_, s_.ModelDecade)));
        exponent_ = FSub(s_.ModelN0, FDiv(vg_, s_.ModelExpSlope));
        haveScale_ = true;
    }
    return FMul(perveance_, Power(FAdd(Vp, FMul(vg_, mu_)), exponent_));
}

Extended PlateCurrent(const CircuitState& state, Extended Vg, Extended Vp) {
    return PlateCurve(state, Vg).Current(Vp);
}

Extended PlateVoltage(const CircuitState& state, Extended Vg, Extended Ip) {
    const Extended perveance = FDiv(state.ModelK, PowerOf10(FDiv(-Vg, state.ModelDecade)));
    const Extended exponent = FDiv(1.0L, FSub(state.ModelN0, FDiv(Vg, state.ModelExpSlope)));
    const Extended drive = Power(FDiv(Ip, perveance), exponent);
    return FSub(drive, FMul(Vg, FSub(state.ModelMu0, Power(-Vg, state.ModelMuExp))));
}

Extended PlateSlope(const CircuitState& state, Extended Vg, Extended Vp) {
    const Extended above = PlateCurrent(state, FAdd(Vg, 1.0L), Vp);
    const Extended below = PlateCurrent(state, FSub(Vg, 1.0L), Vp);
    return FDiv(FSub(above, below), 2.0L);
}

Extended AmplificationFactor(const CircuitState& state, Extended Vg, Extended Ip) {
    const Extended below = PlateVoltage(state, FSub(Vg, 1.0L), Ip);
    const Extended above = PlateVoltage(state, FAdd(Vg, 1.0L), Ip);
    return FDiv(FSub(below, above), 2.0L);
}

// The grid-voltage-only terms at one grid voltage, each worked out on first need; a term whose
// working-out failed fails again wherever it is needed.
struct GridSearchMemo::Terms {
    bool HaveMagnitude = false;
    bool MagnitudeFails = false;
    Extended MagnitudePower = 0.0L; // Power(|Vg|, ModelMuExp)
    bool HaveScale = false;
    bool ScaleFails = false;
    Extended Perveance = 0.0L; // ModelK / Power(10, -Vg / ModelDecade)
    Extended Exponent = 0.0L;  // ModelN0 - Vg / ModelExpSlope
};

struct GridSearchMemo::Table {
    std::unordered_map<Extended, Terms> Entries;
};

GridSearchMemo::GridSearchMemo() : table_(std::make_unique<Table>()) {}
GridSearchMemo::~GridSearchMemo() = default;

GridSearchMemo::Terms& GridSearchMemo::At(Extended Vg) {
    return table_->Entries[Vg];
}

namespace {

// The search's own model current at one plate voltage: the tube law, softly limited to ModelL
// times the zero-grid current. For a positive grid it differs from PlateCurrent on purpose.
class SearchModel {
public:
    SearchModel(const CircuitState& s, Extended Vp, GridSearchMemo* memo) : s_(s), vp_(Vp), memo_(memo) {}

    Extended Current(Extended Vg) {
        GridSearchMemo::Terms local;
        GridSearchMemo::Terms& t = memo_ ? memo_->At(Vg) : local;
        // Power(Vg, e) is the odd extension of Power(|Vg|, e): one evaluation serves both.
        const Extended magnitudePower = Magnitude(t, Vg);
        if (!(s_.ModelMu0 > magnitudePower))
            return 0.0L;
        const Extended signedPower = Vg < 0.0L ? -magnitudePower : magnitudePower;
        if (!(FDiv(vp_, FAdd(s_.ModelMu0, signedPower)) > -Vg))
            return 0.0L;
        Scale(t, Vg);
        const Extended drive = FAdd(vp_, FMul(Vg, FSub(s_.ModelMu0, magnitudePower)));
        const Extended i1 = Round48(FMul(t.Perveance, Power(drive, t.Exponent)));
        // The limit current depends on the plate voltage alone; it is first needed here, where it
        // would first fail.
        if (!haveLimit_) {
            limit_ = Round48(FMul(FMul(s_.ModelL, s_.ModelK), Power(vp_, s_.ModelN0)));
            haveLimit_ = true;
        }
        // Parallel(i1, limit_); both are 48-bit reals already, so only the result is rounded.
        return Round48(FDiv(FMul(i1, limit_), FAdd(i1, limit_)));
    }

private:
    Extended Magnitude(GridSearchMemo::Terms& t, Extended Vg) const {
        if (!t.HaveMagnitude) {
            t.HaveMagnitude = true;
            t.MagnitudeFails = true;
            t.MagnitudePower = Power(std::fabs(Vg), s_.ModelMuExp);
            t.MagnitudeFails = false;
        }
        if (t.MagnitudeFails)
            RaiseInvalidOp(); // the search only needs to know that it failed
        return t.MagnitudePower;
    }

    void Scale(GridSearchMemo::Terms& t, Extended Vg) const {
        if (!t.HaveScale) {
            t.HaveScale = true;
            t.ScaleFails = true;
            t.Perveance = FDiv(s_.ModelK, PowerOf10(FDiv(-Vg, s_.ModelDecade)));
            t.Exponent = FSub(s_.ModelN0, FDiv(Vg, s_.ModelExpSlope));
            t.ScaleFails = false;
        }
        if (t.ScaleFails)
            RaiseInvalidOp();
    }

    const CircuitState& s_;
    Extended vp_;
    GridSearchMemo* memo_;
    Extended limit_ = 0.0L;
    bool haveLimit_ = false;
};

Extended SearchGrid(const CircuitState& s, Extended Ip, Extended Vp, GridSearchMemo* memo) {
    SearchModel model(s, Vp, memo);
    // Vg, the window start and the current are 48-bit reals.
    Extended vg = 0.0L;
    Extended i = model.Current(vg);
    Extended start = 0.0L;
    const auto step = [&](Extended dv) {
        // The whole-volt phases keep Vg a whole number below 1020 in magnitude, which a 48-bit
        // real holds exactly; only the fine steps need the rounding.
        vg = (dv == 10.0L || dv == -10.0L || dv == 1.0L || dv == -1.0L) ? vg + dv : Round48(vg + dv);
        const Extended c = model.Current(vg);
        i = c < 0.0L ? 0.0L : c;
    };
    if (Ip > i) {
        while (Ip > i && vg < 1000.0L)
            step(10.0L);
        start = vg;
        while (Ip < i && vg > start - 10.0L)
            step(-1.0L);
        if (s.Fine1) {
            start = vg;
            while (Ip > i && vg < start + 1.0L)
                step(0.1L);
        }
        if (s.Fine1) {
            start = vg;
            while (Ip < i && vg > start - 0.1L)
                step(-0.01L);
        }
    } else {
        while (Ip < i && vg > -1000.0L)
            step(-10.0L);
        start = vg;
        while (Ip > i && vg < start + 10.0L)
            step(1.0L);
        if (s.Fine1) {
            start = vg;
            while (Ip < i && vg > start - 1.0L)
                step(-0.1L);
        }
        if (s.Fine1) {
            start = vg;
            while (Ip > i && vg < start + 0.1L)
                step(0.01L);
        }
    }
    return vg;
}

} // namespace

Extended GridVoltage(const CircuitState& state, Extended Ip, Extended Vp) {
    try {
        return SearchGrid(state, Ip, Vp, nullptr);
    } catch (const EMathError&) {
        return 0.0L; // callers read 0 as "no grid voltage found" as well
    }
}

Extended GridVoltage(const CircuitState& state, Extended Ip, Extended Vp, GridSearchMemo& memo) {
    try {
        return SearchGrid(state, Ip, Vp, &memo);
    } catch (const EMathError&) {
        return 0.0L;
    }
}
