#include "model/tube_law.h"

#include <array>
#include <cmath>
#include <string_view>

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

Extended PlateCurrent(const CircuitState& state, Extended Vg, Extended Vp) {
    const Extended a = Power(-Vg, state.ModelMuExp);
    if (!(state.ModelMu0 > a))
        return 0.0L;
    const Extended mu = FSub(state.ModelMu0, a);
    if (!(-Vg < FDiv(Vp, mu)))
        return 0.0L; // cut-off
    const Extended perveance = FDiv(state.ModelK, Power(10.0L, FDiv(-Vg, state.ModelDecade)));
    return FMul(perveance, Power(FAdd(Vp, FMul(Vg, mu)), FSub(state.ModelN0, FDiv(Vg, state.ModelExpSlope))));
}

Extended PlateVoltage(const CircuitState& state, Extended Vg, Extended Ip) {
    const Extended perveance = FDiv(state.ModelK, Power(10.0L, FDiv(-Vg, state.ModelDecade)));
    const Extended exponent = FDiv(1.0L, FSub(state.ModelN0, FDiv(Vg, state.ModelExpSlope)));
    const Extended drive = Power(FDiv(Ip, perveance), exponent);
    return FSub(drive, FMul(Vg, FSub(state.ModelMu0, Power(-Vg, state.ModelMuExp))));
}

namespace {

// The search's own model current at one grid voltage: the tube law, softly limited to ModelL
// times the zero-grid current. For a positive grid it differs from PlateCurrent on purpose.
Extended SearchCurrent(const CircuitState& s, Extended Vg, Extended Vp) {
    if (!(s.ModelMu0 > Power(std::fabs(Vg), s.ModelMuExp)))
        return 0.0L;
    if (!(FDiv(Vp, FAdd(s.ModelMu0, Power(Vg, s.ModelMuExp))) > -Vg))
        return 0.0L;
    const Extended perveance = FDiv(s.ModelK, Power(10.0L, FDiv(-Vg, s.ModelDecade)));
    const Extended drive = FAdd(Vp, FMul(Vg, FSub(s.ModelMu0, Power(std::fabs(Vg), s.ModelMuExp))));
    const Extended i1 = Round48(FMul(perveance, Power(drive, FSub(s.ModelN0, FDiv(Vg, s.ModelExpSlope)))));
    const Extended i2 = Round48(FMul(FMul(s.ModelL, s.ModelK), Power(Vp, s.ModelN0)));
    return Parallel(i1, i2);
}

Extended SearchGrid(const CircuitState& s, Extended Ip, Extended Vp) {
    // Vg, the window start and the current are 48-bit reals.
    Extended vg = 0.0L;
    Extended i = SearchCurrent(s, vg, Vp);
    Extended start = 0.0L;
    const auto step = [&](Extended dv) {
        vg = Round48(vg + dv);
        const Extended c = SearchCurrent(s, vg, Vp);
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
        return SearchGrid(state, Ip, Vp);
    } catch (const EMathError&) {
        return 0.0L; // callers read 0 as "no grid voltage found" as well
    }
}
