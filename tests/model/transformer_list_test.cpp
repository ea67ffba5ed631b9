#include "model/transformer_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "platform/errors.h"

namespace {

CircuitState Applied(int index) {
    CircuitState state;
    SetTransformerFigures(state, index);
    return state;
}

std::string Cell(const CircuitState& state, TransformerCell cell) {
    return TransformerCellText(state, cell);
}

// Both orders hold every position once, "User Defined" first, the key never falling and equal
// keys in catalogue order.
TEST(TransformerListOrder, SortedListsAreStableAscendingPermutations) {
    const auto entries = TheTransformerCatalogue().Entries;
    const auto check = [&](const std::array<int, TransformerCount>& order, auto key) {
        EXPECT_EQ(order[0], 0);
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < TransformerCount; ++i)
            ASSERT_EQ(sorted[std::size_t(i)], i);
        for (std::size_t i = 2; i < order.size(); ++i) {
            const Extended before = key(entries[std::size_t(order[i - 1])]);
            const Extended here = key(entries[std::size_t(order[i])]);
            ASSERT_LE(before, here) << "at " << i;
            if (before == here) {
                EXPECT_LT(order[i - 1], order[i]) << "at " << i;
            }
        }
    };
    check(TransformersByImpedance(), [](const TransformerEntry& e) { return e.Impedance; });
    check(TransformersByCurrent(), [](const TransformerEntry& e) { return e.MaxCurrent; });
}

TEST(TransformerListOrder, HeadsOfTheSortedLists) {
    // Entry 130 is a 1000-ohm transformer, so it sorts among the lowest impedances.
    const std::array<int, 12> impedanceHead{0, 41, 44, 21, 130, 2, 3, 17, 22, 23, 67, 89};
    const auto byImpedance = TransformersByImpedance();
    EXPECT_TRUE(std::equal(impedanceHead.begin(), impedanceHead.end(), byImpedance.begin()));
    const std::array<int, 8> currentHead{0, 53, 96, 71, 99, 100, 110, 78};
    const auto byCurrent = TransformersByCurrent();
    EXPECT_TRUE(std::equal(currentHead.begin(), currentHead.end(), byCurrent.begin()));
    EXPECT_EQ(byCurrent.back(), 44); // 550 mA
}

TEST(TransformerListCells, FullySpecifiedEntryShowsItsFiguresAndTheirRatios) {
    const CircuitState s = Applied(82); // One Electron UBT2: 4800 ohm, 110 mA, 455 ohm, 15 W, 0.6 ohm, 35 H
    EXPECT_EQ(Cell(s, TransformerCell::Impedance), FormatOhms(4800.0L));
    EXPECT_EQ(Cell(s, TransformerCell::TurnsRatio), FormatNumber(24.494897427831780982L) + " : 1");
    EXPECT_EQ(Cell(s, TransformerCell::Inductance), FormatNumber(35.0L) + " H");
    // 800 / (455 / 600 + 8) = 91.3416...
    EXPECT_EQ(Cell(s, TransformerCell::Efficiency), FormatNumber(800.0L / (455.0L / 600.0L + 8.0L)) + "%");
    EXPECT_EQ(Cell(s, TransformerCell::Wattage), "15 w");
    EXPECT_EQ(Cell(s, TransformerCell::MaxCurrent), FormatAmps(0.11L));
    EXPECT_EQ(Cell(s, TransformerCell::PrimaryDCR), FormatOhms(455.0L));
    EXPECT_EQ(Cell(s, TransformerCell::SecondaryDCR), FormatOhms(0.6L));
    EXPECT_EQ(FormatNumber(800.0L / (455.0L / 600.0L + 8.0L)).substr(0, 4), "91.3");
    for (TransformerCell cell : TransformerCells)
        EXPECT_FALSE(TransformerCellDerived(82, cell));
}

TEST(TransformerListCells, WattageIsRoundedHalfToEven) {
    struct Case {
        int Index;
        const char* Text;
    };
    // 50: 0.06^2 x 2500 / 2 = 4.5 W derived; 110: 7.5 W given; 1: 16 W given.
    for (const Case c : {Case{50, "4 w"}, Case{110, "8 w"}, Case{1, "16 w"}})
        EXPECT_EQ(Cell(Applied(c.Index), TransformerCell::Wattage), c.Text) << c.Index;
}

