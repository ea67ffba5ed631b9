#pragma once
// The calculation written plainly, step by step as its formulas read: the tube law and the
// grid-voltage search evaluate every term afresh, with no kept terms, no memo and no shortcut
// comparisons, and the walks take every step. The program's calculation must give the same bits;
// the model tests compare the two on many circuits and bench/model_calc.cpp times both.
//
// The walks keep the program's one budget and range (model/walk_budget.h), so that a runaway
// ends here too, with the same message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/solver.h"
#include "model/tube_law.h"
#include "platform/convert.h"

namespace plain {

inline Extended PlainPlateCurrent(const CircuitState& s, Extended vg, Extended vp) {
    const Extended a = Power(-vg, s.ModelMuExp);
    if (!(s.ModelMu0 > a))
        return 0.0L;
    if (!(-vg < FDiv(vp, FSub(s.ModelMu0, a))))
        return 0.0L;
    const Extended perveance = FDiv(s.ModelK, Power(10.0L, FDiv(-vg, s.ModelDecade)));
    return FMul(perveance,
                Power(FAdd(vp, FMul(vg, FSub(s.ModelMu0, a))), FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope))));
}

// The search's softly limited model current, its six powers each worked out where the formula
// names it.
inline Extended SearchCurrent(const CircuitState& s, Extended vg, Extended vp) {
    if (!(s.ModelMu0 > Power(std::fabs(vg), s.ModelMuExp)))
        return 0.0L;
    if (!(FDiv(vp, FAdd(s.ModelMu0, Power(vg, s.ModelMuExp))) > -vg))
        return 0.0L;
    const Extended perveance = FDiv(s.ModelK, Power(10.0L, FDiv(-vg, s.ModelDecade)));
    const Extended gridTerm = FMul(vg, FSub(s.ModelMu0, Power(std::fabs(vg), s.ModelMuExp)));
    const Extended i1 =
        Round48(FMul(perveance, Power(FAdd(vp, gridTerm), FSub(s.ModelN0, FDiv(vg, s.ModelExpSlope)))));
    const Extended i2 = Round48(FMul(FMul(s.ModelL, s.ModelK), Power(vp, s.ModelN0)));
    return Parallel(i1, i2);
}

inline Extended PlainGridVoltage(const CircuitState& s, Extended ip, Extended vp) {
    try {
        Extended vg = 0.0L;
        Extended i = SearchCurrent(s, vg, vp);
        const auto step = [&](Extended dv) {
            vg = Round48(vg + dv);
            i = SearchCurrent(s, vg, vp);
            if (i < 0.0L)
                i = 0.0L;
        };
        Extended start = 0.0L;
        if (ip > i) {
            while (ip > i && vg < 1000.0L)
                step(10.0L);
            start = vg;
            while (ip < i && vg > start - 10.0L)
                step(-1.0L);
            if (s.Fine1) {
                start = vg;
                while (ip > i && vg < start + 1.0L)
                    step(0.1L);
                start = vg;
                while (ip < i && vg > start - 0.1L)
                    step(-0.01L);
            }
        } else {
            while (ip < i && vg > -1000.0L)
                step(-10.0L);
            start = vg;
            while (ip > i && vg < start + 10.0L)
                step(1.0L);
            if (s.Fine1) {
                start = vg;
                while (ip < i && vg > start - 1.0L)
                    step(-0.1L);
                start = vg;
                while (ip > i && vg < start + 0.1L)
                    step(0.01L);
            }
        }
        return vg;
    } catch (const EMathError&) {
        return 0.0L;
    }
}

inline Extended LoadLine(const CircuitState& s, Extended v) {
    return FAdd(s.IpIdle, FDiv(FSub(s.VpIdle, v), s.RLoad));
}

// A walk's step on the shared budget, with the message the program gives for its cause.
class Walk {
public:
    Walk(const CircuitState& s, TWalkBudget& budget, bool swing) : S(s), Budget(budget), Swing(swing) {}
    void Move(Extended& v, Extended next, long long cost = 1) {
        if (Budget.StepVolts(v, next, cost))
            return;
        if (!(std::fabs(S.IpIdle) <= kTriodeCurrentRange * std::abs(S.NTubes)))
            throw EPlatformError(kIdleCurrentWalkText);
        const Extended cutOff = S.VpIdle + S.IpIdle * S.RLoad;
        const bool sound = S.VpIdle > 0 && S.VpIdle <= kPlateVoltageRange && cutOff <= kPlateVoltageRange;
        throw EPlatformError(Swing && sound ? kGridDriveWalkText : kWalkBoundText);
    }

private:
    const CircuitState& S;
    TWalkBudget& Budget;
    bool Swing;
};

