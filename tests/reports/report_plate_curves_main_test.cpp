// The plate curves page laid out on the recording back end, from the real main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/formatters.h"
#include "model/solver.h"
#include "model/tube_law.h"
#include "reports/furniture.h"
#include "reports/report_pack.h"
#include "reports/report_plate.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/curves/curves_page.h"
#include "ui/main/main_report_snapshot.h"

namespace {

using setup_box_test::SetupBoxTest;

constexpr double kEps = 1e-6;
constexpr double kLine10 = 10 / 60.0;
constexpr double kLine12 = 12 / 60.0;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

bool Near(double a, double b) {
    return std::fabs(a - b) < kEps;
}

// Positions are in inches on an 8.5 by 11 page, with y growing downwards. The plot frame spans x 1
// to 8 and y 1.5 to 6.5, so a voltage v lies at 1 + 7 / endV * v and a current in mA at 6.5 - 5 /
// endI * mA. With the 500 V and 200 mA set in SetUp, 250 V and 100 mA meet at (4.5, 4.0), the
// centre of the frame.
class PlateReport : public SetupBoxTest {
protected:
    void SetUp() override {
        SetupBoxTest::SetUp();
        Page = find_control<TCurvesPage>(Form, "Curves");
        // The tests that write the scales as 7.0 / 500 and 5.0 / 200 rely on these two axis ends,
        // so a change here must be carried into their expected positions.
        SetAxes("500", "200");
    }

    static void SetField(QComboBox* field, const QString& text) {
        // Editable boxes take any text, which lets BadSettingsKeepOnlyTheFurniture enter invalid
        // values. In a fixed list an unknown text makes findText return -1, which clears the
        // selection.
        if (field->isEditable())
            field->setEditText(text);
        else
            field->setCurrentIndex(field->findText(text));
        // Catches a text that the list does not hold. A fatal assertion in a helper leaves only
        // the helper, so the calling test records the failure but runs on.
        ASSERT_EQ(field->currentText(), text);
    }
    void SetAxes(const char* endV, const char* endI) {
        SetField(find_control<QComboBox>(Page, "CmbBxEndV"), QString::fromLatin1(endV));
        SetField(find_control<QComboBox>(Page, "CmbBxEndI"), QString::fromLatin1(endI));
    }
    // One plot mode down, no overlays unless asked.
    void Mode(QToolButton* mode, std::initializer_list<QToolButton*> overlays = {}) {
        mode->setChecked(true);
        // All five overlay buttons are set, on or off, so nothing stays checked from an earlier
        // state of the page. The caller's list is matched by pointer, which works because
        // find_control yields the same button for the same name.
        for (QToolButton* b :
             {find_control<QToolButton>(Page, "SpdBtnLoadLine"),
              find_control<QToolButton>(Page, "SpdBtnIVPoints"),
              find_control<QToolButton>(Page, "SpdBtnVmax"), find_control<QToolButton>(Page, "SpdBtnImax"),
              find_control<QToolButton>(Page, "SpdBtnWp")})
            b->setChecked(std::find(overlays.begin(), overlays.end(), b) != overlays.end());
    }

    // Prints the report into a fresh stream and hands back a copy of its first page. The furniture
    // comes from OnBeforePrint and the plot from OnPrint, which takes its snapshot of the form at
    // that moment, so settings changed between two calls take effect in the second.
    TReportPage Run() {
        TReportStream stream;
        TReportFiler filer;
        filer.Stream = &stream;
        filer.PaperSize = QSizeF(8.5, 11);
        filer.OnBeforePrint = [](TBaseReport& r) { BeforePrintReport(r, kPlateCurvesMarginBottom); };
        filer.OnPrint = [&](TBaseReport& r) { PrintPlateCurves(r, PlateReportSnapshot(*Form)); };
        // Clears the message of an earlier run; otherwise a good run after a bad one would still
        // look failed.
        Error.clear();
        try {
            // Only EPlatformError is turned into Error. Any other exception goes on to the test
            // framework and fails the test.
            filer.RunReport();
        } catch (const EPlatformError& e) {
            Error = QString::fromStdString(e.what());
        }
        // After an error the page still holds what was recorded before the throw, and that is what
        // BadSettingsKeepOnlyTheFurniture examines. With no page at all an empty one is returned,
        // so callers need no null check.
        return stream.Pages.empty() ? TReportPage{} : stream.Pages.front();
    }

