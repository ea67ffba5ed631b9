#pragma once
// The saved-circuits file CIRCUITS.INI: section "Circuits" lists every saved name (value "1"),
// and one section per name holds the circuit's inputs as the main window's fields held them.
// The file is opened for each operation; nothing of it is kept between them.
#include <optional>
#include <string>
#include <vector>

class TIniFile;

inline constexpr const char* kCircuitsFileName = "CIRCUITS.INI";
inline constexpr const char* kCircuitsSection = "Circuits";
// The key names of "Circuits" are read through a buffer of this many bytes; a name takes its
// length plus one end mark, and names that do not fit are not listed.
inline constexpr std::size_t kCircuitNamesBuffer = 8192;
// The INI service keeps section and key names to this many characters.
inline constexpr std::size_t kMaxCircuitNameLength = 127;

// One saved circuit: the texts and choices of the setup fields. Each member starts at the value
// a missing key reads as.
struct SavedCircuit {
    std::string Description;
    long Tube = 8; // position in the tube list ("6L6")
    std::string NumberOfTubes = "1";
    long Transformer = 23;            // position in the transformer list ("Bartolucci 3")
    std::string BiasMethod = "Fixed"; // "Cathode" or anything else for fixed bias
    long HeaterVoltage = 0;           // 0 AC, 1 DC
    long CenterTapped = 0;            // 0 centre tap, 1 not centre-tapped
    long PSType = 0;                  // 0 raw DC, 1 regulated
    std::string InputVoltage = "10";
    std::string IdleCurrent = "70";
    std::string BPlus = "450";
    std::string CathodeResistor = "0";
    std::string PrimaryResistance = "455";
    std::string PrimaryImpedance = "4800";

    bool CathodeBias() const { return BiasMethod == "Cathode"; }
};

// The file's path in the install directory, with one separator between them.
std::string CircuitsFilePath(const std::string& installDirectory);

// The saved names in file order, as many as the names buffer holds.
std::vector<std::string> ReadCircuitNames(const TIniFile& file);
std::string ReadCircuitDescription(const TIniFile& file, const std::string& name);
// True when the file holds a circuit of that name (its section, letter case ignored); never for
// a blank name.
bool IsCircuitSaved(const TIniFile& file, const std::string& name);
// Every key with its default when missing; a missing name reads as all defaults.
SavedCircuit ReadSavedCircuit(const TIniFile& file, const std::string& name);
// Lists the name in "Circuits" and writes the 14 keys into the name's section in their fixed
// order, all in one update of the file (TIniFile::Update): under the file's lock, read afresh,
// replaced once. Other keys of the section stay. A failed write, or a lock that another program
// holds too long, raises EInOutError and leaves the file as it was.
void WriteSavedCircuit(TIniFile& file, const std::string& name, const SavedCircuit& circuit);

// Why a name cannot be kept in the file unchanged (it would end up as another name, hide among
// the comments, split a line or land in the list section), or nothing when it can. Leading and
// trailing blanks are dropped by the file on both writing and reading, so they are no fault.
std::optional<std::string> CircuitNameFault(const std::string& name);
// True for a name that is empty once its blanks are dropped.
bool IsBlankCircuitName(const std::string& name);
