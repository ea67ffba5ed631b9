#include "model/tube_library.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "table_rows.h"

namespace {

std::string RatingsLine(int index, const TubeRatings& t) {
    return std::to_string(index) + "|" + std::string(t.ListText) + "|" + std::string(t.Designation) + "|" +
           Num(t.Mu) + "|" + Num(t.Gm) + "|" + Num(t.Rp) + "|" + Num(t.IMax) + "|" + Num(t.VMax) + "|" +
           Num(t.PMax) + "|" + Num(t.HeaterV) + "|" + Num(t.HeaterA);
}

std::string ModelLine(int group, const TubeModel& m) {
    std::string names;
    for (std::string_view n : m.NameList()) {
        names += (names.empty() ? "" : ",") + std::string(n);
    }
    return std::to_string(group) + "|" + names + "|" + Num(m.Mu0) + "|" + Num(m.K) + "|" + Num(m.N0) + "|" +
           Num(m.A) + "|" + Num(m.B) + "|" + Num(m.C) + "|" + Num(m.L) + "|" + (m.DirectHeated ? "1" : "0") +
           "|" + (m.Pentode ? "1" : "0");
}

// A state whose model and ratings fields hold values no table has, to see what a loader writes.
CircuitState Sentinel() {
    CircuitState s;
    s.NTubes = 1;
    s.TubeName = "unchanged";
    s.ModelMu0 = s.ModelK = s.ModelN0 = s.ModelMuExp = s.ModelExpSlope = s.ModelDecade = s.ModelL = -7;
    s.DirectHeated = true;
    s.Pentode = true;
    s.MuTable = s.Gm = s.Rp = s.IMax = s.VMax = s.PMax = s.HeaterV = s.HeaterA = -7;
    return s;
}

void ExpectModelUntouched(const CircuitState& s) {
    EXPECT_EQ(s.ModelMu0, -7);
    EXPECT_EQ(s.ModelK, -7);
    EXPECT_EQ(s.ModelN0, -7);
    EXPECT_EQ(s.ModelMuExp, -7);
    EXPECT_EQ(s.ModelExpSlope, -7);
    EXPECT_EQ(s.ModelDecade, -7);
    EXPECT_EQ(s.ModelL, -7);
    EXPECT_TRUE(s.DirectHeated);
    EXPECT_TRUE(s.Pentode);
}

void ExpectRatingsUntouched(const CircuitState& s) {
    EXPECT_EQ(s.TubeName, "unchanged");
    EXPECT_EQ(s.MuTable, -7);
    EXPECT_EQ(s.Gm, -7);
    EXPECT_EQ(s.Rp, -7);
    EXPECT_EQ(s.IMax, -7);
    EXPECT_EQ(s.VMax, -7);
    EXPECT_EQ(s.PMax, -7);
    EXPECT_EQ(s.HeaterV, -7);
    EXPECT_EQ(s.HeaterA, -7);
}

} // namespace

TEST(TubeLibraryTables, ListTextsInOrder) {
    const std::vector<std::string> expected = {
        "2A3",  "6AS7", "6B4",   "6BL7",    "6BQ5",     "6BX7",     "6C33",    "6CA7",     "6L6",
        "6V6",  "12B4", "45",    "50",      "76",       "211",      "300B WE", "300B CE",  "807",
        "845",  "5881", "6550",  "7027",    "7189",     "8417",     "EL34",    "EL84",     "KT66",
        "KT77", "KT88", "KT100", "SV572-3", "SV572-10", "SV572-30", "SV811-3", "SV811-10", "VV30B"};
    const auto texts = TubeListTexts();
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], expected[i]) << "position " << i;
    }
    ASSERT_EQ(TheTubeLibrary().Ratings.size(), 36u);
    ASSERT_EQ(TheTubeLibrary().Models.size(), 31u);
}

// The fixtures hold the published tables, one line per row: position|list text|designation|figures
// (%.10g) for the ratings, group|names|constants|flags for the models.
TEST(TubeLibraryTables, RatingsMatchTheDataSheets) {
    const auto ratings = TheTubeLibrary().Ratings;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        lines.push_back(RatingsLine(int(i), ratings[i]));
    }
    EXPECT_EQ(lines[8], "8|6L6|6L6GC|8|4.7|1700|160|450|30|6.3|0.9");
    EXPECT_EQ(lines[22], "22|7189|7189A|17|8.5|2000|72|400|13|6.3|0.76");
    EXPECT_EQ(lines[35], "35|VV30B|VV30B|3.85|5.5|700|160|800|65|5|1.2");
    ExpectRowsMatchFixture(lines, "tube_ratings.txt");
}

