// The evaluation dialog over a recording host: what it shows for a circuit, and what "Make it so"
// writes into the main window's fields, in which order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTest>
#include <memory>

#include "model/circuit_state.h"
#include "model/rated_circuit.h"
#include "platform/errors.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "ui/evaluate/evaluate.h"
#include "ui/kit/gauge.h"
#include "ui/kit/hints.h"
#include "ui/kit/tag.h"

namespace {

// Runs the evaluation dialog against a fake main window and compares what it shows and what it
// writes back. A dialog test edits a copy of the good circuit and hands it to Open, which stores
// it in the global circuit first, because showing the form is what evaluates it. Controls are then
// found by object name. Clicking "Make it so" sends writes to the host, which logs them in order,
// while errors the dialog reports end up in the recorder. The circuit is global, so the fixture
// puts it back after each test.
const QColor kAqua(0, 255, 255);
const QColor kRed(255, 0, 0);

// Records what the dialog does to the main window, as one line per call.
class TRecordingHost final : public IEvaluationHost {
public:
    // The tests change this only while no dialog is open, so one dialog sees a single value
    // throughout.
    bool Expanded = false;
    // The dialog gets the dissipation as finished text and shows it in Lbla1. It agrees with the
    // unmodified circuit, 300 V x 60 mA = 18 W, and does not follow when a test changes current or
    // voltage.
    QString PlateDis = QStringLiteral("18 w");
    // Compared as a whole list, so a missing, extra or reordered call fails the test.
    QStringList Log;
    // Kept apart from Log so that pointer moves cannot disturb the expected sequence of writes.
    QStringList Hints;
    // Stays null until the rule is called, then holds the sender for an identity check against the
    // button.
    QObject* RuleSender = nullptr;
    bool RuleFails = false;

    bool IsExpanded() const override { return Expanded; }
    QString PlateDissipationText() const override { return PlateDis; }
    void SetIqCmbBxText(const QString& text) override { Log << "Iq=" + text; }
    void SetVBCmbBxText(const QString& text) override { Log << "VB=" + text; }
    void SetCmbBxVinText(const QString& text) override { Log << "Vin=" + text; }
    void SetRloadCmbBxText(const QString& text) override { Log << "Rload=" + text; }
    void SelectUserDefinedTransformer() override { Log << QStringLiteral("User Defined"); }
    // The call is logged before the throw, so a failing rule still leaves its line in Log.
    void IqCmbBxChange(QObject* Sender) override {
        Log << QStringLiteral("IqCmbBxChange");
        RuleSender = Sender;
        if (RuleFails)
            throw EConvertError("'x' is not a valid floating point value");
    }
    void ShowHint(const QString& hint) override { Hints << hint; }
};

// The rated circuit, its grid swinging no further than its bias.
CircuitState GoodCircuit() {
    CircuitState s = RatedCircuit();
    // A value below zero keeps the positive grid rule quiet; tests that want that fault set a
    // value above zero instead.
    s.VgMin = -80;
    return s;
}

// The dialog's controls, found by their names.
QListWidget* ErrorList(const TEvaluationForm& f) {
    return find_control<QListWidget>(f, "ListBox1");
}
QLabel* Label(const TEvaluationForm& f, const char* name) {
    return find_control<QLabel>(f, name);
}
QString Text(const TEvaluationForm& f, const char* name) {
    return Label(f, name)->text();
}
TGauge* Gauge(const TEvaluationForm& f, const char* name) {
    return find_control<TGauge>(f, name);
}
QPushButton* Button(const TEvaluationForm& f, const char* name) {
    return find_control<QPushButton>(f, name);
}

// The titles of the faults listed.
QStringList ErrorTitles(const TEvaluationForm& f) {
    const QListWidget* list = ErrorList(f);
    QStringList texts;
    // Rows are read from top to bottom, so comparing the result also checks the order in which the
    // rules report.
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

class EvaluationDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The dialog goes before the circuit is reset, so it never sees the blank values. The
        // reset keeps one test's circuit out of the next.
        Form.reset();
        TheCircuit() = CircuitState{};
    }