    // Keeps the order in which the lines were drawn. Tests index the result, such as green[1] and
    // green[3], so they check the drawing order as well as the places. The width is compared as
    // stored, so 1, -1 and -2 are three separate pens.
    static std::vector<TReportItem> Lines(const TReportPage& page, TColor colour, int width) {
        std::vector<TReportItem> out;
        for (const TReportItem& item : page.Items)
            if (item.What == TReportItem::Kind::Line && item.Pen.Colour == colour && item.Pen.Width == width)
                out.push_back(item);
        return out;
    }
    // Lines drawn inside the plot frame's height (the furniture's rule lies above it).
    static std::vector<TReportItem> PlotLines(const TReportPage& page, TColor colour, int width) {
        std::vector<TReportItem> out;
        // One end below 1.4 is enough. The limit lies just above the frame's top edge at 1.5, so
        // lines along that edge are kept too.
        for (const TReportItem& item : Lines(page, colour, width))
            if (item.At.y() > 1.4 || item.To.y() > 1.4)
                out.push_back(item);
        return out;
    }
    // Throws when the text is missing, since a reference has to refer to something; the test then
    // fails with the text named in the message. Callers keep the page in a local variable for as
    // long as they use the item.
    static const TReportItem& Find(const TReportPage& page, const QString& text) {
        const TReportItem* item = page.FindText(text);
        if (!item)
            throw std::runtime_error("missing text: " + text.toStdString());
        return *item;
    }
    static int Pictures(const TReportPage& page) {
        return static_cast<int>(std::count_if(page.Items.begin(), page.Items.end(), [](const TReportItem& i) {
            return i.What == TReportItem::Kind::Picture;
        }));
    }

    TCurvesPage* Page = nullptr;
    // Message of the EPlatformError that ended the last Run(), empty when there was none.
    QString Error;
};

TEST_F(PlateReport, MinorCurrentLinesFollowTheAxisEnd) {
    struct Case {
        const char* endI;
        int lines;
        double step;
    };
    // In each row lines * step is 5, the height of the frame: 20 * 0.25 for an axis end of 1700,
    // 35 / 7 for 700. The ends are deliberately of different sizes, as 1700 and 200 share a
    // division and so do 2500 and 100.
    const Case cases[] = {{"1700", 20, 0.25},    {"200", 20, 0.25},    {"2500", 25, 0.2},
                          {"1200", 30, 1.0 / 6}, {"700", 35, 1.0 / 7}, {"2800", 35, 1.0 / 7},
                          {"100", 25, 0.2}};
    Mode(find_control<QToolButton>(Page, "SpdBtnTrnsfr"));
    for (const Case& c : cases) {
        SetAxes("500", c.endI);
        const TReportPage page = Run();
        ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
        std::vector<double> ys;
        // Equal y at both ends picks the current lines out of the thin black grid; the voltage
        // lines in the same pen are upright.
        for (const TReportItem& line : PlotLines(page, clBlack, 1))
            if (Near(line.At.y(), line.To.y())) {
                EXPECT_NEAR(line.At.x(), 1, kEps);
                EXPECT_NEAR(line.To.x(), 8, kEps);
                ys.push_back(line.At.y());
            }
        // One more than the number of divisions, because the top and bottom edges both get a line:
        // 20 divisions give 21 lines, at 1.5, 1.75 and so on to 6.5. The loop below also requires
        // them to be drawn from the top down.
        ASSERT_EQ(ys.size(), std::size_t(c.lines + 1)) << c.endI;
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], 1.5 + c.step * double(i), kEps) << c.endI << " line " << i;
        // The major grid and the fifty minor voltage lines do not depend on the axis.
        EXPECT_EQ(PlotLines(page, clBlack, 5).size(), 11u + 6u);
        // Fifty voltage divisions have 51 lines, and the current lines come on top: 51 + 20 + 1 =
        // 72 for an axis end of 1700.
        EXPECT_EQ(PlotLines(page, clBlack, 1).size(), 51u + c.lines + 1);
    }
}

