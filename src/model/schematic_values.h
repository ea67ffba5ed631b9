#pragma once
// The values written onto the schematic page: the circuit's voltages and parts, and the heater
// supply of the picture shown (transformer voltage, regulator resistors and types, the voltages
// at the heater's ends, the mains).
//
// The page calls ShowSchematicCircuit before it reads its heater switches into the state and
// ShowHeaterSupply once it has chosen the picture, each with a sink that writes its labels.
#include <optional>
#include <string>
#include <string_view>

#include "model/circuit_state.h"
#include "model/schematic_index.h"

// Receives the page's value labels by their names ("LblVp", "LblR2", ...); an empty text
// empties the label, which keeps its place.
class ISchematicSink {
public:
    virtual ~ISchematicSink() = default;
    virtual void SetText(std::string_view labelName, const std::string& text) = 0;
};

// The texts the page reads from the setup box and the results panel, as they stand.
struct SchematicReadings {
    std::string IdleCurrent;     // per tube, in mA
    std::string Load;            // plate load, in ohms
    std::string TransformerName; // output transformer
    std::string TubeName;
    std::string BiasCaption;   // the results panel's idle grid voltage
    std::string BypassCaption; // the results panel's bypass capacitor
};

// The wattage class printed beside the cathode resistor for a dissipation of power watts.
std::string CathodeResistorWattage(Extended power);

// Grid bias, cathode voltage, cathode resistor with its bypass capacitor and wattage, load,
// plate voltage, transformer and tube names, B+. centreTapped is the heater tap as it stood
// before this update: half the heater voltage lifts a fixed bias only on a directly heated
// filament returned at one end.
void ShowSchematicCircuit(const CircuitState& state, bool centreTapped, const SchematicReadings& readings,
                          ISchematicSink& sink);

// The heater supply, from the state's heater flags and the picture shown: nothing for an
// indirectly heated tube; the transformer voltage, and R1/R2 with an adjustable regulator and
// the regulator types of a centre-tapped 2.5 V or 10 V heater, for a regulated supply; the
// transformer voltage for a raw DC one; for both DC supplies the voltages at the heater's ends,
// lifted by the cathode voltage with cathode bias; for AC the centre-tapped transformer; and the
// mains at the transformer that the picture draws.
void ShowHeaterSupply(const CircuitState& state, std::optional<SchematicPicture> shown,
                      const SchematicReadings& readings, ISchematicSink& sink);
