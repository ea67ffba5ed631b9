// The circuit results page laid out on the recording back end, from the real main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <optional>
#include <vector>

#include "model/formatters.h"
#include "reports/furniture.h"
#include "reports/report_circuit.h"
#include "reports/report_pack.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main_report_snapshot.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"

namespace {

using setup_box_test::SetupBoxTest;

constexpr double kEps = 1e-6;
// A line is the font size times 1.2, at 72 points to the inch: 10 * 1.2 / 72 = 10 / 60, about
// 0.167 inch.
constexpr double kLine10 = 10 / 60.0; // Arial 10
constexpr double kLine12 = 12 / 60.0; // Arial 12

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

class CircuitReport : public SetupBoxTest {
protected:
    // Runs the report as the status window does; the page is kept also when an error ends it.
    TReportPage Run(const CircuitState* circuit = nullptr) {
        // The recording lives only for this call, and its first page is returned by value. Tests
        // therefore keep that page in a local while they hold references or pointers to its items.
        TReportStream stream;
        TReportFiler filer;
        filer.Stream = &stream;
        filer.PaperSize = QSizeF(8.5, 11);
        filer.OnBeforePrint = [](TBaseReport& r) { BeforePrintReport(r, kCircuitReportMarginBottom); };
        filer.OnPrint = [&](TBaseReport& r) {
            // A test can hand in its own circuit for the graph while the snapshot still comes from
            // the form. The snapshot is taken when the page prints, so changes made to the form
            // before Run() count.
            if (circuit)
                PrintCircuitReport(r, CircuitReportSnapshot(*Form), *circuit);
            else
                PrintCircuitReport(r, CircuitReportSnapshot(*Form));
        };
        // Only platform errors are kept in Error for the test to compare. Another exception leaves
        // Run() and fails the test.
        try {
            filer.RunReport();
        } catch (const EPlatformError& e) {
            Error = QString::fromStdString(e.what());
        }
        // An error may come before a page is recorded; the test then gets a page without items.
        return stream.Pages.empty() ? TReportPage{} : stream.Pages.front();
    }

    // Throws when the text is missing, so a test ends with a message naming it instead of
    // following a null pointer. The reference points into the given page.
    static const TReportItem& Find(const TReportPage& page, const QString& text) {
        const TReportItem* item = page.FindText(text);
        if (!item)
            throw std::runtime_error("missing text: " + text.toStdString());
        return *item;
    }
    // The text printed right after the given one (a row's value after its label).
    static const TReportItem& After(const TReportPage& page, const QString& text) {
        // Goes through the items in the order they were printed and skips lines, rectangles and
        // pictures. The flag is set again at each text, so the text after the first match is
        // returned. It throws if the label is missing or is the last text on the page.
        bool seen = false;
        for (const TReportItem& item : page.Items) {
            if (item.What != TReportItem::Kind::Text)
                continue;
            if (seen)
                return item;
            seen = item.Text == text;
        }
        throw std::runtime_error("nothing after: " + text.toStdString());
    }

    // Writes each named label's own name as its caption, so a row shows which label it read.
    void NameCaptions(const std::vector<const char*>& names) {
        for (const char* name : names) {
            QLabel* label = find_control<QLabel>(*Form, name);
            // ASSERT_NE leaves only this helper. The failure is recorded, but the calling test
            // goes on with the remaining captions unchanged.
            ASSERT_NE(label, nullptr) << name;
            label->setText(QString::fromLatin1(name));
        }
    }

