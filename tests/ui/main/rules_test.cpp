/*
 * Types text into the setup fields of the form, runs the TMainForm rule that belongs to the field,
 * and checks what the rule leaves behind. Run sends a rule through the error guard, and Enter puts
 * a text in the field before it does so. Results are read back from the field texts, TheCircuit(),
 * the label and frame colours, the hints and the enabled state of Reports1. Aqua marks a result
 * that still holds, fuchsia a doubtful one. The fixture's Recorder gathers messages and errors
 * over a whole test, so a test that compares these lists after several entries clears them in
 * between.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "model/formatters.h"
#include "model/input_rules.h"
#include "platform/convert.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/tag.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

using setup_box_test::SetupBoxTest;
using setup_box_test::Text;
using Rule = void (TMainForm::*)(QObject*);
// A setup field by its object name.
using FieldOf = const char*;

// Writing a field from code does not run its rule, so the helpers here call the rule themselves.
// The sender matters too: Enter passes the form, which keeps the frame colours as they are, while
// tests that expect stale frames call Run with the field as sender.
class InputRules : public SetupBoxTest {
protected:
    // Runs a rule as the program does, through the error guard.
    void Run(Rule rule, QObject* sender) {
        // The guard turns a failed conversion inside the rule into an entry in Recorder.Errors, so
        // the test goes on and can inspect it.
        RunGuarded(Form.get(), [&] { (Form.get()->*rule)(sender); });
    }
    // The text goes in first because the rule reads it from the field. QString::fromLatin1
    // suffices as the typed texts are plain ASCII.
    void Enter(FieldOf field, const char* text, Rule rule) {
        find_control<QComboBox>(Form, field)->setEditText(QString::fromLatin1(text));
        Run(rule, Form.get());
    }
};

// One form serves all the cases, so the texts written by earlier cases stay in the other fields
// while a later rule runs.
TEST_F(InputRules, SuffixesAreWrittenOut) {
    UserDefinedTransformer();
    struct Case {
        FieldOf field;
        Rule rule;
        const char* typed;
        const char* shown;
    };
    // The suffix multiplies the number before it: 4.7K gives 4.7 * 1000 = 4700, 0.02k gives 20,
    // and 2m gives 2 * 1000000. The load field gets both a lower-case and an upper-case letter.
    const Case cases[] = {
        {"VBCmbBx", &TMainForm::VBCmbBxChange, "5k", "5000"},
        {"RloadCmbBx", &TMainForm::RloadCmbBxChange, "2m", "2000000"},
        {"RloadCmbBx", &TMainForm::RloadCmbBxChange, "4.7K", "4700"},
        {"IqCmbBx", &TMainForm::IqCmbBxChange, "5k", "5000"},
        {"TransformerCmbBx", &TMainForm::TransformerCmbBxChange, "0.3k", "300"},
        {"RkCmbBx", &TMainForm::RkCmbBxChange, "1k", "1000"},
        {"CmbBxVin", &TMainForm::CmbBxVinChange, "0.02k", "20"},
    };
    for (const auto& c : cases) {
        Enter(c.field, c.typed, c.rule);
        EXPECT_EQ(Text(find_control<QComboBox>(Form, c.field)), c.shown) << c.typed;
    }
    // The idle current knows no mega suffix.
    Recorder.Errors.clear();
    // The unconverted text reaches the number conversion and fails there. The comparison is with
    // the complete list, so exactly one error may be recorded, which is why the list is emptied
    // first.
    Enter("IqCmbBx", "2m", &TMainForm::IqCmbBxChange);
    EXPECT_EQ(Recorder.Errors, QStringList{"'2m' is not a valid floating point value."});
}

// After the replacement the entry is still unfinished, so the circuit's input voltage, the label
// colour and the report action must all stay as they were, even though "1." could be read as a
// number.
TEST_F(InputRules, CommaInTheInputVoltageBecomesThePointAndNothingElse) {
    const Extended vin = TheCircuit().VinPeak;
    const QColor before = TMainForm::LabelColour(find_control<QLabel>(Form, "PeakVlbl"));
    Enter("CmbBxVin", "1,", &TMainForm::CmbBxVinChange);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), "1.");
    EXPECT_EQ(TheCircuit().VinPeak, vin);
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "PeakVlbl")), before);
    EXPECT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled());
}

// The special treatment hangs on the exact text "0", not on the value: "0" in the idle current
// brings a message and a new value, while "0.0" stays as typed with no message, so that a user can
// go on to type 0.05.
TEST_F(InputRules, ZeroInEachField) {
    UserDefinedTransformer();
    struct Case {
        FieldOf field;
        Rule rule;
        const char* typed;
        const char* shown;
        QString message;
        // Compared only when a message is expected; in the silent cases the value is a filler.
        MsgKind kind;
    };
    // The replacement values follow from the 70% in the messages: 70 is 70% of a current limit of
    // 100, and 315 is 70% of a plate voltage limit of 450. The zero load gets a message too, but
    // its text is left at 0.
    const Case cases[] = {
        {"IqCmbBx", &TMainForm::IqCmbBxChange, "0", "70",
         "There must be some current flow for an SE amplifier to work.\n\nThe amount of current will be set "
         "to "
         "70% of the tubes's current limit.",
         MsgKind::Information},
        {"IqCmbBx", &TMainForm::IqCmbBxChange, "0.0", "0.0", {}, MsgKind::Information},
        {"VBCmbBx", &TMainForm::VBCmbBxChange, "0", "315",
         "There must be some B+ voltage for an SE amplifier to work.\n\nThe B+ voltage will be set to 70% of "
         "the "
         "tubes's Plate voltage limit.",
         MsgKind::Information},
        {"VBCmbBx", &TMainForm::VBCmbBxChange, ".", ".", {}, MsgKind::Information},
        {"RloadCmbBx", &TMainForm::RloadCmbBxChange, "0", "0",
         "Sorry, but 0 means shorted; there must be some Rload resistance.", MsgKind::Confirmation},
        {"RloadCmbBx", &TMainForm::RloadCmbBxChange, "0.00", "0.00", {}, MsgKind::Information},
        {"TransformerCmbBx", &TMainForm::TransformerCmbBxChange, "0", "0", {}, MsgKind::Information},
        {"CmbBxVin", &TMainForm::CmbBxVinChange, "0", "0", {}, MsgKind::Information},
    };
    // Messages and kinds are emptied for each case because the checks compare complete lists.
    // Errors is left to grow, so a single error also fails the cases after it.
    for (const auto& c : cases) {
        Recorder.Messages.clear();
        Recorder.Kinds.clear();
        Enter(c.field, c.typed, c.rule);
        EXPECT_EQ(Text(find_control<QComboBox>(Form, c.field)), c.shown) << c.typed;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Recorder.Messages.isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(Recorder.Messages, QStringList{c.message});
            EXPECT_EQ(Recorder.Kinds, QList<MsgKind>{c.kind});
        }
        EXPECT_TRUE(Recorder.Errors.isEmpty()) << c.typed;
    }
}

// Starting from cathode bias is a precondition, since otherwise the checked fixed-bias button
// would prove nothing. The zero itself remains in the field, which is then disabled.
TEST_F(InputRules, ZeroCathodeResistorSelectsFixedBias) {
    ASSERT_TRUE(Cathode()->isChecked());
    Enter("RkCmbBx", "0", &TMainForm::RkCmbBxChange);
    EXPECT_TRUE(Fixed()->isChecked());
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RkCmbBx")), "0");
    EXPECT_FALSE(find_control<QComboBox>(Form, "RkCmbBx")->isEnabled());
    EXPECT_TRUE(TheCircuit().FixedBias);
    EXPECT_FALSE(IsBusyCursor());
}

// With fixed bias there is no cathode resistor to solve, so the rule can finish at once: no wait
// for further keys, no new resistor text and no hourglass left on.
TEST_F(InputRules, FixedBiasIdleCurrentNeitherWaitsNorSolves) {
    Fixed()->setChecked(true);
    find_control<TSpinEdit>(Form, "UnitsSpnEdt")->SetText(QStringLiteral("3"));
    // Read after the count is set to 3, so it is the perveance already scaled for three triodes;
    // the rule must leave exactly that value.
    const Extended k = TheCircuit().ModelK;
    const std::string rk = Text(find_control<QComboBox>(Form, "RkCmbBx"));
    bool eventsRan = false;
    QTimer::singleShot(0, [&] { eventsRan = true; });

    find_control<QComboBox>(Form, "IqCmbBx")->setEditText(QStringLiteral("150"));
    // The field is the sender here, which is what lets the rule turn both frames stale further
    // down.
    Run(&TMainForm::IqCmbBxChange, find_control<QComboBox>(Form, "IqCmbBx"));

    // A zero timer fires as soon as an event loop runs, so a flag that is still false shows that
    // the rule did not enter the typing wait.
    EXPECT_FALSE(eventsRan) << "no typing wait";
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RkCmbBx")), rk);
    EXPECT_EQ(TheCircuit().ModelK, k);
    EXPECT_EQ(find_control<QLabel>(Form, "LabelVpIdle")->text().toStdString(),
              FormatVolts(TheCircuit().VpIdle));
    EXPECT_EQ(HintOf(find_control<QComboBox>(Form, "IqCmbBx")),
              QStringLiteral("Current| Current Limit Exceeded!"));
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "LabelVpIdle")), FuchsiaColour());
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "SlewRateLbl")), AquaColour());
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "HeatLbl")), FuchsiaColour());
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "RatioLbl")), AquaColour());
    EXPECT_EQ(Form->Shape1Colour(), StaleColour());
    EXPECT_EQ(Form->Shape2Colour(), StaleColour());
    EXPECT_FALSE(find_control<QAction>(Form, "Reports1")->isEnabled());
    EXPECT_FALSE(IsBusyCursor());

    // 150 exceeded the current limit and 60 does not, so the same rule must put the ordinary hint
    // back in place of the warning.
    find_control<QComboBox>(Form, "IqCmbBx")->setEditText(QStringLiteral("60"));
    Run(&TMainForm::IqCmbBxChange, find_control<QComboBox>(Form, "IqCmbBx"));
    EXPECT_EQ(HintOf(find_control<QComboBox>(Form, "IqCmbBx")),
              QStringLiteral("Current per triode|The static or idle current through each triode."));
}

// Enter passes the form as sender, so both frames keep the colour of a finished calculation. The
// report action is disabled all the same, as it does not depend on the sender.
TEST_F(InputRules, FramesAreMarkedOnlyWhenTheFieldItselfChanged) {
    Calculate();
    ASSERT_EQ(Form->Shape2Colour(), CurrentFrameColour());
    Enter("IqCmbBx", "60", &TMainForm::IqCmbBxChange);
    EXPECT_EQ(Form->Shape1Colour(), CurrentFrameColour());
    EXPECT_EQ(Form->Shape2Colour(), CurrentFrameColour());
    EXPECT_FALSE(find_control<QAction>(Form, "Reports1")->isEnabled());
}

// The first key starts the rule, which waits; the other keys arrive inside that wait and extend
// the text. The nested rule runs they cause must not solve on their own, so the resistor is
// written once, from "90.5" and not from "9" or "90".
TEST_F(InputRules, BurstOfKeystrokesGivesOneResolveWithTheLastText) {
    ASSERT_TRUE(Cathode()->isChecked());
    // A copy made before the typing, so the reference solution below starts from the state the
    // rule started from and does not work on the live circuit.
    CircuitState expected = TheCircuit();
    QLineEdit* edit = find_control<QComboBox>(Form, "IqCmbBx")->lineEdit();
    int rkWrites = 0;
    // Stays at -1 if the resistor is not written at all, which then fails the lower bound on the
    // time.
    qint64 firstWriteAt = -1;
    QElapsedTimer clock;
    // textChanged is sent only when the text differs, so the counter counts visible changes of the
    // resistor; a second solve with an equal result would not show in it.
    QObject::connect(find_control<QComboBox>(Form, "RkCmbBx")->lineEdit(), &QLineEdit::textChanged, [&] {
        if (++rkWrites == 1)
            firstWriteAt = clock.elapsed();
    });
    // The later keys arrive while the first key's rule waits.
    for (const char* key : {"0", ".", "5"})
        QTimer::singleShot(0, [edit, key] { QTest::keyClicks(edit, QString::fromLatin1(key)); });

    // With everything selected the first key replaces the old text instead of adding to it. The
    // clock must start before that key, because keyClicks returns only after the rule has waited,
    // taken in the other keys and solved.
    edit->selectAll();
    clock.start();
    QTest::keyClicks(edit, QStringLiteral("9"));

    EXPECT_EQ(Text(find_control<QComboBox>(Form, "IqCmbBx")), "90.5");
    EXPECT_EQ(rkWrites, 1);
    // After the wait (coarse timers may fire a few per cent early).
    EXPECT_GE(firstWriteAt, ScaledMs(2000) * 9 / 10);
    // Solved independently from the final text and the other fields, then put through the same
    // mask as the field, so the comparison is between rounded texts.
    const Extended rk =
        SolveCathodeResistor(expected, "90.5", Text(find_control<QComboBox>(Form, "TransformerCmbBx")),
                             Text(find_control<QComboBox>(Form, "VBCmbBx")));
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RkCmbBx")), MaskedOrZero("#", rk));
    EXPECT_FALSE(Form->DelayActive());
    EXPECT_FALSE(IsBusyCursor());
    EXPECT_EQ(Form->Shape1Colour(), StaleColour());
}

TEST_F(InputRules, ARuleReturningDuringAWaitLeavesTheHourglassToIt) {
    // The rules run while a typing wait runs.
    bool ran = false;
    // Queued before Delay is called, so it fires inside the event loop that Delay runs. A failed
    // ASSERT leaves only this lambda, in which case ran stays false and the check after the wait
    // reports it.
    QTimer::singleShot(0, Form.get(), [&] {
        ASSERT_TRUE(Form->DelayActive());
        for (Rule rule : {&TMainForm::IqCmbBxChange, &TMainForm::RkCmbBxChange, &TMainForm::VBCmbBxChange}) {
            // Switched off before every rule, so a busy cursor afterwards can only have been set
            // by that rule; it stays on because the outer wait has not ended.
            SetBusyCursor(false);
            find_control<QComboBox>(Form, "RkCmbBx")->setEditText(QStringLiteral("500"));
            Run(rule, Form.get());
            EXPECT_TRUE(IsBusyCursor());
        }
        ran = true;
    });
    Form->Delay(2000);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Form->DelayActive());
}

// Two triodes give a perveance other than the one for a single tube, so a rule that fails halfway
// and leaves a rescaled value behind shows up as a difference from k.
TEST_F(InputRules, FailedRulesRestoreCursorAndPerveance) {
    find_control<TSpinEdit>(Form, "UnitsSpnEdt")->SetText(QStringLiteral("2"));
    const Extended k = TheCircuit().ModelK;
    struct Case {
        FieldOf field;
        Rule rule;
        const char* text;
        FieldOf other;
        const char* otherText;
    };
    // "4OO" is spelled with letters O, so reading B+ fails in the middle of a rule whose own field
    // is valid. "00" is not the exact text "0", so it gets no message and the rule runs on with a
    // zero current until it fails, although B+ is a proper number.
    const Case cases[] = {
        {"IqCmbBx", &TMainForm::IqCmbBxChange, "80", "VBCmbBx", "4OO"},
        {"RkCmbBx", &TMainForm::RkCmbBxChange, "800", "VBCmbBx", "4OO"},
        {"IqCmbBx", &TMainForm::IqCmbBxChange, "00", "VBCmbBx", "400"},
    };
    for (const auto& c : cases) {
        Recorder.Errors.clear();
        // The second field has to be spoiled before Enter, which runs the rule at once.
        find_control<QComboBox>(Form, c.other)->setEditText(QString::fromLatin1(c.otherText));
        Enter(c.field, c.text, c.rule);
        EXPECT_EQ(Recorder.Errors.size(), 1) << c.text;
        EXPECT_FALSE(IsBusyCursor()) << c.text;
        EXPECT_EQ(TheCircuit().ModelK, k) << c.text;
    }
}

// The reverse of the idle-current rule: a typed resistor gives the current. The calculated
// results, the second frame and the report action all keep their current state.
TEST_F(InputRules, CathodeResistorSolvesTheCurrentAndMarksNothing) {
    Calculate();
    ASSERT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled());
    CircuitState expected = TheCircuit();
    Enter("RkCmbBx", "1000", &TMainForm::RkCmbBxChange);
    // The solver answers in amperes and the field shows milliamperes, hence the factor 1000:
    // 0.0655 would appear as 65.5.
    const Extended iq = SolveIdleCurrent(expected, "1000", Text(find_control<QComboBox>(Form, "VBCmbBx")),
                                         Text(find_control<QComboBox>(Form, "TransformerCmbBx")));
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "IqCmbBx")), MaskedOrZero("#.#", iq * 1000));
    // Rules out a rule that did nothing, as 70 is the current the form starts with.
    EXPECT_NE(Text(find_control<QComboBox>(Form, "IqCmbBx")), "70");
    for (const std::string& name : Form->GroupResultNames(ResultGroup::IVDynamics))
        EXPECT_EQ(Form->ResultColour(name), AquaColour()) << name;
    EXPECT_EQ(Form->Shape2Colour(), CurrentFrameColour());
    EXPECT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled());
    EXPECT_FALSE(IsBusyCursor());
}

TEST_F(InputRules, InputVoltageLeavesTheDriveIndependentResultsCurrent) {
    // Without this step the aqua labels below could simply be left from the start; now the
    // input-voltage rule itself has to turn them back.
    Enter("IqCmbBx", "70", &TMainForm::IqCmbBxChange); // everything doubtful first
    ASSERT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "LabelVgIdle")), FuchsiaColour());
    find_control<QComboBox>(Form, "CmbBxVin")->setEditText(QStringLiteral("12"));
    Run(&TMainForm::CmbBxVinChange, find_control<QComboBox>(Form, "CmbBxVin"));
    EXPECT_EQ(TheCircuit().VinPeak, 12.0L);
    for (QLabel* label : {find_control<QLabel>(Form, "LabelVgIdle"),
                          find_control<QLabel>(Form, "platedisLbl"), find_control<QLabel>(Form, "RkDisLbl"),
                          find_control<QLabel>(Form, "TubeZoLbl"), find_control<QLabel>(Form, "GainLbl"),
                          find_control<QLabel>(Form, "CkLbl"), find_control<QLabel>(Form, "PSRRLbl"),
                          find_control<QLabel>(Form, "SpkrZoLbl"), find_control<QLabel>(Form, "DFLbl")})
        EXPECT_EQ(TMainForm::LabelColour(label), AquaColour()) << label->objectName().toStdString();
    // With rectification added the idle current and voltage depend on the drive.
    for (QLabel* label : {find_control<QLabel>(Form, "PeakVlbl"), find_control<QLabel>(Form, "LabelIpIdle"),
                          find_control<QLabel>(Form, "LabelVpIdle"), find_control<QLabel>(Form, "OutputLbl"),
                          find_control<QLabel>(Form, "RectLbl")})
        EXPECT_EQ(TMainForm::LabelColour(label), FuchsiaColour()) << label->objectName().toStdString();
    EXPECT_EQ(Form->Shape1Colour(), StaleColour());
    EXPECT_EQ(Form->Shape2Colour(), StaleColour());
    EXPECT_FALSE(find_control<QAction>(Form, "Reports1")->isEnabled());

    const Extended vg = TheCircuit().VgIdle;
    // The idle grid voltage is negative, so -vg + 1 is a peak one volt larger than the bias. With
    // -40 the input is 41, and the grid swings to -40 + 41 = +1, which calls for the warning.
    find_control<QComboBox>(Form, "CmbBxVin")->setEditText(QString::fromStdString(FloatToStr(-vg + 1)));
    Run(&TMainForm::CmbBxVinChange, Form.get());
    EXPECT_EQ(HintOf(find_control<QComboBox>(Form, "CmbBxVin")),
              QStringLiteral("Input Voltage| Positive Grid Voltage!"));
}

// The factor is measured against the single-tube value, not the previous step: going from 2 to 3
// must give 3, not 6, and going back to 1 must restore k1. "00" is taken as one triode without an
// error, and the field is rewritten to "1".
TEST_F(InputRules, TriodeCountRescalesThePerveance) {
    const Extended k1 = TheCircuit().ModelK;
    struct Step {
        const char* text;
        double factor;
        bool frame;
        const char* label;
    };
    const Step steps[] = {
        {"2", 2, true, "X 2"}, {"3", 3, true, "X 3"}, {"1", 1, false, ""}, {"00", 1, false, ""}};
    for (const auto& s : steps) {
        find_control<TSpinEdit>(Form, "UnitsSpnEdt")->SetText(QString::fromLatin1(s.text));
        EXPECT_NEAR(static_cast<double>(TheCircuit().ModelK / k1), s.factor, 1e-15) << s.text;
        EXPECT_EQ(TheCircuit().NTubes, static_cast<int>(s.factor));
        EXPECT_EQ(TagOf(find_control<QGroupBox>(Form, "Panel2")), static_cast<int>(s.factor));
        // isHidden reports the widget's own flag, so the check does not depend on the form being
        // on screen.
        EXPECT_EQ(!find_control<TShape>(Form, "ShapeUnits")->isHidden(), s.frame) << s.text;
        EXPECT_EQ(find_control<QLabel>(Form, "LblUnits")->text(), QString::fromLatin1(s.label));
        EXPECT_EQ(Form->Shape2Colour(), StaleColour());
    }
    EXPECT_EQ(find_control<TSpinEdit>(Form, "UnitsSpnEdt")->Text(), QStringLiteral("1"));
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

// B+ has to cover the plate voltage plus the drop in the primary winding, and with cathode bias
// also the voltage across the cathode resistor, which equals -VgIdle. Switching therefore moves B+
// by that amount.
TEST_F(InputRules, BiasSwitchKeepsThePlateVoltageAndMovesBPlus) {
    const CircuitState before = TheCircuit();
    ASSERT_LT(before.VgIdle, 0.0L);
    Fixed()->setChecked(true);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RkCmbBx")), "0");
    EXPECT_FALSE(find_control<QComboBox>(Form, "RkCmbBx")->isEnabled());
    EXPECT_EQ(Form->Shape2Colour(), StaleColour());
    const long long fixedVB = StrToInt(Text(find_control<QComboBox>(Form, "VBCmbBx")));
    // The field holds milliamperes, hence the division by 1000. For example 70 mA through 200 ohms
    // with one tube adds 14 V to the plate voltage.
    const Extended x = before.VpIdle + StrToFloat(Text(find_control<QComboBox>(Form, "IqCmbBx"))) / 1000 *
                                           before.PrimaryDCR * before.NTubes;
    EXPECT_EQ(fixedVB, RoundHalfEven(x));

    Cathode()->setChecked(true);
    EXPECT_TRUE(find_control<QComboBox>(Form, "RkCmbBx")->isEnabled());
    EXPECT_FALSE(TheCircuit().FixedBias);
    // Both B+ values are rounded separately, so the difference must be formed the same way. With x
    // = 300.4 and a grid voltage of -40.3 it is 341 - 300 = 41, whereas rounding 40.3 alone gives
    // 40.
    EXPECT_EQ(StrToInt(Text(find_control<QComboBox>(Form, "VBCmbBx"))) - fixedVB,
              RoundHalfEven(x - before.VgIdle) - RoundHalfEven(x));
    EXPECT_NE(Text(find_control<QComboBox>(Form, "RkCmbBx")), "0"); // the idle-current rule solved it again
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(InputRules, HeaterGroupsRunTheBiasRuleTwice) {
    // Kept to show that switching the heater supply leaves no scaling behind in the perveance,
    // however often the bias rule runs for it.
    const Extended k = TheCircuit().ModelK;
    find_control<TRadioGroup>(Form, "RdGrpACDC")->SetItemIndex(1); // DC
    EXPECT_TRUE(TheCircuit().HeaterDC);
    EXPECT_EQ(Form->Shape2Colour(), StaleColour());
    EXPECT_EQ(TheCircuit().ModelK, k);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(InputRules, TransformerFieldsAndBPlusMarkTheirOwnResults) {
    UserDefinedTransformer();
    // A fresh calculation makes the results current, so the fuchsia labels that follow come from
    // the rules under test.
    Calculate();
    Enter("TransformerCmbBx", "300", &TMainForm::TransformerCmbBxChange);
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "PotentLbl")), FuchsiaColour());
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "RatioLbl")), AquaColour());
    EXPECT_EQ(TheCircuit().PrimaryDCR, 300.0L) << "the idle-current rule re-solved";

    Enter("RloadCmbBx", "3000", &TMainForm::RloadCmbBxChange);
    for (const std::string& name : Form->GroupResultNames(ResultGroup::Transformer))
        EXPECT_EQ(Form->ResultColour(name), FuchsiaColour()) << name;

    // B+ ends with the heat mark cleared and a hint on the plate-voltage limit.
    TheCircuit().VMax = 100;
    // 400 is now above the lowered limit of 100, which selects the warning hint.
    Enter("VBCmbBx", "400", &TMainForm::VBCmbBxChange);
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "HeatLbl")), AquaColour());
    EXPECT_EQ(HintOf(find_control<QComboBox>(Form, "VBCmbBx")),
              QStringLiteral("Voltage from ground to B+ | Maximum Plate Voltage Exceeded!"));
    TheCircuit().VMax = 450;
    // The same text is entered again because the hint is chosen only when the rule runs; 400 is
    // below 450, so the ordinary hint returns.
    Enter("VBCmbBx", "400", &TMainForm::VBCmbBxChange);
    EXPECT_EQ(HintOf(find_control<QComboBox>(Form, "VBCmbBx")),
              QStringLiteral("Voltage from ground to B+ |Remember voltage drops accross "
                             "both the primary winding and the cathode resistor. "));
    // Below one volt nothing is solved.
    const std::string rk = Text(find_control<QComboBox>(Form, "RkCmbBx"));
    Enter("VBCmbBx", "0.5", &TMainForm::VBCmbBxChange);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RkCmbBx")), rk);
    EXPECT_FALSE(IsBusyCursor());
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(InputRules, OnlyTheUsersPickFromTheListRunsTheRule) {
    // Focus changes reach the widgets only in an active window, and this test depends on them.
    Form->activateWindow();
    QApplication::setActiveWindow(Form.get());
    Calculate();
    ASSERT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled());
    // The click took the focus to the button; the field takes it back before the code writes it.
    find_control<QComboBox>(Form, "VBCmbBx")->setFocus();
    QApplication::processEvents();

    // Written by code with a text of the list, then the focus leaves: no rule.
    find_control<QComboBox>(Form, "VBCmbBx")->setEditText(QStringLiteral("300"));
    // Leaving an edited combo box can make it adopt the matching list item by itself. That must
    // not count as a pick by the user, so the report action has to survive the change of focus.
    QApplication::processEvents();
    find_control<QPushButton>(Form, "CalcBtn")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled());

    // The arrow key picks the next item: the B+ rule runs and marks the results.
    find_control<QComboBox>(Form, "VBCmbBx")->setFocus();
    QApplication::processEvents();
    // The key moves from 300 to the next entry of the list, 350, and no call to Run is needed: the
    // form's own connection starts the rule.
    QTest::keyClick(find_control<QComboBox>(Form, "VBCmbBx"), Qt::Key_Down);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "VBCmbBx")), "350");
    EXPECT_FALSE(find_control<QAction>(Form, "Reports1")->isEnabled());
}

TEST_F(InputRules, EnterCalculatesAndF1ShowsTheFieldsTopic) {
    UserDefinedTransformer();
    // The input voltage has to stay last, since the check after the loop expects its topic.
    const std::vector<QWidget*> fields{
        find_control<TSpinEdit>(Form, "UnitsSpnEdt"), find_control<QComboBox>(Form, "IqCmbBx"),
        find_control<QComboBox>(Form, "RloadCmbBx"),  find_control<QComboBox>(Form, "TransformerCmbBx"),
        find_control<QComboBox>(Form, "RkCmbBx"),     find_control<QComboBox>(Form, "VBCmbBx"),
        find_control<QComboBox>(Form, "CmbBxVin")};
    for (QWidget* field : fields) {
        // Turns the report action off, so finding it enabled after Return proves that this field's
        // key press calculated.
        Form->Disable(field);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled())
            << field->objectName().toStdString();
        // Reset so that the topic of the field before cannot satisfy the check.
        Form->SetHelpTopic(0);
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(Form->HelpTopic(), TagOf(field) * 10) << field->objectName().toStdString();
    }
    // Fixes one topic as a plain number, because the check in the loop would also pass if Tags and
    // topics shifted together: Tag 8 gives 80.
    EXPECT_EQ(Form->HelpTopic(), 80);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

} // namespace