    // Opens the dialog on the circuit (showing runs the evaluation).
    TEvaluationForm& Open(const CircuitState& circuit) {
        // Must come before show(), which evaluates whatever the global circuit holds at that
        // moment.
        TheCircuit() = circuit;
        // The assignment destroys any dialog still open from an earlier call, so a reference
        // returned by that call is dead from here on.
        Form = std::make_unique<TEvaluationForm>(Host);
        Form->show();
        QApplication::processEvents();
        return *Form;
    }

    // Recorder and Host are declared before Form, so they are destroyed after it. The form is
    // built on a reference to Host and must not outlive it.
    TDialogRecorder Recorder;
    TRecordingHost Host;
    std::unique_ptr<TEvaluationForm> Form;
};

// Tests the gauge alone, without a dialog or circuit. At 200 pixels wide, 60 % puts the end of the
// bar near x = 120, so the samples at 115 and 125 lie just on either side of it.
TEST(EvaluationGaugeWidget, DrawsItsBarInProportionAndHoldsTheRange) {
    TGauge gauge;
    gauge.resize(200, 16);
    gauge.SetForeColor(kAqua);
    gauge.SetBackColor(Qt::black);
    gauge.SetShowText(false);
    gauge.SetProgress(60);
    const QImage image = gauge.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 8), kAqua);
    EXPECT_EQ(image.pixelColor(115, 8), kAqua);
    EXPECT_EQ(image.pixelColor(125, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(195, 8), QColor(Qt::black));
    // Values outside 0 to 100 are held at the nearer end: -12 reads back as 0 and 130 as 100.
    gauge.SetProgress(-12);
    EXPECT_EQ(gauge.Progress(), 0);
    gauge.SetProgress(130);
    EXPECT_EQ(gauge.Progress(), 100);
    // With the text switched off Text() is empty rather than merely undrawn; the dialog tests use
    // this to tell whether a gauge carries its own percentage.
    EXPECT_EQ(gauge.Text(), "");
    gauge.SetShowText(true);
    EXPECT_EQ(gauge.Text(), "100%");
}

