#include "model/saved_circuits.h"

#include "platform/ini_file.h"
#include "platform/ini_text.h"

namespace {

// The keys of a circuit's section, in the order they are written.
constexpr const char* kDescription = "Description";
constexpr const char* kTube = "Tube";
constexpr const char* kNumberOfTubes = "Number of Tubes";
constexpr const char* kTransformer = "Transformer";
constexpr const char* kBiasMethod = "Bias Method";
constexpr const char* kHeaterVoltage = "Heater Voltage";
constexpr const char* kCenterTapped = "Center-Tapped";
constexpr const char* kPSType = "PS Type";
constexpr const char* kInputVoltage = "Input Voltage";
constexpr const char* kIdleCurrent = "Idle Current";
constexpr const char* kBPlus = "B+ Voltage";
constexpr const char* kCathodeResistor = "Cathode Resistor";
constexpr const char* kPrimaryResistance = "Primary Resistance";
constexpr const char* kPrimaryImpedance = "Primary Impedance";

} // namespace

std::string CircuitsFilePath(const std::string& installDirectory) {
    if (installDirectory.empty())
        return kCircuitsFileName;
    if (installDirectory.back() == '/')
        return installDirectory + kCircuitsFileName;
    return installDirectory + "/" + kCircuitsFileName;
}

std::vector<std::string> ReadCircuitNames(const TIniFile& file) {
    std::vector<std::string> names;
    std::size_t used = 0;
    for (std::string& name : file.ReadSection(kCircuitsSection)) {
        used += name.size() + 1;
        if (used > kCircuitNamesBuffer)
            break;
        names.push_back(std::move(name));
    }
    return names;
}

std::string ReadCircuitDescription(const TIniFile& file, const std::string& name) {
    return file.ReadString(name, kDescription, "");
}

bool IsCircuitSaved(const TIniFile& file, const std::string& name) {
    return !IsBlankCircuitName(name) && file.SectionExists(name);
}

SavedCircuit ReadSavedCircuit(const TIniFile& file, const std::string& name) {
    SavedCircuit c;
    c.Description = file.ReadString(name, kDescription, c.Description);
    c.Tube = file.ReadInteger(name, kTube, c.Tube);
    c.NumberOfTubes = file.ReadString(name, kNumberOfTubes, c.NumberOfTubes);
    c.Transformer = file.ReadInteger(name, kTransformer, c.Transformer);
    c.BiasMethod = file.ReadString(name, kBiasMethod, c.BiasMethod);
    c.HeaterVoltage = file.ReadInteger(name, kHeaterVoltage, c.HeaterVoltage);
    c.CenterTapped = file.ReadInteger(name, kCenterTapped, c.CenterTapped);
    c.PSType = file.ReadInteger(name, kPSType, c.PSType);
    c.InputVoltage = file.ReadString(name, kInputVoltage, c.InputVoltage);
    c.IdleCurrent = file.ReadString(name, kIdleCurrent, c.IdleCurrent);
    c.BPlus = file.ReadString(name, kBPlus, c.BPlus);
    c.CathodeResistor = file.ReadString(name, kCathodeResistor, c.CathodeResistor);
    c.PrimaryResistance = file.ReadString(name, kPrimaryResistance, c.PrimaryResistance);
    c.PrimaryImpedance = file.ReadString(name, kPrimaryImpedance, c.PrimaryImpedance);
    return c;
}

void WriteSavedCircuit(TIniFile& file, const std::string& name, const SavedCircuit& c) {
    file.Update([&](TIniFile& f) {
        f.WriteString(kCircuitsSection, name, "1");
        f.WriteString(name, kDescription, c.Description);
        f.WriteInteger(name, kTube, c.Tube);
        f.WriteString(name, kNumberOfTubes, c.NumberOfTubes);
        f.WriteInteger(name, kTransformer, c.Transformer);
        f.WriteString(name, kBiasMethod, c.BiasMethod);
        f.WriteInteger(name, kHeaterVoltage, c.HeaterVoltage);
        f.WriteInteger(name, kCenterTapped, c.CenterTapped);
        f.WriteInteger(name, kPSType, c.PSType);
        f.WriteString(name, kInputVoltage, c.InputVoltage);
        f.WriteString(name, kIdleCurrent, c.IdleCurrent);
        f.WriteString(name, kBPlus, c.BPlus);
        f.WriteString(name, kCathodeResistor, c.CathodeResistor);
        f.WriteString(name, kPrimaryResistance, c.PrimaryResistance);
        f.WriteString(name, kPrimaryImpedance, c.PrimaryImpedance);
    });
}

bool IsBlankCircuitName(const std::string& name) {
    return TrimBlanks(name).empty();
}

std::optional<std::string> CircuitNameFault(const std::string& name) {
    const std::string kept = TrimBlanks(name);
    for (const char c : kept)
        if (c == '=' || c == ']' || c == '\r' || c == '\n')
            return "A circuit name cannot hold \"=\", \"]\" or a line break";
    if (!kept.empty() && (kept.front() == ';' || kept.front() == '['))
        return "A circuit name cannot begin with \";\" or \"[\"";
    if (IniName(kept) != kept)
        return "A circuit name cannot be longer than 127 characters";
    if (SameTextIgnoringCase(kept, kCircuitsSection))
        return "\"Circuits\" is the list of saved circuits and cannot be a circuit's name";
    return std::nullopt;
}