TEST_F(PlateReport, TransferModeHasFrameGridLabelsDataAndPicturesButNoCurve) {
    // Three overlays are switched on although this mode draws none of them, so the empty line
    // lists below show that the mode wins over the buttons.
    Mode(find_control<QToolButton>(Page, "SpdBtnTrnsfr"),
         {find_control<QToolButton>(Page, "SpdBtnLoadLine"),
          find_control<QToolButton>(Page, "SpdBtnIVPoints"), find_control<QToolButton>(Page, "SpdBtnWp")});
    // A copy, not a reference: the comparison at the end would otherwise hold the circuit against
    // itself.
    const CircuitState before = TheCircuit();
    const TReportPage page = Run();
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();

    const auto frame = std::find_if(page.Items.begin(), page.Items.end(), [](const TReportItem& i) {
        return i.What == TReportItem::Kind::Rectangle;
    });
    ASSERT_NE(frame, page.Items.end());
    EXPECT_EQ(frame->Rect(), QRectF(QPointF(1, 1.5), QPointF(8, 6.5)));
    EXPECT_EQ(frame->Pen.Width, -2);
    // The frame uses this pen too, but it is recorded as a rectangle and so does not count as a
    // line. What would be left here is a curve.
    EXPECT_TRUE(PlotLines(page, clBlack, -2).empty());
    // The colours that the other tests find on the load line, the operating points and the limits.
    for (TColor colour : {clNavy, clFuchsia, clGreen, clRed})
        EXPECT_TRUE(PlotLines(page, colour, -1).empty() && PlotLines(page, colour, -2).empty());
    EXPECT_EQ(Find(page, find_control<QLabel>(Page, "Lbl10V")->text()).Font.Size, 8);
    EXPECT_NE(page.FindText(QStringLiteral("Circuit Operating Points")), nullptr);
    EXPECT_EQ(Pictures(page), 2);
    EXPECT_EQ(TheCircuit().ModelK, before.ModelK);
}

TEST_F(PlateReport, AxisLabelsStandAtTheirPlaces) {
    Mode(find_control<QToolButton>(Page, "SpdBtnTrnsfr"));
    // Distinct captions so each label's place can be told apart.
    const std::vector<QLabel*> current = {
        find_control<QLabel>(Page, "Lbl5I"), find_control<QLabel>(Page, "Lbl4I"),
        find_control<QLabel>(Page, "Lbl3I"), find_control<QLabel>(Page, "Lbl2I"),
        find_control<QLabel>(Page, "Lbl1I")};
    for (std::size_t k = 0; k < current.size(); ++k)
        current[k]->setText(QStringLiteral("I%1").arg(5 - k));
    find_control<QLabel>(Page, "Lbl0I")->setText(QStringLiteral("I0"));
    const std::vector<QLabel*> voltage = {
        find_control<QLabel>(Page, "Lbl1V"), find_control<QLabel>(Page, "Lbl2V"),
        find_control<QLabel>(Page, "Lbl3V"), find_control<QLabel>(Page, "Lbl4V"),
        find_control<QLabel>(Page, "Lbl5V"), find_control<QLabel>(Page, "Lbl6V"),
        find_control<QLabel>(Page, "Lbl7V"), find_control<QLabel>(Page, "Lbl8V"),
        find_control<QLabel>(Page, "Lbl9V"), find_control<QLabel>(Page, "Lbl10V")};
    for (std::size_t k = 0; k < voltage.size(); ++k)
        voltage[k]->setText(QStringLiteral("V%1").arg(k + 1));
    const TReportPage page = Run();

    for (std::size_t k = 0; k < current.size(); ++k) {
        const TReportItem& item = Find(page, current[k]->text());
        // Current labels are aligned on their right edge, 0.1 inch left of the frame, so the check
        // adds the width, which varies with the text.
        EXPECT_NEAR(item.At.x() + item.Width, 0.9, kEps);
        EXPECT_NEAR(item.At.y(), 1.53 + double(k), kEps);
    }
    const TReportItem& zero = Find(page, QStringLiteral("I0"));
    EXPECT_NEAR(zero.At.y(), double(6.53L - Page->GraphSettings().AxisDivFrac), kEps);
    // Written out because the centres do not follow the 0.7 inch grid exactly: the first stands at
    // 1.73 and not 1.7, the second at 2.45 and not 2.4, while the last is at 8.0 on the frame's
    // edge.
    const double xs[] = {1.73, 2.45, 3.15, 3.85, 4.55, 5.25, 5.95, 6.65, 7.35, 8.0};
    for (std::size_t k = 0; k < voltage.size(); ++k) {
        const TReportItem& item = Find(page, voltage[k]->text());
        EXPECT_NEAR(item.At.x() + item.Width / 2, xs[k], kEps);
        EXPECT_NEAR(item.At.y(), 6.7, kEps);
    }
}

