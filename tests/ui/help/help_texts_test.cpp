// The Quick Help texts and topic lists as data.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/help/help.h"
#include "ui/help/help_texts.h"

namespace {

std::string Topic(int topic) {
    return THelpForm::TopicText(topic * 10).toStdString();
}

// Every topic that a list names or a control carries.
std::vector<int> TopicsWithText() {
    std::vector<int> topics;
    for (int t = 1; t <= 99; ++t)
        topics.push_back(t);
    for (int t = 100; t <= 115; ++t)
        topics.push_back(t);
    for (int t = 120; t <= 129; ++t)
        topics.push_back(t);
    for (int t = 130; t <= 143; ++t)
        topics.push_back(t);
    for (int t = 180; t <= 192; ++t)
        topics.push_back(t);
    return topics;
}

TEST(HelpTexts, EveryTopicHasTextAndEveryPieceFitsItsBuffer) {
    for (int topic : TopicsWithText())
        EXPECT_FALSE(Topic(topic).empty()) << "topic " << topic;
    for (int resource = 0; resource <= 2000; ++resource)
        EXPECT_LE(HelpPiece(resource).size(), 255u) << "piece " << resource;
    EXPECT_TRUE(HelpPiece(5).empty());
    EXPECT_TRUE(HelpPiece(1921).empty());
}

TEST(HelpTexts, TopicsWithoutTextAndTheQuotedTexts) {
    EXPECT_EQ(Topic(0), "");
    EXPECT_EQ(Topic(116), "");
    EXPECT_EQ(Topic(19),
              "Press this button to recalculate the results and update the schematic and curves of this "
              "output stage configuration.");
    EXPECT_EQ(Topic(60), "Output Stage: Grid Voltage Peak Value");
    // The pieces carry their own blanks and are joined with nothing between them.
    const std::string_view first = HelpPiece(30);
    const std::string_view second = HelpPiece(31);
    EXPECT_TRUE(first.ends_with("Each added tube"));
    EXPECT_TRUE(second.starts_with(" effectively increases"));
    EXPECT_EQ(Topic(3), std::string(first) + std::string(second) + std::string(HelpPiece(32)));
    EXPECT_NE(Topic(3).find("Each added tube effectively increases"), std::string::npos);
}

TEST(HelpTexts, TextsNameTheProgramCorvane) {
    for (int topic : {65, 66, 67, 78, 79, 87, 192})
        EXPECT_NE(Topic(topic).find("Corvane"), std::string::npos) << "topic " << topic;
    for (int topic : TopicsWithText())
        EXPECT_EQ(Topic(topic).find("Pellmark"), std::string::npos) << "topic " << topic;
}

TEST(HelpTexts, ResultTextsDescribeTheFiguresAsComputed) {
    // Each text names what its figure is made of, and no longer what it is not made of.
    struct {
        int Topic;
        const char* Says;
        const char* DoesNotSay;
    } const cases[] = {
        {3, "current of each tube", "shared among the tubes"},
        {4, "mA field stays the current of each tube", "follow the new count"},
        {9, "of each tube", "of the stage"},
        {24, "divided by 188.4", "taken from the plate resistance"},
        {56, "plate voltage times the idle current", "takes from the supply"},
        {57, "B+ times the idle current. Heater power is not counted.", "heater power included"},
        {58, "plate resistance in parallel with the plate load", "primary resistance"},
        {66, "8 ohm loudspeaker that takes the output power", "turns ratio"},
        {67, "8 ohm loudspeaker that takes the output power", "turns ratio"},
        {68, "divided by the square of the turns ratio, plus the secondary's DC resistance",
         "winding resistances"},
        {137, "after the loss in its primary resistance", "secondary resistance"},
    };
    for (const auto& c : cases) {
        const std::string text = Topic(c.Topic);
        EXPECT_NE(text.find(c.Says), std::string::npos) << "topic " << c.Topic << ": " << text;
        EXPECT_EQ(text.find(c.DoesNotSay), std::string::npos) << "topic " << c.Topic << ": " << text;
    }
}

TEST(HelpTexts, TopicListsAndTheirBases) {
    struct Case {
        std::span<const std::string_view> Names;
        std::size_t Count;
        int Base;
        std::string_view First;
        std::string_view Last;
    };
    const Case cases[] = {
        {MainHelpTopicNames(), 100, 0, "Select Help Topic from List",
         "Curve Display: Create Bitmap File of Curves"},
        {TubeListHelpTopicNames(), 17, 1000, "Tube Data", "Outline Display"},
        {StorageHelpTopicNames(), 9, 1200, "Previously Saved Circuit Values", "Cancel Button"},
        {TransformerHelpTopicNames(), 14, 1300, "Sort Transformer List", "Cancel"},
        {EvaluationHelpTopicNames(), 13, 1800, "Tube Usage Data", "Make it so Button"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.Names.size(), c.Count);
        EXPECT_EQ(HelpListBase(static_cast<int>(c.Count)), c.Base);
        EXPECT_EQ(c.Names.front(), c.First);
        EXPECT_EQ(c.Names.back(), c.Last);
    }
    // Positions are topic numbers in the main list; the names of the schematic block as a sample.
    EXPECT_EQ(MainHelpTopicNames()[74], "Tube Biasing Method");
    EXPECT_EQ(MainHelpTopicNames()[76], "Heater Transformer center-taps");
    EXPECT_EQ(TubeListHelpTopicNames()[9], "Plate to Grid Capcitance");
    EXPECT_EQ(HelpListBase(75), 0);
}

} // namespace
