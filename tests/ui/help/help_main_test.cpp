// Quick Help over the real main window: hover frames, presses, focus, F1, the pages and the
// evaluation dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <utility>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/pointer.h"
#include "ui/evaluate/evaluate.h"
#include "ui/help/help.h"
#include "ui/kit/gauge.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/tag.h"
#include "ui/schematic/schematic_radio_group.h"

namespace {

// Drives the main window with simulated pointer, key and focus input and checks what Quick Help
// makes of it. Input first sets a topic number on the main window, which also moves the selection
// in the Quick Help list; the text follows only while the Quick Help window is showing or when it
// is brought up. For the main list a topic is ten times its list position, so topic 190 is entry
// 19. Tests share no state, as the window is opened anew for each one, but within a test the steps
// build on each other: the last topic, frame and list carry over.
class QuickHelpMain : public MainWindowTest {
protected:
    // The window is opened here, after the base set-up. A test that must write settings before the
    // window exists uses the plain fixture instead, as QuickHelpStart does.
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
    }
    // Looked up again on each call and without a parent, since the Quick Help window does not
    // belong to the main window. The result is dereferenced unchecked, so the window must exist.
    THelpForm& Help() const { return *find_control<THelpForm>("HelpForm"); }
    // Its topic list and text, found by their names.
    QComboBox* TopicList() const { return find_control<QComboBox>(Help(), "CmbBxMain"); }
    QString Text() const { return find_control<QPlainTextEdit>(Help(), "Memo1")->toPlainText(); }
    // The rectangle a hover frame should take: 3 pixels out on the left, 2 on the right, 1 above
    // and below. A label at (10, 20) of 50 x 13 gives (7, 19) and 55 x 15. Geometry is relative to
    // the parent, so this holds only where label and frame have the same parent.
    static QRect FrameAround(const QLabel* label) {
        const QRect g = label->geometry();
        return {g.left() - 3, g.top() - 1, g.width() + 5, g.height() + 2};
    }
};

TEST_F(QuickHelpMain, CreatedHiddenWithoutOwnerAndTheMainList) {
    ASSERT_TRUE(find_control<THelpForm>("HelpForm"));
    EXPECT_FALSE(Help().isVisible());
    EXPECT_EQ(Form->HelpTopic(), 0);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(TopicList()->count(), 100);
    // No owner window, so a window-modal dialog over the main window does not block it.
    Help().show();
    QApplication::processEvents();
    ASSERT_TRUE(Help().windowHandle());
    EXPECT_EQ(Help().windowHandle()->transientParent(), nullptr);
    QDialog dialog(Form.get());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    // The modal dialog has to be up before the key is sent, or the key would prove nothing about
    // blocking.
    QApplication::processEvents();
    TopicList()->setCurrentIndex(19);
    // A real key press, because a change of index made in code would work even on a blocked
    // window. Down moves from 19 to 20, whose topic is 20 * 10 = 200.
    QTest::keyClick(TopicList(), Qt::Key_Down);
    EXPECT_EQ(TopicList()->currentIndex(), 20);
    EXPECT_EQ(Text(), THelpForm::TopicText(200));
}

TEST_F(QuickHelpMain, HoverWhileHiddenFramesTheLabelAndQuickHelpShowsItLater) {
    QTest::mouseMove(find_control<QLabel>(Form, "Label33"));
    EXPECT_TRUE(find_control<QFrame>(Form, "BevelHelp")->isVisible());
    EXPECT_EQ(find_control<QFrame>(Form, "BevelHelp")->geometry(),
              FrameAround(find_control<QLabel>(Form, "Label33")));
    // The frame's Tag tells which label it surrounds, here topic 70 / 10 = 7.
    EXPECT_EQ(TagOf(find_control<QFrame>(Form, "BevelHelp")), 7);
    EXPECT_EQ(Form->HelpTopic(), 70);
    EXPECT_EQ(TopicList()->currentIndex(), 7);
    // The selection has moved but the text has not: a hidden Quick Help window is not refreshed.
    EXPECT_EQ(Text(), "");

    // Controls that are no labels change the topic only.
    QTest::mouseMove(find_control<QPushButton>(Form, "CalcBtn"));
    EXPECT_EQ(Form->HelpTopic(), 190);
    EXPECT_EQ(find_control<QFrame>(Form, "BevelHelp")->geometry(),
              FrameAround(find_control<QLabel>(Form, "Label33")));

    find_control<QAction>(Form, "QuickHelp1")->trigger();
    EXPECT_TRUE(Help().isVisible());
    // The text belongs to the button hovered last, not to the label that still wears the frame.
    EXPECT_EQ(Text(), THelpForm::TopicText(190));

    // While the window shows, the hover brings its text up to date.
    QTest::mouseMove(find_control<QLabel>(Form, "Label19"));
    EXPECT_EQ(Text(), THelpForm::TopicText(90));
}