    // Run() sets this on failure and does not clear it on success, so a test that runs again after
    // an error must clear it first.
    QString Error;
};

TEST_F(CircuitReport, SetupRowsReadTheFieldsAsTheyStandNow) {
    // Typed after the last calculation: the row shows the field, not the circuit.
    find_control<QComboBox>(Form, "IqCmbBx")->setEditText(QStringLiteral("45"));
    const TReportPage page = Run();
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();

    const TReportItem& heading = Find(page, QStringLiteral("Circuit Setup"));
    EXPECT_NEAR(heading.At.x(), 0.5, kEps);
    EXPECT_NEAR(heading.At.y(), 1.15, kEps);
    EXPECT_EQ(heading.Font, (TReportFont{QStringLiteral("Arial"), 12, true, false, false}));

    const TReportItem& label = Find(page, QStringLiteral("Output tube type"));
    EXPECT_NEAR(label.At.x(), 0.75, kEps);
    EXPECT_NEAR(label.At.y(), 1.15 + kLine12, kEps);
    EXPECT_EQ(label.Font, (TReportFont{QStringLiteral("Arial"), 10, false, false, false}));
    const TReportItem& value = After(page, QStringLiteral("Output tube type"));
    // The row gives the number of tubes even when it is one.
    EXPECT_EQ(value.Text, find_control<QComboBox>(Form, "CmbBxTube")->currentText() + QStringLiteral(" x 1"));
    EXPECT_NEAR(value.At.x(), 2.5, kEps);
    EXPECT_NEAR(value.At.y(), label.At.y(), kEps);

    EXPECT_EQ(After(page, QStringLiteral("Output Transformer")).Text,
              find_control<QComboBox>(Form, "CmbBxTran")->currentText());
    // The field is in milliamperes and the formatter takes amperes: the 45 typed above becomes
    // 0.045.
    EXPECT_EQ(After(page, QStringLiteral("Plate idle current")).Text, Q(FormatAmps(0.045L)));
    EXPECT_EQ(After(page, QStringLiteral("B+ voltage")).Text, Q(FormatVolts(TheCircuit().BPlus)));
    EXPECT_EQ(After(page, QStringLiteral("Plate load resistance")).Text, Q(FormatOhms(TheCircuit().RLoad)));
    const TReportItem& last = Find(page, QStringLiteral("Tran. primary resistance"));
    // The eighth row: the first is one 12-point line below the heading, then come seven 10-point
    // steps, 1.15 + 0.2 + 1.167 = 2.517 inch.
    EXPECT_NEAR(last.At.y(), 1.15 + kLine12 + 7 * kLine10, kEps);
}

TEST_F(CircuitReport, AnIdleCurrentThatIsNoNumberEndsThePageAtItsRow) {
    // Begins with a digit but is no number; the error must name the whole text, and the 4 must not
    // be used.
    find_control<QComboBox>(Form, "IqCmbBx")->setEditText(QStringLiteral("4S"));
    const TReportPage page = Run();
    EXPECT_EQ(Error, QStringLiteral("'4S' is not a valid floating point value"));
    // What came before stays on the page.
    EXPECT_NE(page.FindText(QStringLiteral("Plate load resistance")), nullptr);
    EXPECT_NE(page.FindText(QStringLiteral("Results")), nullptr);
    // The field is converted before its row prints, so not even the row's label is on the page.
    EXPECT_EQ(page.FindText(QStringLiteral("Plate idle current")), nullptr);
    EXPECT_EQ(page.FindText(QStringLiteral("B+ voltage")), nullptr);
}

TEST_F(CircuitReport, TubeCountInRowAndHeader) {
    struct Case {
        const char* units;
        const char* rowSuffix;
        bool countInTitle;
    };
    for (const Case& c : {Case{"1", " x 1", false}, Case{"2", " x 2", true}}) {
        find_control<TSpinEdit>(Form, "UnitsSpnEdt")->SetText(QString::fromLatin1(c.units));
        // The circuit must be worked out again for the new number of tubes before the page is
        // printed.
        Calculate();
        const QString tube = find_control<QComboBox>(Form, "CmbBxTube")->currentText();
        const TReportPage page = Run();
        EXPECT_EQ(After(page, QStringLiteral("Output tube type")).Text,
                  tube + QString::fromLatin1(c.rowSuffix));
        const QString title = c.countInTitle ? QStringLiteral("2 x ") + tube : tube;
        const TReportItem& header = Find(page, title);
        // A text's position is its left end, so half its width is added to get the centre, which
        // stays at 5.5 inch whatever the tube's name. The title has the count only for more than
        // one tube, unlike the row.
        EXPECT_NEAR(header.At.x() + header.Width / 2, 5.5, 1e-3) << c.units;
        EXPECT_EQ(header.Font.Size, 18);
    }
}

// Headings' baselines: each section is its heading line, its rows and one empty line.
TEST_F(CircuitReport, CathodeSectionOnlyWithCathodeBias) {
    // The factor of each section is its number of rows plus one for the empty line: the setup has
    // 8 rows, so 9. That gives 1.15 + 0.2 + 1.5 = 2.85 for the tube data, then 4.383 for the
    // transformer, 5.583 for the output stage and 7.617 for what follows it. A row added to a
    // section moves every heading below it.
    const double tubeData = 1.15 + kLine12 + 9 * kLine10;
    const double transformer = tubeData + kLine12 + 8 * kLine10;
    const double outputStage = transformer + kLine12 + 6 * kLine10;
    const double afterOutputStage = outputStage + kLine12 + 11 * kLine10;
    for (const bool cathode : {true, false}) {
        (cathode ? Cathode() : Fixed())->setChecked(true);
        Calculate();
        const TReportPage page = Run();
        ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
        EXPECT_EQ(After(page, QStringLiteral("Bias method")).Text,
                  cathode ? QStringLiteral("Cathode") : QStringLiteral("Fixed"));
        EXPECT_NEAR(Find(page, QStringLiteral("Tube Data")).At.y(), tubeData, kEps);
        EXPECT_NEAR(Find(page, QStringLiteral("Transformer Data")).At.y(), transformer, kEps);
        EXPECT_NEAR(Find(page, QStringLiteral("Output Stage")).At.y(), outputStage, kEps);
        const TReportItem* section = page.FindText(QStringLiteral("Cathode resistor"));
        // Without the cathode section the load section moves up into its place at 7.617 inch.
        double load = afterOutputStage;
        if (cathode) {
            ASSERT_NE(section, nullptr);
            EXPECT_NEAR(section->At.y(), afterOutputStage, kEps);
            EXPECT_EQ(After(page, QStringLiteral("Resistor value")).Text, Q(FormatOhms(TheCircuit().Rk)));
            EXPECT_EQ(After(page, QStringLiteral("Bypass capacitor value")).Text, Form->ResultText("CkLbl"));
            // The cathode section takes its heading, 3 rows and an empty line, which puts the load
            // section at 7.617 + 0.2 + 0.667 = 8.483 inch.
            load += kLine12 + 4 * kLine10;
        } else {
            EXPECT_EQ(section, nullptr);
            EXPECT_EQ(page.FindText(QStringLiteral("Resistor value")), nullptr);
        }
        const TReportItem& loadHeading = Find(page, QStringLiteral("Output into Load"));
        EXPECT_NEAR(loadHeading.At.y(), load, kEps) << cathode;
        // The ninth and last row checked; with cathode bias it stands at 10.017 inch.
        EXPECT_NEAR(Find(page, QStringLiteral("3rd harmonic in -dB")).At.y(), load + kLine12 + 8 * kLine10,
                    kEps);
    }
}

TEST_F(CircuitReport, OutputRowsNameRmsOrPeak) {
    for (const bool rms : {true, false}) {
        // The test does not calculate again: the word in the rows follows the menu action as it
        // stands when the page prints.
        find_control<QAction>(Form, "OutputinRMS1")->setChecked(rms);
        const TReportPage page = Run();
        for (const char* quantity : {"Power", "Voltage", "Current"}) {
            const QString shown =
                QStringLiteral("%1 (%2)").arg(QLatin1String(quantity), rms ? "RMS" : "peak");
            const QString other =
                QStringLiteral("%1 (%2)").arg(QLatin1String(quantity), rms ? "peak" : "RMS");
            EXPECT_NE(page.FindText(shown), nullptr) << shown.toStdString();
            // The other word must be absent, or a page with both sets of rows would pass.
            EXPECT_EQ(page.FindText(other), nullptr) << other.toStdString();
        }
    }
}

TEST_F(CircuitReport, ResultRowsShowTheirLabelsCaptions) {
    struct Row {
        const char* row;
        const char* label;
    };
    // The row texts must match the printed ones character for character, spelling included. The
    // label names are no guide to the pairing: LblDist3rd fills the row of the 2nd harmonic. A
    // caption moved to another label in the window needs its new name here.
    const std::vector<Row> rows = {
        {"Amplification Factor (µ)", "ptmuLbl"},
        {"Transconductance (gp)", "Lblgp"},
        {"Transconductance (gm)", "LblGm"},
        {"Plate Resistance (rp)", "Lblrp"},
        {"Max Plate Voltage", "Label59"},
        {"Max Plate Current", "Label60"},
        {"Max Plate Disipation", "Label39"},
        {"Heat dissipation", "HeatLbl"},
        {"Winding Ratio", "RatioLbl"},
        {"Winding Ratio²", "Ratio2Lbl"},
        {"Primary nductance", "InductLbl"},
        {"Efficiencey", "PotentLbl"},
        {"Plate dissipation @ Idle", "platedisLbl"},
        {"Average plate dissipation", "platedisLbl2"},
        {"Max plate dissipation ratio", "LabelPDisPercent"},
        {"Ouptput impedance", "TubeZoLbl"},
        {"Gain", "GainLbl"},
        {"PSRR", "PSRRLbl"},
        {"Rectification", "RectLbl"},
        {"Slew rate of input", "SlewRateLbl"},
        {"Plate efficiencey", "PlateEffLbl"},
        {"Stage efficiencey", "LblTottalEff"},
        {"Output impedance", "SpkrZoLbl"},
        {"Damping factor", "DFLbl"},
        {"Distortion 2nd", "DistLbl"},
        {"2nd harmonic in -dB", "LblDist3rd"},
        {"Distortion 3rd", "Label9"},
        {"3rd harmonic in -dB", "Label11"},
    };
    std::vector<const char*> names;
    for (const Row& r : rows)
        names.push_back(r.label);
    // Each caption becomes its label's own unique name, so one run checks all rows and a row that
    // reads a wrong label shows which one it took.
    NameCaptions(names);
    const TReportPage page = Run();
    for (const Row& r : rows) {
        // The row texts hold µ and ², so they are read as UTF-8; the label names are plain ASCII.
        const TReportItem& value = After(page, QString::fromUtf8(r.row));
        EXPECT_EQ(value.Text, QString::fromLatin1(r.label)) << r.row;
        EXPECT_NEAR(value.At.x(), 2.5, kEps) << r.row;
    }
}

TEST_F(CircuitReport, DynamicsTableColumns) {
    NameCaptions({"PeakVlbl", "LblVpD1", "LabelVpIdle", "LblVpD2", "MinVLbl", "VgmaxLbl", "LblVgD1",
                  "LabelVgIdle", "LblVgD2", "VgMinLbl", "MinILbl", "LblIpD1", "LabelIpIdle", "LblIpD2",
                  "PeakIlbl"});
    struct Cell {
        const char* label;
        const char* value;
        double x;
        int row;
    };
    // Cells are found by their value, because "Delta  =  " is printed more than once and does not
    // tell the cells apart. The current column runs from least to greatest, the voltage columns
    // from greatest to least.
    const Cell cells[] = {
        {"Vp max  =  ", "PeakVlbl", 4.7, 0},    {"Delta  =  ", "LblVpD1", 4.7, 1},
        {"Vp avg  =  ", "LabelVpIdle", 4.7, 2}, {"Delta  =  ", "LblVpD2", 4.7, 3},
        {"Vp min  =  ", "MinVLbl", 4.7, 4},     {"Vg max  =  ", "VgmaxLbl", 6.1, 0},
        {"Vg avg  =  ", "LabelVgIdle", 6.1, 2}, {"Vg min  =  ", "VgMinLbl", 6.1, 4},
        {"Delta  =  ", "LblIpD2", 7.5, 3},      {"Ip min  =  ", "MinILbl", 7.5, 0},
        {"Ip avg  =  ", "LabelIpIdle", 7.5, 2}, {"Ip max  =  ", "PeakIlbl", 7.5, 4},
    };
    for (const bool rectification : {true, false}) {
        find_control<QAction>(Form, "AddRectification1")->setChecked(rectification);
        const TReportPage page = Run();
        const TReportItem& heading = Find(page, QStringLiteral("IV Dynamics: "));
        EXPECT_NEAR(heading.At.x(), 3.5, kEps);
        EXPECT_NEAR(heading.At.y(), 6.0, kEps);
        EXPECT_TRUE(heading.Font.Bold);
        const TReportItem& effect = After(page, QStringLiteral("IV Dynamics: "));
        EXPECT_EQ(effect.Text, rectification ? QStringLiteral("Rectification Effect Included")
                                             : QStringLiteral("Rectification Effect Excluded"));
        // The words about rectification start where the bold heading ends, so their place depends
        // on the heading's measured width.
        EXPECT_NEAR(effect.At.x(), heading.At.x() + heading.Width, kEps);
        EXPECT_NEAR(effect.At.y(), 6.0, kEps);
        EXPECT_EQ(effect.Font, (TReportFont{QStringLiteral("Arial"), 10, false, false, false}));

        for (const Cell& c : cells) {
            const TReportItem& value = Find(page, QString::fromLatin1(c.value));
            // Rows are 10-point lines counted from 6.2 inch: row 4 stands at 6.2 + 4 / 6 = 6.867.
            const double y = 6.2 + c.row * kLine10;
            EXPECT_NEAR(value.At.x(), c.x, kEps) << c.value;
            EXPECT_NEAR(value.At.y(), y, kEps) << c.value;
            // The label is the text just before the value and ends where the value starts.
            const TReportItem* label = nullptr;
            // Stops at the value itself by comparing addresses, which works because the loop and
            // Find() both refer to the items of the same page. The last text met before it is the
            // label.
            for (const TReportItem& item : page.Items)
                if (&item == &value)
                    break;
                else if (item.What == TReportItem::Kind::Text)
                    label = &item;
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->Text, QString::fromLatin1(c.label)) << c.value;
            // The label is set against its value from the left, so its right end is checked; its
            // start varies with its width.
            EXPECT_NEAR(label->At.x() + label->Width, c.x, kEps) << c.value;
            EXPECT_NEAR(label->At.y(), y, kEps) << c.value;
        }
    }
}

