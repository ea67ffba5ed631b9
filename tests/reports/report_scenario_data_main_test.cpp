// The scenario data page laid out on the recording back end.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <vector>

#include "model/schematic_index.h"
#include "reports/furniture.h"
#include "reports/report_pack.h"
#include "reports/report_scenario.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/main/main_report_snapshot.h"
#include "ui/main/main_scenarios.h"

namespace {

using setup_box_test::SetupBoxTest;

// Compares positions computed as sums of doubles, such as 1.3 + 5 * kLine10, where an exact match
// could fail on rounding.
constexpr double kEps = 1e-6;
// Height of one table row, a sixth of a page unit. Row r of a table stands r * kLine10 below its
// first row: the twelfth variable is at 1.3 + 11 / 6 = 3.13, still above the "Results" line at
// 3.4.
constexpr double kLine10 = 10 / 60.0;

// The index in this array is the row on the page, so the order is part of what is checked and has
// to agree with the order of kVariables further down.
const char* const kVariableRows[] = {"Tube Type",         "Number of Tubes",       "Transformer",
                                     "Bias Method",       "Input Voltage",         "Idle Current",
                                     "B+ Voltage",        "Cathode Resistor",      "Primary Resistance",
                                     "Primary Impedance", "Include Rectification", "RMS Values"};
const char* const kResultRows[] = {"Bias Voltage",     "Power output",   "Voltage output", "Current output",
                                   "Output Impedance", "Damping Factor", "2nd Distortion", "2nd dB",
                                   "3rd Distortion",   "3rd dB"};

// Runs a whole report into a local stream and hands back a copy of its first page, so the result
// outlives the stream. The print callback must produce at least one page, since front() on an
// empty list is undefined; later pages are not looked at.
TReportPage Layout(const std::function<void(TBaseReport&)>& print) {
    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    filer.PaperSize = QSizeF(8.5, 11);
    filer.OnBeforePrint = [](TBaseReport& r) { BeforePrintReport(r, kScenarioReportMarginBottom); };
    filer.OnPrint = print;
    filer.RunReport();
    return stream.Pages.front();
}

// Capturing the slots by reference works because the callback runs inside RunReport, before this
// call returns.
TReportPage Layout(const std::array<ScenarioSlot, kScenarioSlotCount>& stored) {
    return Layout([&](TBaseReport& r) { PrintScenarioReport(r, ScenarioReportSnapshot(stored)); });
}

// Texts standing at x on the given baseline.
std::vector<QString> TextsAt(const TReportPage& page, double x, double y) {
    // Collects every match and not just the first, so comparing with a one-element list fails both
    // when the text is missing and when something else is printed on the same spot. A recorded
    // empty text counts as a match too.
    std::vector<QString> out;
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Text && std::fabs(item.At.x() - x) < kEps &&
            std::fabs(item.At.y() - y) < kEps)
            out.push_back(item.Text);
    return out;
}

// Keeps the order in which the items were recorded; the tests index the result by slot and so
// depend on that order.
std::vector<QRectF> RectsOf(const TReportPage& page, TReportItem::Kind kind) {
    std::vector<QRectF> out;
    for (const TReportItem& item : page.Items)
        if (item.What == kind)
            out.push_back(item.Rect());
    return out;
}

// Frames in slot order, left to right and then down, each 3.5 wide and 2.25 high. Slot 3 is the
// third entry, at the lower left.
const QRectF kFrames[] = {
    QRectF(QPointF(0.5, 5.25), QPointF(4, 7.5)), QRectF(QPointF(4.5, 5.25), QPointF(8, 7.5)),
    QRectF(QPointF(0.5, 7.75), QPointF(4, 10)), QRectF(QPointF(4.5, 7.75), QPointF(8, 10))};

// A slot whose every text names its field, and a schematic picture number.
ScenarioSlot Filled(int slot, SchematicPicture picture) {
    ScenarioSlot s;
    // Slot 2, field 7 becomes "s2f7", so a text that lands in the wrong column or row shows where
    // it came from.
    for (int f = 0; f < kScenarioTextCount; ++f)
        s.Set(static_cast<ScenarioField>(f), QStringLiteral("s%1f%2").arg(slot).arg(f));
    // Set after the loop so that the loop's marker text cannot replace the picture number.
    s.Set(ScenarioField::Schematic, QString::fromStdString(SchematicIndexOf(picture)));
    return s;
}