TEST(TransformerListCells, DerivedFiguresAreThoseTheEntryLeavesAtZero) {
    using C = TransformerCell;
    struct Case {
        int Index;
        bool Wattage, PrimaryDCR, Inductance, SecondaryDCR;
    };
    const Case cases[] = {
        {1, false, true, true, true},   // Audio Note Trans 012: only impedance, current and rating
        {50, true, false, true, true},  // Black Art EGO: primary resistance given, no rating
        {68, false, true, false, true}, // Luxman: inductance given
        {21, false, false, false, false},
        {0, false, false, false, false}, // "User Defined" derives nothing of its own
        {-1, false, false, false, false},
        {143, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(TransformerCellDerived(c.Index, C::Wattage), c.Wattage);
        EXPECT_EQ(TransformerCellDerived(c.Index, C::PrimaryDCR), c.PrimaryDCR);
        EXPECT_EQ(TransformerCellDerived(c.Index, C::Inductance), c.Inductance);
        EXPECT_EQ(TransformerCellDerived(c.Index, C::SecondaryDCR), c.SecondaryDCR);
        for (C cell : {C::Impedance, C::TurnsRatio, C::Efficiency, C::MaxCurrent})
            EXPECT_FALSE(TransformerCellDerived(c.Index, cell));
    }
}

TEST(TransformerListCells, FiguresWithoutAValueRaiseTheFloatingPointError) {
    CircuitState s = Applied(82);
    s.RLoad = -4800.0L; // a negative load typed for "User Defined"
    EXPECT_EQ(Cell(s, TransformerCell::Impedance), FormatOhms(-4800.0L));
    EXPECT_THROW(Cell(s, TransformerCell::TurnsRatio), EMathError);
    s.RLoad = -8.0L * 455.0L / 8.0L; // the reflected resistance cancels the 8 ohms
    EXPECT_THROW(Cell(s, TransformerCell::Efficiency), EMathError);
    s.RLoad = 0.0L;
    EXPECT_THROW(Cell(s, TransformerCell::Efficiency), EMathError);
}

TEST(TransformerListNote, SuggestionsTakeTheFirstRowThatHolds) {
    struct Case {
        Extended Z, I;
        const char* Single;
        const char* Pair;
    };
    const Case cases[] = {
        {10000, 30, "EL34, EL84, 6L6, 807, 45, 50", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {15000, 30.5L, "6BX7, 6BQ5, 12B4, 45, 50", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {10000, 50, "6BX7, 6BQ5, 12B4, 45, 50", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {10000, 80, "211, 845, VT-4C, SV572-10, SV811-10", "211's, 845's, VT-4C's, SV572-10's, SV811-10's"},
        {9999, 74, "211, 845, VT-4C, SV572-10, SV572-30, SV811-10", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {5000, 75, "845, SV572-3, 45, 50, PX-25", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {4999, 79, "6V6, 300B, EL34, EL84, 2A3, 807, 8417", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {3500, 80, "300B, EL34, KT88, 50, 45, 807, 6L6, 8417", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {3499, 99, "2A3, 6C33, 6AS7, 12B4", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {2500, 110, "6V6, 300B, EL34, KT88, 2A3, 807, 12B4", "845's, SV572-3's, 50's, PX-25's"},
        {2499, 500, "6C33, 6AS7, 12B4", "300B's, EL34's, KT88's, 50's, 45's, 807's, 6L6's, 8417's"},
        {1749, 140, "6C33, 6AS7, 12B4", "6V6's, 300B's, EL34's, KT88's, 2A3's, 807's, 12B4's"},
        {1250, 139, "6C33, 6AS7, 12B4", "2A3's, 6C33's, 6AS7's, 12B4's"},
        {-100, -5, "6C33, 6AS7, 12B4", "2A3's, 6C33's, 6AS7's, 12B4's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(double(c.Z)) + " ohm, " + std::to_string(double(c.I)) + " mA");
        EXPECT_EQ(SingleTubeSuggestion(c.Z, c.I), std::string_view(c.Single));
        EXPECT_EQ(PairSuggestion(c.Z, c.I), std::string_view(c.Pair));
    }
}

TEST(TransformerListNote, BPlusIsTheIdleDropInStepsOfTenHalvesToEven) {
    EXPECT_EQ(SuggestedBPlus(4800, 110), 530.0L); // 52.8
    EXPECT_EQ(SuggestedBPlus(2500, 90), 220.0L);  // 22.5
    EXPECT_EQ(SuggestedBPlus(3500, 90), 320.0L);  // 31.5
    EXPECT_EQ(SuggestedBPlus(0, 90), 0.0L);
}

TEST(TransformerListNote, SentenceForTheStartTransformer) {
    const CircuitState s = Applied(82);
    EXPECT_EQ(TransformerDescription("One Electron UBT2", s),
              "The One Electron UBT2 has a primary impedance suitable for single tubes, such as, 300B, "
              "EL34, KT88, 50, 45, 807, 6L6, 8417 or paralleled tubes , such as, a pair of 845's, "
              "SV572-3's, 50's, PX-25's, etc running a B+ starting at around " +
                  FormatVolts(530.0L) + ".");
}

TEST(TransformerListNote, SentenceIsCutAfter255Characters) {
    const CircuitState s = Applied(82);
    const std::string full = TransformerDescription("X", s);
    ASSERT_LT(full.size(), 255u);
    const std::string longName(255 - full.size() + 1 + 10, 'n');
    const std::string cut = TransformerDescription(longName, s);
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut, ("The " + longName + full.substr(5)).substr(0, 255));
    // Characters, not bytes: a name of two-byte letters is cut on a letter boundary.
    const std::string wide = TransformerDescription(std::string(300, 'a').replace(0, 2, "\xC3\xA9"), s);
    EXPECT_EQ(wide.size(), 256u); // 255 characters, one of them two bytes
}

} // namespace
