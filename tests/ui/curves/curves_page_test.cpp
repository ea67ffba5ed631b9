// The curves page: axis labels and grid choice, mode switches, the setup box and its fields.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "support/curves_test_fixture.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "ui/curves/curves_grid.h"
#include "ui/kit/hints.h"
#include "ui/kit/scale.h"

using namespace curves_test;

namespace {

struct AxisCase {
    const char* endCurrent;
    int minorDivisions;
    Extended fraction;
    const char* lbl0I;
};

// The page on the screen with its setup box open.
class CurvesSetupTest : public CurvesTest {
protected:
    void SetUp() override {
        CurvesTest::SetUp();
        Page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Page));
        QTest::mouseClick(find_control<QToolButton>(Page, "SpdBtnSetup"), Qt::LeftButton);
        ASSERT_TRUE(find_control<QFrame>(Page, "Panel1")->isVisible());
    }
    // A plot labels the current axis for the end current shown; a pick from the list labels it
    // anew.
    void ChooseEndCurrent(const char* text) {
        find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
        Pick(find_control<QComboBox>(Page, "CmbBxEndI"), text);
    }
};

// The page goes while a setup field still has the focus and a redraw has just written it: the
// field's loss of the focus on the way must run nothing on a page that is half gone.
TEST_F(CurvesSetupTest, APageDestroyedWhileAFieldHasTheFocusRunsNothing) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    Type(find_control<QComboBox>(Page, "CmbBxEndV"), "800");
    // The other mode writes its own end voltage into the field that keeps the focus.
    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    ASSERT_TRUE(find_control<QComboBox>(Page, "CmbBxEndV")->hasFocus());
    const std::size_t redraws = Host.EndVoltagesSeen.size();
    Page = nullptr;
    Owner.reset();
    EXPECT_EQ(Host.EndVoltagesSeen.size(), redraws);
}

class CurvesAxisTest : public CurvesSetupTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(CurvesAxisTest, EndCurrentChoosesTheGridAndTheFirstMinorLineLabel) {
    const AxisCase& c = GetParam();
    ChooseEndCurrent(c.endCurrent);

    EXPECT_EQ(Page->GraphSettings().EndI, QString::fromLatin1(c.endCurrent).toInt());
    EXPECT_DOUBLE_EQ(static_cast<double>(Page->GraphSettings().AxisDivFrac), static_cast<double>(c.fraction));
    TGridPicture* grids[] = {
        find_control<TGridPicture>(Page, "ImageGrid4"), find_control<TGridPicture>(Page, "ImageGrid5"),
        find_control<TGridPicture>(Page, "ImageGrid6"), find_control<TGridPicture>(Page, "ImageGrid7")};
    for (TGridPicture* grid : grids)
        EXPECT_EQ(!grid->isHidden(), grid->MinorRowsPerMajor() == c.minorDivisions) << c.endCurrent;
    EXPECT_TRUE(find_control<TGridPicture>(Page, "Image2")->isHidden());
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0I")->text(), QString::fromLatin1(c.lbl0I));
    // The label sits at the first minor line: the bottom edge less that fraction of the
    // distance up to the first major label.
    const double bottom = 8 + 250;
    const double expected = bottom - find_control<QLabel>(Page, "Lbl0I")->height() / 2.0 -
                            static_cast<double>(c.fraction) * (bottom - 202);
    EXPECT_NEAR(find_control<QLabel>(Page, "Lbl0I")->y(), expected, 0.5);
    // The right-aligned labels keep their right edge.
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0I")->geometry().right() + 1, 34);
}

INSTANTIATE_TEST_SUITE_P(EndCurrents, CurvesAxisTest,
                         ::testing::Values(AxisCase{"150", 6, 1.0L / 6, "5 ma"},
                                           AxisCase{"200", 4, 0.25L, "10 ma"},
                                           AxisCase{"1100", 5, 0.2L, "44 ma"},
                                           AxisCase{"25", 5, 0.2L, "1 ma"},
                                           AxisCase{"1400", 7, 1.0L / 7, "40 ma"}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) {
                             return std::string("EndI") + info.param.endCurrent;
                         });