TEST(ScenarioReport, EmptySlotsGiveHeadingsLabelsAndEmptyFrames) {
    const TReportPage page = Layout(std::array<ScenarioSlot, kScenarioSlotCount>{});

    for (const auto& [y, first] : {std::pair{1.1, "Variables"}, std::pair{3.4, "Results"}}) {
        const TReportItem* heading = nullptr;
        for (const TReportItem& item : page.Items)
            if (item.Text == QLatin1String(first))
                heading = &item;
        // Has to stop the test here, because the pointer is dereferenced right below.
        ASSERT_NE(heading, nullptr);
        EXPECT_NEAR(heading->At.x(), 0.5, kEps);
        EXPECT_NEAR(heading->At.y(), y, kEps);
        EXPECT_EQ(heading->Font, (TReportFont{QStringLiteral("Arial"), 11, true, false, false}));
        // Columns are 1.5 apart from x = 2, so Scenario 3 stands at 2 + 1.5 * 2 = 5.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(TextsAt(page, 2 + 1.5 * (k - 1), y),
                      std::vector<QString>{QStringLiteral("Scenario %1").arg(k)});
    }
    for (std::size_t r = 0; r < std::size(kVariableRows); ++r)
        EXPECT_EQ(TextsAt(page, 0.5, 1.3 + kLine10 * double(r)), std::vector<QString>{kVariableRows[r]}) << r;
    for (std::size_t r = 0; r < std::size(kResultRows); ++r)
        EXPECT_EQ(TextsAt(page, 0.5, 3.6 + kLine10 * double(r)), std::vector<QString>{kResultRows[r]}) << r;

    // The columns hold nothing but their headings.
    for (const TReportItem& item : page.Items) {
        // The limits leave out the row labels at x = 0.5 and the upper headings at y = 1.1. The
        // headings at 3.4 lie inside them, which is why texts starting with "Scenario" are let
        // through.
        if (item.What == TReportItem::Kind::Text && item.At.x() > 1.9 && item.At.y() > 1.2 &&
            item.At.y() < 5) {
            EXPECT_TRUE(item.Text.isEmpty() || item.Text.startsWith(QStringLiteral("Scenario")))
                << item.Text.toStdString();
        }
    }

    EXPECT_TRUE(RectsOf(page, TReportItem::Kind::Picture).empty());
    const auto frames = RectsOf(page, TReportItem::Kind::Rectangle);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(frames[k], kFrames[k]);
    const double captions[][2] = {{3.1, 5.5}, {7.1, 5.5}, {3.1, 8}, {7.1, 8}};
    for (int k = 0; k < 4; ++k) {
        const auto texts = TextsAt(page, captions[k][0], captions[k][1]);
        ASSERT_EQ(texts, std::vector<QString>{QStringLiteral("Scenario %1").arg(k + 1)});
    }
}

TEST(ScenarioReport, ColumnsFollowTheFieldOrderAndPicturesTheirSlots) {
    std::array<ScenarioSlot, kScenarioSlotCount> stored{};
    // The array counts from 0 and the scenarios from 1: stored[1] is Scenario 2, and its texts
    // begin with "s2".
    stored[1] = Filled(2, SchematicPictureAt(3));
    stored[3] = Filled(4, SchematicPictureAt(7));
    const TReportPage page = Layout(stored);

    // Field number expected in each row. Row 0, "Tube Type", shows field 7 and row 4, "Input
    // Voltage", shows field 0, so the printed order differs from the field order.
    constexpr int kVariables[] = {7, 8, 6, 9, 0, 1, 2, 3, 4, 5, 10, 11};
    constexpr int kResults[] = {33, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    for (int slot : {2, 4}) {
        const double x = 2 + 1.5 * (slot - 1);
        for (std::size_t r = 0; r < std::size(kVariables); ++r)
            EXPECT_EQ(TextsAt(page, x, 1.3 + kLine10 * double(r)),
                      std::vector<QString>{QStringLiteral("s%1f%2").arg(slot).arg(kVariables[r])});
        for (std::size_t r = 0; r < std::size(kResults); ++r)
            EXPECT_EQ(TextsAt(page, x, 3.6 + kLine10 * double(r)),
                      std::vector<QString>{QStringLiteral("s%1f%2").arg(slot).arg(kResults[r])});
    }
    const auto pictures = RectsOf(page, TReportItem::Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    // A picture fills the height of its frame and is 2.6 wide. In the right column it starts 0.4
    // inside the frame, at 4.9 against 4.5.
    EXPECT_EQ(pictures[0], QRectF(QPointF(4.9, 5.25), QPointF(7.5, 7.5)));
    EXPECT_EQ(pictures[1], QRectF(QPointF(4.9, 7.75), QPointF(7.5, 10)));
    EXPECT_EQ(RectsOf(page, TReportItem::Kind::Rectangle).size(), 4u);
}

// A slot stored from the window prints its texts as stored: milliamperes, the bias method's name.
class ScenarioReportFromWindow : public SetupBoxTest {};

TEST_F(ScenarioReportFromWindow, OnlyTheStoredSlotIsFilled) {
    // The bias method is chosen before calculating, and the slot is stored last, so that it holds
    // the solved fixed bias circuit.
    Fixed()->setChecked(true);
    Calculate();
    StoreScenario(*Form, 3, Form.get());
    const ScenarioSlot& stored = Scenarios(*Form).Slot(3);
    ASSERT_TRUE(stored.HasTube());
    const TReportPage page =
        Layout([&](TBaseReport& r) { PrintScenarioReport(r, ScenarioReportSnapshot(*Form)); });

    const double x3 = 5;
    EXPECT_EQ(TextsAt(page, x3, 1.3), std::vector<QString>{Form->CmbBxTubeText()});
    EXPECT_EQ(TextsAt(page, x3, 1.3 + 3 * kLine10), std::vector<QString>{QStringLiteral("Fixed")});
    EXPECT_EQ(TextsAt(page, x3, 1.3 + 5 * kLine10),
              std::vector<QString>{find_control<QComboBox>(Form, "IqCmbBx")->currentText()});
    // The stored text is in milliamperes; a value in amperes would read 0.07 here.
    EXPECT_EQ(TextsAt(page, x3, 1.3 + 5 * kLine10).front().toDouble(), 70);
    // The columns of scenarios 1, 2 and 4, over the twelve variable rows.
    for (double x : {2.0, 3.5, 6.5})
        for (int r = 0; r < 12; ++r) {
            const auto texts = TextsAt(page, x, 1.3 + kLine10 * r);
            // An empty slot still records one empty text per cell, so a list without entries would
            // be a failure as well.
            EXPECT_TRUE(texts.size() == 1 && texts.front().isEmpty()) << x << " " << r;
        }
    const auto pictures = RectsOf(page, TReportItem::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // In the left column the picture starts 0.5 inside its frame, at 1 against 0.5.
    EXPECT_EQ(pictures[0], QRectF(QPointF(1, 7.75), QPointF(3.6, 10)));
}

} // namespace