TEST_F(EvaluationDialogTest, CircuitWithinAllLimits) {
    TEvaluationForm& f = Open(GoodCircuit());
    EXPECT_EQ(f.windowTitle(), "SE Amplifier Circuit Evaluation");
    EXPECT_EQ(ErrorList(f)->count(), 0); // the design entry "No Errors" is gone
    EXPECT_EQ(Text(f, "lblError"), "Everything seems OK.");
    EXPECT_EQ(Text(f, "LabelSolution"), "");
    EXPECT_EQ(Text(f, "Label34"), "60 ma");
    EXPECT_EQ(Text(f, "Label30"), "300 v");
    EXPECT_EQ(Text(f, "Lbla1"), "18 w");
    // Each gauge is paired with the label that takes over its percentage once the limit is passed.
    // The figures are 60 of 100 mA, 300 of 400 V and 18 of 25 W, which give 60, 75 and 72 %.
    const struct {
        const char* Gauge;
        const char* Over;
        long long Progress;
    } gauges[] = {{"GaugeI", "LblImax", 60}, {"GaugeV", "LblVmax", 75}, {"GaugeW", "LblWmax", 72}};
    for (const auto& g : gauges) {
        const TGauge* gauge = Gauge(f, g.Gauge);
        EXPECT_EQ(gauge->Progress(), g.Progress) << g.Gauge;
        EXPECT_EQ(gauge->ForeColor(), kAqua) << g.Gauge;
        EXPECT_EQ(gauge->BackColor(), QColor(0, 0, 0)) << g.Gauge;
        EXPECT_EQ(gauge->Text(), QString::number(g.Progress) + "%") << g.Gauge;
        // Within the limit the percentage is written in the gauge itself, so the label beside it
        // stays hidden.
        EXPECT_FALSE(Label(f, g.Over)->isVisible()) << g.Over;
    }
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(EvaluationDialogTest, ExcessCurrentFillsGaugeRedWithPercentageBeside) {
    CircuitState c = GoodCircuit();
    c.IpIdle = 0.26L; // 130 mA a triode
    c.PMax = 50;      // 39 W: within the dissipation
    TEvaluationForm& f = Open(c);
    // The gauge cannot go past 100, so the true figure moves to the label: 130 mA of 100 mA is
    // "130%". The gauge's own text is switched off, as it would read 100%.
    EXPECT_EQ(Gauge(f, "GaugeI")->Progress(), 100);
    EXPECT_EQ(Gauge(f, "GaugeI")->ForeColor(), kRed);
    EXPECT_FALSE(Gauge(f, "GaugeI")->ShowText());
    EXPECT_TRUE(Label(f, "LblImax")->isVisible());
    EXPECT_EQ(Text(f, "LblImax"), "130%");
    EXPECT_EQ(ErrorTitles(f), QStringList{"Excessive current draw."});
    // The first fault is selected on opening, which is why its description and remedy show without
    // a click.
    EXPECT_EQ(ErrorList(f)->currentRow(), 0);
    EXPECT_EQ(Text(f, "lblError"),
              "The maximum current for this tube has been exceeded. This may result in damage "
              "to the tube and will certainly shorten its life span.");
    EXPECT_EQ(Text(f, "LabelSolution"), "Lower the current.");
    // The other gauges are untouched by it.
    EXPECT_EQ(Gauge(f, "GaugeW")->ForeColor(), kAqua);
    EXPECT_FALSE(Label(f, "LblWmax")->isVisible());
}

// Raising the voltage alone trips two rules, because dissipation is voltage times current: 500 V x
// 60 mA = 30 W. The current stays at 60 mA and adds no fault.
TEST_F(EvaluationDialogTest, OverVoltageAndDissipationGauges) {
    CircuitState c = GoodCircuit();
    c.VpIdle = 500; // 125 % of 400 V; 30 W is 120 % of 25 W
    TEvaluationForm& f = Open(c);
    EXPECT_EQ(Text(f, "LblVmax"), "125%");
    EXPECT_EQ(Text(f, "LblWmax"), "120%");
    EXPECT_EQ(Gauge(f, "GaugeV")->ForeColor(), kRed);
    EXPECT_EQ(Gauge(f, "GaugeW")->ForeColor(), kRed);
    EXPECT_EQ(ErrorTitles(f), (QStringList{"Excessive plate voltage.", "Excessive plate dissipation."}));
}

TEST_F(EvaluationDialogTest, FaultsListedInRuleOrderAndEachShownOnClick) {
    CircuitState c = GoodCircuit();
    c.VgMin = 2;      // the grid swings positive
    c.RLoad = c.Rp;   // load equal to Rp is too low
    // The circuit's current is shared by two tubes, so 0.02 A is 10 mA each against a rating of
    // 100 mA.
    c.IpIdle = 0.02L; // 10 %
    c.VpIdle = 80;    // 20 %; 0.8 W is 3.2 %
    TEvaluationForm& f = Open(c);
    const QStringList titles{"Positive grid voltage.", "Too low a plate load impedance.",
                             "Insuficient plate current.", "Insuficient plate voltage.",
                             "Insuficient plate dissipation."};
    // Asserted rather than expected, since the clicks below rely on these rows being there in this
    // order.
    ASSERT_EQ(ErrorTitles(f), titles);
    EXPECT_TRUE(Text(f, "lblError").startsWith("In general, a tube's grid voltage should not exceed"));
    EXPECT_TRUE(Text(f, "LabelSolution").startsWith("Maybe, none is needed"));

    // Row counts from zero into the titles above, so 1, 3 and 4 are the load, voltage and
    // dissipation faults. A change in rule order shifts these numbers. Row 0 is checked above
    // without a click.
    const struct {
        int Row;
        const char* Description;
        const char* Remedy;
    } rows[] = {
        {1, "Triode output tubes work best into loads that are 2-3 times their plate impedance.",
         "Exchange the output transformer for one with a higher impedance or increase the number of parallel "
         "tubes."},
        {3,
         "The plate voltage for this tube is probably too low. This may result in much higher distortion and "
         "insufficient output wattage.",
         "Increase the B+ voltage or decrease the value of Rk."},
        {4,
         "The dissipation for this tube is only a fraction of its maximum value. While this will certainly "
         "extend the life of the tube, the output wil be meager and probably distorted.",
         "Increase the current or raise the B+ voltage or both or decrease the value of Rk."},
    };
    for (const auto& r : rows) {
        ClickRow(ErrorList(f), r.Row);
        EXPECT_EQ(Text(f, "lblError"), r.Description) << r.Row;
        EXPECT_EQ(Text(f, "LabelSolution"), r.Remedy) << r.Row;
    }
}

// Pins the upper load limit to the ohm: exactly five times Rp passes, and one ohm more is a fault.
TEST_F(EvaluationDialogTest, LoadAtFiveTimesRpIsNoFaultAboveItIs) {
    CircuitState c = GoodCircuit();
    c.RLoad = 5 * c.Rp;
    EXPECT_EQ(ErrorList(Open(c))->count(), 0);
    // Closes the first dialog before the second is opened on the changed load.
    Form.reset();
    c.RLoad = 5 * c.Rp + 1;
    TEvaluationForm& f = Open(c);
    EXPECT_EQ(ErrorTitles(f), QStringList{"Too high a plate load impedance."});
    EXPECT_EQ(Text(f, "LabelSolution"), "Exchange the output transformer for one with a lower impedance or "
                                        "decrease the number of parallel tubes.");
}

TEST_F(EvaluationDialogTest, NegativeCurrentEmptiesTheCurrentGaugeInRed) {
    CircuitState c = GoodCircuit();
    c.IpIdle = -0.02L;
    TEvaluationForm& f = Open(c);
    // -0.02 A over two tubes is -10 mA, or -10 % of the rating, and shows as 0. The red colour
    // then marks the fault, since the label beside the gauge stays hidden.
    EXPECT_EQ(Gauge(f, "GaugeI")->Progress(), 0);
    EXPECT_EQ(Gauge(f, "GaugeI")->ForeColor(), kRed);
    EXPECT_FALSE(Label(f, "LblImax")->isVisible());
    EXPECT_EQ(ErrorList(f)->item(0)->text(), "Negative current draw.");
    EXPECT_EQ(Text(f, "LabelSolution"), "Eliminate the negative sign in \"ma\" edit field.");
}

TEST_F(EvaluationDialogTest, TheListShowsEveryTitleWholeAtBothSizes) {
    // The longest title of each group of rules, found together.
    CircuitState c = GoodCircuit();
    c.VgMin = 2;
    c.RLoad = 5 * c.Rp + 1;
    c.IpIdle = 0.02L;
    c.VpIdle = 80;
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "normal");
        Host.Expanded = expanded;
        TEvaluationForm& f = Open(c);
        // Without this title in the list the width checks below could pass on shorter ones and
        // prove little.
        ASSERT_TRUE(ErrorTitles(f).contains("Too high a plate load impedance."));
        QApplication::processEvents();
        const QListWidget* list = ErrorList(f);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        for (int row = 0; row < list->count(); ++row) {
            const QString title = list->item(row)->text();
            const int needed = list->fontMetrics().horizontalAdvance(title);
            // The margin of 4 means a title must fit with 4 pixels to spare, in its row here and
            // in the visible part of the list below. The second check matters because a row can be
            // wider than the view that shows it.
            EXPECT_LE(needed, list->visualItemRect(list->item(row)).width() - 4) << title.toStdString();
            EXPECT_LE(needed, list->viewport()->width() - 4) << title.toStdString();
        }
        // The list stays in its column, clear of the descriptions beside it.
        EXPECT_LE(list->geometry().right(), Label(f, "lblError")->geometry().left());
        // The dialog is closed before the next pass changes Expanded, so that the new one is built
        // at the other size.
        Form.reset();
    }
}