TEST_F(CurvesSetupTest, MajorCurrentLabelsAreFifthsOfTheEndCurrent) {
    ChooseEndCurrent("200");
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl5I")->text(), QStringLiteral("200 ma"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl4I")->text(), QStringLiteral("160 ma"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl3I")->text(), QStringLiteral("120 ma"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl2I")->text(), QStringLiteral("80 ma"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl1I")->text(), QStringLiteral("40 ma"));
}

TEST_F(CurvesTest, VoltageAxisLabelsOfBothModes) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->text(), QStringLiteral("1 kv"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl5V")->text(), QStringLiteral("500 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl1V")->text(), QStringLiteral("100 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0V")->text(), QStringLiteral("20")); // one minor column, no unit
    EXPECT_FALSE(find_control<QLabel>(Page, "LblZero")->isHidden());
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0V")->x(), 40);

    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0V")->text(), QStringLiteral("-300 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl1V")->text(), QStringLiteral("-270 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl9V")->text(), QStringLiteral("-30 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->text(), QStringLiteral("0 v"));
    EXPECT_TRUE(find_control<QLabel>(Page, "LblZero")->isHidden());
    EXPECT_EQ(HintOf(find_control<QWidget>(Page, "ShapeV")), QStringLiteral("|Grid Voltage"));
    EXPECT_EQ(find_control<QLabel>(Page, "lblLines")->text(), QStringLiteral("# Plate Lines"));

    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl0V")->x(), 40); // back at the edge kept in its Tag
    EXPECT_EQ(find_control<QLabel>(Page, "lblLines")->text(), QStringLiteral("# Grid lines"));
    EXPECT_EQ(HintOf(find_control<QWidget>(Page, "ShapeV")), QStringLiteral("|Plate Voltage"));
}

TEST_F(CurvesSetupTest, ModeSwitchesKeepEachModesEndVoltageAndStep) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    Type(find_control<QComboBox>(Page, "CmbBxEndV"), "800");
    Type(find_control<QComboBox>(Page, "CmbBxGridV"), "20");

    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxEndV")->currentText(), QStringLiteral("300"));
    EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxGridV")->currentText(), QStringLiteral("100"));
    Type(find_control<QComboBox>(Page, "CmbBxEndV"), "200");
    EXPECT_EQ(Page->GraphSettings().GridModeEndV, 200);

    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxEndV")->currentText(), QStringLiteral("800"));
    EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxGridV")->currentText(), QStringLiteral("20"));
    EXPECT_EQ(Page->GraphSettings().PlateModeEndV, 800);
    EXPECT_EQ(Page->GraphSettings().PlateModeStep, 20);
    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxEndV")->currentText(), QStringLiteral("200"));
    EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxGridV")->currentText(), QStringLiteral("100"));
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(CurvesTest, TypingAnEndVoltageRedrawsAtEveryKeystroke) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    find_control<QComboBox>(Page, "CmbBxEndV")->lineEdit()->clear();
    Host.EndVoltagesSeen.clear();
    QTest::keyClicks(find_control<QComboBox>(Page, "CmbBxEndV")->lineEdit(), QStringLiteral("1500"));
    EXPECT_EQ(Host.EndVoltagesSeen, (std::vector<int>{1, 15, 150, 1500}));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->text(), QStringLiteral("1.5 kv"));
    // Writing the field from code runs nothing.
    const int commands = Host.Commands;
    find_control<QComboBox>(Page, "CmbBxEndV")->setEditText(QStringLiteral("700"));
    EXPECT_EQ(Host.Commands, commands);
}

