#include "model/derived_results.h"

#include <cmath>

#include "model/formatters.h"
#include "model/tube_law.h"
#include "platform/convert.h"

namespace {

constexpr Extended kSpeakerOhms = 8.0L;

// Whole number, halves to the even neighbour.
Extended Whole(Extended x) {
    return static_cast<Extended>(RoundHalfEven(x));
}

// ln of a ratio, in decibels of amplitude.
Extended Decibels(Extended ratio) {
    return FMul(8.686L, FLn(ratio));
}

void TubeDataAtIdle(CircuitState& s, IResultSink& sink) {
    s.MuDyn = Round48(AmplificationFactor(s, s.VgIdle, s.IpIdle));
    s.Gm = PlateSlope(s, s.VgIdle, s.VpIdle);
    s.Rp = FDiv(s.MuDyn, s.Gm);
    s.PlateZo = FDiv(FMul(s.Rp, s.RLoad), FAdd(s.RLoad, s.Rp));

    sink.SetText("ptmuLbl", FormatNumber(s.MuDyn));
    sink.SetText("LblGm", FormatAmps(s.Gm) + "/v");
    sink.SetText("Lblgp", FormatAmps(FDiv(s.Gm, s.MuDyn)) + "/v");
    sink.SetText("Lblrp", FormatOhms(s.Rp));
}

void Dynamics(const CircuitState& s, IResultSink& sink) {
    sink.SetText("PeakVlbl", FormatVolts(s.VpMax));
    sink.SetText("LblVpD1", FormatVolts(FSub(s.VpMax, s.VpIdle)));
    sink.SetText("LabelVpIdle", FormatVolts(s.VpIdle));
    sink.SetText("LblVpD2", FormatVolts(FSub(s.VpIdle, s.VpMin)));
    sink.SetText("MinVLbl", FormatVolts(s.VpMin));
    sink.SetText("PeakIlbl", FormatAmps(s.IpMax));
    sink.SetText("LblIpD2", FormatAmps(FSub(s.IpMax, s.IpIdle)));
    sink.SetText("LabelIpIdle", FormatAmps(s.IpIdle));
    sink.SetText("LblIpD1", FormatAmps(FSub(s.IpIdle, s.IpMin)));
    sink.SetText("MinILbl", FormatAmps(s.IpMin));
    sink.SetText("VgMinLbl", FormatVolts(s.VgMin));
    sink.SetText("LblVgD2", FormatVolts(FSub(s.VgMin, s.VgIdle)));
    sink.SetText("LabelVgIdle", FormatVolts(s.VgIdle));
    sink.SetText("LblVgD1", FormatVolts(FSub(s.VgIdle, s.VgMax)));
    sink.SetText("VgmaxLbl", FormatVolts(s.VgMax));
}

void LimitMarks(const CircuitState& s, IResultSink& sink) {
    if (s.VgMin > 0.0L)
        sink.MarkRed("VgMinLbl"); // the grid swings positive
    if (s.VpIdle > s.VMax)
        sink.MarkRed("LabelVpIdle");
    if (s.IpIdle > FMul(s.NTubes, s.IMax))
        sink.MarkRed("LabelIpIdle");
}

void Transformer(const CircuitState& s, const SetupTexts& texts, IResultSink& sink) {
    const Extended n = s.TurnsRatio;
    const Extended n2 = FMul(n, n);
    sink.SetText("RatioLbl", FloatToStr(FDiv(Whole(FMul(n, 10.0L)), 10.0L)) + " : 1");
    const Extended efficiency =
        FDiv(FMul(FMul(FDiv(kSpeakerOhms, FAdd(s.SecondaryDCR, kSpeakerOhms)), 100.0L), kSpeakerOhms),
             FAdd(FDiv(s.PrimaryDCR, n2), kSpeakerOhms));
    sink.SetText("PotentLbl", FormatNumber(efficiency) + "%");
    sink.SetText("InductLbl", FormatNumber(s.PrimaryInductance) + " H");
    sink.SetText("Ratio2Lbl", FloatToStr(FDiv(Whole(FMul(FMul(n, 100.0L), n)), 100.0L)));
    // The primary resistance as typed, sign and all.
    const Extended primary = StrToFloat(texts.Transformer);
    sink.SetText("HeatLbl", FormatWatts(FMul(FMul(primary, s.IpIdle), s.IpIdle)));
}

void OutputStage(const CircuitState& s, const SetupTexts& texts, IResultSink& sink) {
    const Extended n = s.NTubes;
    // The change of the average current of all triodes that the rectification shift added.
    const Extended perTriode = StrToFloat(texts.Iq);
    sink.SetText("RectLbl", FormatAmps(FSub(s.IpIdle, FDiv(FMul(n, perTriode), 1000.0L))));
    sink.SetText("PlateEffLbl",
                 FloatToStr(Whole(FDiv(FMul(s.POut, 100.0L), FMul(s.IpIdle, s.VpIdle)))) + "%");
    sink.SetText("LblTottalEff",
                 FloatToStr(Whole(FDiv(FMul(s.POut, 100.0L), FMul(s.IpIdle, s.BPlus)))) + "%");
    const Extended idleDissipation = FMul(s.VpIdle, s.IpIdle);
    sink.SetText("platedisLbl", FormatWatts(FDiv(idleDissipation, n)));
    sink.SetText("platedisLbl2", FormatWatts(FDiv(FSub(idleDissipation, s.POut), n)));
    sink.SetText("LabelPDisPercent",
                 IntToStr(RoundHalfEven(FDiv(FDiv(FMul(idleDissipation, 100.0L), n), s.PMax))) + "%");
    // A 20 kHz sine of the peak input voltage.
    sink.SetText("SlewRateLbl", FormatNumber(FMul(FMul(FSub(s.VgIdle, s.VgMax), 6.28L), 0.02L)) + " v/µs");
    sink.SetText("PSRRLbl", FormatDecibels(Whole(Decibels(FDiv(s.RLoad, FAdd(s.Rp, s.RLoad))))));
    const Extended triodeCurrent = FDiv(s.IpIdle, n);
    sink.SetText("RkDisLbl", FormatWatts(FMul(FMul(triodeCurrent, triodeCurrent), s.Rk)));
    sink.SetText("TubeZoLbl", FormatOhms(s.PlateZo));
    const Extended gain = Whole(FDiv(FMul(-FSub(s.VpMax, s.VpMin), 100.0L), FSub(s.VgMax, s.VgMin)));
    sink.SetText("GainLbl", FloatToStr(FDiv(gain, 100.0L)));

    if (FDiv(idleDissipation, n) > s.PMax)
        sink.MarkRed("platedisLbl");
    // The bypass capacitor for a 10 Hz corner.
    if (s.Rk > 0.0L)
        sink.SetText("CkLbl", FormatNumber(Whole(FDiv(FDiv(159155.0L, s.Rk), 10.0L))) + " µf");
    else
        sink.SetText("CkLbl", "0 µf");
}

void Load(const CircuitState& s, IResultSink& sink) {
    const Extended twice = FMul(2.0L, s.POut);
    const bool rms = s.OutputinRMS1;
    sink.SetText("OutputLbl", FormatWatts(rms ? s.POut : twice));
    const Extended peakVolts = FSqrt(FMul(twice, kSpeakerOhms));
    sink.SetText("SpkrVLbl", FormatVolts(rms ? FDiv(peakVolts, 1.414L) : peakVolts));
    const Extended peakAmps = FSqrt(FDiv(twice, kSpeakerOhms));
    sink.SetText("SpkrILbl", FormatAmps(rms ? FDiv(peakAmps, 1.414L) : peakAmps));

    const Extended n = s.TurnsRatio;
    const Extended zs = FAdd(s.SecondaryDCR, FDiv(FDiv(s.PlateZo, n), n));
    sink.SetText("SpkrZoLbl", FormatOhms(zs));
    sink.SetText("DFLbl", FormatNumber(FDiv(kSpeakerOhms, zs)));
}

void Distortion(CircuitState& s, IResultSink& sink) {
    // Second harmonic by the three-point formula ...
    s.Harm2 = FDiv(FMul(FSub(FAdd(s.IpMax, s.IpMin), FMul(2.0L, s.IpIdle)), 100.0L),
                   FMul(FSub(s.IpMax, s.IpMin), 2.0L));
    sink.SetText("DistLbl", FormatFloat("0.#", std::fabs(s.Harm2)) + " %");
    sink.SetText("LblDist3rd", FormatDecibels(Decibels(FDiv(std::fabs(s.Harm2), 100.0L))));
    // ... the third from the eleven-point analysis.
    s.Harm2 = FMul(FDiv(s.H3, s.H1), 100.0L);
    sink.SetText("Label9", FormatFloat("0.#", std::fabs(s.Harm2)) + " %");
    sink.SetText("Label11", FormatDecibels(Decibels(FDiv(std::fabs(s.Harm2), 100.0L))));
}

} // namespace

void ShowResults(CircuitState& state, const SetupTexts& texts, IResultSink& sink) {
    TubeDataAtIdle(state, sink);
    Dynamics(state, sink);
    LimitMarks(state, sink);
    Transformer(state, texts, sink);
    OutputStage(state, texts, sink);
    Load(state, sink);
    // Solved again at the final idle point, without the heater term; LabelVgIdle keeps its text.
    state.VgIdle = GridVoltage(state, state.IpIdle, state.VpIdle);
    Distortion(state, sink);
}