TEST_F(QuickHelpMain, ResultsCaptionsUseTheirOwnFrameAndTheBackgroundClearsBoth) {
    find_control<QAction>(Form, "Results1")->trigger();
    QApplication::processEvents();
    QLabel* heat = find_control<QLabel>(Form, "Label13");
    // The setup label is hovered first so that both frames have been in use before the background
    // is asked to clear them.
    QTest::mouseMove(find_control<QLabel>(Form, "Label3"));
    QTest::mouseMove(heat);
    EXPECT_TRUE(find_control<QFrame>(Form, "BevelHelp2")->isVisible());
    EXPECT_EQ(find_control<QFrame>(Form, "BevelHelp2")->geometry(), FrameAround(heat));
    EXPECT_EQ(Form->HelpTopic(), 210);
    EXPECT_EQ(TopicList()->currentIndex(), 21);
    // The captions under the output rows' hint frames answer as well.
    QTest::mouseMove(find_control<QLabel>(Form, "Label27"));
    EXPECT_EQ(Form->HelpTopic(), 650);
    EXPECT_EQ(find_control<QFrame>(Form, "BevelHelp2")->geometry(),
              FrameAround(find_control<QLabel>(Form, "Label27")));

    MoveOverBackground(find_control<QGroupBox>(Form, "Panel2"));
    EXPECT_FALSE(find_control<QFrame>(Form, "BevelHelp")->isVisible());
    EXPECT_FALSE(find_control<QFrame>(Form, "BevelHelp2")->isVisible());
    // Hiding alone is not enough; the Tag must return to 0 too. Label3 was framed earlier in this
    // test, so hovering it below is the repeat case.
    EXPECT_EQ(TagOf(find_control<QFrame>(Form, "BevelHelp")), 0);
    EXPECT_EQ(TagOf(find_control<QFrame>(Form, "BevelHelp2")), 0);
    // So the same label is framed again.
    QTest::mouseMove(find_control<QLabel>(Form, "Label3"));
    EXPECT_TRUE(find_control<QFrame>(Form, "BevelHelp")->isVisible());
}