inline void PlateExtremes(CircuitState& s, TWalkBudget& budget) {
    Walk walk(s, budget, true);
    while (LoadLine(s, s.VpMin) > PlainPlateCurrent(s, s.VgMin, s.VpMin) && s.VpMin < s.VpIdle)
        walk.Move(s.VpMin, FAdd(s.VpMin, 1.0L));
    if (s.Fine1)
        while (LoadLine(s, s.VpMin) < PlainPlateCurrent(s, s.VgMin, s.VpMin) && s.VpMin < s.VpIdle)
            walk.Move(s.VpMin, FSub(s.VpMin, 0.1L));
    while (LoadLine(s, s.VpMax) < PlainPlateCurrent(s, s.VgMax, s.VpMax) && s.VpMax > s.VpIdle)
        walk.Move(s.VpMax, FSub(s.VpMax, 1.0L));
    if (s.Fine1)
        while (LoadLine(s, s.VpMax) > PlainPlateCurrent(s, s.VgMax, s.VpMax) && s.VpMax > s.VpIdle)
            walk.Move(s.VpMax, FAdd(s.VpMax, 0.1L));
    s.IpMax = LoadLine(s, s.VpMin);
    s.IpMin = LoadLine(s, s.VpMax);
}

inline Extended SwingPoint(const CircuitState& s, Extended vg, Extended& v, Extended limit,
                           TWalkBudget& budget) {
    Walk walk(s, budget, true);
    while (LoadLine(s, v) > PlainPlateCurrent(s, vg, v) && v < limit)
        walk.Move(v, Round48(FAdd(v, 1.0L)));
    if (s.Fine1) {
        while (LoadLine(s, v) < PlainPlateCurrent(s, vg, v) && v < limit)
            walk.Move(v, Round48(FSub(v, 0.1L)));
        while (LoadLine(s, v) > PlainPlateCurrent(s, vg, v) && v < limit)
            walk.Move(v, Round48(FAdd(v, 0.01L)));
    }
    return Round48(LoadLine(s, v));
}