// Each label checked against a walk of the tube law done here.
TEST_F(PlateReport, PlateCurvesWithPositiveGridAndTheirLabels) {
    Mode(find_control<QToolButton>(Page, "SpdBtnGridLines"));
    find_control<QCheckBox>(Page, "ChkBxPosVg")->setChecked(true);
    SetField(find_control<QComboBox>(Page, "CmbBxGridLines"), QStringLiteral("10"));
    SetField(find_control<QComboBox>(Page, "CmbBxGridV"), QStringLiteral("15"));
    const CircuitState& c = TheCircuit();
    const TReportPage page = Run();
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();

    EXPECT_NEAR(Find(page, QStringLiteral("0")).At.x() + Find(page, QStringLiteral("0")).Width, 0.9, kEps);
    // One fiftieth of the 500 V axis is 10 V, or 0.14 inch, so its line is at 1.14 and the label
    // is centred just beside it.
    const TReportItem& fiftieth = Find(page, Q(FormatVolts(10)));
    EXPECT_NEAR(fiftieth.At.x() + fiftieth.Width / 2, 1.15, kEps);

    int atTop = 0, atRight = 0;
    // Ten curves from 0 down to -135 V in steps of 15, plus three positive ones at 15, 30 and 45 V
    // that the check box adds. A negative i stands for a positive grid.
    for (int i = -3; i <= 9; ++i) {
        const Extended vg = -i * 15.0L;
        const TReportItem& label = Find(page, Q(FormatVolts(vg)));
        EXPECT_TRUE(label.Opaque);
        EXPECT_EQ(label.Font.Size, 8);
        int v = 0;
        Extended ma = 0;
        // Walks up the curve volt by volt until the current passes 98 % of the axis, here 196 mA.
        // If it never does, v ends at 501 and ma holds the current at 500 V, which the right-hand
        // case below needs.
        for (; v <= 500; ++v) {
            ma = 1000 * PlateCurrent(c, vg, v);
            if (ma > 0.98L * 200)
                break;
        }
        // A curve that leaves before 475 V is labelled above the frame: at 300 V the label starts
        // at 0.9 + 0.014 * 300 = 5.1. Others get their label near the right edge, at the height of
        // their last current: 100 mA gives 6.5 - 2.5 + 0.25 = 4.25. Currents below zero count as
        // zero, so the label goes no lower than 6.75.
        if (v < 0.95 * 500) {
            ++atTop;
            EXPECT_NEAR(label.At.x(), 0.9 + 7.0 / 500 * v, 1e-9) << i;
            EXPECT_NEAR(label.At.y(), 1.45, kEps) << i;
        } else {
            ++atRight;
            EXPECT_NEAR(label.At.x(), 7.6, kEps) << i;
            EXPECT_NEAR(label.At.y(), 6.5 - 5.0 / 200 * std::max(double(ma), 0.0) + 0.25, 1e-9) << i;
        }
    }
    // Both kinds of label must occur, or one branch above would pass without having checked
    // anything.
    EXPECT_GT(atTop, 0);
    EXPECT_GT(atRight, 0);
    // Nothing beyond the thirteen curves: no label for -10 steps.
    EXPECT_EQ(page.FindText(Q(FormatVolts(-150))), nullptr);
    EXPECT_EQ(page.FindText(Q(FormatVolts(60))), nullptr);

    find_control<QCheckBox>(Page, "ChkBxPosVg")->setChecked(false);
    const TReportPage plain = Run();
    EXPECT_EQ(plain.FindText(Q(FormatVolts(15))), nullptr);
    EXPECT_NE(plain.FindText(Q(FormatVolts(-135))), nullptr);
}

