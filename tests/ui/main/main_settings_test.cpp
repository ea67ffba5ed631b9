// Start-up and close with the settings file CORVANE.INI.
#include <QAction>
#include <QDir>
#include <QStackedWidget>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "ui/kit/scale.h"

namespace {
using MainSettings = MainWindowTest;
} // namespace

// Expects every option at its default when nothing is stored. A changed default has to be changed
// here and in the text that CloseWritesEveryKeyInOrder expects.
TEST_F(MainSettings, WithoutAFileTheWindowOpensWithTheDefaults) {
    TMainForm& form = Open();
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    // 100 by 100 grows at once to the minimum size of the short form.
    EXPECT_EQ(form.OuterWidth(), 141 + 499 + 8);
    // The page area starts at y 2 and is 300 high, so it ends at 302; MinHeightExtra() adds the
    // rest of the window's least height.
    EXPECT_EQ(form.OuterHeight(), 2 + 300 + form.MinHeightExtra());
    EXPECT_FALSE(form.LongForm());
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->font().pointSize(), 9);
    // The same colour is stored as FontColor=16776960, with red in the lowest byte: 0 + 255 * 256
    // + 255 * 65536.
    EXPECT_EQ(form.HintLineColour(), QColor(0, 255, 255));
    EXPECT_TRUE(find_control<QAction>(form, "ShowHints1")->isChecked());
    EXPECT_TRUE(PopupHintsEnabled());
    EXPECT_FALSE(find_control<QAction>(form, "OutputinRMS1")->isChecked());
    // The output labels follow the RMS option, so with RMS off this one must read peak, not rms.
    EXPECT_EQ(find_control<QLabel>(form, "Label27")->text(), QStringLiteral("W pk"));
    EXPECT_TRUE(find_control<QAction>(form, "Fine1")->isChecked());
    EXPECT_FALSE(find_control<QAction>(form, "Coarse1")->isChecked());
    EXPECT_FALSE(form.Expanded());
    EXPECT_FALSE(find_control<QAction>(form, "ExpandCorvane1")->isChecked());
    // Saved circuits go to the user's data folder (the suite points XDG_DATA_HOME at a folder
    // of its own).
    EXPECT_EQ(form.InstallDirectory(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/corvane"));
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainSettings, CloseWritesEveryKeyInOrder) {
    Open();
    // A place other than the default 0, 0 shows that the close stores where the window is now and
    // not what it started with.
    Form->move(30, 40);
    // Lets pending move and resize events reach the window before its size is read.
    QApplication::processEvents();
    // The outer size depends on the window's frame and menu bar, so it is measured and put into
    // the expected text instead of being fixed there.
    const int width = Form->OuterWidth();
    const int height = Form->OuterHeight();
    Close();
    // The whole file is compared, so a new, renamed or reordered key must be entered here as well.
    // %1 takes the height and %2 the width, in the order of the arg() calls. No [Install] section
    // is expected, because the close does not add one.
    const QByteArray expected = QStringLiteral("[Position]\nLeft=30\nTop=40\nHeight=%1\nWidth=%2\n\n"
                                               "[Options]\nExpanded=0\nLongForm=0\nFontColor=16776960\n"
                                               "FontName=MS Sans Serif\nFontSize=9\nShowHints=1\nRMS=0\n"
                                               "Resolution=Fine\n")
                                    .arg(height)
                                    .arg(width)
                                    .toUtf8();
    // Only the line ends are evened out; the blank line between the sections and the order of keys
    // still count.
    EXPECT_EQ(SettingsFileText().replace("\r\n", "\n"), expected);
}

// One stored value and what the user sees of it after the start.
struct StoredCase {
    // Becomes part of the test's name in gtest, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Name;
    // The complete text of the settings file; keys left out take their defaults.
    const char* File;
    // Runs after the window is open and holds the expectations for this one case.
    std::function<void(TMainForm&)> Check;
};

class MainStoredValue : public MainWindowTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(MainStoredValue, IsAppliedAtStart) {
    // Must come before Open(), since the stored values are applied during the start.
    WriteSettingsFile(GetParam().File);
    TMainForm& form = Open();
    GetParam().Check(form);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainStoredValue,
    ::testing::Values(
        StoredCase{"HexAndGarbage",
                   "[Position]\nLeft=0x20\nTop=twelve\n[Options]\nFontSize=0X0C\nFontColor=red\n",
                   [](TMainForm& f) {
                       // Left=0x20 is read as hexadecimal, 2 * 16 = 32. "twelve" is no number, so
                       // Top falls back to 0.
                       EXPECT_EQ(f.pos(), QPoint(32, 0));
                       // The prefix works in capitals too: 0X0C is 12.
                       EXPECT_EQ(find_control<QLabel>(f, "LabelHint")->font().pointSize(), 12);
                       // Colour names are not understood, so "red" leaves the default cyan.
                       EXPECT_EQ(f.HintLineColour(), QColor(0, 255, 255));
                   }},
        StoredCase{"ColourBytes", "[Options]\nFontColor=65280\nFontName=Liberation Serif\n",
                   [](TMainForm& f) {
                       // 65280 is 255 * 256, which fills only the middle byte, and that byte is
                       // green.
                       EXPECT_EQ(f.HintLineColour(), QColor(0, 255, 0));
                       EXPECT_EQ(find_control<QLabel>(f, "LabelHint")->font().family(),
                                 QStringLiteral("Liberation Serif"));
                   }},
        StoredCase{"ResolutionLowerCase", "[Options]\nResolution=fine\n",
                   [](TMainForm& f) {
                       // The stored word is compared with regard to case. "fine" matches neither
                       // choice, so neither item carries the mark, while the circuit itself is set
                       // to coarse.
                       EXPECT_FALSE(find_control<QAction>(f, "Fine1")->isChecked());
                       EXPECT_FALSE(find_control<QAction>(f, "Coarse1")->isChecked());
                       EXPECT_FALSE(TheCircuit().Fine1);
                   }},
        StoredCase{"ResolutionCoarse", "[Options]\nResolution=Coarse\n",
                   [](TMainForm& f) {
                       EXPECT_FALSE(find_control<QAction>(f, "Fine1")->isChecked());
                       EXPECT_TRUE(find_control<QAction>(f, "Coarse1")->isChecked());
                   }},
        StoredCase{"HintsOff", "[Options]\nShowHints=0\n",
                   [](TMainForm& f) {
                       EXPECT_FALSE(find_control<QAction>(f, "ShowHints1")->isChecked());
                       EXPECT_FALSE(PopupHintsEnabled());
                   }},
        StoredCase{"Rms", "[Options]\nRMS=1\n",
                   [](TMainForm& f) {
                       EXPECT_TRUE(find_control<QAction>(f, "OutputinRMS1")->isChecked());
                       // One stored flag has to reach the three unit labels, the tips of the
                       // output field and the circuit; each is checked because each could be
                       // missed on its own.
                       EXPECT_EQ(find_control<QLabel>(f, "Label27")->text(), QStringLiteral("W rms"));
                       EXPECT_EQ(find_control<QLabel>(f, "Label35")->text(), QStringLiteral("V rms"));
                       EXPECT_EQ(find_control<QLabel>(f, "Label36")->text(), QStringLiteral("I rms"));
                       EXPECT_EQ(find_control<QFrame>(f, "Bevel11")->toolTip(),
                                 QStringLiteral("Output watts"));
                       EXPECT_EQ(find_control<QFrame>(f, "Bevel11")->statusTip(),
                                 QStringLiteral("The amount of RMS watts developed into the speaker."));
                       EXPECT_TRUE(TheCircuit().OutputinRMS1);
                   }},
        StoredCase{"Expanded", "[Options]\nExpanded=1\n",
                   [](TMainForm& f) {
                       EXPECT_TRUE(f.Expanded());
                       EXPECT_TRUE(find_control<QAction>(f, "ExpandCorvane1")->isChecked());
                       // The edges are scaled, not the width and height: the right edge goes from
                       // 640 to 772 and the left from 141 to 170, which leaves 602. The bottom
                       // goes from 302 to 364, and 364 - 2 is 362.
                       EXPECT_EQ(find_control<QStackedWidget>(f, "Notebook1")->geometry(),
                                 QRect(170, 2, 602, 362));
                       // The hint line keeps the stored size in an expanded window.
                       EXPECT_EQ(find_control<QLabel>(f, "LabelHint")->font().pointSize(), 9);
                   }},
        StoredCase{"InstallDirectory", "[Install]\nDirectory=/srv/circuits\n",
                   [](TMainForm& f) { EXPECT_EQ(f.InstallDirectory(), QStringLiteral("/srv/circuits")); }}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.Name); });

