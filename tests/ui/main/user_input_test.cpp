// The controls of the main window, its pages and dialogs, driven as a user drives them: clicks on
// the item of an open list, typed keys, Tab and Enter, spin arrows, buttons and menus. Each case
// checks what the user then sees.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/transformer_catalogue.h"
#include "model/tube_library.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "support/test_settings.h"
#include "ui/curves/curves_page.h"
#include "ui/help/help.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/plot_box.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/step_button.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"
#include "ui/main/settings.h"
#include "ui/ptubes/ptubes.h"
#include "ui/scenarios/scenarios.h"
#include "ui/scenarios/viewscnr.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"
#include "ui/scope/scope_display.h"
#include "ui/scope/scope_page.h"
#include "ui/tranlist/tranlist.h"

namespace user_input_test {

// ---- what a user does ---------------------------------------------------------------------------

int IndexOf(const QComboBox* box, const char* text) {
    // The match takes the item's whole text, case included, so "20" does not find an item "200". A
    // missing text gives -1; the expectation reports it but does not stop, so the caller still
    // receives the -1.
    const int index = box->findText(QString::fromLatin1(text));
    EXPECT_GE(index, 0) << text;
    return index;
}

// The assertions end just this function when the widget is hidden or disabled. The calling step
// goes on, so a case learns of the missed click through HasFatalFailure or through its later
// checks.
void Click(QWidget* widget, QPoint at = {}) {
    ASSERT_TRUE(widget->isVisible());
    ASSERT_TRUE(widget->isEnabled());
    // A null point, which is the default and also what (0, 0) counts as, means the widget's
    // centre. The top left pixel itself therefore cannot be asked for.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    Settle();
}

// The arrows are no widgets of their own, so their place has to be asked of the style. The option
// repeats the frame, button kind and rectangle of the spin box, because the style works out the
// arrow's rectangle from these; a wrong frame or kind would send the click beside the arrow.
void ClickSpinArrow(TSpinEdit* spin, bool up) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls =
        QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow = spin->style()->subControlRect(
        QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
    Click(spin, arrow.center());
}

// A command of the menu bar itself, or an item of one of its menus.
void ChooseFromMenuBar(QMenuBar* bar, QAction* action, QMenu* menu = nullptr) {
    // Without a menu the action is a command on the bar, and one click triggers it.
    if (!menu) {
        Click(bar, bar->actionGeometry(action).center());
        return;
    }
    // The first click opens the menu and the second takes the item. The wait between them matters,
    // as the item can be clicked only once the menu is on screen; if it never appears, the
    // function ends before the second click.
    Click(bar, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    Click(menu, menu->actionGeometry(action).center());
}

// ---- the shown main window ----------------------------------------------------------------------

class UserInputWindow {
public:
    // The circuit and the settings file outlive a window, so both are reset before the form is
    // built; otherwise a case would start from what the case before it left. The checks here are
    // expectations, because a fatal assertion cannot be used in a constructor.
    UserInputWindow() {
        // The open list takes a click only after a double-click's time has passed.
        SavedDoubleClick = QApplication::styleHints()->mouseDoubleClickInterval();
        QApplication::styleHints()->setMouseDoubleClickInterval(1);
        TheCircuit() = CircuitState{};
        QFile::remove(SettingsFilePath());
        Form = std::make_unique<TMainForm>();
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        Settle();
        EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
        // Messages shown while the window starts are dropped, so a case that looks for a message
        // finds just those its own steps caused.
        Recorder.Messages.clear();
    }
    // The form goes first, so nothing it does while closing can leave a settings file behind or
    // meet the restored double-click time. The busy cursor and the interval belong to the whole
    // application and would otherwise reach the next test.
    ~UserInputWindow() {
        Form.reset();
        QFile::remove(SettingsFilePath());
        SetBusyCursor(false);
        QApplication::styleHints()->setMouseDoubleClickInterval(SavedDoubleClick);
    }

    TMainForm& F() { return *Form; }
    // The two overloads let a check read a label and a combo box the same way; for a combo box it
    // is the text shown in the field, typed or picked.
    static std::string T(const QLabel* label) { return label->text().toStdString(); }
    static std::string T(const QComboBox* box) { return box->currentText().toStdString(); }
    QColor Colour(const QLabel* label) const { return TMainForm::LabelColour(label); }

    void Calculate() { Click(find_control<QPushButton>(Form, "CalcBtn")); }
    void ShowCurves() { ChooseFromMenuBar(Form->menuBar(), find_control<QAction>(Form, "Curves1")); }
    void ShowWaveForms() { ChooseFromMenuBar(Form->menuBar(), find_control<QAction>(Form, "WaveForms1")); }
    // The button is clicked only while it is not checked, so a second call leaves an open setup as
    // it is. That lets a case's preparation and its steps both call this.
    void OpenCurvesSetup() {
        ShowCurves();
        if (!find_control<QToolButton>(Form, "SpdBtnSetup")->isChecked())
            Click(find_control<QToolButton>(Form, "SpdBtnSetup"));
    }
    void UserDefined() { Pick(find_control<QComboBox>(Form, "CmbBxTran"), UserDefinedTransformer); }
    // The results a calculation shows, for comparing circuits.
    std::vector<std::string> Results() {
        // The order is part of the contract: the tube test reads entry 4, counted from 0, as the
        // voltage rating. A new result belongs after that entry, or the index there has to move
        // with it.
        return {T(find_control<QLabel>(Form, "ptmuLbl")),     T(find_control<QLabel>(Form, "LblGm")),
                T(find_control<QLabel>(Form, "Lblrp")),       T(find_control<QLabel>(Form, "Label60")),
                T(find_control<QLabel>(Form, "Label59")),     T(find_control<QLabel>(Form, "Label39")),
                T(find_control<QLabel>(Form, "LabelVgIdle")), T(find_control<QLabel>(Form, "LabelVpIdle")),
                T(find_control<QLabel>(Form, "OutputLbl")),   T(find_control<QLabel>(Form, "DistLbl")),
                T(find_control<QLabel>(Form, "RatioLbl")),    T(find_control<QComboBox>(Form, "RkCmbBx"))};
    }

    // Members are built in this order and destroyed in reverse, so the shortened timing and the
    // recorder are in place before the form exists and stay until it is gone.
    TTimingScale Timing{0.01};
    TDialogRecorder Recorder;
    std::unique_ptr<TMainForm> Form;

private:
    // The constructor overwrites this value before it changes the interval, so the 400 is never
    // what gets restored.
    int SavedDoubleClick = 400;
};

// One row of the table: Act drives the window and Check looks at the same window afterwards. Name
// is a bare pointer that nobody here owns, so it must be a literal or come from storage that lasts
// as long as the tests. It also ends up in the test's name, so it has to be unique and made of
// letters and digits.
struct InputCase {
    const char* Name;
    std::function<void(UserInputWindow&)> Act;
    std::function<void(UserInputWindow&)> Check;
};

// The fixture holds no state. The window is a local of the test body, which gives each case a new
// one.
class UserInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(UserInput, TheControlAnswers) {
    UserInputWindow w;
    GetParam().Act(w);
    // An assertion that fails inside Act leaves only that lambda. This stops the case there, as
    // Check would otherwise judge a window that never got its input. Failed expectations do not
    // stop it.
    if (::testing::Test::HasFatalFailure())
        return;
    GetParam().Check(w);
}

using W = UserInputWindow;

// Lets the typing wait of the rules run out (shortened in these tests).
void WaitForTyping(W& w) {
    // Waiting runs the event loop, which is what lets the delay's timer fire. With no delay
    // pending it returns at once; after 5000 ms it fails and leaves without settling.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.F().DelayActive(); }, 5000))
        << "the typing wait never ended";
    Settle();
}

// Any failing calculation: the current does not convert, or no input voltage drives the stage.
void BreakTheCurrent(W& w) {
    Type(find_control<QComboBox>(w.F(), "IqCmbBx"), "abc");
    WaitForTyping(w);
    // The bad text may already have raised an error box when the typing wait ended. Dropping it
    // here means that an error found later comes from the step under test.
    w.Recorder.Errors.clear();
}
// Zero is a valid number, so this failure comes from the calculation and not from reading the
// text, unlike the "abc" above.
void BreakTheDrive(W& w) {
    Type(find_control<QComboBox>(w.F(), "CmbBxVin"), "0");
    w.Recorder.Errors.clear();
}

// The error box came, and the window is still there to use.
void ErrorShownAndWindowGoesOn(W& w) {
    // Both fields get a usable value whichever failure came before, so this one check serves both.
    // The errors are cleared before the typing, and any box raised by the repair or by the
    // calculation after it fails the case.
    EXPECT_FALSE(w.Recorder.Errors.isEmpty());
    EXPECT_TRUE(w.F().isVisible());
    w.Recorder.Errors.clear();
    Type(find_control<QComboBox>(w.F(), "IqCmbBx"), "70");
    Type(find_control<QComboBox>(w.F(), "CmbBxVin"), "10");
    WaitForTyping(w);
    w.Calculate();
    EXPECT_TRUE(w.Recorder.Errors.isEmpty()) << w.Recorder.Errors.join(" / ").toStdString();
    EXPECT_EQ(w.F().Shape1Colour(), CurrentFrameColour());
}

// The table is built when the tests are registered, before a case has its window. Controls may
// therefore be looked up only inside the lambdas, which run later with the window of their own
// case.
std::vector<InputCase> Cases() {
    std::vector<InputCase> cases{
        {"TubeByArrowKey",
         [](W& w) {
             find_control<QComboBox>(w.F(), "CmbBxTube")->setFocus(Qt::TabFocusReason);
             Key(Qt::Key_Down);
         },
         [](W& w) {
             // The Down key moves one item on, so 16 also says that a new window starts on item
             // 15.
             EXPECT_EQ(find_control<QComboBox>(w.F(), "CmbBxTube")->currentIndex(), 16);
             EXPECT_EQ(w.F().Shape1Colour(), StaleColour());
             EXPECT_EQ(w.F().Shape2Colour(), StaleColour());
             EXPECT_FALSE(find_control<QAction>(w.F(), "Reports1")->isEnabled());
             EXPECT_EQ(TheCircuit().TubeName, w.T(find_control<QComboBox>(w.F(), "CmbBxTube")));
         }},
        {"TubeByTypingItsName",
         [](W& w) {
             find_control<QComboBox>(w.F(), "CmbBxTube")->setFocus(Qt::TabFocusReason);
             Key(Qt::Key_8);
         },
         [](W& w) {
             // The key searches the list for a name that begins with it, so the check asks for the
             // leading 8 and not for one certain tube.
             EXPECT_TRUE(
                 find_control<QComboBox>(w.F(), "CmbBxTube")->currentText().startsWith(QLatin1Char('8')));
             EXPECT_EQ(TheCircuit().TubeName, w.T(find_control<QComboBox>(w.F(), "CmbBxTube")));
             EXPECT_EQ(w.F().Shape2Colour(), StaleColour());
         }},
        {"TransformerUserDefinedByMouse", [](W& w) { w.UserDefined(); },
         [](W& w) {
             // Comparing the whole vector checks the count of 14 as well as each entry, so a lock
             // that is missing fails here too.
             EXPECT_EQ(w.F().TransformerLockOpen(), std::vector<bool>(14, true));
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "RatioLbl")), FuchsiaColour());
             EXPECT_EQ(w.F().Shape2Colour(), StaleColour());
         }},
        {"TransformerByArrowKey",
         [](W& w) {
             find_control<QComboBox>(w.F(), "CmbBxTran")->setFocus(Qt::TabFocusReason);
             Key(Qt::Key_Up);
         },
         [](W& w) {
             // One step up lands on 81, so the list starts at 82. The assertion guards the lookup
             // below: with another item picked, entry 81 would be the wrong one to compare with.
             ASSERT_EQ(find_control<QComboBox>(w.F(), "CmbBxTran")->currentIndex(), 81);
             const TransformerEntry& entry = TheTransformerCatalogue().Entries[81];
             EXPECT_EQ(find_control<QComboBox>(w.F(), "RloadCmbBx")->currentText().toLongLong(),
                       static_cast<long long>(entry.Impedance));
             EXPECT_FALSE(find_control<QComboBox>(w.F(), "RloadCmbBx")->isEnabled());
         }},
        {"IdleCurrentTypedIsNotCompleted",
         [](W& w) {
             Type(find_control<QComboBox>(w.F(), "IqCmbBx"), "12");
             WaitForTyping(w);
             Key(Qt::Key_Tab);
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "IqCmbBx")), "12");
             EXPECT_NE(w.T(find_control<QComboBox>(w.F(), "RkCmbBx")), "100100")
                 << "Rk was solved for a completed 1 mA";
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "LabelIpIdle")), FuchsiaColour());
             EXPECT_EQ(w.F().Shape1Colour(), StaleColour());
         }},
        {"InputVoltageTypedIsNotCompleted",
         [](W& w) {
             Type(find_control<QComboBox>(w.F(), "CmbBxVin"), "7");
             Key(Qt::Key_Tab);
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "CmbBxVin")), "7");
             // A new input voltage marks the peak label and leaves the grid bias label in its
             // calculated colour, so a rule that marked both alike would fail here.
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "PeakVlbl")), FuchsiaColour());
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "LabelVgIdle")), AquaColour());
         }},
        {"BPlusTypedIsNotCompleted",
         [](W& w) {
             Type(find_control<QComboBox>(w.F(), "VBCmbBx"), "40");
             WaitForTyping(w);
             Key(Qt::Key_Tab);
         },
         [](W& w) { EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "VBCmbBx")), "40"); }},
        {"CathodeResistorZeroSelectsFixedBias",
         [](W& w) { Type(find_control<QComboBox>(w.F(), "RkCmbBx"), "0"); },
         [](W& w) {
             EXPECT_TRUE(find_control<QRadioButton>(w.F(), "RadioButtonFixed")->isChecked());
             EXPECT_FALSE(find_control<QComboBox>(w.F(), "RkCmbBx")->isEnabled());
         }},
        {"LoadZeroIsRefused",
         [](W& w) {
             // The load field is disabled while a transformer from the list is chosen, so the
             // user-defined one has to be picked before anything can be typed there.
             w.UserDefined();
             Type(find_control<QComboBox>(w.F(), "RloadCmbBx"), "0");
         },
         [](W& w) {
             EXPECT_TRUE(w.Recorder.Messages.contains(
                 QStringLiteral("Sorry, but 0 means shorted; there must be some Rload resistance.")));
         }},
        {"PrimaryResistanceTyped",
         [](W& w) {
             w.UserDefined();
             // The pick changes label colours as well. Calculating between the pick and the typing
             // separates the two, so the fuchsia checked afterwards is put down to the typed
             // resistance.
             w.Calculate();
             Type(find_control<QComboBox>(w.F(), "TransformerCmbBx"), "300");
             WaitForTyping(w);
         },
         [](W& w) {
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "PotentLbl")), FuchsiaColour());
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "PeakVlbl")), FuchsiaColour());
         }},
        {"IdleCurrentPickedFromItsList",
         [](W& w) {
             Pick(find_control<QComboBox>(w.F(), "IqCmbBx"),
                  IndexOf(find_control<QComboBox>(w.F(), "IqCmbBx"), "100"));
             WaitForTyping(w);
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "IqCmbBx")), "100");
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "LabelIpIdle")), FuchsiaColour());
             EXPECT_FALSE(find_control<QAction>(w.F(), "Reports1")->isEnabled());
         }},
        {"EnterCalculates",
         [](W& w) {
             Type(find_control<QComboBox>(w.F(), "IqCmbBx"), "80");
             WaitForTyping(w);
             Key(Qt::Key_Return);
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "IqCmbBx")), "80");
             // The colours tell the two steps apart: typing a current turns this label fuchsia,
             // and only the calculation started by Enter brings it back to aqua.
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "LabelIpIdle")), AquaColour());
             EXPECT_EQ(w.F().Shape1Colour(), CurrentFrameColour());
             EXPECT_TRUE(find_control<QAction>(w.F(), "Reports1")->isEnabled());
         }},
        {"F1ShowsTheFieldsTopic",
         [](W& w) {
             ClickInto(find_control<QComboBox>(w.F(), "VBCmbBx"));
             Key(Qt::Key_F1);
         },
         [](W& w) {
             EXPECT_EQ(w.F().HelpTopic(), 120);
             // The assertion stands before the line that uses the pointer, so a help window that
             // was never made fails the case instead of crashing the program.
             ASSERT_TRUE(find_control<THelpForm>("HelpForm"));
             EXPECT_TRUE(find_control<THelpForm>("HelpForm")->isVisible());
         }},
        {"ParallelArrowUp",
         [](W& w) {
             w.Calculate();
             ClickSpinArrow(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), true);
         },
         [](W& w) {
             // The arrow marks the results as stale without calculating, so the label still holds
             // the figure for one triode. It has to be read before the calculation below, which
             // replaces it.
             const std::string oneTriode = w.T(find_control<QLabel>(w.F(), "LabelVgIdle"));
             EXPECT_EQ(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt")->Text(), QStringLiteral("2"));
             EXPECT_EQ(find_control<QLabel>(w.F(), "LblUnits")->text(), QStringLiteral("X 2"));
             EXPECT_TRUE(find_control<QWidget>(w.F(), "ShapeUnits")
                             ->isVisibleTo(find_control<TSchematicPage>(w.F(), "Schematic")));
             EXPECT_EQ(w.F().Shape2Colour(), StaleColour());
             EXPECT_EQ(TheCircuit().NTubes, 2);
             w.Calculate();
             // Two triodes need more negative grid for the same current per triode.
             EXPECT_NE(w.T(find_control<QLabel>(w.F(), "LabelVgIdle")), oneTriode);
         }},
        {"ParallelArrowsKeepWithinOneToHundred",
         [](W& w) {
             // Both ends are tried by starting on the limit: 100 and the up arrow stays 100, then
             // 1 and the down arrow stays 1.
             Type(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), "100");
             ClickSpinArrow(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), true);
             EXPECT_EQ(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt")->Text(), QStringLiteral("100"));
             Type(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), "1");
             ClickSpinArrow(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), false);
         },
         [](W& w) {
             EXPECT_EQ(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt")->Text(), QStringLiteral("1"));
             EXPECT_EQ(TheCircuit().NTubes, 1);
         }},
        {"ParallelTypedPastTheArrowsRange",
         [](W& w) {
             // 150 lies above the 100 where the up arrow stops. The limit binds the arrows and not
             // the typed text, which stands as it is.
             Type(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), "150");
             Key(Qt::Key_Tab);
         },
         [](W& w) {
             EXPECT_EQ(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt")->Text(), QStringLiteral("150"));
             EXPECT_EQ(find_control<QLabel>(w.F(), "LblUnits")->text(), QStringLiteral("X 150"));
         }},
        {"ParallelNonNumberCountsAsOne",
         [](W& w) {
             // The 2 comes first so that the field leaves its starting count. The 1 found at the
             // end must then come from the "x" and cannot be a value that was simply never
             // changed.
             Type(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), "2");
             Type(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), "x");
             Key(Qt::Key_Tab);
             w.Calculate();
         },
         [](W& w) {
             EXPECT_EQ(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt")->Text(), QStringLiteral("1"));
             EXPECT_EQ(TheCircuit().NTubes, 1);
             EXPECT_TRUE(w.Recorder.Errors.isEmpty()) << w.Recorder.Errors.join(" / ").toStdString();
             EXPECT_EQ(w.F().Shape1Colour(), CurrentFrameColour());
         }},
        {"ParallelNegativeCountsAsOne",
         [](W& w) {
             // The expectations sit in Act because they compare the state before and after the
             // typing. The model constant is checked before the second calculation, to show that
             // the typing alone did not scale it, and the results after it, to show that -3
             // calculates as one triode.
             w.Calculate();
             const auto before = w.Results();
             const Extended k = TheCircuit().ModelK;
             Type(find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"), "-3");
             EXPECT_EQ(TheCircuit().ModelK, k);
             EXPECT_EQ(TheCircuit().NTubes, 1);
             w.Calculate();
             EXPECT_EQ(w.Results(), before);
         },
         [](W& w) {
             EXPECT_TRUE(w.Recorder.Errors.isEmpty()) << w.Recorder.Errors.join(" / ").toStdString();
         }},
        {"StepButtonSteps",
         [](W& w) {
             Type(find_control<QComboBox>(w.F(), "IqCmbBx"), "70");
             WaitForTyping(w);
             // There is no call to Calculate after this click, so the aqua label and the current
             // frame colour checked below show that the step button calculates by itself.
             Click(find_control<TStepButton>(w.F(), "SpeedButton7"));
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "IqCmbBx")), "71");
             EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "LabelIpIdle")), AquaColour());
             EXPECT_EQ(w.F().Shape1Colour(), CurrentFrameColour());
         }},
        {"FixedBiasButton",
         [](W& w) {
             QRadioButton* fixed = find_control<QRadioButton>(w.F(), "RadioButtonFixed");
             // A radio button takes clicks only on its mark and its text. The centre of a wide
             // button can lie beyond both, so the click goes 6 pixels in from the left, at half
             // height.
             Click(fixed, {6, fixed->height() / 2});
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "RkCmbBx")), "0");
             EXPECT_FALSE(find_control<QComboBox>(w.F(), "RkCmbBx")->isEnabled());
             EXPECT_EQ(w.F().Shape2Colour(), StaleColour());
         }},
        {"HeaterSupplyGroup",
         [](W& w) {
             // The results are brought up to date first, so the stale colour checked below comes
             // from the change of heater supply.
             w.Calculate();
             QRadioButton* dc = find_control<TRadioGroup>(w.F(), "RdGrpACDC")->Item(1);
             Click(dc, {6, dc->height() / 2});
         },
         [](W& w) {
             EXPECT_TRUE(find_control<TRadioGroup>(w.F(), "RdGrpACDC")->Item(1)->isChecked());
             EXPECT_EQ(w.F().Shape2Colour(), StaleColour());
         }},
        {"CurvesEndVoltageTypedIsNotCompleted",
         [](W& w) {
             w.Calculate();
             w.OpenCurvesSetup();
             Type(find_control<QComboBox>(w.F(), "CmbBxEndV"), "120");
             Key(Qt::Key_Tab);
         },
         [](W& w) {
             EXPECT_EQ(w.T(find_control<QComboBox>(w.F(), "CmbBxEndV")), "120");
             // The text shown, the setting behind it and the label on the axis are checked one by
             // one, since each could keep the old value while the others follow.
             EXPECT_EQ(find_control<TCurvesPage>(w.F(), "Curves")->GraphSettings().PlateModeEndV, 120);
             EXPECT_NE(find_control<QLabel>(w.F(), "Lbl10V")->text().indexOf(QStringLiteral("120")), -1)
                 << w.T(find_control<QLabel>(w.F(), "Lbl10V"));
         }},
        {"CurvesEndCurrentPicked",
         [](W& w) {
             w.OpenCurvesSetup();
             Pick(find_control<QComboBox>(w.F(), "CmbBxEndI"),
                  IndexOf(find_control<QComboBox>(w.F(), "CmbBxEndI"), "300"));
         },
         [](W& w) {
             EXPECT_EQ(find_control<TCurvesPage>(w.F(), "Curves")->GraphSettings().EndI, 300);
             EXPECT_NE(find_control<QLabel>(w.F(), "Lbl5I")->text().indexOf(QStringLiteral("300")), -1)
                 << w.T(find_control<QLabel>(w.F(), "Lbl5I"));
         }},
        {"CurvesVoltageStepPicked",
         [](W& w) {
             w.OpenCurvesSetup();
             Pick(find_control<QComboBox>(w.F(), "CmbBxGridV"),
                  IndexOf(find_control<QComboBox>(w.F(), "CmbBxGridV"), "20"));
         },
         [](W& w) {
             EXPECT_EQ(find_control<TCurvesPage>(w.F(), "Curves")->GraphSettings().PlateModeStep, 20);
         }},
        {"ScopeVoltsPerDivisionPicked",
         [](W& w) {
             w.Calculate();
             w.ShowWaveForms();
             Pick(find_control<QComboBox>(w.F(), "CmbBxVperD"), 3);
         },
         [](W& w) {
             const long perDivision = find_control<QComboBox>(w.F(), "CmbBxVperD")->currentText().toLong();
             // The display's height covers four times the chosen volts per division, and the scale
             // is pixels per volt. A height of 400 pixels at 5 volts per division gives 400 / 20 =
             // 20 pixels per volt. The 4.0 keeps the division from being cut to a whole number.
             EXPECT_NEAR(static_cast<double>(find_control<TScopePage>(w.F(), "WaveForms")->Scale()),
                         find_control<TScopeDisplay>(w.F(), "PaintBox2")->height() / (4.0 * perDivision),
                         1e-6);
         }},
    };

    // The buttons of the two drawn pages: each click draws the picture anew, differently.
    struct PictureButton {
        // Scope tells which of the two pages holds the button and the picture. Button is a
        // function and not a pointer, because the control does not exist until the case has built
        // its window. Prepare brings the page into the state the button needs.
        const char* Name;
        bool Scope;
        std::function<QAbstractButton*(W&)> Button;
        std::function<void(W&)> Prepare;
    };
    const auto none = [](W&) {};
    const std::vector<PictureButton> pictureButtons{
        {"PlateLines", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnPlateLines"); },
         none},
        {"TransferFunction", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnTrnsfr"); },
         none},
        {"CurrentLimit", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnImax"); }, none},
        {"DissipationLimit", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnWp"); }, none},
        {"VoltageLimit", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnVmax"); }, none},
        {"OperatingPoints", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnIVPoints"); },
         none},
        {"BiasLine", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnRk"); }, none},
        {"LoadLine", false, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnLoadLine"); }, none},
        {"PositiveGridLines", false, [](W& w) { return find_control<QCheckBox>(w.F(), "ChkBxPosVg"); },
         [](W& w) { w.OpenCurvesSetup(); }},
        {"TransferOfVoltage", false, [](W& w) { return find_control<QRadioButton>(w.F(), "RdBtnV"); },
         [](W& w) {
             // The transfer curves are switched on before the setup is opened, so the radio button
             // under test acts on that picture. Both steps run before the first picture is taken
             // and do not count as the change.
             Click(find_control<QToolButton>(w.F(), "SpdBtnTrnsfr"));
             w.OpenCurvesSetup();
         }},
        {"Sine", true, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnSine"); }, none},
        {"Triangle", true, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnTri"); }, none},
        {"DirectCoupled", true, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnDC"); }, none},
        {"InputTrace", true, [](W& w) { return find_control<QToolButton>(w.F(), "SpdBtnInput"); }, none},
    };
    // The cases keep only the c_str pointers, so the strings must outlive this function. The
    // reservation matters as well: if the vector grew, its strings would move, and a short string
    // keeps its characters inside itself, so the pointers already handed out would be lost.
    static std::vector<std::string> pictureNames;
    pictureNames.reserve(pictureButtons.size());
    for (const PictureButton& b : pictureButtons) {
        pictureNames.push_back(std::string("PictureFollows") + b.Name);
        // Each lambda captures its row by value, because the vector of rows is gone by the time
        // the case runs.
        cases.push_back(
            {pictureNames.back().c_str(),
             [b](W& w) {
                 w.Calculate();
                 if (b.Scope)
                     w.ShowWaveForms();
                 else
                     w.ShowCurves();
                 b.Prepare(w);
                 // This picture is kept by value. QImage shares its pixels until one side writes,
                 // so the copy keeps the old picture when the page draws the new one.
                 const QImage before = b.Scope ? find_control<TScopePage>(w.F(), "WaveForms")->DisplayImage()
                                               : find_control<TCurvesPage>(w.F(), "Curves")->PlotImage();
                 QAbstractButton* button = b.Button(w);
                 const bool wasChecked = button->isChecked();
                 // Radio buttons and check boxes take the click on their mark.
                 if (qobject_cast<QToolButton*>(button))
                     Click(button);
                 else
                     Click(button, {6, button->height() / 2});
                 const QImage& after = b.Scope ? find_control<TScopePage>(w.F(), "WaveForms")->DisplayImage()
                                               : find_control<TCurvesPage>(w.F(), "Curves")->PlotImage();
                 // A checkable button must have changed its state, which tells a click that missed
                 // from a click that drew nothing. Buttons that are not checkable pass here and
                 // are judged by the picture alone.
                 EXPECT_TRUE(!button->isCheckable() || button->isChecked() != wasChecked)
                     << "the click did not reach the button";
                 EXPECT_NE(after, before) << "the picture stayed as it was";
             },
             [](W& w) {
                 EXPECT_TRUE(w.Recorder.Errors.isEmpty()) << w.Recorder.Errors.join(" / ").toStdString();
             }});
    }
    cases.push_back({"ClickOnTheCurvesInverts",
                     [](W& w) {
                         w.Calculate();
                         w.ShowCurves();
                         const QImage before = find_control<TCurvesPage>(w.F(), "Curves")->PlotImage();
                         Click(find_control<TPlotBox>(w.F(), "PaintBox1"));
                         // The expected picture is made by inverting the one taken before the
                         // click, so the comparison covers each pixel and also fails if the click
                         // redraws anything else.
                         QImage inverted = before;
                         inverted.invertPixels();
                         EXPECT_EQ(find_control<TCurvesPage>(w.F(), "Curves")->PlotImage(), inverted);
                     },
                     [](W&) {}});
    cases.push_back({"QuickHelpTopicPickedFromItsList",
                     [](W& w) {
                         ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "QuickHelp1"),
                                           find_control<QMenu>(w.F(), "Help1"));
                         THelpForm* help = find_control<THelpForm>("HelpForm");
                         ASSERT_TRUE(help && help->isVisible());
                         // The help window opens beside the main window without blocking it, so it
                         // has to be made active before its list can be opened and clicked as a
                         // user would do.
                         help->activateWindow();
                         ASSERT_TRUE(QTest::qWaitForWindowActive(help));
                         const auto* text = find_control<QPlainTextEdit>(help, "Memo1");
                         const QString before = text->toPlainText();
                         Pick(find_control<QComboBox>(help, "CmbBxMain"), 5);
                         EXPECT_NE(text->toPlainText(), before);
                         EXPECT_FALSE(text->toPlainText().isEmpty());
                     },
                     [](W&) {}});
    cases.push_back({"OutputInRmsFromTheMenu",
                     [](W& w) {
                         ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "OutputinRMS1"),
                                           find_control<QMenu>(w.F(), "Options1"));
                     },
                     [](W& w) {
                         EXPECT_TRUE(find_control<QAction>(w.F(), "OutputinRMS1")->isChecked());
                         EXPECT_EQ(find_control<QLabel>(w.F(), "Label27")->text(), QStringLiteral("W rms"));
                     }});
    cases.push_back({"ResultsFromTheMenuBarInTheShortForm",
                     [](W& w) {
                         // The steps make sense only in the short form, which a new window starts
                         // in. If that start ever changes, the case ends here and does not check
                         // the wrong layout.
                         ASSERT_FALSE(w.F().LongForm());
                         ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "Results1"));
                     },
                     [](W& w) {
                         EXPECT_FALSE(find_control<QStackedWidget>(w.F(), "Notebook1")->isVisible());
                         EXPECT_TRUE(find_control<QFrame>(w.F(), "Panel3")->isVisible());
                         EXPECT_FALSE(find_control<QAction>(w.F(), "Results1")->isEnabled());
                     }});

    // Enter in every field of the window and its pages calculates; a failing calculation shows
    // its error box and the program goes on.
    struct KeyPath {
        // Open brings up the page that holds the field, and does nothing for fields that are
        // already in view. Field looks the control up in the window of the running case.
        const char* Name;
        std::function<QWidget*(W&)> Field;
        std::function<void(W&)> Open;
    };
    const std::vector<KeyPath> paths{
        {"Iq", [](W& w) { return find_control<QComboBox>(w.F(), "IqCmbBx"); }, [](W&) {}},
        {"Vin", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxVin"); }, [](W&) {}},
        {"Parallel", [](W& w) { return find_control<TSpinEdit>(w.F(), "UnitsSpnEdt"); }, [](W&) {}},
        {"EndCurrent", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxEndI"); },
         [](W& w) { w.OpenCurvesSetup(); }},
        {"EndVoltage", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxEndV"); },
         [](W& w) { w.OpenCurvesSetup(); }},
        {"GridLines", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxGridLines"); },
         [](W& w) { w.OpenCurvesSetup(); }},
        {"VoltageSteps", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxGridV"); },
         [](W& w) { w.OpenCurvesSetup(); }},
        {"VoltsPerDivision", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxVperD"); },
         [](W& w) { w.ShowWaveForms(); }},
        {"Frequency", [](W& w) { return find_control<QComboBox>(w.F(), "CmbBxFreq"); },
         [](W& w) { w.ShowWaveForms(); }},
    };
    struct Failure {
        const char* Name;
        void (*Break)(W&);
    };
    const Failure failures[] = {{"CurrentNotANumber", &BreakTheCurrent}, {"NoDrive", &BreakTheDrive}};
    // These names follow the same rule as the picture names above. Nine paths with two failures
    // each make 18 names, well within the 64 reserved; a table that outgrows it needs a larger
    // reservation, or earlier pointers are lost.
    static std::vector<std::string> names;
    names.reserve(64);
    for (const KeyPath& path : paths) {
        for (const Failure& failure : failures) {
            // The path Iq with the failure NoDrive becomes "EnterInIqWithNoDrive".
            names.push_back(std::string("EnterIn") + path.Name + "With" + failure.Name);
            cases.push_back({names.back().c_str(),
                             [path, failure](W& w) {
                                 // The input is broken while the main page is still the one in
                                 // use, and only then is the field's page opened. Opening a page
                                 // first could leave the broken field out of reach.
                                 failure.Break(w);
                                 path.Open(w);
                                 QWidget* field = path.Field(w);
                                 // A click on a combo box that cannot be edited opens its list,
                                 // and Enter would then choose an item and never reach the
                                 // calculation. Such a field gets the focus directly; the others
                                 // are clicked into.
                                 if (qobject_cast<QComboBox*>(field) &&
                                     !qobject_cast<QComboBox*>(field)->isEditable())
                                     field->setFocus(Qt::TabFocusReason);
                                 else
                                     ClickInto(field);
                                 Settle();
                                 Key(Qt::Key_Return);
                             },
                             &ErrorShownAndWindowGoesOn});
        }
    }
    return cases;
}

// The last argument names each test after its row and not after its position, so a single case can
// be run by a filter such as EveryControl/UserInput.TheControlAnswers/EnterCalculates.
INSTANTIATE_TEST_SUITE_P(EveryControl, UserInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return std::string(info.param.Name);
                         });

// ---- the tube and the transformer, picked from the open list ------------------------------------

// What the user sees after choosing each tube in turn and calculating, the choice made by `choose`.
std::vector<std::vector<std::string>> ResultsPerTube(const std::function<void(W&, int)>& choose) {
    // One window serves all the tubes, so anything a tube leaves behind would show in the next
    // one's results. The position in the returned list is the tube's number.
    W w;
    std::vector<std::vector<std::string>> seen;
    for (int tube = 0; tube < TubeCount; ++tube) {
        choose(w, tube);
        EXPECT_EQ(w.F().Shape2Colour(), StaleColour()) << "tube " << tube;
        w.Calculate();
        EXPECT_TRUE(w.Recorder.Errors.isEmpty())
            << "tube " << tube << ": " << w.Recorder.Errors.join(" / ").toStdString();
        // Errors are dropped after each tube, so one failure is reported for the tube that caused
        // it and not again for those after it.
        w.Recorder.Errors.clear();
        EXPECT_EQ(find_control<QLabel>(w.F(), "LblTube")->text(),
                  find_control<QComboBox>(w.F(), "CmbBxTube")->currentText());
        seen.push_back(w.Results());
    }
    return seen;
}

TEST(UserPicks, EveryTubeFromTheListGivesThatTubesResults) {
    const auto picked =
        ResultsPerTube([](W& w, int tube) { Pick(find_control<QComboBox>(w.F(), "CmbBxTube"), tube); });
    // The same choices made in the tube list dialog, accepted there.
    const auto applied = ResultsPerTube([](W& w, int tube) {
        // The answer is prepared before the menu command and held in a variable while it runs. A
        // modal dialog keeps the click from returning until it is closed, so nothing after the
        // click could answer it.
        const auto answer =
            AnswerDialog(*find_control<TPowerTubesDlg>(w.F(), "PowerTubesDlg"), [tube](TPowerTubesDlg& d) {
                // The buttons are found by the tube's number: tube 3 is "RdGrpTubes_3". The byte
                // array has to stay in a variable while its characters are in use.
                const QByteArray name = QStringLiteral("RdGrpTubes_%1").arg(tube).toLatin1();
                QAbstractButton* button = find_control<QRadioButton>(d, name.constData());
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
                QTest::mouseClick(find_control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
            });
        ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "Tubelist1"),
                          find_control<QMenu>(w.F(), "Tools1"));
        // Accepting the dialog must also move the main window's own list, as the two show the same
        // choice.
        EXPECT_EQ(find_control<QComboBox>(w.F(), "CmbBxTube")->currentIndex(), tube);
    });
    // The loop below indexes both lists, so a difference in length has to end the test first.
    ASSERT_EQ(picked.size(), applied.size());
    int changes = 0;
    for (int tube = 0; tube < TubeCount; ++tube) {
        EXPECT_EQ(picked[tube], applied[tube]) << "tube " << tube;
        const TubeRatings& ratings = TheTubeLibrary().Ratings[tube];
        // The ratings shown are the picked tube's own.
        EXPECT_EQ(picked[tube][4], FormatVolts(ratings.VMax)) << "tube " << tube;
        // Each tube is compared with the one before it, so tube 0 has no partner and the full
        // score is one less than the number of tubes. A pick that is ignored repeats its
        // neighbour's results and lowers the count.
        if (tube > 0 && picked[tube] != picked[tube - 1])
            ++changes;
    }
    EXPECT_EQ(changes, TubeCount - 1) << "some picks left the results as they were";
}