// Each caption prints inside its label's box as the page shows it over the picture, mapped into
// the printed rectangle, aligned as the label is, in its group's style.
TEST_F(CircuitReport, SchematicPictureAndItsCaptions) {
    TSchematicPage& schematic = *find_control<TSchematicPage>(Form, "Schematic");
    struct Caption {
        const char* label; // the label's object name
        const char* text;
        bool italic;
        bool bold;
    };
    const Caption captions[] = {
        {"LblBPlus", "B+", true, false},   {"LblVp", "Vp", true, false},     {"LblVacIn", "Vac", true, false},
        {"LblRg", "Rg", false, false},     {"LblR1", "R1", false, false},    {"LblR2", "R2", false, false},
        {"LblReg2", "Reg2", false, false}, {"LblRk", "Rk", false, false},    {"LblRl", "Rl", false, true},
        {"LblTran", "Tran", false, true},  {"LblTube", "Tube", false, true},
    };
    // Markers whatever the page shows, hidden labels included.
    for (const Caption& c : captions)
        find_control<QLabel>(schematic, c.label)->setText(QStringLiteral("<%1>").arg(QLatin1String(c.text)));

    const TReportPage page = Run();
    std::vector<const TReportItem*> pictures;
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Picture)
            pictures.push_back(&item);
    ASSERT_EQ(pictures.size(), 1u);
    // The picture's place on the paper, 4.5 inch wide and 3.7 high, given by its top left and
    // bottom right corners.
    const QRectF printed(QPointF(3.5, 1.6), QPointF(8.0, 5.3));
    EXPECT_EQ(pictures[0]->Rect(), printed);
    EXPECT_TRUE(pictures[0]->Picture);

    const QRect box = schematic.PictureBox();
    // Inches per screen pixel, separately across and down, since the box and the printed rectangle
    // need not have the same proportions.
    const double sx = printed.width() / box.width();
    const double sy = printed.height() / box.height();
    for (const Caption& c : captions) {
        const QLabel& label = *find_control<QLabel>(schematic, c.label);
        // Moves the label's box to coordinates counted from the picture's corner. With a picture
        // box starting at x 20 and 450 wide, a label at x 120 is 100 pixels in, and 100 * 0.01 +
        // 3.5 puts it at 4.5 inch on paper.
        const QRectF on = QRectF(label.geometry()).translated(-box.topLeft());
        const QRectF paper(printed.left() + on.left() * sx, printed.top() + on.top() * sy, on.width() * sx,
                           on.height() * sy);
        const TReportItem& item = Find(page, QStringLiteral("<%1>").arg(QLatin1String(c.text)));
        const Qt::Alignment align = label.alignment() & Qt::AlignHorizontal_Mask;
        // The point of the printed text that must not move: its right end, its centre or its left
        // end, as the label is aligned. A label with neither the right nor the centre flag counts
        // as left aligned.
        const double anchor = align & Qt::AlignRight     ? item.At.x() + item.Width
                              : align & Qt::AlignHCenter ? item.At.x() + item.Width / 2
                                                         : item.At.x();
        const double edge = align & Qt::AlignRight     ? paper.right()
                            : align & Qt::AlignHCenter ? paper.center().x()
                                                       : paper.left();
        EXPECT_NEAR(anchor, edge, kEps) << c.text;
        // A text's height is its baseline, so it must lie in the lower half of the label's box,
        // above the bottom edge.
        EXPECT_GT(item.At.y(), paper.center().y()) << c.text;
        EXPECT_LT(item.At.y(), paper.bottom()) << c.text;
        EXPECT_EQ(item.Font, (TReportFont{QStringLiteral("Arial"), 8, c.bold, c.italic, false})) << c.text;
    }
}

