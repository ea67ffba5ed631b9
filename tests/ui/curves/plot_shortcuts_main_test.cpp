// The plots leave out what changes no pixel: curves that lie wholly below the plot, curves
// beyond the physical range. What they draw must equal, pixel for pixel, the drawing of every
// point; and a plot that could not draw every curve says so in the hint line.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "model/tube_law.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "support/setup_box_fixture.h"
#include "ui/curves/curve_plotters.h"
#include "ui/curves/curves_page.h"

namespace {

using setup_box_test::SetupBoxTest;

const QString kCutShort = QStringLiteral("Not every curve could be drawn.");

struct PlotCase {
    const char* name;
    const char* modeButton;           // the plot
    const char* tube = nullptr;       // picked from the tube list; nullptr keeps the start tube
    const char* lines = nullptr;      // typed into "# Grid lines"; nullptr keeps it
    const char* step = nullptr;       // typed into "Voltage steps"
    const char* endVoltage = nullptr; // typed into "End Voltage"
    const char* vin = nullptr;        // typed into the drive field
    bool positiveGrid = false;        // "Show Positive Grid Lines"
    bool overlays = false;            // every overlay shown
    bool voltage = false;             // the transfer function of the plate voltage
    bool farSwing = false;            // a tube whose positive-grid curves reach far below 0 V
    bool cathodeBias = false;         // the bias line of a cathode resistor
    bool cutShort = false;            // the hint line says the plot is cut short
    bool pointsOnly = false;          // compared with the drawing of every point of the curves drawn: the
                                      // drawing of every curve would spend the budget on unseen ones
};

void PrintTo(const PlotCase& c, std::ostream* os) {
    *os << c.name;
}

class PlotShortcuts : public SetupBoxTest, public ::testing::WithParamInterface<PlotCase> {
protected:
    void TearDown() override {
        SetPlotShortcutsForTests(true);
        SetPointShortcutsForTests(true);
        SetQuickLawOrdersForTests(true);
        SetupBoxTest::TearDown();
    }
    TCurvesPage* Page() const { return find_control<TCurvesPage>(Form, "Curves"); }
    QComboBox* Field(const char* name) const { return find_control<QComboBox>(Page(), name); }
    QString HintLine() const { return find_control<QLabel>(Form, "LabelHint")->text(); }
    // The plot drawn again by a click of its mode button.
    QImage Redrawn(const PlotCase& c) {
        QTest::mouseClick(find_control<QToolButton>(Page(), c.modeButton), Qt::LeftButton);
        Settle();
        return Page()->PlotImage().copy();
    }
};

TEST_P(PlotShortcuts, DrawEqualsTheDrawingOfEveryPoint) {
    const PlotCase& c = GetParam();
    if (c.tube) {
        Pick(find_control<QComboBox>(Form, "CmbBxTube"), c.tube);
        Settle();
    }
    if (c.farSwing) {
        TheCircuit().ModelMuExp = 1;
        find_control<QAction>(Form, "AddRectification1")->setChecked(false);
    }
    if (c.vin)
        Type(find_control<QComboBox>(Form, "CmbBxVin"), c.vin);
    if (c.cathodeBias)
        QTest::mouseClick(find_control<QRadioButton>(Form, "RadioButtonCathode"), Qt::LeftButton);
    find_control<QAction>(Form, "Curves1")->trigger();
    QTest::mouseClick(find_control<QToolButton>(Page(), c.modeButton), Qt::LeftButton);
    Calculate();
    Settle();
    if (c.voltage)
        QTest::mouseClick(find_control<QRadioButton>(Page(), "RdBtnV"), Qt::LeftButton);
    find_control<QCheckBox>(Page(), "ChkBxPosVg")->setChecked(c.positiveGrid);
    if (c.overlays)
        for (const char* overlay :
             {"SpdBtnImax", "SpdBtnWp", "SpdBtnVmax", "SpdBtnIVPoints", "SpdBtnRk", "SpdBtnLoadLine"})
            QTest::mouseClick(find_control<QToolButton>(Page(), overlay), Qt::LeftButton);
    if (c.step)
        Type(Field("CmbBxGridV"), c.step);
    if (c.endVoltage)
        Type(Field("CmbBxEndV"), c.endVoltage);
    if (c.lines)
        Type(Field("CmbBxGridLines"), c.lines);
    ASSERT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();

    find_control<QLabel>(Form, "LabelHint")->clear();
    const QImage shortcut = Redrawn(c);
    EXPECT_EQ(HintLine() == kCutShort, c.cutShort) << HintLine().toStdString();
    if (c.pointsOnly)
        SetPointShortcutsForTests(false);
    else
        SetPlotShortcutsForTests(false);
    // The reference asks the law's exact terms for every order.
    SetQuickLawOrdersForTests(false);
    const QImage full = Redrawn(c);
    ASSERT_EQ(shortcut.size(), full.size());
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += shortcut.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
}

// The message of a cut-short plot goes with the next whole plot, typed as the user types.
TEST_F(SetupBoxTest, AWholePlotTakesBackTheCutShortMessage) {
    find_control<QAction>(Form, "Curves1")->trigger();
    auto* page = find_control<TCurvesPage>(Form, "Curves");
    auto* lines = find_control<QComboBox>(page, "CmbBxGridLines");
    QLabel* hint = find_control<QLabel>(Form, "LabelHint");
    Type(lines, "100000");
    EXPECT_EQ(hint->text(), kCutShort);
    Type(lines, "10");
    EXPECT_EQ(hint->text(), QString());
}

const PlotCase kCases[] = {
    {.name = "StartPlateCurves", .modeButton = "SpdBtnGridLines", .overlays = true},
    {.name = "TwoHundredPlateCurves", .modeButton = "SpdBtnGridLines", .lines = "200"},
    {.name = "PositiveGridCurvesOf6C33",
     .modeButton = "SpdBtnGridLines",
     .tube = "6C33",
     .lines = "300",
     .positiveGrid = true},
    {.name = "PlateCurvesOfOneVoltStep",
     .modeButton = "SpdBtnGridLines",
     .lines = "3000",
     .step = "1",
     .endVoltage = "100",
     .positiveGrid = true},
    {.name = "PlateCurvesOfTheLongestAxis",
     .modeButton = "SpdBtnGridLines",
     .endVoltage = "32767",
     .overlays = true,
     .cathodeBias = true},
    {.name = "PlateCurvesOf6C33OfTheLongestAxis",
     .modeButton = "SpdBtnGridLines",
     .tube = "6C33",
     .endVoltage = "32767",
     .overlays = true,
     .cathodeBias = true},
    {.name = "PlateCurvesOfOneVoltStepToTheRange",
     .modeButton = "SpdBtnGridLines",
     .lines = "100000",
     .step = "1",
     .positiveGrid = true,
     .pointsOnly = true},
    {.name = "PositiveGridCurvesOf6C33AtOneVolt",
     .modeButton = "SpdBtnGridLines",
     .tube = "6C33",
     .lines = "100000",
     .step = "1",
     .positiveGrid = true,
     .cutShort = true,
     .pointsOnly = true},
    {.name = "PlateCurvesBeyondTheRange",
     .modeButton = "SpdBtnGridLines",
     .lines = "10000",
     .step = "20",
     .cutShort = true},
    {.name = "GridCurvesOfOneVoltStep", .modeButton = "SpdBtnPlateLines", .lines = "3000", .step = "1"},
    {.name = "PlateCurvesOfLabelsAtTheTop",
     .modeButton = "SpdBtnGridLines",
     .lines = "3000",
     .step = "3",
     .positiveGrid = true},
    {.name = "GridCurvesBeyondTheRange", .modeButton = "SpdBtnPlateLines", .lines = "2000", .cutShort = true},
    {.name = "GridCurvesWithEveryOverlay", .modeButton = "SpdBtnPlateLines", .overlays = true},
    {.name = "GridCurvesOfTheLongestAxis",
     .modeButton = "SpdBtnPlateLines",
     .endVoltage = "32767",
     .overlays = true},
    {.name = "GridCurvesOf6C33",
     .modeButton = "SpdBtnPlateLines",
     .tube = "6C33",
     .lines = "30",
     .step = "40",
     .endVoltage = "3000",
     .overlays = true},
    {.name = "TransferOfTheStart", .modeButton = "SpdBtnTrnsfr"},
    {.name = "TransferVoltageOfTheStart", .modeButton = "SpdBtnTrnsfr", .voltage = true},
    {.name = "TransferOfAFarSwing", .modeButton = "SpdBtnTrnsfr", .vin = "200", .farSwing = true},
    {.name = "TransferVoltageOfAFarSwing",
     .modeButton = "SpdBtnTrnsfr",
     .vin = "200",
     .voltage = true,
     .farSwing = true},
    {.name = "TransferVoltageOf6C33",
     .modeButton = "SpdBtnTrnsfr",
     .tube = "6C33",
     .vin = "80",
     .voltage = true},
    {.name = "TransferOfAHugeDrive", .modeButton = "SpdBtnTrnsfr", .vin = "30000"},
    {.name = "TransferVoltageOfAHugeDrive",
     .modeButton = "SpdBtnTrnsfr",
     .vin = "30000",
     .voltage = true,
     .cutShort = true},
    {.name = "GridCurvesOf6BL7",
     .modeButton = "SpdBtnPlateLines",
     .tube = "6BL7",
     .endVoltage = "20000",
     .overlays = true},
};

INSTANTIATE_TEST_SUITE_P(Plots, PlotShortcuts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