TEST(UserPicks, TransformersFromTheListSetLoadAndPrimaryResistance) {
    W w;
    std::vector<std::string> before = w.Results();
    // Each position is at once an item of the list and an index into the catalogue. Two neighbours
    // in this row must not calculate to the same results, because each is expected to differ from
    // the one before.
    for (int position : {1, 17, 40, 82, 99, 120, 142}) {
        Pick(find_control<QComboBox>(w.F(), "CmbBxTran"), position);
        const TransformerEntry& entry = TheTransformerCatalogue().Entries[static_cast<std::size_t>(position)];
        EXPECT_EQ(find_control<QComboBox>(w.F(), "RloadCmbBx")->currentText().toLongLong(),
                  static_cast<long long>(entry.Impedance))
            << entry.Name;
        // An entry without a primary resistance of its own has nothing to compare, so the check is
        // left out for it. Adding 0.5 before the cut rounds to the nearest whole ohm: 127.5 gives
        // 128 and 127.4 gives 127.
        if (entry.PrimaryDCR > 0) {
            EXPECT_EQ(find_control<QComboBox>(w.F(), "TransformerCmbBx")->currentText().toLongLong(),
                      static_cast<long long>(entry.PrimaryDCR + 0.5L))
                << entry.Name;
        }
        EXPECT_FALSE(find_control<QComboBox>(w.F(), "RloadCmbBx")->isEnabled());
        EXPECT_EQ(w.Colour(find_control<QLabel>(w.F(), "RatioLbl")), FuchsiaColour());
        w.Calculate();
        const std::vector<std::string> after = w.Results();
        EXPECT_NE(after, before) << entry.Name;
        EXPECT_EQ(find_control<QLabel>(w.F(), "LblTran")->text(),
                  find_control<QComboBox>(w.F(), "CmbBxTran")->currentText());
        // The next transformer is compared with this one and not with the window's first state, so
        // a pick that changes nothing is noticed at any place in the row.
        before = after;
    }
}

