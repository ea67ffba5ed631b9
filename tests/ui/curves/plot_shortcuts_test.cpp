// The plots leave out what changes no pixel: curves that lie wholly below the plot, curves
// beyond the physical range. What they draw must equal, pixel for pixel, the drawing of every
// point; and a plot that could not draw every curve says so in the hint line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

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
    const char* tube;       // picked from the tube list; nullptr keeps the start tube
    const char* modeButton; // the plot
    const char* lines;      // typed into "# Grid lines"
    const char* step;       // typed into "Voltage steps"; nullptr keeps it
    const char* endVoltage; // typed into "End Voltage"; nullptr keeps it
    const char* vin;        // typed into the drive field; nullptr keeps it
    bool positiveGrid;      // "Show Positive Grid Lines"
    bool voltage;           // the transfer function of the plate voltage
    bool cutShort;          // the hint line says the plot is cut short
};

void PrintTo(const PlotCase& c, std::ostream* os) {
    *os << c.name;
}

class PlotShortcuts : public SetupBoxTest, public ::testing::WithParamInterface<PlotCase> {
protected:
    void TearDown() override {
        SetPlotShortcutsForTests(true);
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
    if (c.vin)
        Type(find_control<QComboBox>(Form, "CmbBxVin"), c.vin);
    find_control<QAction>(Form, "Curves1")->trigger();
    QTest::mouseClick(find_control<QToolButton>(Page(), c.modeButton), Qt::LeftButton);
    Calculate();
    Settle();
    if (c.voltage)
        QTest::mouseClick(find_control<QRadioButton>(Page(), "RdBtnV"), Qt::LeftButton);
    find_control<QCheckBox>(Page(), "ChkBxPosVg")->setChecked(c.positiveGrid);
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
    SetPlotShortcutsForTests(false);
    const QImage full = Redrawn(c);
    ASSERT_EQ(shortcut.size(), full.size());
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += shortcut.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
}

const PlotCase kCases[] = {
    {"StartPlateCurves", nullptr, "SpdBtnGridLines", nullptr, nullptr, nullptr, nullptr, false, false, false},
    {"TwoHundredPlateCurves", nullptr, "SpdBtnGridLines", "200", nullptr, nullptr, nullptr, false, false,
     false},
    {"PositiveGridCurvesOf6C33", "6C33", "SpdBtnGridLines", "300", nullptr, nullptr, nullptr, true, false,
     false},
    {"PlateCurvesOfOneVoltStep", nullptr, "SpdBtnGridLines", "3000", "1", "100", nullptr, true, false, false},
    {"PlateCurvesBeyondTheRange", nullptr, "SpdBtnGridLines", "10000", "20", nullptr, nullptr, false, false,
     true},
    {"GridCurvesBeyondTheRange", nullptr, "SpdBtnPlateLines", "2000", nullptr, nullptr, nullptr, false, false,
     true},
};

INSTANTIATE_TEST_SUITE_P(Plots, PlotShortcuts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