TEST_F(CurvesSetupTest, EndVoltagesWithoutLengthOrBeyondTheSettingsRangeAreNotTaken) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    // Pasted whole: typed, each text would pass through others on the way.
    for (const char* text : {"00", "-50", "99999"}) {
        Paste(find_control<QComboBox>(Page, "CmbBxEndV"), text);
        EXPECT_EQ(Page->GraphSettings().PlateModeEndV, 1000) << text;
        // The redraw puts the kept value back into the field.
        EXPECT_EQ(find_control<QComboBox>(Page, "CmbBxEndV")->currentText(), QStringLiteral("1000")) << text;
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(CurvesTest, SetupTextsThatAreNotWholeNumbersShowTheConversionError) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    const int commands = Host.Commands;
    find_control<QComboBox>(Page, "CmbBxEndV")->setEditText(QStringLiteral("12.5"));
    QTest::keyClick(find_control<QComboBox>(Page, "CmbBxEndV")->lineEdit(), Qt::Key_0); // typed: "12.50"
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Errors[0], QStringLiteral("'12.50' is not a valid integer value."));
    EXPECT_EQ(Page->GraphSettings().PlateModeEndV, 1000);
    EXPECT_EQ(Host.Commands, commands); // the handler stopped before the redraw

    // The plotter meets such a text at its reading step.
    find_control<QComboBox>(Page, "CmbBxGridLines")->setEditText(QStringLiteral("3.5"));
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    ASSERT_EQ(Dialogs.Errors.size(), 2);
    EXPECT_EQ(Dialogs.Errors[1], QStringLiteral("'3.5' is not a valid integer value."));
}

TEST_F(CurvesTest, TransferModeDisablesTheOverlaysAndKeepsTheirState) {
    QToolButton* overlays[] = {
        find_control<QToolButton>(Page, "SpdBtnImax"), find_control<QToolButton>(Page, "SpdBtnWp"),
        find_control<QToolButton>(Page, "SpdBtnVmax"), find_control<QToolButton>(Page, "SpdBtnIVPoints"),
        find_control<QToolButton>(Page, "SpdBtnRk"),   find_control<QToolButton>(Page, "SpdBtnLoadLine")};
    find_control<QToolButton>(Page, "SpdBtnVmax")->click();
    find_control<QToolButton>(Page, "SpdBtnImax")->click();
    find_control<QToolButton>(Page, "SpdBtnTrnsfr")->click();
    for (QToolButton* b : overlays)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(find_control<QToolButton>(Page, "SpdBtnVmax")->isChecked());
    EXPECT_TRUE(find_control<QToolButton>(Page, "SpdBtnImax")->isChecked());
    EXPECT_FALSE(find_control<QCheckBox>(Page, "ChkBxPosVg")->isEnabled());
    EXPECT_FALSE(find_control<QComboBox>(Page, "CmbBxEndV")->isEnabled());
    EXPECT_FALSE(find_control<TGridPicture>(Page, "Image2")->isHidden());
    EXPECT_TRUE(find_control<TGridPicture>(Page, "ImageGrid6")->isHidden());
    // The box is tall enough for the radio buttons only here.
    EXPECT_GE(find_control<QFrame>(Page, "Panel1")->height(),
              find_control<QRadioButton>(Page, "RdBtnV")->geometry().bottom() + 1);

    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    for (QToolButton* b : overlays)
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(find_control<QCheckBox>(Page, "ChkBxPosVg")->isEnabled());
    EXPECT_LT(find_control<QFrame>(Page, "Panel1")->height(),
              find_control<QRadioButton>(Page, "RdBtnI")->y());
    // The kept overlays are drawn again: the voltage limit at 450 V and the current limit at 100 mA.
    EXPECT_GT(CountInColumn(207, kRed), 200);
    EXPECT_GT(CountInRow(83, kRed), 400);

    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click();
    EXPECT_FALSE(find_control<QCheckBox>(Page, "ChkBxPosVg")->isEnabled());
}