// ---- the window's size -------------------------------------------------------------------------

void ExpectSixDigitsFit(W& w, const char* when) {
    // Only editable fields belong in this list, since a combo box without an edit line returns a
    // null pointer from lineEdit.
    for (QComboBox* field :
         {find_control<QComboBox>(w.F(), "CmbBxVin"), find_control<QComboBox>(w.F(), "IqCmbBx"),
          find_control<QComboBox>(w.F(), "VBCmbBx"), find_control<QComboBox>(w.F(), "RkCmbBx"),
          find_control<QComboBox>(w.F(), "TransformerCmbBx"), find_control<QComboBox>(w.F(), "RloadCmbBx")}) {
        const QLineEdit* edit = field->lineEdit();
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(QStringLiteral("100100")), edit->width() - 4)
            << field->objectName().toStdString() << " " << when;
    }
}

TEST(UserExpands, EverythingFollowsTheWindowsSize) {
    W w;
    w.Calculate();
    w.ShowCurves();
    ExpectSixDigitsFit(w, "as designed");
    // The designed sizes are taken before the window expands, as the controls keep no record of
    // them that could be read later.
    const QSize designedButton = find_control<TStepButton>(w.F(), "SpeedButton7")->size();
    const QImage designedPlot = find_control<TCurvesPage>(w.F(), "Curves")->PlotImage();

    ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "ExpandCorvane1"),
                      find_control<QMenu>(w.F(), "Options1"));
    ASSERT_TRUE(w.F().Expanded());
    // The step buttons grow with their fields, so no gaps open between them.
    EXPECT_GT(find_control<TStepButton>(w.F(), "SpeedButton7")->width(), designedButton.width());
    EXPECT_GT(find_control<TStepButton>(w.F(), "SpeedButton7")->height(), designedButton.height());
    // The lower edge of the upper button must be exactly the top of the lower one. Buttons that
    // grew without moving would overlap, and buttons that moved without growing would leave a gap.
    EXPECT_EQ(find_control<TStepButton>(w.F(), "SpeedButton7")->y() +
                  find_control<TStepButton>(w.F(), "SpeedButton7")->height(),
              find_control<TStepButton>(w.F(), "SpeedButton8")->y());
    EXPECT_EQ(find_control<QFrame>(w.F(), "BevelTopLine")->width(), w.F().width());
    // The curves are drawn anew at the plot area's new size.
    const QImage& expandedPlot = find_control<TCurvesPage>(w.F(), "Curves")->PlotImage();
    EXPECT_EQ(expandedPlot.size(), find_control<TPlotBox>(w.F(), "PaintBox1")->size());
    EXPECT_NE(expandedPlot.size(), designedPlot.size());
    // An image of the right size could still be blank, so the pixels that are not white are
    // counted. The limit of 1000 is far below a full picture and serves only to tell curves from
    // an empty plot.
    int drawn = 0;
    for (int y = 0; y < expandedPlot.height(); ++y)
        for (int x = 0; x < expandedPlot.width(); ++x)
            drawn += expandedPlot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 1000) << "the expanded plot shows no curves";
    ExpectSixDigitsFit(w, "expanded");
    w.ShowWaveForms();
    EXPECT_EQ(find_control<TScopePage>(w.F(), "WaveForms")->DisplayImage().size(),
              find_control<TScopeDisplay>(w.F(), "PaintBox2")->size());
    w.ShowCurves();

    // The same command switches back, so choosing it a second time returns the window to its
    // designed size.
    ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "ExpandCorvane1"),
                      find_control<QMenu>(w.F(), "Options1"));
    ASSERT_FALSE(w.F().Expanded());
    EXPECT_EQ(find_control<TCurvesPage>(w.F(), "Curves")->PlotImage().size(),
              find_control<TPlotBox>(w.F(), "PaintBox1")->size());
    EXPECT_EQ(find_control<QFrame>(w.F(), "BevelTopLine")->width(), w.F().width());
    ExpectSixDigitsFit(w, "shrunk again");
}

