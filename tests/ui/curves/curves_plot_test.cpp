// The curve plotters: overlays where the tube's figures put them, and a circuit that no plot
// changes, however it ends.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "model/tube_law.h"
#include "support/curves_test_fixture.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "ui/curves/curves_grid.h"

using namespace curves_test;

namespace {

// The circuit values a plot could disturb.
std::vector<Extended> Snapshot(const CircuitState& c) {
    return {c.ModelK, c.ModelMu0, c.IMax,   c.PMax,   c.VMax,
            c.VpMin,  c.IpMax,    c.VgMin,  c.VpMax,  c.IpMin,
            c.VgMax,  c.VpIdle,   c.IpIdle, c.VgIdle, c.MuDyn,
            c.Gm,     c.Rp,       c.RLoad,  c.Rk,     static_cast<Extended>(c.NTubes)};
}

void PressAllOverlays(TCurvesPage* page) {
    for (QToolButton* b :
         {find_control<QToolButton>(page, "SpdBtnImax"), find_control<QToolButton>(page, "SpdBtnWp"),
          find_control<QToolButton>(page, "SpdBtnVmax"), find_control<QToolButton>(page, "SpdBtnIVPoints"),
          find_control<QToolButton>(page, "SpdBtnRk"), find_control<QToolButton>(page, "SpdBtnLoadLine")})
        b->setChecked(true);
}

TEST_F(CurvesTest, NoPlotChangesTheCircuit) {
    CircuitState& c = TheCircuit();
    c.Rk = 1300; // so the bias lines are drawn too
    c.NTubes = 2;
    c.ModelK *= 2;
    // Values the solver would not give: a grid-curve load line that used the solver's own
    // zero-grid search in place would overwrite them.
    c.VpMin = 390.123L;
    c.IpMax = 0.0741L;
    c.VgMin = -81.5L;
    PressAllOverlays(Page);
    find_control<QCheckBox>(Page, "ChkBxPosVg")->setChecked(true);
    const std::vector<Extended> before = Snapshot(c);
    for (const bool fine : {true, false}) {
        c.Fine1 = fine;
        find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
        EXPECT_EQ(Snapshot(c), before) << "plate curves";
        find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
        EXPECT_EQ(Snapshot(c), before) << "grid curves";
        find_control<QToolButton>(Page, "SpdBtnTrnsfr")->click();
        EXPECT_EQ(Snapshot(c), before) << "transfer, current";
        find_control<QRadioButton>(Page, "RdBtnV")->setChecked(true);
        EXPECT_EQ(Snapshot(c), before) << "transfer, voltage";
        find_control<QRadioButton>(Page, "RdBtnI")->setChecked(true);
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CurvesTest, PlotsEndedByAnErrorLeaveTheCircuitAsItWas) {
    CircuitState& c = TheCircuit();
    PressAllOverlays(Page);
    // A transfer function over a swing without current range divides by zero in its scaling.
    c.IpMin = c.IpMax;
    const std::vector<Extended> before = Snapshot(c);
    find_control<QToolButton>(Page, "SpdBtnTrnsfr")->click();
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Errors[0], QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(Snapshot(c), before);
    // The labels before the failing step were written.
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0V")->text(), QStringLiteral("-10 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl5V")->text(), QStringLiteral("  0v  "));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->text(), QStringLiteral("+10 v"));

    // A grid-curve plot stopped at its reading step by a text that is not a whole number.
    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    find_control<QComboBox>(Page, "CmbBxGridLines")->setEditText(QStringLiteral("ten"));
    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    ASSERT_EQ(Dialogs.Errors.size(), 2);
    EXPECT_EQ(Dialogs.Errors[1], QStringLiteral("'ten' is not a valid integer value."));
    EXPECT_EQ(Snapshot(c), before);
}

TEST_F(CurvesTest, APlateCurveWhoseLawOverflowsEndsThePlotWithTheError) {
    // A law whose power overflows a few volts up the first curve, below the plot's bottom row
    // until then: the error is shown once, the circuit is as it was, and the next plot draws.
    CircuitState& c = TheCircuit();
    const CircuitState kept = c;
    c.ModelK = 1e-4900L;
    c.ModelN0 = 5000;
    const std::vector<Extended> before = Snapshot(c);
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Errors[0], QStringLiteral("Floating point overflow."));
    EXPECT_EQ(Snapshot(c), before);

    c = kept;
    const QImage failed = Page->PlotImage();
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    EXPECT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_NE(Page->PlotImage(), failed);
}

TEST_F(CurvesTest, ZeroTextInASetupFieldLeavesTheLastPlot) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    const QImage plot = Page->PlotImage();
    for (QComboBox* box :
         {find_control<QComboBox>(Page, "CmbBxGridLines"), find_control<QComboBox>(Page, "CmbBxGridV"),
          find_control<QComboBox>(Page, "CmbBxEndV")}) {
        const QString kept = box->currentText();
        box->setEditText(QStringLiteral("0"));
        find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
        EXPECT_EQ(Page->PlotImage(), plot);
        box->setEditText(kept);
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(CurvesTest, PlateCurveOverlaysLieAtTheTubesFigures) {
    const CircuitState& c = TheCircuit();
    const auto y = [](Extended amps) {
        return static_cast<int>(RoundHalfEven(250 - 1000 * amps * 250 / 150.0L));
    };
    const auto x = [](Extended volts) { return static_cast<int>(RoundHalfEven(volts * 461 / 1000.0L)); };

    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    const int blackOnly = CountAll(kRed);
    EXPECT_EQ(blackOnly, 0);

    find_control<QToolButton>(Page, "SpdBtnImax")->click(); // 100 mA
    EXPECT_GT(CountInRow(y(0.1L), kRed), 440);
    find_control<QToolButton>(Page, "SpdBtnImax")->click();
    find_control<QToolButton>(Page, "SpdBtnVmax")->click(); // 450 V
    EXPECT_GT(CountInColumn(x(450), kRed), 200);
    find_control<QToolButton>(Page, "SpdBtnVmax")->click();

    find_control<QToolButton>(Page, "SpdBtnIVPoints")->click();
    // The idle point: red from the left edge along its current, then down its plate voltage.
    EXPECT_EQ(PixelAt(10, y(c.IpIdle)), kRed);
    EXPECT_EQ(PixelAt(x(c.VpIdle), 240), kRed);
    // The swing ends in lime.
    EXPECT_EQ(PixelAt(10, y(c.IpMax)), kLime);
    EXPECT_EQ(PixelAt(x(c.VpMax), 240), kLime);
    find_control<QToolButton>(Page, "SpdBtnIVPoints")->click();

    find_control<QToolButton>(Page, "SpdBtnLoadLine")->click();
    // The load line meets the voltage axis at VpIdle + IpIdle * RLoad.
    const int foot = x(c.VpIdle + c.IpIdle * c.RLoad);
    int navyNearFoot = 0;
    for (int dx = -3; dx <= 3; ++dx)
        navyNearFoot += PixelAt(std::clamp(foot + dx, 0, 460), 248) == kNavy;
    EXPECT_GT(navyNearFoot, 0);
    find_control<QToolButton>(Page, "SpdBtnLoadLine")->click();

    find_control<QToolButton>(Page, "SpdBtnRk")->click(); // no cathode resistor on fixed bias: nothing drawn
    EXPECT_EQ(CountAll(kMaroon), 0);
    TheCircuit().Rk = 1300;
    find_control<QToolButton>(Page, "SpdBtnRk")->click();
    find_control<QToolButton>(Page, "SpdBtnRk")->click();
    EXPECT_GT(CountAll(kMaroon), 300);
}

TEST_F(CurvesTest, DissipationHyperbolaOnlyWhereItEntersTheAxis) {
    find_control<QToolButton>(Page, "SpdBtnWp")->click();
    // 40 W reaches 150 mA at 267 V, inside the 1000 V axis.
    EXPECT_GT(CountAll(kRed), 300);
    // 40 W at 25 mA needs 1600 V, beyond the axis end.
    Page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Page));
    QTest::mouseClick(find_control<QToolButton>(Page, "SpdBtnSetup"), Qt::LeftButton);
    Pick(find_control<QComboBox>(Page, "CmbBxEndI"), "25");
    EXPECT_EQ(CountAll(kRed), 0);
    // On the grid curves the same limit is a curve of its own.
    find_control<QComboBox>(Page, "CmbBxEndI")->setCurrentText(QStringLiteral("150"));
    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    EXPECT_GT(CountAll(kRed), 100);
}