// ---------------------------------------------------------------- graph, on a circuit of the test's own

// A tube whose curves are straight lines in milliamperes: I = V at 0 V grid and I = V + 5 Vg
// beyond cut-off at a negative grid (to well under a thousandth).
CircuitState StraightLineTube(const CircuitState& base) {
    // Fields not set here keep the values of the circuit passed in.
    CircuitState c = base;
    c.ModelMu0 = 5;
    c.ModelK = 0.001;
    c.ModelN0 = 1;
    c.ModelMuExp = -50;
    c.ModelExpSlope = 1e9;
    c.ModelDecade = 1e6;
    c.ModelL = 1e6;
    // The operating points are chosen for their places on the graph and need not lie on the
    // curves: at 150 V and -10 V the law gives 150 - 50 = 100 mA, while the idle current is 50 mA.
    c.VpMax = 200; // axis 300 V
    c.VpIdle = 150;
    c.VpMin = 80;
    c.IpMax = 0.1; // axis 110 mA
    c.IpIdle = 0.05;
    c.IpMin = 0.01;
    c.VgMin = -40;
    c.VgIdle = -10;
    c.VgMax = 0;
    c.RLoad = 2000;
    return c;
}

// Inches across for a plate voltage: 300 V span the 4 inches from 4 to 8, so X(150) is 6. It holds
// only while the highest plate voltage gives an axis of 300 V.
double X(double volts) {
    return 4 + 4 / 300.0 * volts;
}
// Inches down for a current: 110 mA span 2.5 inches upwards from 9.8, so Y(50) is about 8.664 and
// Y(110) is the frame's top at 7.3. Larger currents give smaller values.
double Y(double milliamps) {
    return 9.8 - 2.5 / 110.0 * milliamps;
}

