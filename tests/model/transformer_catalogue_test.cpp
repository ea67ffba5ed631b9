#include "model/transformer_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "platform/errors.h"
#include "table_rows.h"

namespace {

std::string EntryLine(int position, const TransformerEntry& e) {
    return std::to_string(position) + "|" + std::string(e.Name) + "|" + Num(e.Impedance) + "|" +
           Num(e.MaxCurrent) + "|" + Num(e.PrimaryDCR) + "|" + Num(e.Wattage) + "|" + Num(e.SecondaryDCR) +
           "|" + Num(e.PrimaryInductance);
}

// Figures that no catalogue entry has, to see what SetTransformerFigures writes.
CircuitState Sentinel() {
    CircuitState s;
    s.RLoad = 1234;
    s.MaxIdleCurrent = 56;
    s.PrimaryDCR = 78;
    s.TransformerWattage = 9;
    s.SecondaryDCR = 0.25L;
    s.PrimaryInductance = 3;
    return s;
}

void ExpectSentinelFigures(const CircuitState& s) {
    EXPECT_EQ(s.RLoad, 1234);
    EXPECT_EQ(s.MaxIdleCurrent, 56);
    EXPECT_EQ(s.PrimaryDCR, 78);
    EXPECT_EQ(s.TransformerWattage, 9);
    EXPECT_EQ(s.SecondaryDCR, 0.25L);
    EXPECT_EQ(s.PrimaryInductance, 3);
}

} // namespace

// The fixture holds the published catalogue, one line per position: position|name|figures (%.10g,
// "-" of "User Defined" as 0).
TEST(TransformerCatalogueTable, MatchesThePublishedList) {
    const auto entries = TheTransformerCatalogue().Entries;
    ASSERT_EQ(entries.size(), 143u);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        lines.push_back(EntryLine(int(i), entries[i]));
    }
    EXPECT_EQ(lines[0], "0|User Defined|0|0|0|0|0|0");
    EXPECT_EQ(lines[21], "21|Bartolucci 1|800|300|32.6|26|0.83|25");
    EXPECT_EQ(lines[68], "68|Luxman OY 15-2.5S|2500|160|0|25|0|15");
    EXPECT_EQ(lines[82], "82|One Electron UBT2|4800|110|455|15|0.6|35");
    EXPECT_EQ(lines[110], "110|Tamura F-475|5000|45|0|7.5|0|0");
    EXPECT_EQ(lines[130], "130|Tango FW 50-10S|1000|100|0|30|0|60");
    EXPECT_EQ(lines[142], "142|Tango 150-3.5SR|3500|100|0|50|0|45");
    ExpectRowsMatchFixture(lines, "transformer_catalogue.txt");

    const auto names = TransformerNames();
    ASSERT_EQ(names.size(), 143u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], entries[i].Name);
    }
}

TEST(SetTransformerFigures, FullyGivenEntryDerivesNothing) {
    CircuitState s = Sentinel();
    const TransformerApplication r = SetTransformerFigures(s, 82);
    EXPECT_EQ(s.RLoad, 4800);
    EXPECT_EQ(s.MaxIdleCurrent, 110);
    EXPECT_EQ(s.PrimaryDCR, 455);
    EXPECT_EQ(s.TransformerWattage, 15);
    EXPECT_EQ(s.SecondaryDCR, Round48(0.6L));
    EXPECT_EQ(s.PrimaryInductance, 35);
    EXPECT_FALSE(r.Unlocked);
    EXPECT_TRUE(r.WritesFields);
    EXPECT_EQ(r.PrimaryDCRText, "455");
    EXPECT_EQ(r.LoadText, "4800");
}

TEST(SetTransformerFigures, DerivesResistanceInductanceAndSecondary) {
    CircuitState s = Sentinel();
    const TransformerApplication r = SetTransformerFigures(s, 1); // Audio Note Trans 012
    EXPECT_EQ(s.TransformerWattage, 16);
    EXPECT_EQ(s.PrimaryDCR, 312); // q = 312.5 rounds to even
    EXPECT_EQ(s.PrimaryInductance, Round48(10000.0L / 188.4L));
    EXPECT_NEAR(double(s.PrimaryInductance), 53.0786, 5e-5);
    EXPECT_EQ(s.SecondaryDCR, 0.5L);
    EXPECT_EQ(r.PrimaryDCRText, "312");
    EXPECT_EQ(r.LoadText, "10000");
}

TEST(SetTransformerFigures, DerivesWattageFromCurrentAndImpedance) {
    CircuitState s = Sentinel();
    SetTransformerFigures(s, 50); // Black Art EGO: 2500 ohm, 60 mA, 47 ohm given
    EXPECT_EQ(s.TransformerWattage, 0.06L * 0.06L * 2500 / 2);
    EXPECT_NEAR(double(s.TransformerWattage), 4.5, 1e-12);
    EXPECT_EQ(s.PrimaryDCR, 47);
    EXPECT_NEAR(double(s.PrimaryInductance), 13.2696, 5e-5);
    EXPECT_EQ(s.SecondaryDCR, 0.5L);
}

