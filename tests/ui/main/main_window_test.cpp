// The main window's layout rules: page commands, short and long form, Expand, options, hint line,
// the typing wait and the about box.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "ui/kit/printer.h"

namespace {

using MainWindow = MainWindowTest;

// The expected enabled state of the four page commands; true means the command can be chosen.
// Callers fill it by position, so the order of the fields must stay Results, Schematic, Curves,
// WaveForms.
struct CommandState {
    bool Results;
    bool Schematic;
    bool Curves;
    bool WaveForms;
};

// Compares all four commands even if one differs, because EXPECT carries on after a failure.
void ExpectCommands(const TMainForm& form, CommandState want) {
    EXPECT_EQ(find_control<QAction>(form, "Results1")->isEnabled(), want.Results);
    EXPECT_EQ(find_control<QAction>(form, "Schematic1")->isEnabled(), want.Schematic);
    EXPECT_EQ(find_control<QAction>(form, "Curves1")->isEnabled(), want.Curves);
    EXPECT_EQ(find_control<QAction>(form, "WaveForms1")->isEnabled(), want.WaveForms);
}

} // namespace

TEST_F(MainWindow, OpensOnTheSchematicPageWithItsCommandDisabled) {
    TMainForm& form = Open();
    // The pages are numbered 0 for the curves, 1 for the schematic and 2 for the wave forms.
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
    EXPECT_TRUE(find_control<QStackedWidget>(form, "Notebook1")->isVisible());
    // The command of the page on view is the disabled one, which is how the menu shows where the
    // user is.
    ExpectCommands(form, {true, false, true, true});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Corvane"));
}

TEST_F(MainWindow, PageCommandsInTheShortForm) {
    TMainForm& form = Open();
    // The steps below hold only in the short form, where the results share the place of the pages;
    // in the long form "Results" would not hide anything.
    ASSERT_FALSE(form.LongForm());
    find_control<QAction>(form, "Curves1")->trigger();
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
    ExpectCommands(form, {true, true, false, true});
    find_control<QAction>(form, "WaveForms1")->trigger();
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->currentIndex(), 2);
    ExpectCommands(form, {true, true, true, false});
    // "Results" counts as a page: the page area hides and the panel beneath shows.
    find_control<QAction>(form, "Results1")->trigger();
    EXPECT_FALSE(find_control<QStackedWidget>(form, "Notebook1")->isVisible());
    ExpectCommands(form, {false, true, true, true});
    // Coming back from the results takes two things: the page area has to be shown again and the
    // schematic page chosen, since the page last on view was the wave forms.
    find_control<QAction>(form, "Schematic1")->trigger();
    EXPECT_TRUE(find_control<QStackedWidget>(form, "Notebook1")->isVisible());
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
    ExpectCommands(form, {true, false, true, true});
}

TEST_F(MainWindow, TheLongFormNeedsAClientHeightOf626) {
    TMainForm& form = Open();
    // One pixel below the limit. The form is chosen by the client height, so the frame and the
    // menu bar do not count towards the 626.
    SetClientHeight(625);
    EXPECT_FALSE(form.LongForm());
    EXPECT_EQ(find_control<QFrame>(form, "Panel3")->y(), 2);
    EXPECT_TRUE(find_control<QAction>(form, "Results1")->isEnabled());
    SetClientHeight(626);
    EXPECT_TRUE(form.LongForm());
    // The page area ends at 2 + 300 = 302, so in the long form the panel starts right beneath it
    // instead of lying at the same place.
    EXPECT_EQ(find_control<QFrame>(form, "Panel3")->y(), 302);
    EXPECT_FALSE(find_control<QAction>(form, "Results1")->isEnabled());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so adding 1 gives
    // the edge that should meet the client height.
    EXPECT_EQ(find_control<QFrame>(form, "StatusLine")->geometry().bottom() + 1, 626);
    // The status line sits at the foot of the area below the menu bar.
    EXPECT_EQ(form.centralWidget()->height(), 626);
    // Going back uses the same limit as going up; there is no range of heights in which the
    // earlier form is kept.
    SetClientHeight(625);
    EXPECT_FALSE(form.LongForm());
    EXPECT_EQ(find_control<QFrame>(form, "Panel3")->y(), 2);
    EXPECT_TRUE(find_control<QAction>(form, "Results1")->isEnabled());
}