// The whole calculation for texts that pass the silent exits and give a load other than 0.
inline void PlainCalculate(CircuitState& s, const SetupTexts& t, TWalkBudget& budget) {
    const bool heater = s.DirectHeated && s.FixedBias && !s.HeaterCT;
    s.NTubes = static_cast<std::int16_t>(std::labs(StrToInt(t.Units)));
    s.IpIdle = FMul(s.NTubes, std::fabs(FMul(StrToFloat(t.Iq), 0.001L)));
    s.RLoad = std::fabs(StrToFloat(t.Rload));
    s.PrimaryDCR = std::fabs(StrToFloat(t.Transformer));
    s.RLoad = FAdd(s.RLoad, s.PrimaryDCR);
    s.Rk = std::fabs(StrToFloat(t.Rk));
    s.BPlus = StrToFloat(t.VB);
    s.VpIdle = FSub(FSub(s.BPlus, FMul(s.IpIdle, s.PrimaryDCR)), FDiv(FMul(s.IpIdle, s.Rk), s.NTubes));
    if (heater)
        s.VpIdle = FSub(s.VpIdle, FDiv(s.HeaterV, 2.0L));
    s.VinPeak = std::fabs(StrToFloat(t.Vin));
    s.TurnsRatio = FSqrt(FDiv(s.RLoad, 8.0L));
    s.VgIdle = PlainGridVoltage(s, s.IpIdle, s.VpIdle);
    if (heater)
        s.VgIdle = FSub(s.VgIdle, FDiv(s.HeaterV, 2.0L));

    s.VpMax = FAdd(s.VpIdle, FMul(s.IpIdle, s.RLoad));
    s.IpMin = 0.00001L;
    s.VgMax = PlainGridVoltage(s, s.IpMin, s.VpMax);

    Walk zeroGrid(s, budget, false);
    s.VpMin = s.VpIdle;
    s.IpMax = s.IpIdle;
    s.VgMin = PlainGridVoltage(s, s.IpMax, s.VpMin);
    const auto move = [&](Extended dv) {
        zeroGrid.Move(s.VpMin, FAdd(s.VpMin, dv), kGridSearchSteps);
        s.IpMax = LoadLine(s, s.VpMin);
        s.VgMin = PlainGridVoltage(s, s.IpMax, s.VpMin);
    };
    while (s.VgMin < 0.0L)
        move(-10.0L);
    while (s.VgMin > 0.0L)
        move(1.0L);
    while (s.VgMin < 0.0L)
        move(-0.1L);
    while (s.VgMin > 0.0L)
        move(0.01L);

    s.VgMin = FAdd(s.VgIdle, s.VinPeak);
    s.VgMax = FSub(s.VgIdle, s.VinPeak);
    PlateExtremes(s, budget);

    auto& p = s.SwingCurrents;
    p[0] = Round48(s.IpMax);
    Extended v = Round48(s.VpMin);
    static constexpr Extended kRising[] = {5.235L, 3.413L, 2.0L, 1.447L};
    for (int k = 0; k < 4; ++k)
        p[1 + k] =
            SwingPoint(s, FAdd(s.VgMin, FDiv(FSub(s.VgIdle, s.VgMin), kRising[k])), v, s.VpIdle, budget);
    p[5] = Round48(s.IpIdle);
    static constexpr Extended kFalling[] = {0.6545L, 0.75L, 0.8535L, 0.9045L};
    for (int k = 0; k < 4; ++k)
        p[6 + k] =
            SwingPoint(s, FAdd(s.VgMin, FMul(FSub(s.VgMax, s.VgMin), kFalling[k])), v, s.VpMax, budget);
    p[10] = Round48(s.IpMin);
    s.H3 = Round48(FMul(FSub(FSub(FAdd(FMul(2.0L, p[3]), p[10]), p[0]), FMul(2.0L, p[7])), 0.167L));
    s.H5 =
        Round48(FMul(FSub(FSub(FSub(FAdd(FAdd(p[0], FMul(2.0L, p[4])), FMul(2.0L, p[9])), FMul(2.0L, p[1])),
                               FMul(2.0L, p[6])),
                          p[10]),
                     0.1L));
    s.H1 = Round48(FSub(FAdd(FSub(FMul(0.5L, p[0]), FMul(0.5L, p[10])), s.H3), s.H5));

    const Extended sum = FAdd(FAdd(FAdd(p[0], FMul(2.0L, p[3])), FMul(2.0L, p[7])), p[10]);
    s.RectificationShift = Round48(FSub(FDiv(sum, 6.0L), s.IpIdle));
    if (s.AddRectification1) {
        if (s.Rk > 0.0L) {
            const Extended above = PlainPlateCurrent(s, FAdd(s.VgIdle, 1.0L), s.VpIdle);
            const Extended below = PlainPlateCurrent(s, FSub(s.VgIdle, 1.0L), s.VpIdle);
            const Extended gm = FDiv(FSub(above, below), 2.0L);
            s.IpIdle = FAdd(s.IpIdle, FDiv(s.RectificationShift, FMul(gm, s.Rk)));
        } else {
            s.IpIdle = FAdd(s.IpIdle, s.RectificationShift);
        }
        s.VpIdle = FSub(FSub(s.BPlus, FMul(s.IpIdle, s.PrimaryDCR)), FMul(FDiv(s.IpIdle, s.NTubes), s.Rk));
        PlateExtremes(s, budget);
    }
    if (s.IpMin < 0.0L)
        s.IpMin = 0.0L;
    const Extended swing = FMul(FMul(FMul(FSub(s.VpMax, s.VpMin), FSub(s.IpMax, s.IpMin)), 0.125L), 8.0L);
    const Extended seen = FAdd(
        FDiv(FMul(FDiv(8.0L, FAdd(s.SecondaryDCR, 8.0L)), s.PrimaryDCR), FMul(s.TurnsRatio, s.TurnsRatio)),
        8.0L);
    s.POut = FDiv(swing, seen);
}

} // namespace plain
