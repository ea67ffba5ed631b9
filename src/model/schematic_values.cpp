#include "model/schematic_values.h"

#include "model/formatters.h"
#include "platform/convert.h"
#include "platform/numbers.h"

namespace {

constexpr const char* kMains = "117 vac";

void Clear(ISchematicSink& sink, std::string_view labelName) {
    sink.SetText(labelName, std::string());
}

// The idle current per tube in amperes, read afresh.
Extended IdleAmps(const SchematicReadings& readings) {
    return FDiv(StrToFloat(readings.IdleCurrent), 1000.0L);
}

bool HasAdjustableRegulator(std::optional<SchematicPicture> shown, SchematicHeater regulator) {
    return shown && TraitsOf(*shown).Heater == regulator;
}

} // namespace

std::string CathodeResistorWattage(Extended power) {
    const long long rounded = RoundHalfEven(power);
    if (rounded <= 0)
        return "1w";
    if (rounded == 1)
        return "2w";
    if (rounded <= 3)
        return "5w";
    if (rounded <= 7)
        return "10w";
    if (rounded <= 15)
        return "20w";
    if (rounded <= 20)
        return "25w";
    return FormatWatts(static_cast<Extended>(RoundHalfEven(FMul(1.5L, power)) + 5));
}

void ShowSchematicCircuit(const CircuitState& c, bool centreTapped, const SchematicReadings& readings,
                          ISchematicSink& sink) {
    const Extended iq = IdleAmps(readings);

    if (!c.FixedBias)
        Clear(sink, "LblBiasV");
    else if (centreTapped || !c.DirectHeated)
        sink.SetText("LblBiasV", readings.BiasCaption);
    else
        sink.SetText("LblBiasV", FormatVolts(FAdd(c.VgIdle, FDiv(c.HeaterV, 2.0L))));

    sink.SetText("LblVRk", FormatVolts(FMul(iq, c.Rk)));

    if (c.Rk > 0 && !c.FixedBias) {
        sink.SetText("LblRk", FormatNumber(c.Rk));
        sink.SetText("LblRkCap", readings.BypassCaption);
        sink.SetText("LblRkW", CathodeResistorWattage(FMul(FMul(iq, iq), c.Rk)));
    } else {
        Clear(sink, "LblRkCap");
        Clear(sink, "LblRk");
        Clear(sink, "LblRkW");
        sink.SetText("LblVRk", "0 v");
    }

    // The plate sits below B+ by the drop of all tubes' idle current in the primary's resistance.
    sink.SetText("LblRl", FormatOhms(StrToFloat(readings.Load)));
    sink.SetText("LblVp",
                 FormatVolts(FSub(c.BPlus, FMul(FMul(iq, c.PrimaryDCR), static_cast<Extended>(c.NTubes)))));
    sink.SetText("LblTran", readings.TransformerName);
    sink.SetText("LblTube", readings.TubeName);
    sink.SetText("LblBPlus", FormatVolts(c.BPlus));
}

void ShowHeaterSupply(const CircuitState& c, std::optional<SchematicPicture> shown,
                      const SchematicReadings& readings, ISchematicSink& sink) {
    Clear(sink, "LblReg");
    Clear(sink, "LblReg2");
    if (!c.DirectHeated) {
        for (const char* label :
             {"LblR1", "LblR2", "LblVacIn", "LblVacIn2", "LblVh", "LblVh2", "LblFilV", "LblFilV2"})
            Clear(sink, label);
        return;
    }

    const std::string tapSuffix = c.HeaterCT ? "ac CT" : "ac";
    if (c.Regulated) {
        // An adjustable regulator holds 1.25 V across R1, which carries 10 mA; with two, each
        // supplies half the heater.
        Clear(sink, "LblR1");
        Clear(sink, "LblR2");
        const bool oneAdjustable = HasAdjustableRegulator(shown, SchematicHeater::OneRegAdj);
        const bool twoAdjustable = HasAdjustableRegulator(shown, SchematicHeater::TwoRegAdj);
        if (oneAdjustable || twoAdjustable) {
            const Extended outputV = twoAdjustable ? FDiv(c.HeaterV, 2.0L) : c.HeaterV;
            sink.SetText("LblR1", "R1=125 ohm");
            sink.SetText("LblR2", "R2=" + FormatOhms(FDiv(FSub(outputV, 1.25L), 0.01L)));
        }
        // The winding's RMS voltage gives the heater voltage plus 7 V of headroom at its peak.
        sink.SetText("LblFilV",
                     FormatVolts(static_cast<Extended>(RoundHalfEven(FDiv(FAdd(c.HeaterV, 7.0L), 1.414L)))) +
                         tapSuffix);
        Clear(sink, "LblFilV2");
        if (c.HeaterCT && c.HeaterV == 2.5L) {
            sink.SetText("LblReg", "LT1084");
            sink.SetText("LblReg2", "LT1085");
        } else if (c.HeaterCT && c.HeaterV == 10.0L) {
            sink.SetText("LblReg", "LM323");
            sink.SetText("LblReg2", "LM345");
        }
    } else if (c.HeaterDC) {
        // A raw supply's peak is the heater voltage plus 2 V for the bridge.
        for (const char* label : {"LblR1", "LblR2", "LblReg", "LblReg2"})
            Clear(sink, label);
        sink.SetText("LblFilV2", FormatVolts(FDiv(FAdd(c.HeaterV, 2.0L), 1.414L)) + tapSuffix);
        Clear(sink, "LblFilV");
    }

    if (c.HeaterDC) {
        const Extended lift = c.FixedBias ? 0.0L : FMul(IdleAmps(readings), c.Rk);
        const Extended halfV = FDiv(c.HeaterV, 2.0L);
        if (c.HeaterCT) {
            sink.SetText("LblVh", FormatVolts(FAdd(lift, halfV)));
            sink.SetText("LblVh2", FormatVolts(FSub(lift, halfV)));
        } else {
            sink.SetText("LblVh", FormatVolts(FAdd(lift, c.HeaterV)));
            Clear(sink, "LblVh2");
        }
        sink.SetText("LblVRk", FormatVolts(lift));
    }

    if (c.HeaterAC) {
        for (const char* label : {"LblR1", "LblR2", "LblVh", "LblVh2", "LblFilV"})
            Clear(sink, label);
        sink.SetText("LblFilV2", FormatVolts(c.HeaterV) + "ac CT");
        Clear(sink, "LblVacIn");
    }

    if (c.Regulated) {
        sink.SetText("LblVacIn", kMains);
        Clear(sink, "LblVacIn2");
    } else {
        sink.SetText("LblVacIn2", kMains);
        Clear(sink, "LblVacIn");
    }
}