TEST_F(PlateReport, LoadLineOnlyWhenTheIdlePointIsInsideTheAxes) {
    Mode(find_control<QToolButton>(Page, "SpdBtnGridLines"),
         {find_control<QToolButton>(Page, "SpdBtnLoadLine")});
    const CircuitState& c = TheCircuit();
    struct Case {
        const char* endV;
        const char* endI;
        bool drawn;
    };
    // The circuit holds amperes while the axis is in milliamperes, hence the factor 1000. The four
    // assertions make sure the cases mean what they say: the idle point fits 500 V and 200 mA, but
    // lies beyond a 250 V axis and above a 50 mA one.
    const double vp = double(c.VpIdle), ip = double(c.IpIdle) * 1000;
    ASSERT_GT(vp, 250);
    ASSERT_LT(vp, 500);
    ASSERT_GT(ip, 50);
    ASSERT_LT(ip, 200);
    for (const Case& k : {Case{"500", "200", true}, Case{"250", "200", false}, Case{"500", "50", false}}) {
        SetAxes(k.endV, k.endI);
        const TReportPage page = Run();
        const auto navy = Lines(page, clNavy, -2);
        if (!k.drawn) {
            EXPECT_TRUE(navy.empty()) << k.endV << " " << k.endI;
            continue;
        }
        ASSERT_EQ(navy.size(), 1u);
        const double sv = 7.0 / 500, si = 5.0 / 200, r = double(c.RLoad);
        // Current where the load line meets zero volts. Below 200 mA the line starts on the left
        // edge, otherwise on the top edge at the voltage where it carries 200 mA. For 300 V, 60 mA
        // and 5000 ohms it is 60 + 60 = 120 mA, so the start is (1, 3.5).
        const double i0 = 1000 * (double(c.IpIdle) + vp / r);
        const QPointF start =
            i0 < 200 ? QPointF(1, 6.5 - si * i0) : QPointF(1 + sv * (vp - (0.2 - ip / 1000) * r), 1.5);
        // Voltage where the current falls to zero. Within the axis the line ends on the bottom
        // edge, otherwise on the right edge. The same figures give 300 + 300 = 600 V, beyond 500,
        // so the line ends at x 8 with 20 mA left, at y 6.0.
        const double v0 = vp + ip / 1000 * r;
        const QPointF end =
            v0 < 500 ? QPointF(1 + sv * v0, 6.5) : QPointF(8, 6.5 - si * 1000 * (ip / 1000 - (500 - vp) / r));
        EXPECT_NEAR(navy[0].At.x(), start.x(), 1e-6);
        EXPECT_NEAR(navy[0].At.y(), start.y(), 1e-6);
        EXPECT_NEAR(navy[0].To.x(), end.x(), 1e-6);
        EXPECT_NEAR(navy[0].To.y(), end.y(), 1e-6);
    }
}