// Returns the lines of one pen colour in the order they were drawn, which the tests rely on when
// they index the result. The pointers are good only as long as the page.
std::vector<const TReportItem*> Lines(const TReportPage& page, TColor colour) {
    std::vector<const TReportItem*> lines;
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Line && item.Pen.Colour == colour)
            lines.push_back(&item);
    return lines;
}

void ExpectPoint(const QPointF& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x(), x, 1e-3) << what;
    EXPECT_NEAR(p.y(), y, 1e-3) << what;
}

TEST_F(CircuitReport, GraphFrameAxisLabelsAndCurveLabels) {
    const CircuitState c = StraightLineTube(TheCircuit());
    const TReportPage page = Run(&c);
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();

    ASSERT_FALSE(page.Items.empty());
    // The frame must be the page's first item, so the graph is drawn before any of the rows and
    // headings.
    const TReportItem& frame = page.Items.front();
    ASSERT_EQ(frame.What, TReportItem::Kind::Rectangle);
    EXPECT_EQ(frame.Rect(), QRectF(QPointF(4.0, 7.3), QPointF(8.0, 9.81)));
    EXPECT_EQ(frame.Pen.Width, -2);

    struct Label {
        QString text;
        double x;
        double y;
    };
    // The curves follow V - 200, V - 50 and V in mA. The lowest ends at 300 - 200 = 100 mA. The
    // top limit is 107.8 mA: 157 V gives 107 on the middle curve and stays below it, 158 V gives
    // 108 and passes it, as 108 V does at zero grid. The fixed offsets shift each text from its
    // point.
    const Label labels[] = {
        {Q(FormatVolts(200)), X(200) + 0.05, 10.0},
        {Q(FormatVolts(150)), X(150) - 0.13, 10.0},
        {Q(FormatVolts(80)), X(80) - 0.3, 10.0},
        {QStringLiteral("0"), 3.9, 9.9},
        {Q(FormatAmps(0.1L)), 3.5, Y(100) + 0.05},
        {Q(FormatAmps(0.05L)), 3.5, Y(50) + 0.05},
        {Q(FormatAmps(0.01L)), 3.5, Y(10) + 0.05},
        // The lowest curve reaches the end of the voltage axis at 100 mA: labelled at its height.
        {Q(FormatVolts(-40)), 7.6, Y(100)},
        // The others leave the top (98 % of 110 mA) at 158 V and 108 V: labelled above the graph.
        {Q(FormatVolts(-10)), X(158) - 0.15, 7.23},
        {Q(FormatVolts(0)), X(108), 7.23},
    };
    for (const Label& l : labels) {
        const TReportItem& item = Find(page, l.text);
        EXPECT_NEAR(item.At.x(), l.x, 1e-3) << l.text.toStdString();
        EXPECT_NEAR(item.At.y(), l.y, 1e-3) << l.text.toStdString();
        EXPECT_EQ(item.Font.Size, 8) << l.text.toStdString();
    }

    // Each curve starts on the frame's left edge at 8.3 and stays inside the frame.
    int starts = 0;
    for (const TReportItem* line : Lines(page, clBlack)) {
        // Curves use the one-hundredth pen in black, as the rule in the page's header does; the
        // height keeps that rule out.
        if (line->Pen.Width != -1 || line->At.y() < 7.0)
            continue; // the header rule
        if (std::abs(line->At.x() - 4.0) < kEps && std::abs(line->At.y() - 8.3) < kEps)
            ++starts;
        EXPECT_GE(line->To.x(), 4.0 - kEps);
        EXPECT_LE(line->To.x(), 8.0 + kEps);
        // No tolerance is needed at the top: a curve ends near 108 mA, which is about 7.35 inch.
        EXPECT_GE(line->To.y(), 7.3);
        EXPECT_LE(line->To.y(), 9.8 + kEps);
    }
    // One start for each of the three grid voltages: highest, idle and lowest.
    EXPECT_EQ(starts, 3);
}