TEST(TubeLibraryTables, ModelsMatchTheFittedConstants) {
    const auto models = TheTubeLibrary().Models;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < models.size(); ++i) {
        lines.push_back(ModelLine(int(i) + 1, models[i]));
    }
    EXPECT_EQ(lines[7], "8|6L6GB,6L6G,6L6GC,6L6,5881|8|8.6e-05|1.42|0.263|99.7|29.7|300|0|1");
    EXPECT_EQ(lines[26], "27|SV572-10|9.95|4.1e-05|1.32|0.0006|303.1|93.6|360|1|0");
    ExpectRowsMatchFixture(lines, "tube_models.txt");
}

TEST(TubeLibraryTables, EveryListTextHasExactlyOneGroup) {
    for (std::string_view text : TubeListTexts()) {
        int groups = 0;
        for (const TubeModel& m : TheTubeLibrary().Models) {
            for (std::string_view n : m.NameList()) {
                groups += n == text ? 1 : 0;
            }
        }
        EXPECT_EQ(groups, 1) << text;
    }
}

struct ModelCase {
    const char* name;
    int nTubes;
    Extended mu0, k, n0, a, b, c, l;
    bool directHeated, pentode;
};

class LoadTubeModelTest : public testing::TestWithParam<ModelCase> {};