// With neither item marked, the close still has to write one of the two words. It follows the
// circuit's setting, which is not fine, so a single start and close turns "fine" into "Coarse" in
// the file.
TEST_F(MainSettings, AnUnknownResolutionIsWrittenBackAsCoarse) {
    WriteSettingsFile("[Options]\nResolution=fine\n");
    Open();
    Close();
    EXPECT_EQ(Ini().ReadString("Options", "Resolution", ""), "Coarse");
}

TEST_F(MainSettings, TheInstallSectionAndHandAddedKeysSurviveAClose) {
    WriteSettingsFile("[Install]\nDirectory=/home/user/amps\n[Options]\nMyOwnKey=keep me\nRMS=1\n");
    Open();
    // Turns RMS from 1 to 0, so the test shows that a known key is changed in the same write that
    // keeps the unknown one.
    find_control<QAction>(Form, "OutputinRMS1")->trigger();
    Close();
    const TIniFile ini = Ini();
    EXPECT_EQ(ini.ReadString("Install", "Directory", ""), "/home/user/amps");
    EXPECT_EQ(ini.ReadString("Options", "MyOwnKey", ""), "keep me");
    // The fallback is true, so a missing key would fail here just as a stored 1 would.
    EXPECT_FALSE(ini.ReadBool("Options", "RMS", true));
}