TEST_F(CurvesTest, SetupButtonShowsTheBoxWhileDownAndRedrawsWhenReleased) {
    find_control<QToolButton>(Page, "SpdBtnSetup")->click();
    EXPECT_FALSE(find_control<QFrame>(Page, "Panel1")->isHidden());
    const int commands = Host.Commands;
    find_control<QToolButton>(Page, "SpdBtnSetup")->click();
    EXPECT_TRUE(find_control<QFrame>(Page, "Panel1")->isHidden());
    EXPECT_EQ(Host.Commands, commands + 1);
}

TEST_F(CurvesSetupTest, SetupBoxDragStaysOnThePageAndRedrawsOnRelease) {
    // The label takes the mouse from the press on: the moves come in its own coordinates.
    QWidget* label = find_control<QLabel>(Page, "Label83");
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(label, QPoint(-900, -900));
    EXPECT_EQ(find_control<QFrame>(Page, "Panel1")->pos(), QPoint(0, 0));

    QTest::mouseMove(label, QPoint(5000, 5000));
    EXPECT_EQ(find_control<QFrame>(Page, "Panel1")->x(),
              Page->width() - find_control<QFrame>(Page, "Panel1")->width());
    EXPECT_EQ(find_control<QFrame>(Page, "Panel1")->y(),
              Page->height() - find_control<QFrame>(Page, "Panel1")->height());

    QTest::mouseMove(label, QPoint(-95, -85)); // back by a plain displacement
    EXPECT_EQ(find_control<QFrame>(Page, "Panel1")->pos(),
              QPoint(Page->width() - find_control<QFrame>(Page, "Panel1")->width() - 100,
                     Page->height() - find_control<QFrame>(Page, "Panel1")->height() - 90));

    const int commands = Host.Commands;
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Host.Commands, commands + 1);
    // Without a press the box does not follow the pointer over it.
    const QPoint at = find_control<QFrame>(Page, "Panel1")->pos();
    MoveTo(find_control<QFrame>(Page, "Panel1"), QPoint(50, 50));
    EXPECT_EQ(find_control<QFrame>(Page, "Panel1")->pos(), at);
}

TEST_F(CurvesTest, PositiveGridLinesCaptionIsWholeInsideTheSetupBox) {
    // A page in a window with the main window's bold client font, wider than the box's design.
    QWidget window;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    window.setFont(font);
    window.resize(499, 300);
    TCurvesPage page(&window);
    page.SetHost(&Host);
    window.show();
    find_control<QToolButton>(page, "SpdBtnSetup")->click();
    ASSERT_TRUE(find_control<QFrame>(page, "Panel1")->isVisible());
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "normal");
        if (expanded)
            ScaleWidgetTree(&window, 12068, 10000);
        const QCheckBox* box = find_control<QCheckBox>(page, "ChkBxPosVg");
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_LE(box->geometry().right(), find_control<QFrame>(page, "Panel1")->contentsRect().right());
        // The box keeps its place on the page.
        EXPECT_LE(find_control<QFrame>(page, "Panel1")->geometry().right(), page.width());
        EXPECT_GE(find_control<QFrame>(page, "Panel1")->x(), 0);
    }
}

TEST_F(CurvesTest, PositiveGridLinesBoxTogglesAndRedrawsThroughTheBoxRelease) {
    Page->show();
    find_control<QToolButton>(Page, "SpdBtnSetup")->click();
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    const QImage without = Page->PlotImage();
    std::vector<bool> seen;
    struct TCheckingHost final : ICurvesHost {
        TCurvesPage* page;
        std::vector<bool>* seen;
        void Curves1Click(QObject*) override {
            seen->push_back(find_control<QCheckBox>(page, "ChkBxPosVg")->isChecked());
            page->RedrawSelectedPlot();
        }
        void CurvesControlHovered(int) override {}
        void CurvesFieldEntered(int) override {}
        void CurvesFieldKeyDown(int, int, Qt::KeyboardModifiers) override {}
    } host;
    host.page = Page;
    host.seen = &seen;
    Page->SetHost(&host);
    QTest::mouseClick(find_control<QCheckBox>(Page, "ChkBxPosVg"), Qt::LeftButton, {},
                      QPoint(6, find_control<QCheckBox>(Page, "ChkBxPosVg")->height() / 2));
    EXPECT_TRUE(find_control<QCheckBox>(Page, "ChkBxPosVg")->isChecked());
    EXPECT_EQ(seen, std::vector<bool>{true}); // the redraw saw the new tick
    EXPECT_NE(Page->PlotImage(), without);    // and drew the positive-grid curves
    Page->SetHost(&Host);
}