TEST_F(MainWindow, GrowingIntoTheLongFormOnTheWaveFormsPage) {
    TMainForm& form = Open();
    find_control<QAction>(form, "WaveForms1")->trigger();
    // Any height from 626 up gives the long form. The results are then always in view, so their
    // command is disabled along with that of the current page.
    SetClientHeight(700);
    ExpectCommands(form, {false, true, true, false});
    // In the long form "Results" does nothing.
    find_control<QAction>(form, "Results1")->trigger();
    EXPECT_TRUE(find_control<QStackedWidget>(form, "Notebook1")->isVisible());
    ExpectCommands(form, {false, true, true, false});
}

TEST_F(MainWindow, TheWindowNeverShrinksBelowThePageArea) {
    TMainForm& form = Open();
    // Asks for far less than the minimum in both directions, so both limits have to act.
    form.resize(200, 120);
    QApplication::processEvents();
    EXPECT_EQ(form.OuterWidth(), 648);
    EXPECT_EQ(form.OuterHeight(), 302 + form.MinHeightExtra());
    // The extra is the frame and menu bar, outer less client height, plus 27. The least client
    // height is therefore 302 + 27 = 329, whatever the frame of the platform measures.
    EXPECT_EQ(form.MinHeightExtra(), form.OuterHeight() - form.ClientHeight() + 26 + 1);
}

TEST_F(MainWindow, ExpandScalesEverythingAndShrinkEndsAtTheMinimumSize) {
    TMainForm& form = Open();
    // Starts in the long form, so that the shrink at the end has a height to give up and a form to
    // change.
    SetClientHeight(700);
    // Kept for the comparison after the round trip.
    const QRect calc = find_control<QPushButton>(form, "CalcBtn")->geometry();
    find_control<QAction>(form, "ExpandCorvane1")->trigger();
    EXPECT_TRUE(form.Expanded());
    EXPECT_TRUE(find_control<QAction>(form, "ExpandCorvane1")->isChecked());
    // Edges scale by 1.2068: 141 -> 170, 640 -> 772, 302 -> 364.
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->geometry(), QRect(170, 2, 602, 362));
    // The font is scaled with the geometry: 11 * 1.2068 is 13.28, which becomes 13 pixels.
    EXPECT_EQ(find_control<QPushButton>(form, "CalcBtn")->font().pixelSize(), 13);
    EXPECT_EQ(find_control<QFrame>(form, "StatusLine")->geometry().bottom() + 1, form.ClientHeight());
    EXPECT_EQ(find_control<QAction>(form, "ExpandCorvane1")->statusTip(),
              QStringLiteral("Unchececk to return Corvane to its normal size."));
    // 772 is the scaled right edge of the page area. The 8 added to it is the same as in the
    // normal width of 640 + 8 = 648; it does not grow with the scale.
    EXPECT_GE(form.OuterWidth(), 772 + 8);

    find_control<QAction>(form, "ExpandCorvane1")->trigger();
    EXPECT_FALSE(form.Expanded());
    EXPECT_FALSE(find_control<QAction>(form, "ExpandCorvane1")->isChecked());
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->geometry(), QRect(141, 2, 499, 300));
    EXPECT_EQ(find_control<QPushButton>(form, "CalcBtn")->font().pixelSize(), 11);
    // The geometry must be exactly what it was. Scaling rounded numbers back down could be a pixel
    // off, and the error would grow with each change.
    EXPECT_EQ(find_control<QPushButton>(form, "CalcBtn")->geometry(), calc);
    // Whatever the size before, the shrink ends at the short form's minimum.
    EXPECT_EQ(form.OuterWidth(), 648);
    EXPECT_EQ(form.OuterHeight(), 302 + form.MinHeightExtra());
    // The client height of 700 is not restored; the window ends in the short form although it was
    // in the long one before.
    EXPECT_FALSE(form.LongForm());
    EXPECT_EQ(find_control<QAction>(form, "ExpandCorvane1")->statusTip(),
              QStringLiteral("Check to expand the size of Corvane."));
}