TEST_F(MainSettings, AnExpandedWindowKeepsItsSizeAcrossRestarts) {
    // Larger than the expanded window's minimum, within the test screen of 800 by 600.
    WriteSettingsFile("[Position]\nLeft=2\nTop=10\nHeight=580\nWidth=790\n[Options]\nExpanded=1\n");
    Open();
    // The stored size is already that of the expanded window and must not be scaled again; 790 *
    // 1.2068 would be about 953.
    EXPECT_EQ(Form->OuterWidth(), 790);
    EXPECT_EQ(Form->OuterHeight(), 580);
    Close();
    // A second start and close brings out any drift, such as a frame width added or a scaling
    // applied once per run.
    Open();
    Close();
    const TIniFile ini = Ini();
    EXPECT_EQ(ini.ReadInteger("Position", "Width", 0), 790);
    EXPECT_EQ(ini.ReadInteger("Position", "Height", 0), 580);
    EXPECT_TRUE(ini.ReadBool("Options", "Expanded", false));
}

TEST_F(MainSettings, AStoredSizeBelowTheMinimumIsEnlarged) {
    WriteSettingsFile("[Position]\nHeight=50\nWidth=300\n");
    TMainForm& form = Open();
    // Both sizes are raised to the minimum of the short form: 141 + 499 + 8 = 648 across, and 2 +
    // 300 plus the extra height down.
    EXPECT_EQ(form.OuterWidth(), 648);
    EXPECT_EQ(form.OuterHeight(), 302 + form.MinHeightExtra());
}

TEST_F(MainSettings, AFailedWriteIsShownAndTheWindowStillCloses) {
    // Made only after Open(), so the start does not meet the folder and only the close fails.
    Open();
    // A folder in the file's place cannot be replaced by the file.
    QDir().mkpath(SettingsFilePath());
    // A window that is closed is hidden, not destroyed, unless Qt is told to delete it, so Form
    // can still be asked whether it is visible.
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_TRUE(Dialogs.Errors.front().startsWith(QStringLiteral("Unable to write to ")))
        << Dialogs.Errors.front().toStdString();
    // Takes the folder away again, so that a settings file can be written at this path afterwards.
    QDir(SettingsFilePath()).removeRecursively();
}

TEST(DataFolder, FollowsXdgDataHomeAndFallsBackBelowTheHomeFolder) {
    // The variable belongs to the whole process, and other tests rely on its value. The loop uses
    // EXPECT and not ASSERT, so a failed case cannot leave before the value is put back.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/share/corvane");
    struct Case {
        const char* Value; // nullptr: unset
        QString Folder;
    };
    const Case cases[] = {
        {"/srv/data", QStringLiteral("/srv/data/corvane")},
        {nullptr, fallback},
        {"", fallback},
        {"relative/data", fallback}, // a relative path is to be ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value ? c.Value : "(unset)");
        // Unset and empty are separate cases. An empty value can be passed to qputenv, but a null
        // pointer can only mean that the variable is to be removed.
        if (c.Value)
            qputenv("XDG_DATA_HOME", c.Value);
        else
            qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DataFolder(), c.Folder);
    }
    qputenv("XDG_DATA_HOME", old);
}