TEST(SetTransformerFigures, KeepsGivenFractions) {
    CircuitState s = Sentinel();
    SetTransformerFigures(s, 110); // Tamura F-475
    EXPECT_EQ(s.TransformerWattage, 7.5L);

    const TransformerApplication r = SetTransformerFigures(s, 21); // Bartolucci 1
    EXPECT_EQ(s.PrimaryDCR, 32.6L);
    EXPECT_EQ(r.PrimaryDCRText, "33");
    EXPECT_EQ(r.LoadText, "800");
}

// Rows whose quotient for the primary resistance is a half, and the two where the extended
// square of the root lies just below the half.
TEST(SetTransformerFigures, HalfQuotientsRoundToEven) {
    struct Case {
        int position;
        Extended dcr;
    };
    const Case cases[] = {{1, 312}, {75, 312}, {10, 62}, {14, 62},  {16, 62},  {19, 62}, {64, 62},
                          {68, 62}, {85, 62},  {92, 62}, {62, 188}, {66, 162}, {69, 87}, {87, 87}};
    for (const Case& c : cases) {
        CircuitState s = Sentinel();
        const TransformerApplication r = SetTransformerFigures(s, c.position);
        SCOPED_TRACE(c.position);
        EXPECT_EQ(s.PrimaryDCR, c.dcr);
        EXPECT_EQ(r.PrimaryDCRText, Num(c.dcr));
    }
}

TEST(SetTransformerFigures, EveryEntryAppliesWithDefinedFigures) {
    for (int position = 1; position < TransformerCount; ++position) {
        CircuitState s;
        SCOPED_TRACE(position);
        const TransformerApplication r = SetTransformerFigures(s, position);
        const TransformerEntry& e = TheTransformerCatalogue().Entries[std::size_t(position)];
        EXPECT_EQ(s.RLoad, e.Impedance);
        EXPECT_EQ(s.MaxIdleCurrent, e.MaxCurrent);
        EXPECT_GT(s.TransformerWattage, 0);
        EXPECT_GT(s.PrimaryDCR, 0);
        EXPECT_GT(s.PrimaryInductance, 0);
        EXPECT_GT(s.SecondaryDCR, 0);
        // Given figures are kept as stored; derived resistances are whole numbers.
        if (e.PrimaryDCR != 0) {
            EXPECT_EQ(s.PrimaryDCR, e.PrimaryDCR);
        } else {
            EXPECT_EQ(s.PrimaryDCR, std::floor(s.PrimaryDCR));
        }
        if (e.Wattage != 0) {
            EXPECT_EQ(s.TransformerWattage, e.Wattage);
        }
        EXPECT_FALSE(r.Unlocked);
        EXPECT_TRUE(r.WritesFields);
    }
}

TEST(SetTransformerFigures, UserDefinedUnlocksAndLoadsNothing) {
    CircuitState s = Sentinel();
    const TransformerApplication r = SetTransformerFigures(s, UserDefinedTransformer);
    EXPECT_TRUE(r.Unlocked);
    EXPECT_FALSE(r.WritesFields);
    ExpectSentinelFigures(s);

    // After a catalogue entry, the entry's figures stay in force.
    SetTransformerFigures(s, 82);
    SetTransformerFigures(s, 0);
    EXPECT_EQ(s.RLoad, 4800);
    EXPECT_EQ(s.PrimaryDCR, 455);
    EXPECT_EQ(s.TransformerWattage, 15);
}

TEST(SetTransformerFigures, PositionOutsideTheCatalogueStaysLocked) {
    for (int index : {-1, 143, 500}) {
        CircuitState s = Sentinel();
        const TransformerApplication r = SetTransformerFigures(s, index);
        SCOPED_TRACE(index);
        EXPECT_FALSE(r.Unlocked);
        EXPECT_FALSE(r.WritesFields);
        ExpectSentinelFigures(s);
    }
}

TEST(SetTransformerFigures, DerivesAZeroFigureWhateverTheIndex) {
    // A primary resistance of 0 from the last calculation is derived again from the figures in
    // force, even for "User Defined".
    CircuitState s;
    SetTransformerFigures(s, 82);
    s.PrimaryDCR = 0;
    SetTransformerFigures(s, 0);
    // s = sqrt(4800 / 8), q = 600 / sqrt(15) = 154.9
    EXPECT_EQ(s.PrimaryDCR, 155);
}

TEST(SetTransformerFigures, NoFiguresAtAllRaisesInsteadOfDerivingNonsense) {
    // Only reachable when "User Defined" comes before any entry: 0 / sqrt(0) for the resistance.
    CircuitState s;
    EXPECT_THROW(SetTransformerFigures(s, 0), EMathError);
    EXPECT_EQ(s.TransformerWattage, 0);
    EXPECT_EQ(s.PrimaryDCR, 0);
}