TEST_F(MainWindow, FineAndCoarseFlipTogether) {
    TMainForm& form = Open();
    // Fine carries the mark at the start, so this is a flip and not a choice of the named item. An
    // exclusive QActionGroup would leave the mark where it is.
    find_control<QAction>(form, "Fine1")->trigger();
    EXPECT_FALSE(find_control<QAction>(form, "Fine1")->isChecked());
    EXPECT_TRUE(find_control<QAction>(form, "Coarse1")->isChecked());
    EXPECT_FALSE(TheCircuit().Fine1);
    // Choosing the item that carries the mark still moves it.
    find_control<QAction>(form, "Coarse1")->trigger();
    EXPECT_TRUE(find_control<QAction>(form, "Fine1")->isChecked());
    EXPECT_FALSE(find_control<QAction>(form, "Coarse1")->isChecked());
    EXPECT_TRUE(TheCircuit().Fine1);
}

TEST_F(MainWindow, OptionCommandsSetTheirMarks) {
    TMainForm& form = Open();
    // Rectification is on at the start, so the first trigger turns it off, and both the mark and
    // the circuit's flag must follow.
    find_control<QAction>(form, "AddRectification1")->trigger();
    EXPECT_FALSE(find_control<QAction>(form, "AddRectification1")->isChecked());
    EXPECT_FALSE(TheCircuit().AddRectification1);
    find_control<QAction>(form, "ShowHints1")->trigger();
    EXPECT_FALSE(find_control<QAction>(form, "ShowHints1")->isChecked());
    // The switch for popup hints is asked through a free function, apart from the menu mark, so
    // the two could disagree and are checked one by one.
    EXPECT_FALSE(PopupHintsEnabled());
    find_control<QAction>(form, "ShowHints1")->trigger();
    EXPECT_TRUE(PopupHintsEnabled());
    find_control<QAction>(form, "OutputinRMS1")->trigger();
    EXPECT_EQ(find_control<QLabel>(form, "Label35")->text(), QStringLiteral("V rms"));
    // Triggered twice, because the texts have to return to peak and not just change once.
    find_control<QAction>(form, "OutputinRMS1")->trigger();
    EXPECT_EQ(find_control<QLabel>(form, "Label35")->text(), QStringLiteral("V pk"));
    EXPECT_EQ(find_control<QFrame>(form, "Bevel12")->statusTip(),
              QStringLiteral("The peak voltage developed at the speaker at full output."));
}

TEST_F(MainWindow, TheHintLineShowsTheLongPart) {
    TMainForm& form = Open();
    // A control's status tip travels up to the window.
    QStatusTipEvent tip(find_control<QPushButton>(form, "CalcBtn")->statusTip());
    QApplication::sendEvent(find_control<QPushButton>(form, "CalcBtn"), &tip);
    // The leading space belongs to the stored text and is shown as it stands.
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text(),
              QStringLiteral(" Press to recalculate the results and update the schematic and curves."));
    // The signals are emitted directly, so no mouse or open menu is needed; the handlers receive
    // the same action that real hovering would pass.
    emit form.menuBar()->hovered(find_control<QMenu>(form, "File1")->menuAction());
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text(), QStringLiteral("Test test"));
    // This text differs from the action's own statusTip(), which ends in "of Corvane". Hovering in
    // the menu therefore does not simply show the status tip.
    emit find_control<QMenu>(form, "Options1")->hovered(find_control<QAction>(form, "ExpandCorvane1"));
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text(),
              QStringLiteral("Check to expand the size this program."));
    emit find_control<QMenu>(form, "VoltageResolution1")->hovered(find_control<QAction>(form, "Coarse1"));
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text(),
              QStringLiteral("Check to decrease voltage value resolution."));
}

