#pragma once
// The figures and the note the transformer list shows for the transformer in force: the two
// sorted orders of the catalogue, the eight value texts (which a catalogue entry leaves to be
// derived), and the sentence on the tubes a transformer suits.
#include <array>
#include <string>
#include <string_view>

#include "model/transformer_catalogue.h"
#include "platform/numbers.h"

struct CircuitState;

// Catalogue positions, "User Defined" first, then ascending by primary impedance or by maximum
// idle current; equal figures keep catalogue order.
std::array<int, TransformerCount> TransformersByImpedance();
std::array<int, TransformerCount> TransformersByCurrent();

// The eight value cells, in the order the dialog writes them.
enum class TransformerCell {
    Impedance,
    TurnsRatio,
    Inductance,
    Efficiency,
    Wattage,
    MaxCurrent,
    PrimaryDCR,
    SecondaryDCR
};
inline constexpr std::array<TransformerCell, 8> TransformerCells{
    TransformerCell::Impedance,  TransformerCell::TurnsRatio,  TransformerCell::Inductance,
    TransformerCell::Efficiency, TransformerCell::Wattage,     TransformerCell::MaxCurrent,
    TransformerCell::PrimaryDCR, TransformerCell::SecondaryDCR};

// A cell's text from the figures in force. Raises the platform's floating-point error where the
// figures allow no value (a negative load under the square root, a zero divisor).
std::string TransformerCellText(const CircuitState& state, TransformerCell cell);
// True when the catalogue entry at `index` (1..142) leaves this cell's figure to be derived;
// always false for "User Defined" and for positions outside the catalogue.
bool TransformerCellDerived(int index, TransformerCell cell);

// The tubes a transformer of impedance z (ohm) and maximum idle current i (mA) suits, singly and
// in pairs, and the B+ it suggests (volts, in steps of 10).
std::string_view SingleTubeSuggestion(Extended z, Extended i);
std::string_view PairSuggestion(Extended z, Extended i);
Extended SuggestedBPlus(Extended z, Extended i);

inline constexpr std::size_t TransformerDescriptionLimit = 255; // characters
// The description sentence for a transformer called `name` (UTF-8) with the load and current in
// force, cut after TransformerDescriptionLimit characters.
std::string TransformerDescription(std::string_view name, const CircuitState& state);
