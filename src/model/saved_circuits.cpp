#include "model/saved_circuits.h"

#include "platform/ini_file.h"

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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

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
    file.WriteString(kCircuitsSection, name, "1");
    file.WriteString(name, kDescription, c.Description);
    file.WriteInteger(name, kTube, c.Tube);
    file.WriteString(name, kNumberOfTubes, c.NumberOfTubes);
    file.WriteInteger(name, kTransformer, c.Transformer);
    file.WriteString(name, kBiasMethod, c.BiasMethod);
    file.WriteInteger(name, kHeaterVoltage, c.HeaterVoltage);
    file.WriteInteger(name, kCenterTapped, c.CenterTapped);
    file.WriteInteger(name, kPSType, c.PSType);
    file.WriteString(name, kInputVoltage, c.InputVoltage);
    file.WriteString(name, kIdleCurrent, c.IdleCurrent);
    file.WriteString(name, kBPlus, c.BPlus);
    file.WriteString(name, kCathodeResistor, c.CathodeResistor);
    file.WriteString(name, kPrimaryResistance, c.PrimaryResistance);
    file.WriteString(name, kPrimaryImpedance, c.PrimaryImpedance);
}

bool IsBlankCircuitName(const std::string& name) {
    return Trimmed(name).empty();
}

std::optional<std::string> CircuitNameFault(const std::string& name) {
    const std::string kept = Trimmed(name);
    for (const char c : kept)
        if (c == '=' || c == ']' || c == '\r' || c == '\n')
            return "A circuit name cannot hold \"=\", \"]\" or a line break";
    if (!kept.empty() && (kept.front() == ';' || kept.front() == '['))
        return "A circuit name cannot begin with \";\" or \"[\"";
    if (IniName(kept) != kept)
        return "A circuit name cannot be longer than 127 characters";
    if (SameNameIgnoringCase(kept, kCircuitsSection))
        return "\"Circuits\" is the list of saved circuits and cannot be a circuit's name";
    return std::nullopt;
}
