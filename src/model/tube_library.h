#pragma once
// The built-in output tubes: 36 list entries, each with its data-sheet ratings (looked up by list
// position) and a fitted tube-law model (looked up by name in 31 groups, so tubes that share a
// model share one set of constants).
//
// How the main window's tube change (CmbBxTubeChange) uses this, in its order:
//   1. state.TubeName = the combo box text (empty when nothing is selected);
//   2.-3. the tube list dialog's selection and pictures (window side);
//   4. LoadTubeModel(state);                 // by the name just stored
//   5. LoadTubeRatings(state, comboIndex);   // by position; -1 loads nothing
//   6. if (auto text = IdleCurrentCapText(state, idleFieldAmps)) write *text into IqCmbBx;
//   7. IqCmbBxChange(main window);
//   8. write the six labels from TubeDataLabelTexts(state);
//   9.-11. window side.
// TubeListTexts() gives the combo box items, in list order.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/numbers.h"

struct CircuitState;

inline constexpr int TubeCount = 36;
inline constexpr int TubeModelGroupCount = 31;

// One tube's data-sheet figures, in the units the library keeps them.
struct TubeRatings {
    std::string_view ListText;    // the text of the tube combo box and the tube list dialog
    std::string_view Designation; // becomes TubeName; differs from ListText for "6L6" and "7189"
    Extended Mu;
    Extended Gm;   // mA/V
    Extended Rp;   // ohm
    Extended IMax; // mA, cathode current of one tube
    Extended VMax; // V
    Extended PMax; // W
    Extended HeaterV;
    Extended HeaterA;
};

// One model group: the names it answers to (compared exactly) and the tube-law constants.
struct TubeModel {
    std::array<std::string_view, 5> Names;
    int NameCount;
    Extended Mu0;
    Extended K; // perveance of one tube
    Extended N0;
    Extended A; // the following four are stored as 48-bit reals when loaded
    Extended B;
    Extended C;
    Extended L;
    bool DirectHeated;
    bool Pentode; // pentode or beam tube

    std::span<const std::string_view> NameList() const { return {Names.data(), std::size_t(NameCount)}; }
};

// Both tables. Ratings are indexed by list position; Models are in the order they are searched.
struct TubeLibrary {
    std::span<const TubeRatings> Ratings;
    std::span<const TubeModel> Models;
};

const TubeLibrary& TheTubeLibrary();

// The 36 list texts in list order (combo box CmbBxTube, radio group RdGrpTubes).
std::span<const std::string_view> TubeListTexts();

// The first group (in table order) that names `name` exactly, or nullptr.
const TubeModel* FindTubeModel(std::string_view name);

// Writes the nine model values of the group that names state.TubeName, then multiplies ModelK by
// NTubes. A name in no group writes nothing (ModelK is not multiplied either).
void LoadTubeModel(CircuitState& state);

// Writes the ratings of list position `index` (TubeName, MuTable, Gm, Rp, IMax in amperes, VMax,
// PMax, HeaterV, HeaterA). A position outside 0..35 (-1: no selection) writes nothing.
void LoadTubeRatings(CircuitState& state, int index);

// The idle-current cap of the tube change. `idleFieldAmps` is the idle-current field's value (one
// triode) in amperes; IpIdle is not used, since after a calculation it holds all paralleled triodes. When the
// tube's IMax is below it, returns the new field text: 90 % of IMax in milliamperes under the mask "#.#";
// otherwise nothing, and the field keeps its text.
std::optional<std::string> IdleCurrentCapText(const CircuitState& state, Extended idleFieldAmps);

// The six tube-data labels of the results panel, from the state after a tube change.
struct TubeDataTexts {
    std::string ptmuLbl; // FormatNumber(MuTable)
    std::string LblGm;   // FormatNumber(Gm), the table value in mA/V
    std::string Lblrp;   // FormatOhms(Rp)
    std::string Label60; // FormatAmps(IMax)
    std::string Label59; // FormatVolts(VMax)
    std::string Label39; // FormatWatts(PMax)
};
TubeDataTexts TubeDataLabelTexts(const CircuitState& state);