TEST_F(QuickHelpMain, PressShowsQuickHelpAndReleaseHidesTheFrame) {
    QLabel* vin = find_control<QLabel>(Form, "Label33");
    // Taken before the press, which shifts the label by one pixel each way; the release must bring
    // it back to exactly this place.
    const QPoint at = vin->pos();
    QTest::mouseMove(vin);
    QTest::mousePress(vin, Qt::LeftButton);
    EXPECT_EQ(vin->pos(), at + QPoint(1, 1));
    EXPECT_EQ(find_control<QFrame>(Form, "BevelHelp")->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(Help().isVisible());
    EXPECT_EQ(Text(), THelpForm::TopicText(70));
    QTest::mouseRelease(vin, Qt::LeftButton);
    EXPECT_EQ(vin->pos(), at);
    EXPECT_EQ(find_control<QFrame>(Form, "BevelHelp")->frameShadow(), QFrame::Raised);
    // The frame goes although the pointer still rests on the label.
    EXPECT_FALSE(find_control<QFrame>(Form, "BevelHelp")->isVisible());

    // A results caption's release acts on the results panel's frame.
    find_control<QAction>(Form, "Results1")->trigger();
    QApplication::processEvents();
    QLabel* gain = find_control<QLabel>(Form, "Label54");
    QTest::mouseMove(gain);
    QTest::mousePress(gain, Qt::LeftButton);
    EXPECT_EQ(Text(), THelpForm::TopicText(550));
    QTest::mouseRelease(gain, Qt::LeftButton);
    EXPECT_FALSE(find_control<QFrame>(Form, "BevelHelp2")->isVisible());
}

TEST_F(QuickHelpMain, PagesControlsCarryTheirTopics) {
    struct Case {
        QWidget* Control;
        int Topic;
    };
    // Several controls share a topic, such as the three wave buttons with 840, so a wrong result
    // can look right unless the topic is reset between cases.
    const Case cases[] = {
        {find_control<QToolButton>(Form, "SpdBtnRk"), 940},
        {find_control<QToolButton>(Form, "SpdBtnWp"), 940},
        {find_control<QToolButton>(Form, "SpeedButton37"), 990},
        {find_control<QToolButton>(Form, "SpdBtnSine"), 840},
        {find_control<QToolButton>(Form, "SpdBtnSqr"), 840},
        {find_control<QToolButton>(Form, "SpdBtnTri"), 840},
        {find_control<QToolButton>(Form, "SpeedButton38"), 870},
        {find_control<QRadioButton>(Form, "RadioButtonFixed"), 740},
        {find_control<QCheckBox>(Form, "ChckBxShowVal"), 790},
        {find_control<TSpinEdit>(Form, "UnitsSpnEdt"), 40},
    };
    for (const Case& c : cases) {
        // The control's page is shown, the pointer rests on the setup box's background, then
        // moves onto the control.
        for (const auto& [page, command] : {std::pair<const char*, const char*>{"Curves", "Curves1"},
                                            {"WaveForms", "WaveForms1"},
                                            {"Schematic", "Schematic1"}})
            if (find_control<QWidget>(Form, page)->isAncestorOf(c.Control))
                find_control<QAction>(Form, command)->trigger();
        // Lets the page that was just switched to be laid out and shown before the pointer moves
        // onto its control.
        QApplication::processEvents();
        QTest::mouseMove(find_control<QGroupBox>(Form, "Panel2"), QPoint(2, 2));
        // Without this reset the second 840 button would pass on the topic left by the first, even
        // if it set none itself.
        Form->SetHelpTopic(0);
        QTest::mouseMove(c.Control);
        EXPECT_EQ(Form->HelpTopic(), c.Topic) << c.Control->objectName().toStdString();
        // The largest topic here, 990, selects entry 99, the last of the list's 100.
        EXPECT_EQ(TopicList()->currentIndex(), c.Topic / 10);
    }
    // The spin box answers over its text as well.
    Form->SetHelpTopic(0);
    // Moves the pointer off to another control first, so that 40 must come from entering the spin
    // box.
    QTest::mouseMove(find_control<QLabel>(Form, "Label3"));
    QTest::mouseMove(find_control<TSpinEdit>(Form, "UnitsSpnEdt"));
    EXPECT_EQ(Form->HelpTopic(), 40);
    // The pages report real pointer moves.
    find_control<QAction>(Form, "WaveForms1")->trigger();
    QApplication::processEvents();
    QTest::mouseMove(find_control<QToolButton>(Form, "SpdBtnDC"));
    EXPECT_EQ(Form->HelpTopic(), 810);
}

TEST_F(QuickHelpMain, FocusAndKeysSetTheTopicAndF1ShowsIt) {
    Form->activateWindow();
    // Focus set in an inactive window is only remembered and sends no focus event, so the window
    // is made active before the field gets the focus.
    QApplication::setActiveWindow(Form.get());
    find_control<QComboBox>(Form, "RkCmbBx")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form->HelpTopic(), 140);
    EXPECT_EQ(TopicList()->currentIndex(), 14);
    EXPECT_FALSE(Help().isVisible());
    QTest::keyClick(find_control<QComboBox>(Form, "RkCmbBx"), Qt::Key_F1);
    EXPECT_TRUE(Help().isVisible());
    EXPECT_EQ(Text(), THelpForm::TopicText(140));

    // Radio groups answer for their buttons.
    Help().hide();
    find_control<QAction>(Form, "Schematic1")->trigger();
    // Quick Help was shown and hidden above, so the main window is made active again for the next
    // focus change.
    Form->activateWindow();
    QApplication::setActiveWindow(Form.get());
    QApplication::processEvents();
    TRadioGroup* heater = find_control<TRadioGroup>(Form, "RdGrpACDC");
    // The last button of the group is focused, while the topic expected is the group's own.
    heater->Item(heater->ItemCount() - 1)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Form->HelpTopic(), 750);
    EXPECT_EQ(TopicList()->currentIndex(), 75);
    find_control<QAction>(Form, "QuickHelp1")->trigger();
    EXPECT_EQ(Text(), THelpForm::TopicText(750));

    // The pages' fields: every key sets the topic, F1 shows it. The key goes to the field the
    // user clicked into (the curves' setup panel open) or moved to.
    Help().hide();
    find_control<QAction>(Form, "Curves1")->trigger();
    Form->activateWindow();
    QApplication::setActiveWindow(Form.get());
    QApplication::processEvents();
    // Clicked only when the panel is closed, since the click would otherwise switch the button off
    // and hide the field.
    if (!find_control<QToolButton>(Form, "SpdBtnSetup")->isChecked())
        QTest::mouseClick(find_control<QToolButton>(Form, "SpdBtnSetup"), Qt::LeftButton);
    ASSERT_TRUE(find_control<QComboBox>(Form, "CmbBxGridV")->isVisible());
    Form->SetHelpTopic(0);
    ClickInto(find_control<QComboBox>(Form, "CmbBxGridV"));
    EXPECT_EQ(Form->HelpTopic(), 910); // entering the field chose its topic
    EXPECT_EQ(TopicList()->currentIndex(), 91);
    // Entering the field has already set 910; back at 0, the next check can pass only if the key
    // itself sets the topic.
    Form->SetHelpTopic(0);
    Key(Qt::Key_End);
    EXPECT_EQ(Form->HelpTopic(), 910);
    EXPECT_FALSE(Help().isVisible());
    find_control<QAction>(Form, "WaveForms1")->trigger();
    QApplication::processEvents();
    find_control<QComboBox>(Form, "CmbBxFreq")->setFocus(Qt::TabFocusReason);
    // Reset after the focus change, so F1 has to choose topic 860 itself before it shows the
    // window.
    Form->SetHelpTopic(0);
    Key(Qt::Key_F1);
    EXPECT_TRUE(Help().isVisible());
    EXPECT_EQ(Text(), THelpForm::TopicText(860));
}