// The lowest curve follows the grid search's model, limited to ModelL times the zero-grid
// current (here 0.5 V mA); the other curves follow the plain tube law.
TEST_F(CircuitReport, LowestCurveIsSoftlyLimited) {
    CircuitState c = StraightLineTube(TheCircuit());
    c.ModelL = 0.5;
    const TReportPage page = Run(&c);
    ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
    // At 300 V: 100 mA in parallel with 150 mA.
    const TReportItem& lowest = Find(page, Q(FormatVolts(-40)));
    EXPECT_NEAR(lowest.At.x(), 7.6, 1e-3);
    // Combined like resistors in parallel: 100 * 150 / (100 + 150) = 60 mA, against the 100 mA of
    // the test above with its very high limit.
    EXPECT_NEAR(lowest.At.y(), Y(60), 1e-3);
    const TReportItem& idle = Find(page, Q(FormatVolts(-10)));
    // The same place as without the limit, so the limit did not reach this curve.
    EXPECT_NEAR(idle.At.x(), X(158) - 0.15, 1e-3);
    EXPECT_NEAR(idle.At.y(), 7.23, 1e-3);
}

TEST_F(CircuitReport, LoadLineMeetsTheFrameOrIsLeftOut) {
    struct Case {
        const char* what;
        Extended rLoad;
        Extended vpIdle;
        Extended ipIdle;
        std::optional<QPointF> from;
        QPointF to;
    };
    // The line goes through the idle point and falls by 1 / RLoad. With 2000 ohms it reaches 110
    // mA at 150 - 0.06 * 2000 = 30 V and zero at 150 + 0.05 * 2000 = 250 V. With 10000 ohms it
    // goes from 50 + 15 = 65 mA at 0 V to 50 - 15 = 35 mA at 300 V. An idle point at the end of
    // the voltage axis or above the current axis gives no line.
    const Case cases[] = {
        // 125 mA at 0 V is above the axis: enters through the top edge at 30 V.
        {"top edge", 2000, 150, 0.05, QPointF(X(30), 7.3), QPointF(X(250), 9.8)},
        // 650 V at 0 mA is beyond the axis: leaves through the right edge at 35 mA.
        {"right edge", 10000, 150, 0.05, QPointF(4.0, Y(65)), QPointF(8.0, Y(35))},
        {"idle at the voltage axis end", 2000, 300, 0.05, std::nullopt, {}},
        {"idle above the current axis", 2000, 150, 0.2, std::nullopt, {}},
    };
    for (const Case& k : cases) {
        CircuitState c = StraightLineTube(TheCircuit());
        c.RLoad = k.rLoad;
        c.VpIdle = k.vpIdle;
        c.IpIdle = k.ipIdle;
        const TReportPage page = Run(&c);
        ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
        const auto navy = Lines(page, clNavy);
        if (!k.from) {
            EXPECT_TRUE(navy.empty()) << k.what;
            continue;
        }
        // Ends the test here if the count is wrong, because the lines below index the first
        // element.
        ASSERT_EQ(navy.size(), 1u) << k.what;
        EXPECT_EQ(navy[0]->Pen.Width, -2);
        ExpectPoint(navy[0]->At, k.from->x(), k.from->y(), k.what);
        ExpectPoint(navy[0]->To, k.to.x(), k.to.y(), k.what);
    }
}

