/*
 * Drives the scope page through its Qt controls and checks the results: pixels of the display
 * image, labels, hints, dialogs and calls to the host. The fixture refills the shared circuit and
 * builds a new page; a test then sets circuit values, lists and buttons, lets the page draw by
 * Redraw or a user action, and searches columns of the image for a trace colour. Expected rows
 * come from the test's own arithmetic, volts times scale counted from row 125, with plate voltages
 * solved separately by bisection. Code that sets a list or button directly follows with Redraw or
 * a click before it reads the image.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "model/circuit_state.h"
#include "model/tube_law.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "ui/kit/hints.h"
#include "ui/kit/save_dialog.h"
#include "ui/kit/tag.h"
#include "ui/scope/scope_display.h"
#include "ui/scope/scope_page.h"

namespace {

constexpr int kW = 464;
constexpr int kH = 250;
// Row of zero volts in the AC display, half of kH. Rows count downwards, so a positive voltage
// lies at a smaller row.
constexpr int kMid = 125;

// Positions in the lists.
constexpr int k10V = 0, k20V = 1, k100V = 6, k200V = 7, k50V = 4;
// The frequency index is also the exponent of the number of periods across the display: 1 << index
// gives 1, 2 and 4, so a period is 464, 232 or 116 pixels wide.
constexpr int k500Hz = 0, k1000Hz = 1, k2000Hz = 2;

// Rows of the given colour in one column of the display.
std::vector<int> RowsOf(const QImage& image, int x, QRgb colour) {
    // The rows come out in ascending order, so front() is the highest point of the trace on the
    // screen and back() the lowest. The mask drops the alpha byte, which would otherwise make
    // equal colours differ. An empty result means the colour is absent from the column.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
            rows.push_back(y);
    return rows;
}

// A column can hold several rows of a trace where it is steep, so one row within the tolerance is
// enough. With tolerance 0 the exact row must be among them.
bool HasColourNear(const QImage& image, int x, int row, int tolerance, QRgb colour) {
    for (int y : RowsOf(image, x, colour))
        if (std::abs(y - row) <= tolerance)
            return true;
    return false;
}

bool HasColour(const QImage& image, QRgb colour) {
    for (int x = 0; x < image.width(); ++x)
        if (!RowsOf(image, x, colour).empty())
            return true;
    return false;
}

// The plate voltage where the load line through the idle point meets the tube law at grid
// voltage vg, found by bisection (both sides are monotonic in Vp).
Extended LoadLineVp(const CircuitState& c, Extended vg) {
    // The answer must lie between 0 and 3000 V, and RLoad must not be zero. IpIdle, VpIdle and
    // RLoad have to be set before the call, because they define the load line.
    Extended lo = 0, hi = 3000;
    // 200 halvings of 3000 V go far below the precision of Extended, so the loop needs no test for
    // convergence.
    for (int i = 0; i < 200; ++i) {
        const Extended mid = (lo + hi) / 2;
        // The load current falls as the plate voltage rises while the tube current grows, so a
        // tube current above the load means the crossing lies lower and hi moves down. With 300 V
        // idle and 2500 ohm, the first mid of 1500 V gives a load current 0.48 A below IpIdle.
        const Extended load = c.IpIdle - (mid - c.VpIdle) / c.RLoad;
        (PlateCurrent(c, vg, mid) > load ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

class ScopePage : public ::testing::Test {
protected:
    void SetUp() override {
        // The circuit is shared by the tests and the page, so a fresh state is assigned before the
        // page is built. Values left by an earlier test would otherwise reach the new page.
        TheCircuit() = CircuitState{};
        CircuitState& c = TheCircuit();
        c.ModelMu0 = 4.4L;
        c.ModelK = 0.00006L;
        c.ModelN0 = 1.65L;
        c.ModelMuExp = Round48(0.014L);
        c.ModelExpSlope = 240;
        c.ModelDecade = 80;
        c.ModelL = 400;
        c.Fine1 = true;
        page = std::make_unique<TScopePage>();
    }
    void TearDown() override { page.reset(); }

    // A solved stage: idle at -50 V grid and 300 V plate on a 2500 ohm load, driven by 30 V.
    void SolvedStage() {
        // The order matters: IpIdle comes from the tube law at the idle point, and LoadLineVp then
        // reads it. The model constants from SetUp must be in place too.
        CircuitState& c = TheCircuit();
        c.VgIdle = -50;
        c.VpIdle = 300;
        c.RLoad = 2500;
        c.IpIdle = PlateCurrent(c, c.VgIdle, c.VpIdle);
        c.VinPeak = 30;
        // The more negative grid, -80 V here, passes less current and so gives the highest plate
        // voltage; -20 V gives the lowest. That is why VinPeak is subtracted for VpMax and added
        // for VpMin.
        c.VpMax = LoadLineVp(c, c.VgIdle - c.VinPeak);
        c.VpMin = LoadLineVp(c, c.VgIdle + c.VinPeak);
    }

    // Takes positions in the lists, not volts or hertz. It does not count on a redraw: callers
    // follow it with Redraw or a click before they look at the image.
    void Choose(int perDivision, int frequency) {
        find_control<QComboBox>(page, "CmbBxVperD")->setCurrentIndex(perDivision);
        find_control<QComboBox>(page, "CmbBxFreq")->setCurrentIndex(frequency);
    }

    // Returns a reference to the page's own image. A test that compares pictures before and after
    // an action has to keep a copy.
    const QImage& Image() const { return page->DisplayImage(); }

    // The page on the screen, as the user sees it before a click or a move.
    void Show() {
        // Lets a test call Show or Click repeatedly without waiting for the window again. The
        // ASSERT below needs a function that returns void.
        if (page->isVisible())
            return;
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void Click(const char* button) {
        Show();
        QTest::mouseClick(find_control<QToolButton>(page, button), Qt::LeftButton);
    }

    // Declared before the page, so it is constructed first and destroyed last, and is there for
    // any dialog the page opens during its life.
    TDialogRecorder dialogs;
    std::unique_ptr<TScopePage> page;
};

TEST_F(ScopePage, StartsAtTheDesignedSettings) {
    EXPECT_TRUE(find_control<QToolButton>(page, "SpdBtnSqr")->isChecked());
    EXPECT_TRUE(find_control<QToolButton>(page, "SpdBtnAC")->isChecked());
    EXPECT_TRUE(find_control<QToolButton>(page, "SpdBtnOutput")->isChecked());
    EXPECT_FALSE(find_control<QToolButton>(page, "SpdBtnInput")->isChecked());
    EXPECT_EQ(find_control<QComboBox>(page, "CmbBxVperD")->currentText(), QStringLiteral("200"));
    EXPECT_EQ(find_control<QComboBox>(page, "CmbBxFreq")->currentText(), QStringLiteral("1000"));
    // The 250 rows cover four divisions, so 200 V per division gives 250 / 800 = 0.3125 pixels per
    // volt. The outer labels are two divisions from the centre, 400 V, and a minor line is a fifth
    // of a division, 40 V.
    EXPECT_EQ(page->Scale(), 0.3125L);
    EXPECT_EQ(page->Cycles(), 2);
    EXPECT_TRUE(TheCircuit().WaveRecalc);
    EXPECT_EQ(find_control<TScopeDisplay>(page, "PaintBox2")->geometry(), QRect(29, 9, kW, kH));
    // The designed labels have no space before the v, while labels rewritten after a change of the
    // list read "100 v". A later test uses this difference.
    EXPECT_EQ(find_control<QLabel>(page, "LabelV1")->text(), QStringLiteral("400v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelIncV")->text(), QStringLiteral("40v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelV5")->text(), QStringLiteral("-400v"));
    EXPECT_EQ(HintOf(find_control<QToolButton>(page, "SpdBtnDC")),
              QStringLiteral("| Press to view the waveform's DC content solely, which "
                             "encludes both the plate and grid DC voltages."));
    EXPECT_EQ(find_control<QComboBox>(page, "CmbBxVperD")->count(), 15);
}

TEST_F(ScopePage, GridPictureHasMinorMajorAndCentreLines) {
    const QImage& image = Image();
    ASSERT_EQ(image.size(), QSize(kW, kH));
    EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0u);                          // black cell
    // Minor rows lie 12.5 pixels apart and every fifth is a major one at 62.5, hence rows 12 and
    // 62. Column 3 and row 3 are used as probes because they fall between the grid lines.
    EXPECT_EQ(image.pixel(3, 12) & 0xFFFFFF, kScopeMinorLine & 0xFFFFFF); // minor row 1
    EXPECT_EQ(image.pixel(3, 62) & 0xFFFFFF, kScopeMajorLine & 0xFFFFFF); // major row 5
    EXPECT_EQ(image.pixel(3, kMid) & 0xFFFFFF, kScopeCentreLine & 0xFFFFFF);
    EXPECT_EQ(image.pixel(58, 3) & 0xFFFFFF, kScopeMajorLine & 0xFFFFFF); // major column 5
    EXPECT_EQ(image.pixel(232, 3) & 0xFFFFFF, kScopeCentreLine & 0xFFFFFF);
}

TEST_F(ScopePage, DesignedStartDrawsTwoSquarePeriods) {
    CircuitState& c = TheCircuit();
    // The square takes its levels straight from VpMax and VpMin, so no solved stage is needed. A
    // swing of 100 V is 31.25 rows: 125 - 31.25 rounds to 94 and 125 + 31.25 to 156.
    c.VpIdle = 300;
    c.VpMax = 400;
    c.VpMin = 200;
    page->Redraw();
    const QImage& image = Image();
    // Up first from the idle row at x 0, then levels of 116 pixels on rows 94 and 156.
    const std::vector<int> first = RowsOf(image, 0, kScopePlateTrace);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 94);
    EXPECT_EQ(first.back(), kMid);
    for (int x : {1, 60, 115, 233, 300, 347})
        EXPECT_EQ(RowsOf(image, x, kScopePlateTrace), std::vector<int>{94}) << x;
    for (int x : {117, 200, 231, 349, 463})
        EXPECT_EQ(RowsOf(image, x, kScopePlateTrace), std::vector<int>{156}) << x;
    // At a change of level the column holds the vertical edge, which must span both levels.
    for (int x : {116, 232, 348}) {
        const std::vector<int> edge = RowsOf(image, x, kScopePlateTrace);
        ASSERT_FALSE(edge.empty());
        EXPECT_EQ(edge.front(), 94);
        EXPECT_EQ(edge.back(), 156);
    }
    // The Input button is up at the start, so the grid trace must not appear.
    EXPECT_FALSE(HasColour(image, kScopeGridTrace));
}

// A drive of 0 V keeps every trace on one row, the centre of the display mode.
struct CentreCase {
    const char* name;
    const char* wave; // the waveform button
    bool plate;       // else the grid trace
    int perDivision;
    // Extended, because the fraction of -12.4 V is what separates the cases that round to whole
    // volts from the one that does not.
    Extended vpIdle, vgIdle;
    int row;
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const CentreCase& k, std::ostream* os) {
    *os << k.name;
}

class ScopeCentre : public ScopePage, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(ScopeCentre, DcDisplayCentresTheTrace) {
    const CentreCase& k = GetParam();
    CircuitState& c = TheCircuit();
    c.VpIdle = k.vpIdle;
    c.VgIdle = k.vgIdle;
    // Equal extremes flatten the square, while the zero VinPeak below flattens the sine and
    // triangle. IpIdle is still computed, so that the idle point lies on the load line.
    c.VpMax = c.VpMin = k.vpIdle;
    c.RLoad = 2500;
    c.IpIdle = PlateCurrent(c, c.VgIdle, c.VpIdle);
    c.VinPeak = 0;
    Choose(k.perDivision, k1000Hz);
    find_control<QToolButton>(page, "SpdBtnDC")->setChecked(true);
    // Output and Input are independent buttons, so both are set to leave exactly one trace to look
    // for.
    find_control<QToolButton>(page, "SpdBtnOutput")->setChecked(k.plate);
    find_control<QToolButton>(page, "SpdBtnInput")->setChecked(!k.plate);
    find_control<QToolButton>(page, k.wave)->setChecked(true);
    page->Redraw();
    const QRgb colour = k.plate ? kScopePlateTrace : kScopeGridTrace;
    // Steps of 29 pixels also land on 116, 232 and 348, where a square with a swing would show its
    // edges; here these columns too must hold a single row.
    for (int x = 0; x < kW; x += 29)
        EXPECT_EQ(RowsOf(Image(), x, colour), std::vector<int>{k.row}) << x;
    EXPECT_FALSE(HasColour(Image(), k.plate ? kScopeGridTrace : kScopePlateTrace));
}

INSTANTIATE_TEST_SUITE_P(Traces, ScopeCentre,
                         ::testing::Values(
                             // 125 - Round(0.3125 * 300): 93.75 rounds to 94.
                             CentreCase{"PlateSine200", "SpdBtnSine", true, k200V, 300, -50, 31},
                             CentreCase{"PlateTriangle200", "SpdBtnTri", true, k200V, 300, -50, 31},
                             // Round(125 - 0.3125 * 300) = Round(31.25).
                             CentreCase{"PlateSquare200", "SpdBtnSqr", true, k200V, 300, -50, 31},
                             // The sine and triangle grid centre on whole volts: -12.4 V counts as -12 V.
                             CentreCase{"GridSine10", "SpdBtnSine", false, k10V, 300, -12.4L, 200},
                             CentreCase{"GridTriangle10", "SpdBtnTri", false, k10V, 300, -12.4L, 200},
                             // The square's grid is not rounded: Round(202.5) is 202.
                             CentreCase{"GridSquare10", "SpdBtnSqr", false, k10V, 300, -12.4L, 202}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plate traces of the sine and triangle follow the load line in both resolutions.
struct FollowCase {
    const char* name;
    bool sine;
    bool fine;
    int frequency;
};

void PrintTo(const FollowCase& k, std::ostream* os) {
    *os << k.name;
}

class ScopeFollow : public ScopePage, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ScopeFollow, PlateTraceFollowsTheLoadLine) {
    const FollowCase& k = GetParam();
    SolvedStage();
    CircuitState& c = TheCircuit();
    // Set before the click below, since that click draws the trace and so must already see the
    // chosen resolution.
    c.Fine1 = k.fine;
    Choose(k100V, k.frequency);
    (k.sine ? find_control<QToolButton>(page, "SpdBtnSine") : find_control<QToolButton>(page, "SpdBtnTri"))
        ->setChecked(true);
    Click("SpdBtnAC");
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(", ").toStdString();
    // A completed sine or triangle clears the flag, which marks the cached trace as usable.
    EXPECT_FALSE(c.WaveRecalc);
    const int cycles = 1 << k.frequency;
    EXPECT_EQ(page->Cycles(), cycles);
    const Extended scale = 250.0L / 400;
    // The divisions leave no remainder: 464 / 2 / 4 is 58 at 1000 Hz, and 116 or 29 at the other
    // frequencies. Four quarters therefore make exactly one period.
    const int quarter = kW / cycles / 4;
    int tested = 0;
    // 7 shares no factor with the period, so the columns tested fall on different phases in
    // successive periods.
    for (int x = 0; x < kW; x += 7) {
        // The drive goes negative first: the plate swings up first.
        const int t = x % (4 * quarter);
        // Drive as a fraction of VinPeak, from -1 to 1. For the triangle at 1000 Hz, column 28
        // gives -28 / 58 = -0.48, so the grid stands at about -64.5 V; column 63 is past the
        // negative peak and gives (63 - 116) / 58 = -0.91.
        Extended drive;
        if (k.sine)
            drive = -std::sin(2 * std::numbers::pi_v<Extended> * t / (4 * quarter));
        else
            drive = t <= quarter ? -Extended(t) / quarter
                                 : (t <= 3 * quarter ? Extended(t - 2 * quarter) / quarter
                                                     : Extended(4 * quarter - t) / quarter);
        const Extended vp = LoadLineVp(c, c.VgIdle + c.VinPeak * drive);
        // The row is measured from the idle voltage because the AC display leaves out the DC part.
        // One row of tolerance is allowed for it in the check below.
        const int row = static_cast<int>(std::lround(kMid - (vp - c.VpIdle) * scale));
        EXPECT_TRUE(HasColourNear(Image(), x, row, 1, kScopePlateTrace)) << "x " << x << " row " << row;
        ++tested;
    }
    // The swing is large enough for a flat trace to fail.
    EXPECT_GT((c.VpMax - c.VpIdle) * scale, 40);
    EXPECT_GT(tested, 0);
}

INSTANTIATE_TEST_SUITE_P(Traces, ScopeFollow,
                         ::testing::Values(FollowCase{"SineFine", true, true, k1000Hz},
                                           FollowCase{"SineCoarse", true, false, k1000Hz},
                                           FollowCase{"TriangleFine", false, true, k1000Hz},
                                           FollowCase{"TriangleCoarse", false, false, k1000Hz},
                                           FollowCase{"Sine500", true, true, k500Hz},
                                           FollowCase{"Sine2000", true, true, k2000Hz},
                                           FollowCase{"Triangle2000", false, true, k2000Hz}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScopePage, GridTracesFillTheWidthNegativeFirst) {
    SolvedStage();
    // 16 V at 3.125 pixels per volt is exactly 50 rows, so the peaks fall on whole rows, 75 and
    // 175.
    TheCircuit().VinPeak = 16;
    find_control<QToolButton>(page, "SpdBtnOutput")->setChecked(false);
    find_control<QToolButton>(page, "SpdBtnInput")->setChecked(true);
    const Extended scale = 250.0L / 80; // 20 V per division
    for (int frequency : {k500Hz, k1000Hz, k2000Hz}) {
        Choose(k20V, frequency);
        const int cycles = 1 << frequency;
        const int period = kW / cycles;
        Click("SpdBtnSine");
        // The sine is added to kMid because rows grow downwards and the drive starts negative. At
        // 1000 Hz column 58 is a quarter period, where the expected row is 125 + 50 = 175.
        for (int x = 1; x < kW; ++x) {
            const int row =
                kMid + static_cast<int>(std::lround(
                           scale * 16 * std::sin(2 * std::numbers::pi_v<Extended> * cycles * x / kW)));
            ASSERT_TRUE(HasColourNear(Image(), x, row, 0, kScopeGridTrace)) << frequency << " x " << x;
        }
        // Triangle and square: one period of 464 / cycles pixels, repeated across the width.
        for (const char* button : {"SpdBtnTri", "SpdBtnSqr"}) {
            Click(button);
            // A quarter period, column 116, 58 or 29, is where the triangle reaches its negative
            // peak and the square is in the middle of its negative level.
            const std::vector<int> quarterRows = RowsOf(Image(), period / 4, kScopeGridTrace);
            ASSERT_FALSE(quarterRows.empty());
            EXPECT_EQ(quarterRows.back(), kMid + 50) << frequency; // the negative peak, below the centre
            // Columns where two periods meet differ (one ends, the next begins there): skip them.
            for (int x = 3; x + period < kW; x += 7)
                EXPECT_EQ(RowsOf(Image(), x, kScopeGridTrace), RowsOf(Image(), x + period, kScopeGridTrace))
                    << frequency << " x " << x;
            // At 500 Hz the period is the full 464 columns and the loop above has nothing to
            // compare, so the quarter column and this last column carry the check there.
            EXPECT_FALSE(RowsOf(Image(), kW - 1, kScopeGridTrace).empty()) << frequency;
        }
    }
}

TEST_F(ScopePage, NothingButTheGridWithoutTraceButtonsOrWithAZeroText) {
    SolvedStage();
    // The expected picture comes from the grid routine alone, so any extra trace pixel makes the
    // comparison fail.
    QImage grid(kW, kH, QImage::Format_RGB32);
    QPainter painter(&grid);
    DrawScopeGrid(painter, grid.rect());
    // The painter has to finish before the image is compared with the page's.
    painter.end();

    find_control<QToolButton>(page, "SpdBtnOutput")->setChecked(false);
    Click("SpdBtnSine");
    EXPECT_EQ(Image(), grid);

    find_control<QToolButton>(page, "SpdBtnOutput")->setChecked(true);
    find_control<QToolButton>(page, "SpdBtnInput")->setChecked(true);
    // Index -1 clears the selection, so no voltage per division is chosen. Both trace buttons are
    // down, yet nothing may be drawn over the grid.
    find_control<QComboBox>(page, "CmbBxVperD")->setCurrentIndex(-1);
    page->Redraw();
    EXPECT_EQ(Image(), grid);
    // Still the designed text without a space: the labels were not rewritten for the missing
    // selection.
    EXPECT_EQ(find_control<QLabel>(page, "LabelV1")->text(), QStringLiteral("400v"));
}

TEST_F(ScopePage, ChangingVoltsPerDivisionRelabelsAndRescales) {
    SolvedStage();
    Show();
    // No Redraw follows, so picking an entry must itself change the labels, the scale and the
    // picture. For 50 V that means 250 / 200 = 1.25 pixels per volt and outer labels of 100 V.
    Pick(find_control<QComboBox>(page, "CmbBxVperD"), k50V);
    EXPECT_EQ(find_control<QLabel>(page, "LabelV1")->text(), QStringLiteral("100 v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelV2")->text(), QStringLiteral("50 v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelV3")->text(), QStringLiteral("0v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelIncV")->text(), QStringLiteral("10 v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelV4")->text(), QStringLiteral("-50 v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelV5")->text(), QStringLiteral("-100 v"));
    EXPECT_EQ(page->Scale(), 1.25L);
    // The square now swings Round(1.25 * (VpMax - VpIdle)) rows above the centre.
    const int row = static_cast<int>(std::lround(kMid - 1.25L * (TheCircuit().VpMax - TheCircuit().VpIdle)));
    // Column 60 lies inside the first half period, columns 1 to 115, where the square stays on its
    // upper level.
    EXPECT_EQ(RowsOf(Image(), 60, kScopePlateTrace), std::vector<int>{row});
}

struct ReadOutCase {
    int perDivision, frequency, x, y;
    const char* text;
};

TEST_F(ScopePage, ReadOutGivesVoltsAndPhase) {
    // One row is 1 / 0.3125 = 3.20 V at 200 V per division and 0.16 V at 10 V. The phase counts
    // from the start of the period: column 233 at 1000 Hz is one pixel into the second period, 360
    // / 232 = 1.55 degrees. A column on the boundary, such as 232 or 348, reads 360 as the end of
    // a period, while column 0 reads 0.
    const ReadOutCase cases[] = {
        {k200V, k1000Hz, 232, kMid, "|  V =   0.00 v     Phase Angle = 360\u00BA"},
        {k200V, k1000Hz, 233, kMid - 1, "|  V =   3.20 v     Phase Angle = 1.55\u00BA"},
        {k200V, k1000Hz, 0, kMid + 1, "|  V = -3.20 v     Phase Angle = 0\u00BA"},
        {k200V, k500Hz, 232, 0, "|  V =   400. v     Phase Angle = 180\u00BA"},
        {k10V, k2000Hz, 117, kMid - 1, "|  V =   0.16 v     Phase Angle = 3.1\u00BA"},
        {k10V, k2000Hz, 348, kMid, "|  V =   0.00 v     Phase Angle = 360\u00BA"},
    };
    TheCircuit().VpMax = TheCircuit().VpMin = 0;
    Show();
    for (const ReadOutCase& k : cases) {
        Choose(k.perDivision, k.frequency);
        page->Redraw(); // the read-out uses the scale of the last trace
        MoveTo(find_control<TScopeDisplay>(page, "PaintBox2"), QPoint(k.x, k.y));
        EXPECT_EQ(HintOf(find_control<TScopeDisplay>(page, "PaintBox2")), QString::fromUtf8(k.text))
            << k.x << "," << k.y;
    }
}

TEST_F(ScopePage, ShowingThePageAgainRedrawsFromTheCache) {
    SolvedStage();
    Choose(k100V, k1000Hz);
    Click("SpdBtnSine");
    // The count is a running total, so an unchanged value later proves that no new search took
    // place.
    const long long searched = page->TubeLawEvaluations();
    EXPECT_GT(searched, 0);
    EXPECT_FALSE(TheCircuit().WaveRecalc);
    const QImage first = Image();

    page->Redraw(); // as when the page is shown again
    EXPECT_EQ(page->TubeLawEvaluations(), searched);
    EXPECT_EQ(Image(), first);

    // The square trace neither searches nor touches the flag.
    find_control<QToolButton>(page, "SpdBtnSqr")->setChecked(true);
    page->Redraw();
    EXPECT_EQ(page->TubeLawEvaluations(), searched);
    EXPECT_FALSE(TheCircuit().WaveRecalc);

    // Any control of the page makes the next sine or triangle search again.
    find_control<QToolButton>(page, "SpdBtnSine")->setChecked(true);
    // A real click is needed here: it marks the wave for recalculation and draws again, which
    // raises the count.
    Click("SpdBtnDC");
    EXPECT_GT(page->TubeLawEvaluations(), searched);
}

TEST_F(ScopePage, UserClicksChooseTheTraceAndInvertTheDisplay) {
    SolvedStage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    Choose(k100V, k1000Hz);
    QTest::mouseClick(find_control<QToolButton>(page, "SpdBtnSine"), Qt::LeftButton);
    EXPECT_TRUE(find_control<QToolButton>(page, "SpdBtnSine")->isChecked());
    EXPECT_FALSE(find_control<QToolButton>(page, "SpdBtnSqr")->isChecked());
    EXPECT_FALSE(TheCircuit().WaveRecalc); // the sine was drawn
    const QImage drawn = Image();

    // The first click inverts the picture and the second must restore it exactly. The colour check
    // further down relies on this, since it looks for the trace colour as it is before inversion.
    QTest::mouseClick(find_control<TScopeDisplay>(page, "PaintBox2"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Image().pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu); // the black background turns white
    QTest::mouseClick(find_control<TScopeDisplay>(page, "PaintBox2"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Image(), drawn);

    QTest::mouseClick(find_control<QToolButton>(page, "SpdBtnInput"), Qt::LeftButton);
    EXPECT_TRUE(find_control<QToolButton>(page, "SpdBtnInput")->isChecked());
    EXPECT_TRUE(HasColour(Image(), kScopeGridTrace));
    QTest::mouseClick(find_control<QToolButton>(page, "SpdBtnDC"), Qt::LeftButton);
    EXPECT_FALSE(find_control<QToolButton>(page, "SpdBtnAC")->isChecked());
}

// Records what the page hands to the main window: the Tags (Quick Help topics) of the controls
// and the keys.
class TRecordingHost final : public IScopeHost {
public:
    // KeyFields and Keys grow together, so the same position in both describes one key press. The
    // modifiers are not recorded.
    QList<int> Hovered, Entered, KeyFields;
    QList<int> Keys;
    void ScopeControlHovered(int tag) override { Hovered << tag; }
    void ScopeFieldEntered(int tag) override { Entered << tag; }
    void ScopeFieldKeyDown(int tag, int key, Qt::KeyboardModifiers) override {
        KeyFields << tag;
        Keys << key;
    }
};

TEST_F(ScopePage, ListKeysRedrawAndReachTheMainWindow) {
    SolvedStage();
    TRecordingHost host;
    page->SetHost(&host);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));

    QTest::mouseMove(find_control<QToolButton>(page, "SpdBtnDC"), QPoint(5, 5));
    ASSERT_FALSE(host.Hovered.isEmpty());
    EXPECT_EQ(host.Hovered.back(), 81);

    // The user steps the list from "200" to "300": the axis is relabelled and redrawn.
    find_control<QComboBox>(page, "CmbBxVperD")->setFocus();
    // The key must act as a user's choice would. With 300 V per division the outer label is 2 *
    // 300 = 600 V and the increment 300 / 5 = 60 V.
    QTest::keyClick(find_control<QComboBox>(page, "CmbBxVperD"), Qt::Key_Down);
    EXPECT_EQ(find_control<QComboBox>(page, "CmbBxVperD")->currentText(), QStringLiteral("300"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelV1")->text(), QStringLiteral("600 v"));
    EXPECT_EQ(find_control<QLabel>(page, "LabelIncV")->text(), QStringLiteral("60 v"));
    // 250 / 1200 has no finite binary form, so the exact comparison goes through Round48; 0.3125
    // and 1.25 in the other tests are exact and need no rounding.
    EXPECT_EQ(page->Scale(), Round48(250.0L / 1200));
    ASSERT_FALSE(host.Keys.isEmpty());
    EXPECT_EQ(host.Keys.back(), Qt::Key_Down);
    EXPECT_EQ(host.KeyFields.back(), 85);
    find_control<QComboBox>(page, "CmbBxFreq")->setFocus();
    EXPECT_TRUE(host.Entered.contains(86));
    // The host is a local object and dies at the end of this test, while the page lives until
    // TearDown, so the page has to let go of it first.
    page->SetHost(nullptr);
}

TEST_F(ScopePage, AnErrorStopsTheTraceInTheErrorBox) {
    SolvedStage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // Zeroed after SolvedStage, which itself divides by the load. The click then makes the sine
    // search run into the division by zero.
    TheCircuit().RLoad = 0;
    Choose(k100V, k1000Hz);
    QTest::mouseClick(find_control<QToolButton>(page, "SpdBtnSine"), Qt::LeftButton);
    ASSERT_EQ(dialogs.Errors.size(), 1);
    // Either text is accepted because the kind of error depends on the dividend: zero over zero is
    // an invalid operation, any other finite value over zero is a division by zero.
    EXPECT_TRUE(dialogs.Errors.front().startsWith(QStringLiteral("Invalid floating point operation")) ||
                dialogs.Errors.front().startsWith(QStringLiteral("Floating point division by zero")))
        << dialogs.Errors.front().toStdString();
    // The flag stays set, so a later draw searches again instead of using a half-filled cache.
    EXPECT_TRUE(TheCircuit().WaveRecalc); // the cache was not completed
}

TEST_F(ScopePage, ExportSavesTheColourDisplayAsWave1) {
    // The dialog is shared by the whole program: give other tests back the name it held.
    struct TKeepName {
        // Taken when the object is constructed and put back by its destructor, which also runs
        // when an ASSERT leaves the test early.
        QString Name = SaveDialog1().FileName;
        ~TKeepName() { SaveDialog1().FileName = Name; }
    } keep;
    SolvedStage();
    find_control<QToolButton>(page, "SpdBtnInput")->setChecked(true);
    page->Redraw();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // An empty path makes the recorder act as a user who cancels. The name is still proposed, but
    // no file may appear in the directory.
    dialogs.SavePath.clear(); // Cancel
    Click("SpeedButton38");
    EXPECT_EQ(dialogs.LastProposed, QStringLiteral("Wave1.BMP"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString path = dir.filePath(QStringLiteral("trace.bmp"));
    dialogs.SavePath = path;
    Click("SpeedButton38");
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    file.close();
    const QImage saved(path, "BMP");
    ASSERT_EQ(saved.size(), QSize(kW, kH));
    // More than one bit per pixel shows that the file holds colours and not a black and white
    // picture.
    EXPECT_GT(saved.depth(), 1);
    // Both images are brought to one format so that the pixels are compared, whatever depth the
    // file was read back in.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Image().convertToFormat(QImage::Format_RGB32));

    // The dialog keeps the chosen name for the curve export; the next scope export proposes
    // Wave1.BMP again, and a cancel leaves that name in the dialog.
    EXPECT_EQ(SaveDialog1().FileName, path);
    dialogs.SavePath.clear();
    Click("SpeedButton38");
    EXPECT_EQ(dialogs.LastProposed, QStringLiteral("Wave1.BMP"));
    EXPECT_EQ(SaveDialog1().FileName, QStringLiteral("Wave1.BMP"));

    // The folder in this path does not exist, so the file cannot be created. The recorder had no
    // errors up to here, so a size of 1 means exactly one message for the failed save.
    dialogs.SavePath = dir.filePath(QStringLiteral("missing/trace.bmp"));
    QTest::mouseClick(find_control<QToolButton>(page, "SpeedButton38"), Qt::LeftButton);
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(dialogs.Errors.front(), QStringLiteral("Cannot create file %1.").arg(dialogs.SavePath));
}

} // namespace