TEST_F(PlateReport, OperatingPointsAndLimitLines) {
    Mode(find_control<QToolButton>(Page, "SpdBtnGridLines"),
         {find_control<QToolButton>(Page, "SpdBtnIVPoints"), find_control<QToolButton>(Page, "SpdBtnVmax"),
          find_control<QToolButton>(Page, "SpdBtnImax")});
    const CircuitState& c = TheCircuit();
    const TReportPage page = Run();
    const double sv = 7.0 / 500, si = 5.0 / 200;

    const auto fuchsia = Lines(page, clFuchsia, -1);
    // First the level line at the idle current, starting at the left edge, then the upright at the
    // idle voltage, running down to the bottom edge.
    ASSERT_EQ(fuchsia.size(), 2u);
    EXPECT_NEAR(fuchsia[0].At.x(), 1, kEps);
    EXPECT_NEAR(fuchsia[0].At.y(), 6.5 - si * 1000 * double(c.IpIdle), 1e-9);
    EXPECT_NEAR(fuchsia[1].At.x(), 1 + sv * double(c.VpIdle), 1e-9);
    EXPECT_NEAR(fuchsia[1].To.y(), 6.5, kEps);
    // The four green lines are expected only for a circuit with a computed swing, so this is
    // checked before they are counted. They come in pairs, with the upright second: index 1 at
    // VpMin, index 3 at VpMax.
    ASSERT_GT(c.IpMax, 0);
    const auto green = Lines(page, clGreen, -1);
    ASSERT_EQ(green.size(), 4u);
    EXPECT_NEAR(green[1].At.x(), 1 + sv * double(c.VpMin), 1e-9);
    EXPECT_NEAR(green[3].At.x(), 1 + sv * double(c.VpMax), 1e-9);

    // One triode's ratings, not scaled by the tube count.
    const auto red = Lines(page, clRed, -2);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_NEAR(red[0].At.x(), 1 + sv * double(c.VMax), 1e-9);
    EXPECT_NEAR(red[0].At.y(), 1.5, kEps);
    EXPECT_NEAR(red[0].To.y(), 6.5, kEps);
    EXPECT_NEAR(red[1].At.y(), 6.5 - si * 1000 * double(c.IMax), 1e-9);
    EXPECT_NEAR(red[1].At.x(), 1, kEps);
    EXPECT_NEAR(red[1].To.x(), 8, kEps);
}

TEST_F(PlateReport, DissipationHyperbolaOnlyWhenItEntersInsideTheVoltageAxis) {
    Mode(find_control<QToolButton>(Page, "SpdBtnGridLines"), {find_control<QToolButton>(Page, "SpdBtnWp")});
    const double pmax = double(TheCircuit().PMax);
    ASSERT_GT(pmax, 0);
    const double enters = pmax / 0.2; // volts at the top edge with a 200 mA axis
    for (const char* endV : {"500", "1000"}) {
        SetAxes(endV, "200");
        const double sv = 7.0 / std::atof(endV);
        const TReportPage page = Run();
        const auto dots = Lines(page, clRed, -1);
        ASSERT_LT(enters, std::atof(endV));
        // The curve is made of pieces 0.01 inch wide, numbered from the left edge, and k0 is the
        // first one inside the frame. With 40 W it enters at 200 V, so on the 500 V axis k0 is 280
        // and pieces 280 to 700 make 421.
        const long k0 = std::lround(sv * enters * 100);
        ASSERT_EQ(dots.size(), std::size_t(700 - k0 + 1)) << endV;
        EXPECT_EQ(dots.front().Pen.Style, TPenStyle::psDot);
        EXPECT_NEAR(dots.front().At.x(), 1 + k0 / 100.0, kEps);
        EXPECT_NEAR(dots.front().At.y(), 1.5, kEps);
        // Works out to the voltage at the axis end, as 700 hundredths are the whole width. With 40
        // W and 500 V the current there is 80 mA, which puts the last end at y 4.5.
        const double v = 700 / (100 * sv);
        EXPECT_NEAR(dots.back().To.x(), 8, kEps);
        EXPECT_NEAR(dots.back().To.y(), 6.5 - 5.0 / 200 * 1000 * pmax / v, 1e-6);
    }
    // Entering at or beyond the axis end: not drawn.
    ASSERT_GE(enters, 150);
    SetAxes("150", "200");
    EXPECT_TRUE(Lines(Run(), clRed, -1).empty());
}