TEST_F(EvaluationDialogTest, ExpandedMainWindowScalesTheDialog) {
    Host.Expanded = true;
    TEvaluationForm& f = Open(GoodCircuit());
    EXPECT_EQ(f.size(), QSize(675, 448)); // 540 x 358 by 125/100, halves away from zero
    EXPECT_EQ(Button(f, "OKBtn")->geometry(), QRect(438, 403, 107, 35));
    Form.reset();
    Host.Expanded = false;
    EXPECT_EQ(Open(GoodCircuit()).size(), QSize(540, 358));
}

// The steps run in a fixed order, and an error keeps what was done before it. Current, voltage
// text and the grid fault are already there when the division fails, while Lbla1, filled later, is
// still empty.
TEST_F(EvaluationDialogTest, AnErrorWhileEvaluatingStopsWithTheEarlierStepsShown) {
    CircuitState c = GoodCircuit();
    c.VgMin = 1;
    c.VMax = 0; // the voltage use divides by zero
    TEvaluationForm& f = Open(c);
    // The exception does not escape from Open; it is reported as an error message, which the
    // recorder catches.
    EXPECT_EQ(Recorder.Errors, QStringList{"Floating point division by zero."});
    EXPECT_EQ(Text(f, "Label34"), "60 ma");
    EXPECT_EQ(Gauge(f, "GaugeI")->Progress(), 60);
    EXPECT_EQ(Text(f, "Label30"), "300 v");
    EXPECT_EQ(ErrorTitles(f), QStringList{"Positive grid voltage."});
    EXPECT_EQ(Text(f, "Lbla1"), "");
}