TEST_F(CircuitReport, OperatingPointCrossHairs) {
    CircuitState c = StraightLineTube(TheCircuit());
    const TReportPage page = Run(&c);
    const auto fuchsia = Lines(page, clFuchsia);
    // Each cross-hair is two lines, first across from the current axis to the point, then down to
    // the voltage axis.
    ASSERT_EQ(fuchsia.size(), 2u);
    ExpectPoint(fuchsia[0]->At, 4.0, Y(50), "idle across");
    ExpectPoint(fuchsia[0]->To, X(150), Y(50), "idle across");
    ExpectPoint(fuchsia[1]->To, X(150), 9.8, "idle down");
    const auto green = Lines(page, clGreen);
    // Two points with two lines each. The greatest current goes with the lowest plate voltage, 100
    // mA at 80 V, and the least with the highest, 10 mA at 200 V.
    ASSERT_EQ(green.size(), 4u);
    ExpectPoint(green[0]->At, 4.0, Y(100), "peak current");
    ExpectPoint(green[1]->To, X(80), 9.8, "at the lowest plate voltage");
    ExpectPoint(green[2]->At, 4.0, Y(10), "least current");
    ExpectPoint(green[3]->To, X(200), 9.8, "at the highest plate voltage");

    // No peak current: no swing cross-hairs.
    c.IpMax = -0.1;
    // The temporary page lives until the end of this statement, which is enough because only the
    // number of lines is asked for.
    EXPECT_TRUE(Lines(Run(&c), clGreen).empty());
}

TEST_F(CircuitReport, AnAxisOfZeroEndsTheRunBeforeAnythingIsDrawn) {
    struct Case {
        Extended vpMax;
        Extended ipMax;
    };
    // Each case makes one of the two values too small for its axis, 0.3 V or 0.4 mA, and leaves
    // the other at its usual size, so both axes are checked on their own.
    for (const Case& k : {Case{0.3L, 0.1L}, Case{200, 0.0004L}}) {
        CircuitState c = StraightLineTube(TheCircuit());
        c.VpMax = k.vpMax;
        c.IpMax = k.ipMax;
        const TReportPage page = Run(&c);
        EXPECT_EQ(Error, QStringLiteral("Floating point division by zero"));
        // Unlike a bad idle current, which leaves the rows before it, this error comes before even
        // the graph's frame.
        EXPECT_TRUE(page.Items.empty());
        // Otherwise the second case could pass on the message left by the first.
        Error.clear();
    }
}

} // namespace