TEST_F(MainWindow, AChosenHintFontHoldsUntilTheEndButOnlyColourNameAndSizeAreStored) {
    TMainForm& form = Open();
    Dialogs.FontAnswer = true;
    QFont bold(QStringLiteral("Liberation Serif"));
    bold.setPointSize(14);
    bold.setBold(true);
    Dialogs.FontChoice = bold;
    Dialogs.ColourChoice = QColor(255, 0, 0);
    find_control<QAction>(form, "ModifyHintLineFont1")->trigger();
    // The bold style applies at once, although the settings file has no key for it.
    EXPECT_TRUE(find_control<QLabel>(form, "LabelHint")->font().bold());
    EXPECT_EQ(form.HintLineColour(), QColor(255, 0, 0));
    Close();
    const TIniFile ini = Ini();
    // Red sits in the lowest byte, so QColor(255, 0, 0) is stored as 255. With the bytes the other
    // way round it would be 16711680.
    EXPECT_EQ(ini.ReadInteger("Options", "FontColor", 0), 255);
    EXPECT_EQ(ini.ReadString("Options", "FontName", ""), "Liberation Serif");
    EXPECT_EQ(ini.ReadInteger("Options", "FontSize", 0), 14);
    TMainForm& again = Open();
    // The restart builds the font from name and size alone, so bold is gone while the 14 points
    // remain.
    EXPECT_FALSE(find_control<QLabel>(again, "LabelHint")->font().bold());
    EXPECT_EQ(find_control<QLabel>(again, "LabelHint")->font().pointSize(), 14);
}

TEST_F(MainWindow, PrinterSetupUsesTheSharedPrinter) {
    TMainForm& form = Open();
    QPrinter* seen = nullptr;
    // Takes the place of the setup dialog and notes which printer it was handed; returning true
    // stands for an accepted dialog.
    SetPrinterSetupForTests([&seen](QPrinter& printer) {
        seen = &printer;
        return true;
    });
    find_control<QAction>(form, "PrinterSetup1")->trigger();
    // The function holds a reference to the local variable seen, so it has to be removed before
    // the test returns; a later call would write to a variable that no longer exists.
    SetPrinterSetupForTests({});
    // Addresses are compared, so a copy with the same settings would not pass.
    EXPECT_EQ(seen, &SharedPrinter());
}

TEST_F(MainWindow, ExitClosesAndWritesTheSettings) {
    TMainForm& form = Open();
    // The menu command has to take the same way as closing the window, settings write included.
    find_control<QAction>(form, "Exit1")->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(SettingsFilePath()));
}

TEST_F(MainWindow, ATypingWaitAskedForDuringOneReturnsAtOnce) {
    TMainForm& form = Open();
    Timing.Set(0.01); // the 2 s wait takes 20 ms
    // Counted before the wait, so the last check can show that the wait leaves no timer of its own
    // behind in the window.
    const int timersBefore = static_cast<int>(form.findChildren<QTimer*>().size());
    bool innerReturned = false;
    bool activeInside = false;
    // A zero timer fires only once events are processed. Nothing does that before form.Delay(2000)
    // below, so this code runs in the middle of that wait.
    QTimer::singleShot(0, &form, [&] {
        // Noted here and checked after the wait, when DelayActive() is expected to be false again.
        activeInside = form.DelayActive();
        // Would take 1000 s if it waited.
        form.Delay(60000000);
        innerReturned = true;
    });
    form.Delay(2000);
    EXPECT_TRUE(activeInside);
    EXPECT_TRUE(innerReturned);
    EXPECT_FALSE(form.DelayActive());
    EXPECT_EQ(static_cast<int>(form.findChildren<QTimer*>().size()), timersBefore);
}

TEST_F(MainWindow, ClosingTheWindowEndsARunningTypingWait) {
    TMainForm& form = Open();
    // Waits run at full length here, so a wait that is not cut short shows as a test that hangs.
    Timing.Set(1.0);
    // The close is queued and is carried out by the events the wait processes, not before it.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    // Would take 1000 s if the close did not end it.
    form.Delay(1000000);
    EXPECT_FALSE(form.DelayActive());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindow, DestroyingTheWindowDuringATypingWaitEndsTheWaitAndLeavesItAlone) {
    TMainForm& form = Open();
    // The queued reset below has no window as its context, as it destroys that very window. Once
    // the wait is over, form refers to a destroyed object and must not be used.
    Timing.Set(1.0);
    // The window goes while the wait runs; the wait must neither free its timer a second time
    // nor write into the window (the sanitizer build catches either).
    QTimer::singleShot(0, [this] { Form.reset(); });
    // Would take 1000 s if the destruction did not end it.
    form.Delay(1000000);
    // Asks the fixture's pointer, not the reference, and shows that the reset really ran during
    // the wait.
    EXPECT_EQ(Form, nullptr);
    // The next window waits as usual.
    TMainForm& next = Open();
    // Shortens the 2000 ms wait to 2 ms. It must still end by itself, which shows that nothing of
    // the broken-off wait carries over to a new window.
    Timing.Set(0.001);
    next.Delay(2000);
    EXPECT_FALSE(next.DelayActive());
}