TEST_F(CurvesTest, PositiveGridCurvesAddTheirLabelsAtTheTop) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    // The 0 V curve leaves the top of the 150 mA axis and is labelled where it leaves.
    const CircuitState& c = TheCircuit();
    int exit = 0;
    while (1000 * PlateCurrent(c, 0, exit) <= 150)
        ++exit;
    const int column = static_cast<int>(RoundHalfEven(exit * 461 / 1000.0L));
    const auto labelInk = [&](int left) {
        int ink = 0;
        for (int x = std::max(0, left); x < std::min(461, left + 10); ++x)
            for (int y = 1; y < 12; ++y)
                ink += PixelAt(x, y) == kBlack;
        return ink;
    };
    EXPECT_GT(labelInk(column - 3), 3);
    const int inkWithout = labelInk(0);

    find_control<QCheckBox>(Page, "ChkBxPosVg")->setChecked(true);
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    // 10 lines: the +45 V curve is the first of three more, labelled near the origin.
    EXPECT_GT(labelInk(0), inkWithout);
}

TEST_F(CurvesTest, TransferFunctionAxesAndReferenceLines) {
    const CircuitState& c = TheCircuit();
    find_control<QToolButton>(Page, "SpdBtnTrnsfr")->click();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl5I")->text(), QStringLiteral("73.9 ma"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0I")->text(), QStringLiteral("61.4 ma"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0V")->text(), QStringLiteral("-10 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl6V")->text(), QStringLiteral("+2 v"));
    // The bottom label's middle is on the plot's bottom edge.
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0I")->y(),
              8 + 250 - 1 - find_control<QLabel>(Page, "Lbl0I")->height() / 2);
    // Current: a red rising reference under the black curve; the curve runs from corner to corner.
    EXPECT_EQ(PixelAt(460, 0) == kBlack || PixelAt(459, 1) == kBlack, true);
    int redOrBlack = 0;
    for (int x = 0; x < 461; ++x) {
        const int y = 250 - x * 250 / 461;
        bool on = false;
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb p = PixelAt(x, std::clamp(y + dy, 0, 249));
            on = on || p == kRed || p == kBlack;
        }
        redOrBlack += on;
    }
    EXPECT_GT(redOrBlack, 400);

    find_control<QRadioButton>(Page, "RdBtnV")->setChecked(true);
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl5I")->text(), QString::fromStdString("456 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0I")->text(), QString::fromStdString("390 v"));
    EXPECT_GT(CountAll(0x008000u), 100); // the green falling reference
    EXPECT_NEAR(c.VpMax, 456.1L, 0.05L);
}

} // namespace