TEST_F(PlateReport, GridCurvesLeaveTheCircuitAsItWas) {
    Mode(find_control<QToolButton>(Page, "SpdBtnPlateLines"),
         {find_control<QToolButton>(Page, "SpdBtnLoadLine")});
    // Copied before the run, because the comparisons and the tube law walk below need the state
    // from before printing.
    const CircuitState before = TheCircuit();
    const TReportPage page = Run();
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
    const CircuitState& after = TheCircuit();
    EXPECT_EQ(after.VpMin, before.VpMin);
    EXPECT_EQ(after.IpMax, before.IpMax);
    EXPECT_EQ(after.VgMin, before.VgMin);
    EXPECT_EQ(after.ModelK, before.ModelK);

    // The load line starts at the right edge at the zero-grid current and runs to the left edge.
    const int endV = Page->GraphSettings().GridModeEndV;
    const double sv = 7.0 / endV;
    std::vector<TReportItem> load;
    // Grid curves use the same pen as the load line, so the line is recovered as a chain: the
    // first piece starts at x 8, and each further one starts where the last ended. The first piece
    // that does not join ends the search.
    for (const TReportItem& line : PlotLines(page, clBlack, -2))
        if (load.empty() ? Near(line.At.x(), 8) : Near(line.At.x(), load.back().To.x()))
            load.push_back(line);
        else if (!load.empty())
            break;
    ASSERT_FALSE(load.empty());
    const ZeroGridPoint zero = FindZeroGridPoint(before);
    EXPECT_NEAR(load.front().At.y(), 6.5 - 5.0 / 200 * 1000 * double(zero.IpMax), 1e-9);
    // The pieces need not end exactly on the left edge; less than half a volt short of it is
    // accepted.
    EXPECT_LT(load.back().To.x(), 1 + sv * 0.5);

    EXPECT_NEAR(Find(page, Q(FormatVolts(-endV))).At.x() + Find(page, Q(FormatVolts(-endV))).Width / 2, 1,
                kEps);
    // A grid curve that leaves through the top is labelled above the frame where it left.
    int labelled = 0, unlabelled = 0;
    for (int k = 10; k >= 1; --k) {
        const Extended vp = Extended(k) * Page->GraphSettings().GridModeStep;
        // Walks from the left edge towards zero grid until the current passes 200 mA. If it never
        // does, vg ends at 1, which marks a curve that stays under the top edge and has no label.
        // With a 100 V axis, a curve leaving at -40 V is labelled at 0.9 + 0.07 * 60 = 5.1.
        long vg = -endV;
        for (; vg <= 0; ++vg)
            if (1000 * PlateCurrent(before, vg, vp) > 200)
                break;
        const TReportItem* label = page.FindText(Q(FormatVolts(vp)));
        if (vg > 0) {
            ++unlabelled;
            EXPECT_EQ(label, nullptr) << k;
        } else {
            ++labelled;
            ASSERT_NE(label, nullptr) << k;
            EXPECT_NEAR(label->At.x(), 0.9 + sv * double(vg + endV), 1e-9) << k;
            EXPECT_NEAR(label->At.y(), 1.45, kEps);
        }
    }
    // Curves of both kinds must occur for the two branches above to have been checked.
    EXPECT_GT(labelled, 0);
    EXPECT_GT(unlabelled, 0);
}