TEST_F(CurvesTest, OverlayButtonsRunThePageCommandAndIVPointsRedrawWithoutIt) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    int commands = Host.Commands;
    for (QToolButton* b :
         {find_control<QToolButton>(Page, "SpdBtnImax"), find_control<QToolButton>(Page, "SpdBtnWp"),
          find_control<QToolButton>(Page, "SpdBtnVmax"), find_control<QToolButton>(Page, "SpdBtnRk")}) {
        b->click();
        EXPECT_EQ(Host.Commands, ++commands) << b->text().toStdString();
    }
    find_control<QToolButton>(Page, "SpdBtnIVPoints")->click();
    find_control<QToolButton>(Page, "SpdBtnLoadLine")->click();
    EXPECT_EQ(Host.Commands, commands);
    EXPECT_GT(CountAll(kNavy), 100); // the load line is drawn
}

TEST_F(CurvesTest, StaleFrameWipesTheCurvesAndShowsThePrompt) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    ASSERT_GT(CountAll(kBlack), 1000);
    Page->SetFrameColour(QColor(248, 184, 250));
    EXPECT_EQ(CountAll(kBlack), 0);
    EXPECT_GT(CountAll(kWhite), 1000); // the prompt's white letters read on the pink frame
    EXPECT_EQ(PixelAt(2, 2), 0xF8B8FAu);
    Page->SetFrameColour(Qt::white);
    EXPECT_EQ(PixelAt(2, 2), kWhite);
}

} // namespace

namespace {

TEST_F(CurvesSetupTest, AxisLabelsKeepTheirEdgeWhereARescaleMovedThem) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    // The whole-window scaling moves and sizes every control; the next captions keep the new
    // edges rather than the designed ones.
    find_control<QLabel>(Page, "Lbl10V")
        ->setGeometry(590, 314, find_control<QLabel>(Page, "Lbl10V")->width() + 4,
                      find_control<QLabel>(Page, "Lbl10V")->height());
    const int right = find_control<QLabel>(Page, "Lbl10V")->geometry().right();
    find_control<QLabel>(Page, "Lbl1V")
        ->setGeometry(80, 314, 30, find_control<QLabel>(Page, "Lbl1V")->height());
    Type(find_control<QComboBox>(Page, "CmbBxEndV"), "500");
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->text(), QStringLiteral("500 v"));
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->geometry().right(), right);
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl1V")->x() + find_control<QLabel>(Page, "Lbl1V")->width() / 2,
              95);
    // Further captions stay put.
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl10V")->geometry().right(), right);
    EXPECT_EQ(find_control<QLabel>(Page, "Lbl1V")->x() + find_control<QLabel>(Page, "Lbl1V")->width() / 2,
              95);
}

} // namespace

namespace {

TEST_F(CurvesTest, EnterInASetupFieldGoesToTheMainWindowOnly) {
    Page->show();
    find_control<QToolButton>(Page, "SpdBtnSetup")->click();
    const int commands = Host.Commands;
    QTest::keyClick(find_control<QComboBox>(Page, "CmbBxEndV"), Qt::Key_Return);
    EXPECT_EQ(Host.KeysDown, std::vector<int>{Qt::Key_Return});
    EXPECT_EQ(Host.Commands, commands); // the list's own answer to Enter is no field change
    // A pick from the list is.
    QTest::keyClick(find_control<QComboBox>(Page, "CmbBxEndI"), Qt::Key_Down);
    EXPECT_EQ(Host.Commands, commands + 1);
    EXPECT_EQ(Page->GraphSettings().EndI, 200);
}

} // namespace