// ---- dialogs ------------------------------------------------------------------------------------

// Runs the transformer list command with `during` acting on the open dialog.
void WithTransformerList(W& w, const std::function<void(TTransForm&)>& during) {
    bool seen = false;
    // The dialog opens from the menu, inside the click; the timer acts once it is shown.
    QTimer poll;
    poll.setInterval(10);
    // The form is the connection's context, so the handler cannot run after the form is gone. It
    // captures locals by reference, which holds because the menu click below does not return
    // before the dialog has closed.
    QObject::connect(&poll, &QTimer::timeout, w.Form.get(), [&] {
        // The guarded pointer turns null if the dialog is deleted while `during` runs, for example
        // after its OK button was clicked. A plain pointer would be read after its object had
        // gone.
        QPointer<TTransForm> dialog = w.F().findChild<TTransForm*>(QStringLiteral("TransForm"));
        if (!dialog || !dialog->isVisible() || seen)
            return;
        // The flag is set and the timer stopped before `during` runs, because its waits process
        // events and the handler could otherwise start a second time inside itself.
        seen = true;
        poll.stop();
        during(*dialog);
        // A dialog left open, say after an assertion ended `during` early, would keep the menu
        // click from ever returning. Rejecting it lets the test go on and report the failure.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    ChooseFromMenuBar(w.F().menuBar(), find_control<QAction>(w.F(), "TransformerList1"),
                      find_control<QMenu>(w.F(), "Tools1"));
    // The timer still runs if the dialog never appeared; stopping it here leaves no handler that
    // refers to locals about to disappear.
    poll.stop();
    EXPECT_TRUE(seen);
}

TEST(UserTypes, TheTransformerListsDropDownsTakeKeysAndNoCompletion) {
    W w;
    WithTransformerList(w, [&](TTransForm& d) {
        QListWidget* list = find_control<QListWidget>(d, "ListBoxName");
        // The item is scrolled into view first, since its rectangle is given in the viewport's
        // coordinates and would lie outside it otherwise. The click goes to the viewport because
        // that is the widget which receives the mouse in a list.
        list->scrollToItem(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        Settle();
        QComboBox* impedance = find_control<QComboBox>(d, "CmbBxI");
        QComboBox* maxCurrent = find_control<QComboBox>(d, "CmbBxImax");
        ASSERT_TRUE(impedance->isVisible());
        // Entering a drop-down field: no topic and no entry of the topic list.
        find_control<THelpForm>("HelpForm")->ShowAndRaise();
        // Raising the help window takes the activation from the dialog. Keys go to the active
        // window, so the dialog has to have it back before anything is typed.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ClickInto(maxCurrent);
        EXPECT_EQ(w.F().HelpTopic(), 0);
        // An index of -1 means that no entry of the topic list is selected.
        EXPECT_EQ(find_control<QComboBox>(find_control<THelpForm>("HelpForm"), "CmbBxMain")->currentIndex(),
                  -1);
        // Typing sets the name topic; the typed text is not completed from the list.
        Type(maxCurrent, "1");
        EXPECT_EQ(w.F().HelpTopic(), 1310);
        EXPECT_EQ(maxCurrent->currentText(), QStringLiteral("1"));
        Type(impedance, "55");
        EXPECT_EQ(impedance->currentText(), QStringLiteral("55"));
        QTest::mouseClick(find_control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
}

// Drags from one point of a widget to another with the left button held.
void Drag(QWidget* widget, QPoint from, QPoint to) {
    // The moves pass through the halfway point, so the widget sees a drag and not a jump. The end
    // may lie outside the widget, as when a header is pulled wider, because the events are sent
    // straight to it.
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    Settle();
}

TEST(UserDrags, TheViewersRowsAndColumnsResizeAndMove) {
    // The slots are declared before the viewer that is built on them, so they are destroyed after
    // it.
    std::array<ScenarioSlot, kScenarioSlotCount> stored{};
    TViewScnForm view(stored);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    TStringGrid* grid = find_control<TStringGrid>(view, "StrGrd");
    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* side = grid->verticalHeader();

    // The fixed column and the fixed row.
    const int fixedWidth = grid->FixedColWidth();
    // The press is on the last pixel of the header, at width - 1, and the release at width + 29, a
    // way of 30 pixels, which is the growth expected below. The fixed row does the same with 12
    // pixels, from height - 1 to height + 11.
    Drag(side->viewport(), {side->width() - 1, 10}, {side->width() + 29, 10});
    EXPECT_EQ(grid->FixedColWidth(), fixedWidth + 30);
    const int fixedHeight = grid->FixedRowHeight();
    Drag(top->viewport(), {10, top->height() - 1}, {10, top->height() + 11});
    EXPECT_EQ(grid->FixedRowHeight(), fixedHeight + 12);

    // An inner column and row, by their grid lines.
    const int colWidth = top->sectionSize(0);
    // The grid line is the section's last pixel: a column that starts at 0 and is 64 wide is taken
    // hold of at 63. Pressing further inside would start a move and not a resize.
    const int colEdge = top->sectionViewportPosition(0) + colWidth - 1;
    Drag(top->viewport(), {colEdge, top->height() / 2}, {colEdge + 20, top->height() / 2});
    EXPECT_EQ(top->sectionSize(0), colWidth + 20);
    const int rowHeight = side->sectionSize(2);
    const int rowEdge = side->sectionViewportPosition(2) + rowHeight - 1;
    Drag(side->viewport(), {side->width() / 2, rowEdge}, {side->width() / 2, rowEdge + 10});
    EXPECT_EQ(side->sectionSize(2), rowHeight + 10);

    // A column moved to another place by its fixed cell.
    const QPoint from(top->sectionViewportPosition(3) + top->sectionSize(3) / 2, top->height() / 2);
    // The drop point is 5 pixels inside the left edge of column 1, two places before the start.
    const QPoint to(top->sectionViewportPosition(1) + 5, top->height() / 2);
    Drag(top->viewport(), from, to);
    // Moving a column leaves its logical number alone, so column 3 is still asked for as 3, and
    // its visual index tells where it now stands. The check asks only that it left its old place.
    EXPECT_NE(top->visualIndex(3), 3);
}

} // namespace user_input_test
