/*
 * Presses, holds and releases the small step buttons of the setup fields and checks the field
 * texts that result. A press arms Timer1 with the button's Tag, ticks of the timer step the field
 * while the button is held, and the release stops the timer and adds the step of the click itself.
 * After a step the field's rule and the calculation run. Most tests deliver ticks by hand through
 * Tick, so they do not depend on real time; one lets the timer run on a shortened scale.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <string>

#include "platform/convert.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "support/setup_box_fixture.h"
#include "ui/kit/hints.h"
#include "ui/kit/step_button.h"
#include "ui/kit/tag.h"

namespace {

using setup_box_test::SetupBoxTest;
using setup_box_test::Text;
// A setup field by its object name.
using FieldOf = const char*;

// Buttons are addressed by Tag, the number that also links them to the timer and to the table
// below.
class StepButtons : public SetupBoxTest {
protected:
    // The base class has to run first because it provides the form. Choosing a user-defined
    // transformer then unlocks Tags 25 to 36, which a listed transformer keeps disabled; a click
    // on a disabled button would do nothing.
    void SetUp() override {
        SetupBoxTest::SetUp();
        UserDefinedTransformer();
    }
    // A click as the user makes it: press and release over the button.
    void Click(int tag) { QTest::mouseClick(Button(tag), Qt::LeftButton); }
    // Press and Release are split so that a test can deliver ticks while the button is down.
    void Press(int tag) { QTest::mousePress(Button(tag), Qt::LeftButton); }
    void Release(int tag) { QTest::mouseRelease(Button(tag), Qt::LeftButton); }
    // The step button with this Tag, by its name: SpdBtn1, SpeedButton2, SpdBtn3, SpeedButton4,
    // SpdBtn5, then SpeedButton6 ... SpeedButton36.
    TStepButton* Button(int tag) const {
        const std::string name = (tag <= 5 && tag % 2 == 1 ? "SpdBtn" : "SpeedButton") + std::to_string(tag);
        return find_control<TStepButton>(Form, name.c_str());
    }
    // A tick of the repeat timer, as the timer delivers it.
    void Tick() const { QMetaObject::invokeMethod(find_control<QTimer>(Form, "Timer1"), "timeout"); }
};

// Each button's field, step and the value from which it steps, written out from the buttons'
// table: Above means v > bound, AtLeast v >= bound.
enum class Needs { Above, AtLeast, Anything };
// The bound is compared with the value before the step, not with the result: Tag 20 needs more
// than 11, so 11.5 is allowed and becomes 1.5.
struct ButtonCase {
    int tag;
    FieldOf field;
    int step;
    Needs needs;
    int bound;
};
constexpr FieldOf kVin = "CmbBxVin";
constexpr FieldOf kIq = "IqCmbBx";
constexpr FieldOf kVB = "VBCmbBx";
constexpr FieldOf kRk = "RkCmbBx";
constexpr FieldOf kPri = "TransformerCmbBx";
constexpr FieldOf kLoad = "RloadCmbBx";
// Bounds for equal steps differ between fields, so they cannot be derived from the step: -100
// needs more than 101 for the input voltage but more than 100 for the idle current. Odd Tags step
// up and even ones down, and Tag 21 has no condition, so its bound is unused.
const ButtonCase kButtons[] = {
    {1, kVin, 1, Needs::Above, 0},      {2, kVin, -1, Needs::Above, 1},
    {3, kVin, 10, Needs::Above, 0},     {4, kVin, -10, Needs::Above, 10},
    {5, kVin, 100, Needs::Above, 0},    {6, kVin, -100, Needs::Above, 101},
    {7, kIq, 1, Needs::Above, 0},       {8, kIq, -1, Needs::Above, 1},
    {9, kIq, 10, Needs::Above, 0},      {10, kIq, -10, Needs::Above, 10},
    {11, kIq, 100, Needs::Above, 0},    {12, kIq, -100, Needs::Above, 100},
    {13, kVB, 1, Needs::Above, 0},      {14, kVB, -1, Needs::Above, 1},
    {15, kVB, 10, Needs::Above, 0},     {16, kVB, -10, Needs::Above, 10},
    {17, kVB, 100, Needs::Above, 0},    {18, kVB, -100, Needs::Above, 100},
    {19, kRk, 10, Needs::Above, 0},     {20, kRk, -10, Needs::Above, 11},
    {21, kRk, 100, Needs::Anything, 0}, {22, kRk, -100, Needs::Above, 101},
    {23, kRk, 1000, Needs::Above, 0},   {24, kRk, -1000, Needs::Above, 1001},
    {25, kPri, 1, Needs::AtLeast, 0},   {26, kPri, -1, Needs::Above, 1},
    {27, kPri, 10, Needs::AtLeast, 0},  {28, kPri, -10, Needs::Above, 11},
    {29, kPri, 100, Needs::AtLeast, 0}, {30, kPri, -100, Needs::Above, 101},
    {31, kLoad, 10, Needs::Above, 1},   {32, kLoad, -10, Needs::Above, 11},
    {33, kLoad, 100, Needs::Above, 1},  {34, kLoad, -100, Needs::Above, 101},
    {35, kLoad, 1000, Needs::Above, 1}, {36, kLoad, -1000, Needs::Above, 1001},
};

// Two values per button pin the comparison: the bound itself tells > from >=, and a value half a
// unit higher must step in every case. Tag 2 leaves 1 alone but takes 1.5 to 0.5, while Tag 25
// already steps from 0 to 1.
TEST_F(StepButtons, EachButtonStepsItsFieldFromItsBoundOn) {
    // Fixed bias keeps the rules light: the cathode-resistor walk does not run.
    Fixed()->setChecked(true);
    for (const auto& c : kButtons) {
        QComboBox* field = find_control<QComboBox>(Form, c.field);
        // A button without a condition is tried well below zero, where -50 + 100 = 50 shows that
        // nothing holds it back.
        const int bound = c.needs == Needs::Anything ? -50 : c.bound;
        // At the bound only ">=" (and no condition at all) steps; just above it every button does.
        const std::string atBound = std::to_string(bound);
        const bool stepsAtBound = c.needs != Needs::Above;
        field->setEditText(QString::fromStdString(atBound));
        Click(c.tag);
        EXPECT_EQ(Text(field), stepsAtBound ? std::to_string(bound + c.step) : atBound) << "Tag " << c.tag;

        // A half has an exact binary form, so the sum converts back to a short text without
        // rounding noise.
        field->setEditText(QString::fromStdString(FloatToStr(bound + 0.5L)));
        Click(c.tag);
        EXPECT_EQ(Text(field), FloatToStr(bound + 0.5L + c.step)) << "Tag " << c.tag;
    }
}

TEST_F(StepButtons, StepsOfTheEdgeCases) {
    struct Case {
        int tag;
        FieldOf field;
        const char* before;
        const char* after;
    };
    // 100.5 separates two buttons of one field: Tag 6 needs more than 101 and stops, Tag 4 needs
    // more than 10 and gives 90.5. From a zero resistor only Tag 21 steps, while 19 and 23 stay
    // put. Fractions survive a step, as 70.25 becomes 71.25.
    const Case cases[] = {
        {8, kIq, "1", "1"},         {7, kIq, "1", "2"},      {6, kVin, "100.5", "100.5"},
        {4, kVin, "100.5", "90.5"}, {19, kRk, "0", "0"},     {23, kRk, "0", "0"},
        {21, kRk, "0", "100"},      {25, kPri, "0", "1"},    {26, kPri, "0", "0"},
        {31, kLoad, "1", "1"},      {32, kLoad, "1", "1"},   {33, kLoad, "1", "1"},
        {34, kLoad, "1", "1"},      {35, kLoad, "1", "1"},   {36, kLoad, "1", "1"},
        {7, kIq, "70.25", "71.25"}, {1, kVin, "2.5", "3.5"},
    };
    for (const auto& c : cases) {
        QComboBox* field = find_control<QComboBox>(Form, c.field);
        field->setEditText(QString::fromLatin1(c.before));
        Click(c.tag);
        EXPECT_EQ(Text(field), c.after) << "Tag " << c.tag << " from " << c.before;
    }
}

TEST_F(StepButtons, AStepRunsTheRuleAndCalculatesAndAStopDoesNeither) {
    find_control<QComboBox>(Form, "IqCmbBx")->setEditText(QStringLiteral("1"));
    // The report action is switched off so that a calculation would show by turning it on again.
    Form->Disable(nullptr);
    Click(8); // 1 mA cannot go down
    EXPECT_FALSE(find_control<QAction>(Form, "Reports1")->isEnabled());

    find_control<QComboBox>(Form, "IqCmbBx")->setEditText(QStringLiteral("50"));
    // The 50 was written by code, which runs no rule, so the resistor still belongs to the old
    // current and must change with the step.
    const std::string rk = Text(find_control<QComboBox>(Form, "RkCmbBx")); // solved for 70 mA
    Click(9);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "IqCmbBx")), "60");
    EXPECT_NE(Text(find_control<QComboBox>(Form, "RkCmbBx")), rk)
        << "the idle-current rule solved the cathode resistor";
    EXPECT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled()) << "the calculation ran";
    EXPECT_EQ(Form->Shape2Colour(), CurrentFrameColour());
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(StepButtons, HoldingRepeatsAfter800ThenEvery50AndTheReleaseAddsItsStep) {
    find_control<QComboBox>(Form, "CmbBxVin")->setEditText(QStringLiteral("10"));
    // Tag 0 means that no button has been pressed yet, so a stray tick has nothing to step.
    EXPECT_EQ(TagOf(find_control<QTimer>(Form, "Timer1")), 0);
    Tick(); // idle timer: nothing
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), "10");

    // Pressing only arms the timer. From 10 the two ticks lead to 20 and 30, and the release
    // brings 40, so a hold gives one step more than its ticks.
    Press(3);
    EXPECT_TRUE(find_control<QTimer>(Form, "Timer1")->isActive());
    EXPECT_EQ(find_control<QTimer>(Form, "Timer1")->interval(), ScaledMs(800));
    EXPECT_EQ(TagOf(find_control<QTimer>(Form, "Timer1")), 3);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), "10") << "a press alone does not step";

    // The timer's ticks, one by one.
    Tick();
    // The first tick shortens the interval, so the long delay applies only once per press.
    EXPECT_EQ(find_control<QTimer>(Form, "Timer1")->interval(), ScaledMs(50));
    EXPECT_TRUE(find_control<QTimer>(Form, "Timer1")->isActive());
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), "20");
    Tick();
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), "30");

    Release(3);
    EXPECT_FALSE(find_control<QTimer>(Form, "Timer1")->isActive());
    // The Tag outlives the release, so a stopped timer is recognised by isActive and not by its
    // Tag.
    EXPECT_EQ(TagOf(find_control<QTimer>(Form, "Timer1")), 3);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), "40") << "the click comes with the release";
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(StepButtons, RealTimerRepeatsWhileHeld) {
    Timing.Set(0.05); // 40 ms, then 2.5 ms
    find_control<QComboBox>(Form, "CmbBxVin")->setEditText(QStringLiteral("10"));
    Press(1);
    // Going from 10 to 13 in steps of 1 takes at least three ticks, so the repetition is proven,
    // not just the first tick. The 5000 ms are an upper limit; the macro returns as soon as the
    // condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(StrToFloat(Text(find_control<QComboBox>(Form, "CmbBxVin"))) >= 13, 5000);
    Release(1);
    const std::string released = Text(find_control<QComboBox>(Form, "CmbBxVin"));
    // On this scale the wait is 40 ms, room for 16 repeats of 2.5 ms if the timer were still
    // running.
    QTest::qWait(ScaledMs(800));
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), released) << "no step after the release";
}

TEST_F(StepButtons, RepeatStopsAtTheFirstFailure) {
    struct Case {
        FieldOf field;
        const char* text;
        QString error;
    };
    // Both cases press the input-voltage button. In the first the step cannot read its own field;
    // in the second it can, and the bad load text is met later.
    const Case cases[] = {
        {kVin, "1O", "'1O' is not a valid floating point value."},
        // The step itself succeeds; the calculation after it fails.
        {kLoad, "48OO", "'48OO' is not a valid floating point value."},
    };
    for (const auto& c : cases) {
        Recorder.Errors.clear();
        // Both fields get valid texts before one is spoiled, so the bad text of one case does not
        // leak into the next.
        find_control<QComboBox>(Form, "CmbBxVin")->setEditText(QStringLiteral("10"));
        find_control<QComboBox>(Form, "RloadCmbBx")->setEditText(QStringLiteral("4800"));
        find_control<QComboBox>(Form, c.field)->setEditText(QString::fromLatin1(c.text));
        Press(1);
        // A tick as the timer delivers it; its connection runs the step through the guard.
        Tick();
        EXPECT_EQ(Recorder.Errors, QStringList{c.error});
        EXPECT_FALSE(find_control<QTimer>(Form, "Timer1")->isActive());
        // The failure also cancels the step that the release would normally add; another attempt
        // would record a second error.
        Release(1);
        EXPECT_EQ(Recorder.Errors.size(), 1) << "the release adds no step after a failure";
    }
}

// Tags 25 to 36 belong to the primary resistance and the load, the two fields that a listed
// transformer determines. Going back to the user-defined choice must unlock them again.
TEST_F(StepButtons, TransformerChoiceLocksTheLastTwoRows) {
    Pick(find_control<QComboBox>(Form, "CmbBxTran"), 82);
    for (int tag = 1; tag <= 36; ++tag)
        EXPECT_EQ(Button(tag)->isEnabled(), tag <= 24) << tag;
    UserDefinedTransformer();
    for (int tag = 1; tag <= 36; ++tag)
        EXPECT_TRUE(Button(tag)->isEnabled()) << tag;
}

TEST_F(StepButtons, LookAndNames) {
    // The pixmaps are converted to images because QImage can be compared by content.
    const QImage up = find_control<TStepButton>(Form, "SpdBtn1")->Glyph().toImage();
    const QImage down = find_control<TStepButton>(Form, "SpeedButton2")->Glyph().toImage();
    ASSERT_EQ(up.size(), QSize(7, 7));
    EXPECT_NE(up, down);
    const char* names[] = {"SpdBtn1", "SpeedButton2", "SpdBtn3", "SpeedButton4", "SpdBtn5"};
    for (int tag = 1; tag <= 36; ++tag) {
        TStepButton* b = Button(tag);
        // An ASSERT, since the following lines use the pointer.
        ASSERT_NE(b, nullptr) << tag;
        EXPECT_EQ(TagOf(b), tag);
        EXPECT_EQ(b->size(), QSize(13, 12));
        EXPECT_EQ(b->Glyph().toImage(), tag % 2 ? up : down) << tag;
        EXPECT_EQ(b->objectName().toStdString(),
                  tag <= 5 ? names[tag - 1] : "SpeedButton" + std::to_string(tag));
        EXPECT_EQ(b->text(), QString());
        // Up above down, the large step at the left.
        if (tag % 2 == 0) {
            // The offset equals the button height of 12, so the lower button sits directly under
            // its partner.
            EXPECT_EQ(b->y(), Button(tag - 1)->y() + 12) << tag;
            EXPECT_EQ(b->x(), Button(tag - 1)->x());
        }
    }
    // The columns are 14 pixels apart and the buttons 13 wide, which leaves a gap of one pixel.
    EXPECT_EQ(find_control<TStepButton>(Form, "SpdBtn1")->x(), 59);
    EXPECT_EQ(find_control<TStepButton>(Form, "SpdBtn3")->x(), 45);
    EXPECT_EQ(find_control<TStepButton>(Form, "SpdBtn5")->x(), 31);
    EXPECT_EQ(HintOf(find_control<TStepButton>(Form, "SpdBtn1")),
              QStringLiteral("+1| Increase value by one unit."));
    EXPECT_EQ(HintOf(find_control<TStepButton>(Form, "SpeedButton2")),
              QStringLiteral("-1| Decrease value by one unit."));
    EXPECT_EQ(HintOf(find_control<TStepButton>(Form, "SpeedButton22")),
              QStringLiteral("-100| Decrease value by one hundred units."));
    EXPECT_EQ(HintOf(find_control<TStepButton>(Form, "SpeedButton35")),
              QStringLiteral("+1k| Increase value by one thousand units."));
}

} // namespace