TEST_F(QuickHelpMain, ActivatingTheMainWindowPutsItsListBackWithoutASelection) {
    // A foreign list of two entries with a selection stands in for what a dialog leaves behind, so
    // that both the count and the selection must change.
    Form->SetHelpTopicList({"a", "b"});
    Form->SelectHelpTopicEntry(1);
    Form->SetHelpTopic(30);
    Help().show();
    // Read after the showing, which may itself bring in topic 30, so that only the activation is
    // measured.
    const QString text = Text();
    QEvent activate(QEvent::WindowActivate);
    // Sent directly, so the test does not depend on the window system really activating the
    // window.
    QApplication::sendEvent(Form.get(), &activate);
    EXPECT_EQ(TopicList()->count(), 100);
    EXPECT_EQ(TopicList()->currentIndex(), -1);
    EXPECT_EQ(Text(), text);
}

TEST_F(QuickHelpMain, TubeListDialogSwapsTheListAndShowsItsTopics) {
    TPowerTubesDlg& dialog = *find_control<TPowerTubesDlg>(Form, "PowerTubesDlg");
    QLabel* rp = find_control<QLabel>(dialog, "Label30");
    dialog.show();
    QApplication::processEvents();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    ASSERT_EQ(TopicList()->count(), 17);
    QTest::mousePress(rp, Qt::LeftButton);
    EXPECT_TRUE(Help().isVisible());
    // This list has its own base of 1000: entry 3 is 1000 + 3 * 10 = 1030.
    EXPECT_EQ(TopicList()->currentIndex(), 3);
    EXPECT_EQ(Text(), THelpForm::TopicText(1030));
    QTest::mouseRelease(rp, Qt::LeftButton);
    // Leaving the dialog is enough to bring the main list back; no activation event is sent to the
    // main window here.
    dialog.reject();
    EXPECT_EQ(TopicList()->count(), 100);
}

using QuickHelpStart = MainWindowTest;

