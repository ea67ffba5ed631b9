#pragma once
// The output-transformer catalogue: "User Defined" at position 0 and 142 commercial transformers
// behind it, in a fixed order (the position is a transformer's identity in saved circuits and
// both lists).
//
// How the main window uses this:
//   TransformerCmbBxItems: TransformerNames() in order.
//   SetTransformer(Index):
//       const TransformerApplication r = SetTransformerFigures(TheCircuit(), Index);
//       disable the 14 lock controls; if (r.Unlocked) enable them again;
//       if (r.WritesFields) { TransformerCmbBx text = r.PrimaryDCRText; RloadCmbBx text = r.LoadText; }
//       (writing those texts must not run the fields' change handlers)
//   CmbBxTranChange: SetTransformer(CmbBxTran index), then the stale marking, IqCmbBxChange and the
//   frame colours (window side).
#include <span>
#include <string>
#include <string_view>

#include "platform/numbers.h"

struct CircuitState;

inline constexpr int TransformerCount = 143; // positions 0..142, 0 = "User Defined"
inline constexpr int UserDefinedTransformer = 0;

// One catalogue row as stored. A figure of 0 is one the maker does not give; it is derived when the
// entry is applied.
struct TransformerEntry {
    std::string_view Name;
    Extended Impedance;         // ohm -> RLoad
    Extended MaxCurrent;        // mA -> MaxIdleCurrent
    Extended PrimaryDCR;        // ohm
    Extended Wattage;           // W -> TransformerWattage
    Extended SecondaryDCR;      // ohm
    Extended PrimaryInductance; // H
};

struct TransformerCatalogue {
    std::span<const TransformerEntry> Entries; // all 143 positions, "User Defined" (no figures) first
};

const TransformerCatalogue& TheTransformerCatalogue();

// The 143 names in catalogue order (combo box CmbBxTran, the transformer list's name list).
std::span<const std::string_view> TransformerNames();

// What the main window must do after the figures are applied.
struct TransformerApplication {
    bool Unlocked = false;      // "User Defined": enable the 14 lock controls again
    bool WritesFields = false;  // a catalogue entry: write the two field texts below
    std::string PrimaryDCRText; // for TransformerCmbBx: PrimaryDCR to a whole number, halves to even
    std::string LoadText;       // for RloadCmbBx: RLoad to a whole number
};

// The figure side of SetTransformer. Positions 1..142 load the entry's six figures; 0 and any other
// value load nothing. Then, whatever the index, each of TransformerWattage, PrimaryDCR,
// PrimaryInductance and SecondaryDCR that is exactly 0 is derived, in that order. For an index
// outside 1..142 the field texts are left as they are (WritesFields false). With a state whose load
// or current is 0 the derivations raise the platform's floating-point error (never for an entry of
// the catalogue).
TransformerApplication SetTransformerFigures(CircuitState& state, int index);