// "Cur&ves" recalculates only when the operating points or the load line are shown.
class MainCurvesCommand : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainCurvesCommand, RecalculatesOnlyWithPointsOrLoadLine) {
    TMainForm& form = Open();
    // Stays null for parameter 0, the case with no overlay; the checks at the end use it to tell
    // which outcome to expect.
    QToolButton* overlay = nullptr;
    if (GetParam() == 1)
        overlay = find_control<QToolButton>(form, "SpdBtnIVPoints");
    if (GetParam() == 2)
        overlay = find_control<QToolButton>(form, "SpdBtnLoadLine");
    // Both buttons are cleared first, so that exactly one or none is down whatever the window
    // starts with.
    find_control<QToolButton>(form, "SpdBtnIVPoints")->setChecked(false);
    find_control<QToolButton>(form, "SpdBtnLoadLine")->setChecked(false);
    if (overlay)
        overlay->setChecked(true);
    // These two calls put the window in the state it has after an edit: results out of date and
    // the commands that need them disabled. Without them, a recalculation could not be told from
    // none.
    form.MarkLoadStale(&form);
    form.Disable(&form);
    find_control<QAction>(form, "Curves1")->trigger();
    EXPECT_EQ(find_control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
    // Cyan means recalculated. Magenta is the mark of stale results and must remain when neither
    // overlay needs new numbers; the page changes to the curves in either case.
    EXPECT_EQ(Colour(find_control<QLabel>(form, "OutputLbl")),
              overlay ? QColor(0, 255, 255) : QColor(255, 0, 255));
    // The reports need valid results, so the command comes back only together with a
    // recalculation.
    EXPECT_EQ(find_control<QAction>(form, "Reports1")->isEnabled(), overlay != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, MainCurvesCommand, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        // Turns the numbers into readable test names: 1 is the operating points, 2 the load line
        // and 0 neither.
        return std::string(info.param == 1 ? "OperatingPoints" : info.param == 2 ? "LoadLine" : "NoOverlay");
    });

TEST_F(MainWindow, TheAboutBoxShowsVersionAndFreeMemory) {
    TMainForm& form = Open();
    find_control<QAction>(form, "AboutCorvane1")->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Kinds.front(), MsgKind::Information);
    const QStringList lines = Dialogs.Messages.front().split(QLatin1Char('\n'));
    // An ASSERT, because the lines below index up to 6 and would read past the end of a shorter
    // list.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Corvane 1.01"));
    // The spacer lines hold a single space; an empty line would not match.
    EXPECT_EQ(lines[1], QStringLiteral(" "));
    // The amount varies by machine, so only its form is checked: "Memory: 8,123,456 KB Free" fits,
    // while "Memory: 8123456 KB Free" does not, as thousands must be set off by commas.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Memory: \\d{1,3}(,\\d{3})* KB Free$")).match(lines[2]).hasMatch())
        << lines[2].toStdString();
    // Only the fixed beginnings of the three resource lines are compared, which leaves their
    // values open.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("System Resources: ")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("User Resources: ")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("GDI Resources: ")));
    EXPECT_EQ(lines[6], QStringLiteral(" "));
}

TEST_F(MainWindow, ThePopupMenuHoldsItsCommandsInOrder) {
    TMainForm& form = Open();
    QStringList captions;
    // Separators enter the list as "-", so their places are compared along with the captions.
    for (QAction* action : find_control<QMenu>(form, "PopupMenu1")->actions())
        captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions,
              (QStringList{"Circuit Evaluation...", "Reports...", "Transformer List...", "Tube List...", "-",
                           "Save Scenario", "Recall Scenario", "-", "Review Scenarios..."}));
    // In a newly opened window there is no scenario to recall: the command is disabled, and the
    // tip of the other recall entry says so.
    EXPECT_FALSE(find_control<QAction>(form, "RecallScenario1")->isEnabled());
    EXPECT_EQ(find_control<QAction>(form, "RecallScenario12")->statusTip(), QStringLiteral("Empty"));
}