TEST_F(EvaluationDialogTest, ControlsCarryCaptionsHintsAndQuickHelpTopics) {
    TEvaluationForm& f = Open(GoodCircuit());
    const struct {
        const char* Name;
        const char* Caption;
        int Tag;
    } captions[] = {
        {"Label9", "Tube Use Data", 180},
        {"Label31", "I tube", 181},
        {"Label27", "V tube", 182},
        {"Lbla", "Plate dis.", 183},
        {"Label6", "% I max", 184},
        {"Label4", "% V max", 185},
        {"Label2", "% W max", 186},
        {"Label10", "Errors", 187},
        {"ListBox1", "", 188},
        {"Label1", "Error Descriptions", 189},
        {"Label8", "Remedies", 190},
        {"OKBtn", "&Done", 191},
        {"MakeItSoBtn2", "&Make it so", 192},
    };
    for (const auto& c : captions) {
        const QWidget* control = find_control<QWidget>(f, c.Name);
        EXPECT_EQ(TagOf(control), c.Tag) << c.Name;
        // The list box is neither label nor button, so only its tag is compared and its empty
        // caption in the table goes unused.
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            EXPECT_EQ(label->text(), c.Caption) << c.Name;
        }
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            EXPECT_EQ(button->text(), c.Caption) << c.Name;
        }
    }
    // A hint holds a short part and a long part divided by a bar. The comparison is exact, so the
    // spaces after the bar count too.
    const struct {
        const char* Name;
        const char* Hint;
    } hints[] = {
        {"Bevel7", "Plate Current|  The amount of plate current through the tube in this curcuit."},
        {"Bevel14", "Plate Voltage|  The amount of voltage on  each plate."},
        {"Bevel27", "Plate Dissipation|  The amount of heat that each plate must dissipate."},
        {"Bevel4", "Plate Current Pecentage|  The percentage of plate current relative to the tube maximum."},
        {"Bevel3", "Plate Voltage Pecentage|  The percentage of plate voltage relative to the tube maximum."},
        {"Bevel2",
         "Plate Dissipation Pecentage|  The percentage of plate dissipation relative to the tube maximum."},
        {"OKBtn", "Press to Exit| Press to close Circuit Evaluation."},
        {"MakeItSoBtn2",
         "Press to auto load values|  Press to have Pellmark auto load values based on the tube "
         "selected and Vkp voltage."},
        {"ListBox1", "Tube Use Errors"},
    };
    for (const auto& h : hints)
        EXPECT_EQ(HintOf(find_control<QWidget>(f, h.Name)), h.Hint) << h.Name;
}

