// The curve plotters: overlays where the tube's figures put them, and a circuit that no plot
// changes, however it ends.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "model/tube_law.h"
#include "support/curves_test_fixture.h"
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
    for (QToolButton* b : {page->SpdBtnImax, page->SpdBtnWp, page->SpdBtnVmax, page->SpdBtnIVPoints,
                           page->SpdBtnRk, page->SpdBtnLoadLine})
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
    Page->ChkBxPosVg->setChecked(true);
    const std::vector<Extended> before = Snapshot(c);
    for (const bool fine : {true, false}) {
        c.Fine1 = fine;
        Page->SpdBtnGridLines->click();
        EXPECT_EQ(Snapshot(c), before) << "plate curves";
        Page->SpdBtnPlateLines->click();
        EXPECT_EQ(Snapshot(c), before) << "grid curves";
        Page->SpdBtnTrnsfr->click();
        EXPECT_EQ(Snapshot(c), before) << "transfer, current";
        Page->RdBtnV->setChecked(true);
        EXPECT_EQ(Snapshot(c), before) << "transfer, voltage";
        Page->RdBtnI->setChecked(true);
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CurvesTest, PlotsEndedByAnErrorLeaveTheCircuitAsItWas) {
    CircuitState& c = TheCircuit();
    PressAllOverlays(Page);
    // A transfer function over a swing without current range divides by zero in its scaling.
    c.IpMin = c.IpMax;
    const std::vector<Extended> before = Snapshot(c);
    Page->SpdBtnTrnsfr->click();
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Errors[0], QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(Snapshot(c), before);
    // The labels before the failing step were written.
    EXPECT_EQ(Page->Lbl0V->text(), QStringLiteral("-10 v"));
    EXPECT_EQ(Page->Lbl5V->text(), QStringLiteral("  0v  "));
    EXPECT_EQ(Page->Lbl10V->text(), QStringLiteral("+10 v"));

    // A grid-curve plot stopped at its reading step by a text that is not a whole number.
    Page->SpdBtnPlateLines->click();
    Page->CmbBxGridLines->setEditText(QStringLiteral("ten"));
    Page->SpdBtnPlateLines->click();
    ASSERT_EQ(Dialogs.Errors.size(), 2);
    EXPECT_EQ(Dialogs.Errors[1], QStringLiteral("'ten' is not a valid integer value."));
    EXPECT_EQ(Snapshot(c), before);
}

TEST_F(CurvesTest, ZeroTextInASetupFieldLeavesTheLastPlot) {
    Page->SpdBtnGridLines->click();
    const QImage plot = Page->PlotImage();
    for (QComboBox* box : {Page->CmbBxGridLines, Page->CmbBxGridV, Page->CmbBxEndV}) {
        const QString kept = box->currentText();
        box->setEditText(QStringLiteral("0"));
        Page->SpdBtnGridLines->click();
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

    Page->SpdBtnGridLines->click();
    const int blackOnly = CountAll(kRed);
    EXPECT_EQ(blackOnly, 0);

    Page->SpdBtnImax->click(); // 100 mA
    EXPECT_GT(CountInRow(y(0.1L), kRed), 440);
    Page->SpdBtnImax->click();
    Page->SpdBtnVmax->click(); // 450 V
    EXPECT_GT(CountInColumn(x(450), kRed), 200);
    Page->SpdBtnVmax->click();

    Page->SpdBtnIVPoints->click();
    // The idle point: red from the left edge along its current, then down its plate voltage.
    EXPECT_EQ(PixelAt(10, y(c.IpIdle)), kRed);
    EXPECT_EQ(PixelAt(x(c.VpIdle), 240), kRed);
    // The swing ends in lime.
    EXPECT_EQ(PixelAt(10, y(c.IpMax)), kLime);
    EXPECT_EQ(PixelAt(x(c.VpMax), 240), kLime);
    Page->SpdBtnIVPoints->click();

    Page->SpdBtnLoadLine->click();
    // The load line meets the voltage axis at VpIdle + IpIdle * RLoad.
    const int foot = x(c.VpIdle + c.IpIdle * c.RLoad);
    int navyNearFoot = 0;
    for (int dx = -3; dx <= 3; ++dx)
        navyNearFoot += PixelAt(std::clamp(foot + dx, 0, 460), 248) == kNavy;
    EXPECT_GT(navyNearFoot, 0);
    Page->SpdBtnLoadLine->click();

    Page->SpdBtnRk->click(); // no cathode resistor on fixed bias: nothing drawn
    EXPECT_EQ(CountAll(kMaroon), 0);
    TheCircuit().Rk = 1300;
    Page->SpdBtnRk->click();
    Page->SpdBtnRk->click();
    EXPECT_GT(CountAll(kMaroon), 300);
}

TEST_F(CurvesTest, DissipationHyperbolaOnlyWhereItEntersTheAxis) {
    Page->SpdBtnWp->click();
    // 40 W reaches 150 mA at 267 V, inside the 1000 V axis.
    EXPECT_GT(CountAll(kRed), 300);
    // 40 W at 25 mA needs 1600 V, beyond the axis end.
    Page->CmbBxEndI->setCurrentText(QStringLiteral("25"));
    Page->CmbBxEndIChange(Page->CmbBxEndI);
    EXPECT_EQ(CountAll(kRed), 0);
    // On the grid curves the same limit is a curve of its own.
    Page->CmbBxEndI->setCurrentText(QStringLiteral("150"));
    Page->SpdBtnPlateLines->click();
    EXPECT_GT(CountAll(kRed), 100);
}

TEST_F(CurvesTest, PositiveGridCurvesAddTheirLabelsAtTheTop) {
    Page->SpdBtnGridLines->click();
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

    Page->ChkBxPosVg->setChecked(true);
    Page->SpdBtnGridLines->click();
    // 10 lines: the +45 V curve is the first of three more, labelled near the origin.
    EXPECT_GT(labelInk(0), inkWithout);
}

TEST_F(CurvesTest, TransferFunctionAxesAndReferenceLines) {
    const CircuitState& c = TheCircuit();
    Page->SpdBtnTrnsfr->click();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    EXPECT_EQ(Page->Lbl5I->text(), QStringLiteral("73.9 ma"));
    EXPECT_EQ(Page->Lbl0I->text(), QStringLiteral("61.4 ma"));
    EXPECT_EQ(Page->Lbl0V->text(), QStringLiteral("-10 v"));
    EXPECT_EQ(Page->Lbl6V->text(), QStringLiteral("+2 v"));
    // The bottom label's middle is on the plot's bottom edge.
    EXPECT_EQ(Page->Lbl0I->y(), 8 + 250 - 1 - Page->Lbl0I->height() / 2);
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

    Page->RdBtnV->setChecked(true);
    EXPECT_EQ(Page->Lbl5I->text(), QString::fromStdString("456 v"));
    EXPECT_EQ(Page->Lbl0I->text(), QString::fromStdString("390 v"));
    EXPECT_GT(CountAll(0x008000u), 100); // the green falling reference
    EXPECT_NEAR(c.VpMax, 456.1L, 0.05L);
}

} // namespace