TEST_F(PlateReport, DataBlockRowsAndPlaces) {
    Mode(find_control<QToolButton>(Page, "SpdBtnTrnsfr"));
    const CircuitState& c = TheCircuit();
    const TReportPage page = Run();
    const QString first = QStringLiteral("Characteristics @ ") + Q(FormatVolts(c.VpIdle)) +
                          QStringLiteral(" & ") + Q(FormatAmps(c.IpIdle));
    const TReportItem& heading = Find(page, first);
    EXPECT_NEAR(heading.At.x(), 0.75, kEps);
    EXPECT_NEAR(heading.At.y(), 7.25, kEps);
    EXPECT_EQ(heading.Font, (TReportFont{QStringLiteral("Arial"), 12, true, false, false}));

    const TReportItem& row = Find(page, QStringLiteral("Number of parallel triodes = "));
    EXPECT_NEAR(row.At.x() + row.Width, 3, kEps);
    EXPECT_NEAR(row.At.y(), 7.25 + kLine12, kEps);
    EXPECT_EQ(row.Font, (TReportFont{QStringLiteral("Arial"), 10, false, false, false}));

    // Heading, rows, blank line.
    const double second = 7.25 + kLine12 + 5 * kLine10;
    const TReportItem& ratings = Find(page, QStringLiteral("Maximum Ratings per ") + Form->CmbBxTubeText());
    EXPECT_NEAR(ratings.At.y(), second, kEps);
    const double third = second + kLine12 + 4 * kLine10;
    EXPECT_NEAR(Find(page, QStringLiteral("Circuit Operating Points")).At.y(), third, kEps);

    // Finds the value printed beside a caption: captions end at x 3 and values begin there, on the
    // same y. A missing value gives an empty string, so the comparison fails and shows which one
    // was expected.
    const auto valueOf = [&](const char* label) {
        const TReportItem& l = Find(page, QString::fromUtf8(label));
        for (const TReportItem& item : page.Items)
            if (item.What == TReportItem::Kind::Text && Near(item.At.y(), l.At.y()) && Near(item.At.x(), 3))
                return item.Text;
        return QString();
    };
    EXPECT_EQ(valueOf("Number of parallel triodes = "), QStringLiteral("1"));
    EXPECT_EQ(valueOf("Amplification Factor (µ) = "), Q(FormatNumber(c.ModelMu0)));
    EXPECT_EQ(valueOf("Plate Disipation (Wmax) = "), Q(FormatWatts(c.PMax)));
    EXPECT_EQ(valueOf("Plate Load Resistance = "), Q(FormatOhms(c.RLoad)));
    EXPECT_EQ(valueOf("Plate Dissipation@Idle = "), Q(FormatWatts(c.IpIdle * c.VpIdle)));

    // The tube's base and outline, drawn from the pictures the main window shows.
    std::vector<QRectF> rects;
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Picture) {
            rects.push_back(item.Rect());
            // This format has no transparency, so an untouched pixel reads back exactly as the
            // white it is compared with below.
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            ASSERT_TRUE(item.Picture);
            (*item.Picture)(painter, QRectF(0, 0, 200, 200));
            // Painting has to be finished before the pixels are read.
            painter.end();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inked += image.pixel(x, y) != qRgb(255, 255, 255);
            // More than 100 of the 40000 pixels must be drawn on, so a blank picture or a stray
            // dot does not pass.
            EXPECT_GT(inked, 100) << rects.size();
        }
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], QRectF(QPointF(4, 8), QPointF(5.53, 9.53)));
    EXPECT_EQ(rects[1], QRectF(QPointF(6, 7.5), QPointF(7.55, 9.7)));
}

TEST_F(PlateReport, BadSettingsKeepOnlyTheFurniture) {
    struct Case {
        const char* field;
        const char* text;
        const char* error;
    };
    // The first three texts fail to convert. The zero converts well and fails only later, when the
    // axis end is used as a divisor.
    const Case cases[] = {
        {"CmbBxGridLines", "x", "'x' is not a valid integer value"},
        {"CmbBxGridV", "1.5.", "'1.5.' is not a valid floating point value"},
        {"CmbBxEndV", "2.5", "'2.5' is not a valid integer value"},
        {"CmbBxEndV", "0", "Floating point division by zero"},
    };
    Mode(find_control<QToolButton>(Page, "SpdBtnGridLines"));
    for (const Case& k : cases) {
        QComboBox* field = find_control<QComboBox>(Page, k.field);
        const QString old = field->currentText();
        SetField(field, QString::fromLatin1(k.text));
        const TReportPage page = Run();
        EXPECT_EQ(Error, QString::fromLatin1(k.error));
        // The furniture is printed by OnBeforePrint, before the settings are read, so it stays on
        // the page. The missing frame and pictures show that the error came before any of the plot
        // was drawn.
        EXPECT_NE(page.FindText(QStringLiteral("Corvane")), nullptr);
        EXPECT_TRUE(std::none_of(page.Items.begin(), page.Items.end(), [](const TReportItem& i) {
            return i.What == TReportItem::Kind::Rectangle || i.What == TReportItem::Kind::Picture;
        })) << k.text;
        // Puts the good value back, so each case has a single bad field and its message can come
        // from that field alone.
        SetField(field, old);
    }
}

} // namespace
