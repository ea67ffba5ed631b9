#include "model/transformer_list.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "platform/convert.h"

namespace {

template <typename Key> std::array<int, TransformerCount> SortedBy(Key key) {
    std::array<int, TransformerCount> order{};
    std::iota(order.begin(), order.end(), 0);
    const auto entries = TheTransformerCatalogue().Entries;
    // "User Defined" stays first whatever its (empty) figures are.
    std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
        return key(entries[std::size_t(a)]) < key(entries[std::size_t(b)]);
    });
    return order;
}

struct SingleRow {
    Extended MinZ;
    Extended MinI; // I > MinI, or I >= MinI when MinInclusive
    bool MinInclusive;
    Extended MaxI; // I < MaxI, or I <= MaxI when MaxInclusive
    bool MaxInclusive;
    std::string_view Tubes;
};

constexpr Extended kNone = std::numeric_limits<Extended>::lowest();
constexpr Extended kAll = std::numeric_limits<Extended>::max();

constexpr std::array<SingleRow, 9> kSingleRows{{
    {10000.0L, kNone, true, 30.0L, true, "EL34, EL84, 6L6, 807, 45, 50"},
    {10000.0L, 30.0L, false, 50.0L, true, "6BX7, 6BQ5, 12B4, 45, 50"},
    {10000.0L, 50.0L, false, kAll, true, "211, 845, VT-4C, SV572-10, SV811-10"},
    {5000.0L, kNone, true, 75.0L, false, "211, 845, VT-4C, SV572-10, SV572-30, SV811-10"},
    {5000.0L, 75.0L, true, kAll, true, "845, SV572-3, 45, 50, PX-25"},
    {3500.0L, kNone, true, 80.0L, false, "6V6, 300B, EL34, EL84, 2A3, 807, 8417"},
    {3500.0L, 80.0L, true, kAll, true, "300B, EL34, KT88, 50, 45, 807, 6L6, 8417"},
    {2500.0L, kNone, true, 100.0L, false, "2A3, 6C33, 6AS7, 12B4"},
    {2500.0L, 100.0L, true, kAll, true, "6V6, 300B, EL34, KT88, 2A3, 807, 12B4"},
}};
constexpr std::string_view kSingleOtherwise = "6C33, 6AS7, 12B4";

struct PairRow {
    Extended MinZ;
    Extended MinI;
    std::string_view Tubes;
};

constexpr std::array<PairRow, 4> kPairRows{{
    {5000.0L, 80.0L, "211's, 845's, VT-4C's, SV572-10's, SV811-10's"},
    {2500.0L, 110.0L, "845's, SV572-3's, 50's, PX-25's"},
    {1750.0L, 130.0L, "300B's, EL34's, KT88's, 50's, 45's, 807's, 6L6's, 8417's"},
    {1250.0L, 140.0L, "6V6's, 300B's, EL34's, KT88's, 2A3's, 807's, 12B4's"},
}};
constexpr std::string_view kPairOtherwise = "2A3's, 6C33's, 6AS7's, 12B4's";

// The first `limit` characters of a UTF-8 text.
std::string CutAfter(std::string text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // continuation byte
        if (characters == limit) {
            text.resize(i);
            break;
        }
        ++characters;
    }
    return text;
}

} // namespace

std::array<int, TransformerCount> TransformersByImpedance() {
    return SortedBy([](const TransformerEntry& e) { return e.Impedance; });
}

std::array<int, TransformerCount> TransformersByCurrent() {
    return SortedBy([](const TransformerEntry& e) { return e.MaxCurrent; });
}

std::string TransformerCellText(const CircuitState& s, TransformerCell cell) {
    switch (cell) {
    case TransformerCell::Impedance:
        return FormatOhms(s.RLoad);
    case TransformerCell::TurnsRatio:
        return FormatNumber(FSqrt(FDiv(s.RLoad, 8.0L))) + " : 1";
    case TransformerCell::Inductance:
        return FormatNumber(s.PrimaryInductance) + " H";
    case TransformerCell::Efficiency:
        // The share of power reaching 8 ohms with the reflected primary resistance in series.
        return FormatNumber(FDiv(800.0L, FAdd(FDiv(s.PrimaryDCR, FDiv(s.RLoad, 8.0L)), 8.0L))) + "%";
    case TransformerCell::Wattage:
        return IntToStr(RoundHalfEven(s.TransformerWattage)) + " w";
    case TransformerCell::MaxCurrent:
        return FormatAmps(FDiv(s.MaxIdleCurrent, 1000.0L));
    case TransformerCell::PrimaryDCR:
        return FormatOhms(s.PrimaryDCR);
    case TransformerCell::SecondaryDCR:
        return FormatOhms(s.SecondaryDCR);
    }
    return {};
}

bool TransformerCellDerived(int index, TransformerCell cell) {
    if (index < 1 || index >= TransformerCount)
        return false;
    const TransformerEntry& e = TheTransformerCatalogue().Entries[std::size_t(index)];
    switch (cell) {
    case TransformerCell::Wattage:
        return e.Wattage == 0.0L;
    case TransformerCell::PrimaryDCR:
        return e.PrimaryDCR == 0.0L;
    case TransformerCell::Inductance:
        return e.PrimaryInductance == 0.0L;
    case TransformerCell::SecondaryDCR:
        return e.SecondaryDCR == 0.0L;
    default:
        return false;
    }
}

std::string_view SingleTubeSuggestion(Extended z, Extended i) {
    for (const SingleRow& row : kSingleRows) {
        const bool aboveMin = row.MinInclusive ? i >= row.MinI : i > row.MinI;
        const bool belowMax = row.MaxInclusive ? i <= row.MaxI : i < row.MaxI;
        if (z >= row.MinZ && aboveMin && belowMax)
            return row.Tubes;
    }
    return kSingleOtherwise;
}

std::string_view PairSuggestion(Extended z, Extended i) {
    for (const PairRow& row : kPairRows)
        if (z >= row.MinZ && i >= row.MinI)
            return row.Tubes;
    return kPairOtherwise;
}

Extended SuggestedBPlus(Extended z, Extended i) {
    return 10.0L * Extended(RoundHalfEven(FDiv(FMul(z, i), 10000.0L)));
}

std::string TransformerDescription(std::string_view name, const CircuitState& state) {
    const Extended z = state.RLoad;
    const Extended i = state.MaxIdleCurrent;
    std::string text = "The ";
    text += name;
    text += " has a primary impedance suitable for single tubes, such as, ";
    text += SingleTubeSuggestion(z, i);
    text += " or paralleled tubes , such as, a pair of ";
    text += PairSuggestion(z, i);
    text += ", etc running a B+ starting at around ";
    text += FormatVolts(SuggestedBPlus(z, i));
    text += ".";
    return CutAfter(std::move(text), TransformerDescriptionLimit);
}