TEST_F(QuickHelpStart, AnExpandedMainWindowCreatesALargerQuickHelpWindow) {
    // Must come before Open, as the size is settled when the windows are created. The expanded
    // size is a quarter larger than the normal 356 x 189.
    WriteSettingsFile("[Options]\nExpanded=1\n");
    TMainForm& form = Open();
    ASSERT_TRUE(form.Expanded());
    EXPECT_EQ(find_control<THelpForm>("HelpForm")->size(), QSize(445, 236));
}

// The evaluation dialog over the main window.
class StubEvaluationHost final : public IEvaluationHost {
public:
    // The answers are fixed and the setters do nothing, so nothing the dialog does through this
    // host reaches the main window.
    bool IsExpanded() const override { return false; }
    QString PlateDissipationText() const override { return {}; }
    void SetIqCmbBxText(const QString&) override {}
    void SetVBCmbBxText(const QString&) override {}
    void SetCmbBxVinText(const QString&) override {}
    void SetRloadCmbBxText(const QString&) override {}
    void SelectUserDefinedTransformer() override {}
    void IqCmbBxChange(QObject*) override {}
    void ShowHint(const QString&) override {}
};

TEST_F(QuickHelpMain, EvaluationDialogHasItsOwnListAndHover) {
    // Declared before the dialog, which is given a reference to it, so that it is destroyed after
    // the dialog.
    StubEvaluationHost host;
    TEvaluationForm dialog(host, Form.get());
    // Attached before the dialog is shown and activated, because the activation is what swaps in
    // the dialog's list.
    AttachEvaluationQuickHelp(dialog, *Form);
    // The main window has a frame of the same name; searching from the dialog finds the dialog's
    // own.
    const QFrame* frame = find_control<QFrame>(dialog, "BevelHelp");
    dialog.show();
    QApplication::processEvents();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    ASSERT_EQ(TopicList()->count(), 13);
    EXPECT_EQ(TopicList()->itemText(0), "Tube Usage Data");

    // Pointer moves go to the topmost window under the pointer: the dialog's, away from the others.
    dialog.move(Form->geometry().right() + 40, Form->y());
    dialog.raise();
    QApplication::processEvents();
    auto* current = find_control<QLabel>(dialog, "Label31");
    QTest::mouseMove(current);
    EXPECT_TRUE(frame->isVisible());
    // The same margins as FrameAround, but with the label's position mapped to the dialog, since
    // the label's own geometry counts from its parent.
    EXPECT_EQ(frame->geometry(), QRect(current->mapTo(&dialog, QPoint(-3, -1)),
                                       QSize(current->width() + 5, current->height() + 2)));
    EXPECT_EQ(Form->HelpTopic(), 1810);
    // The base here is 1800, so topic 1810 is entry 1 and topic 1850 below is entry 5.
    EXPECT_EQ(TopicList()->currentIndex(), 1);
    // A gauge gives its topic; the frame stays on the label.
    QTest::mouseMove(find_control<TGauge>(dialog, "GaugeV"));
    EXPECT_EQ(Form->HelpTopic(), 1850);
    EXPECT_EQ(TopicList()->currentIndex(), 5);
    EXPECT_TRUE(frame->isVisible());
    QTest::mouseMove(find_control<QListWidget>(dialog, "ListBox1"));
    EXPECT_EQ(Form->HelpTopic(), 1880);
    // The background hides the frame and clears its Tag.
    MoveOverBackground(&dialog);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(TagOf(frame), 0);

    // A press shows Quick Help.
    auto* remedies = find_control<QLabel>(dialog, "Label8");
    QTest::mouseMove(remedies);
    QTest::mousePress(remedies, Qt::LeftButton);
    EXPECT_TRUE(Help().isVisible());
    EXPECT_EQ(Text(), THelpForm::TopicText(1900));
    QTest::mouseRelease(remedies, Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());

    // Closing puts the main list back with its first entry selected.
    dialog.close();
    QApplication::processEvents();
    EXPECT_EQ(TopicList()->count(), 100);
    // Entry 0 is selected here, whereas activating the main window leaves no selection (-1).
    EXPECT_EQ(TopicList()->currentIndex(), 0);
}

} // namespace