TEST_P(LoadTubeModelTest, WritesTheGroupConstants) {
    const ModelCase& c = GetParam();
    CircuitState s = Sentinel();
    s.NTubes = c.nTubes;
    s.TubeName = c.name;
    LoadTubeModel(s);
    EXPECT_EQ(s.ModelMu0, c.mu0);
    EXPECT_EQ(s.ModelK, c.k);
    EXPECT_EQ(s.ModelN0, c.n0);
    // a, b, c and L are 48-bit reals.
    EXPECT_EQ(s.ModelMuExp, Round48(c.a));
    EXPECT_EQ(s.ModelExpSlope, Round48(c.b));
    EXPECT_EQ(s.ModelDecade, Round48(c.c));
    EXPECT_EQ(s.ModelL, Round48(c.l));
    EXPECT_EQ(s.DirectHeated, c.directHeated);
    EXPECT_EQ(s.Pentode, c.pentode);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, LoadTubeModelTest,
    testing::Values(
        // names that are no list text still find their group
        ModelCase{"6080", 1, 2.75L, 5.87e-4L, 1.49L, 0.097L, 62.8L, 24.78L, 800, false, false},
        ModelCase{"6L6", 1, 8, 8.6e-5L, 1.42L, 0.263L, 99.7L, 29.7L, 300, false, true},
        ModelCase{"6L6GC", 1, 8, 8.6e-5L, 1.42L, 0.263L, 99.7L, 29.7L, 300, false, true},
        ModelCase{"7189", 1, 17.7L, 4.3e-5L, 1.51L, 0.206L, 82.7L, 27.6L, 800, false, true},
        ModelCase{"7189A", 1, 17.7L, 4.3e-5L, 1.51L, 0.206L, 82.7L, 27.6L, 800, false, true},
        ModelCase{"6B4G", 1, 5.4L, 5.7e-5L, 1.64L, 0.105L, 150.3L, 55.56L, 660, true, false},
        ModelCase{"6BL7", 1, 13.9L, 3.55e-5L, 1.49L, 0.06L, 47.8L, 15.98L, 600, false, false},
        ModelCase{"6BQ5", 1, 17.7L, 4.3e-5L, 1.51L, 0.206L, 82.7L, 27.6L, 800, false, true},
        ModelCase{"VV30B", 1, 4.75L, 3.1e-5L, 1.76L, 0.076L, 264.2L, 94.86L, 500, true, false},
        // K holds the perveance of all paralleled tubes
        ModelCase{"300B WE", 2, 4.5L, 2.26e-4L, 1.52L, 0.03L, 192.4L, 68.46L, 700, true, false},
        ModelCase{"KT88", 3, 7.5L, 1.58e-4L * 3, 1.39L, 0.183L, 71.5L, 24.1L, 700, false, true}),
    [](const testing::TestParamInfo<ModelCase>& info) {
        std::string n;
        for (char ch : std::string(info.param.name)) {
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n + "_x" + std::to_string(info.param.nTubes);
    });

TEST(LoadTubeModel, SmallConstantsAreRoundedTo48Bits) {
    CircuitState s = Sentinel();
    s.TubeName = "SV572-10";
    LoadTubeModel(s);
    EXPECT_EQ(s.ModelMuExp, Round48(0.0006L));
    EXPECT_NE(s.ModelMuExp, 0.0006L);
}

TEST(LoadTubeModel, NameInNoGroupWritesNothing) {
    // The match is exact: case, blanks and the empty text (no selection) all miss.
    for (const char* name : {"", "6l6", "300B  WE", "300BWE", " 2A3", "EL34 ", "6550A"}) {
        CircuitState s = Sentinel();
        s.NTubes = 2;
        s.TubeName = name;
        LoadTubeModel(s);
        SCOPED_TRACE(std::string("name '") + name + "'");
        ExpectModelUntouched(s);
    }
}

TEST(LoadTubeRatings, WritesTheEntryWithCurrentInAmperes) {
    CircuitState s = Sentinel();
    LoadTubeRatings(s, 3);
    EXPECT_EQ(s.TubeName, "6BL7");
    EXPECT_EQ(s.MuTable, 17);
    EXPECT_EQ(s.Gm, 8.5L);
    EXPECT_EQ(s.Rp, 2000);
    EXPECT_EQ(s.IMax, 72.0L / 1000.0L);
    EXPECT_EQ(s.VMax, 550);
    EXPECT_EQ(s.PMax, 10);
    EXPECT_EQ(s.HeaterV, Round48(6.3L));
    EXPECT_EQ(s.HeaterA, 1.5L);

    LoadTubeRatings(s, 4);
    EXPECT_EQ(s.TubeName, "6BQ5");
    EXPECT_EQ(s.VMax, 370);
    EXPECT_EQ(s.PMax, 13.2L);
    EXPECT_EQ(s.HeaterA, 0.76L);

    LoadTubeRatings(s, 13);
    EXPECT_EQ(s.MuTable, Round48(13.8L));
    EXPECT_EQ(s.IMax, 15.0L / 1000.0L);
}

TEST(LoadTubeRatings, HeaterVoltagesCompareExactly) {
    CircuitState s;
    LoadTubeRatings(s, 0);
    EXPECT_TRUE(s.HeaterV == 2.5L);
    LoadTubeRatings(s, 15);
    EXPECT_TRUE(s.HeaterV == 5.0L);
    LoadTubeRatings(s, 14);
    EXPECT_TRUE(s.HeaterV == 10.0L);
}

TEST(LoadTubeRatings, PositionOutsideTheListWritesNothing) {
    for (int index : {-1, 36, 1000}) {
        CircuitState s = Sentinel();
        LoadTubeRatings(s, index);
        SCOPED_TRACE(index);
        ExpectRatingsUntouched(s);
    }
}

// The model side of the tube change: the list text first, then the model by that name, then the
// ratings by position, which replace the name with the stored designation.
TEST(TubeChange, ListTextThenDesignation) {
    struct Case {
        int position;
        const char* designation;
        Extended mu0;
        bool pentode;
    };
    for (const Case c :
         {Case{8, "6L6GC", 8, true}, Case{22, "7189A", 17.7L, true}, Case{3, "6BL7", 13.9L, false}}) {
        CircuitState s = Sentinel();
        s.TubeName = std::string(TubeListTexts()[std::size_t(c.position)]);
        LoadTubeModel(s);
        LoadTubeRatings(s, c.position);
        EXPECT_EQ(s.TubeName, c.designation);
        EXPECT_EQ(s.ModelMu0, c.mu0);
        EXPECT_EQ(s.Pentode, c.pentode);
    }
}

TEST(TubeChange, NoSelectionLoadsNothing) {
    CircuitState s = Sentinel();
    s.TubeName = "";
    LoadTubeModel(s);
    LoadTubeRatings(s, -1);
    ExpectModelUntouched(s);
    EXPECT_EQ(s.MuTable, -7);
    EXPECT_EQ(s.IMax, -7);
}

TEST(IdleCurrentCap, NinetyPercentOfTheNewMaximumWhenTheFieldExceedsIt) {
    struct Case {
        int position;
        Extended fieldAmps;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {25, 0.07L, "45"},         // EL84, 50 mA
        {13, 0.07L, "13.5"},       // 76, 15 mA
        {10, 0.07L, std::nullopt}, // 12B4, 105 mA
        {15, 0.1L, std::nullopt},  // equal to the maximum: strictly less is needed
        {15, 0.10001L, "90"},      //
    };
    for (const Case& c : cases) {
        CircuitState s;
        LoadTubeRatings(s, c.position);
        SCOPED_TRACE(c.position);
        EXPECT_EQ(IdleCurrentCapText(s, c.fieldAmps), c.text);
    }
}

TEST(IdleCurrentCap, ComparesOneTriodeNotAllParalleled) {
    // Two tubes at 70 mA each: IpIdle holds 0.14 A after a calculation, but each triode is below
    // the 300B's 100 mA.
    CircuitState s;
    s.NTubes = 2;
    s.IpIdle = 0.14L;
    LoadTubeRatings(s, 15);
    EXPECT_EQ(IdleCurrentCapText(s, 0.07L), std::nullopt);
}

TEST(TubeDataLabels, ShowTheLoadedRatings) {
    CircuitState s;
    LoadTubeRatings(s, 15); // 300B WE
    const TubeDataTexts t = TubeDataLabelTexts(s);
    EXPECT_EQ(t.ptmuLbl, "4");
    EXPECT_EQ(t.LblGm, "5");
    EXPECT_EQ(t.Lblrp, "800 ohm");
    EXPECT_EQ(t.Label60, "100 ma");
    EXPECT_EQ(t.Label59, "450 v");
    EXPECT_EQ(t.Label39, "40.0 w");
}