TEST_F(EvaluationDialogTest, HintsReachTheMainWindowsHintLine) {
    TEvaluationForm& f = Open(GoodCircuit());
    // Entering a control shows its hint's long part; leaving it clears the line. The captions lie
    // inside their frame, so the frame's hint stays while the pointer crosses them.
    auto* frame = find_control<QFrame>(f, "Bevel7");
    // Two pixels from the right edge is a spot on the frame itself rather than on a caption inside
    // it.
    QTest::mouseMove(frame, QPoint(frame->width() - 2, frame->height() / 2));
    QTest::mouseMove(Label(f, "Label31"));
    QTest::mouseMove(Label(f, "Label34"));
    QTest::mouseMove(Button(f, "OKBtn"));
    // Three entries for four moves: the frame's hint, the empty text on leaving it, and the
    // button's hint. The two moves across captions add nothing.
    EXPECT_EQ(Host.Hints, (QStringList{"  The amount of plate current through the tube in this curcuit.", "",
                                       " Press to close Circuit Evaluation."}));
}

TEST_F(EvaluationDialogTest, DoneClosesAndWritesNothing) {
    TEvaluationForm& f = Open(GoodCircuit());
    QTest::mouseClick(Button(f, "OKBtn"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(Host.Log.isEmpty());
}

TEST_F(EvaluationDialogTest, MakeItSoWithoutFaultsRewritesTheFieldsFromTheCircuit) {
    CircuitState c = GoodCircuit();
    c.NTubes = 1;
    // One tube takes the whole current, and 60.4 mA is written to the field as the whole number
    // 60. In the same way 329.6 V becomes 330.
    c.IpIdle = 0.0604L; // the rectification shift of the last calculation included
    c.BPlus = 329.6L;
    // The drive shrinks by 5 % a step until it is below the 20 V of bias. Seven steps leave 20.95
    // V, so the eighth is needed, and 19.9 is written as 20.
    c.VgIdle = -20; // 30 V of drive: reduced to 30 x 0.95^8 = 19.9 V
    c.RLoad = 3150; // the field's 3000 plus the primary's DC resistance
    c.VpIdle = 250; // 15.1 W of 25: within limits
    TEvaluationForm& f = Open(c);
    ASSERT_EQ(ErrorList(f)->count(), 0);
    QTest::mouseClick(Button(f, "MakeItSoBtn2"), Qt::LeftButton);
    // Without a load fault the load field is left alone.
    EXPECT_EQ(Host.Log, (QStringList{"Iq=60", "VB=330", "IqCmbBxChange", "Vin=20"}));
    // The rule is told that the button caused the change, not the current field.
    EXPECT_EQ(Host.RuleSender, Button(f, "MakeItSoBtn2"));
    EXPECT_FALSE(f.isVisible());
    // The circuit keeps its unrounded current even though the field received 60.
    EXPECT_EQ(TheCircuit().IpIdle, 0.0604L); // back to the current of all triodes
    EXPECT_EQ(TheCircuit().RLoad, 3150);
}

TEST_F(EvaluationDialogTest, MakeItSoOnExcessCurrent) {
    CircuitState c = GoodCircuit();
    c.IpIdle = 0.26L;
    c.PMax = 50;
    TEvaluationForm& f = Open(c);
    ASSERT_EQ(ErrorTitles(f), QStringList{"Excessive current draw."});
    QTest::mouseClick(Button(f, "MakeItSoBtn2"), Qt::LeftButton);
    // The remedy for excess current is three quarters of the rating, 75 of 100 mA, instead of the
    // present 130.
    EXPECT_EQ(Host.Log, (QStringList{"Iq=75", "VB=330", "IqCmbBxChange", "Vin=30"}));
    // The circuit holds the current of both tubes, so 75 mA each is stored as 0.15 A. The small
    // tolerance allows for rounding in the arithmetic.
    EXPECT_NEAR(static_cast<double>(TheCircuit().IpIdle), 0.15, 1e-15); // 75 mA for each of two
}

// The load of 1000 is below Rp, so the remedy aims at three times Rp: 3 x 1234 = 3702, written as
// 3700. The transformer is switched before the load text is written, and the circuit takes the
// same rounded value.
TEST_F(EvaluationDialogTest, MakeItSoOnALoadFaultSwitchesToUserDefined) {
    CircuitState c = GoodCircuit();
    c.Rp = 1234;
    c.RLoad = 1000;
    TEvaluationForm& f = Open(c);
    ASSERT_EQ(ErrorTitles(f), QStringList{"Too low a plate load impedance."});
    QTest::mouseClick(Button(f, "MakeItSoBtn2"), Qt::LeftButton);
    EXPECT_EQ(Host.Log,
              (QStringList{"Iq=60", "VB=330", "IqCmbBxChange", "Vin=30", "User Defined", "Rload=3700"}));
    EXPECT_EQ(TheCircuit().RLoad, 3700);
}

// The rule is called third, after the current and B+ are written. When it throws, the two earlier
// writes stay, the drive is never written, and the dialog remains open.
TEST_F(EvaluationDialogTest, MakeItSoEndsWhereTheIdleCurrentRuleFails) {
    Host.RuleFails = true;
    TEvaluationForm& f = Open(GoodCircuit());
    QTest::mouseClick(Button(f, "MakeItSoBtn2"), Qt::LeftButton);
    EXPECT_EQ(Recorder.Errors, QStringList{"'x' is not a valid floating point value."});
    EXPECT_EQ(Host.Log, (QStringList{"Iq=60", "VB=330", "IqCmbBxChange"}));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(EvaluationDialogTest, MakeItSoNeverWritesANoughtDrive) {
    struct {
        Extended VgIdle;
        const char* Vin; // what the drive field gets, or nothing
    } const cases[] = {
        {0, "Vin=30"},    // no drive is small enough: the drive is kept
        {2, "Vin=30"},    // the grid already positive at idle
        {-0.3L, nullptr}, // the drive would be reduced to "0": the field keeps its text
    };
    for (const auto& test : cases) {
        // The host is shared by the three cases, so lines from the previous one must go first.
        Host.Log.clear();
        CircuitState c = GoodCircuit();
        c.VgIdle = test.VgIdle;
        c.VgMin = 30;
        TEvaluationForm& f = Open(c);
        QTest::mouseClick(Button(f, "MakeItSoBtn2"), Qt::LeftButton);
        QStringList expected{"Iq=60", "VB=330", "IqCmbBxChange"};
        // A null Vin means no drive line is expected at all. At -0.3 V of bias, 5 % steps from 30
        // V need 90 rounds to reach about 0.297 V, which would be written as 0.
        if (test.Vin)
            expected << test.Vin;
        EXPECT_EQ(Host.Log, expected) << static_cast<double>(test.VgIdle);
        // The circuit's own drive stays at 30 in all three cases, including the one where the
        // field is left alone.
        EXPECT_EQ(TheCircuit().VinPeak, 30);
        EXPECT_FALSE(f.isVisible());
    }
}

} // namespace
