// The settings file when it holds what the program would not write (a font size of 0, a window
// larger than the screen or off it), the one write at close, and what writes cut short left
// beside the two INI files.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>

#include "model/saved_circuits.h"
#include "support/file_faults.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"

namespace {
using MainSettingsFaults = MainWindowTest;

// Asks the primary screen for its area without what the desktop reserves for panels or docks. A
// running QGuiApplication is needed, since there is no primary screen without one.
QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

TEST_F(MainSettingsFaults, AFontSizeOfZeroOrLessIsTheDefaultHeight) {
    struct Case {
        const char* Stored;
        int Points;
    };
    // The value 1 is the smallest that stands as stored; 0 and everything below it gives 9. The
    // third entry is the lowest 32-bit integer, which has no positive counterpart, so the default
    // cannot be reached by dropping the sign.
    const Case cases[] = {{"0", 9}, {"-3", 9}, {"-2147483648", 9}, {"12", 12}, {"1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        WriteSettingsFile(QByteArray("[Options]\nFontSize=") + c.Stored + "\n");
        TMainForm& form = Open();
        EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->font().pointSize(), c.Points);
        Close();
        // The fallback of -1 is not an expected value in any case, so a key missing after the
        // close fails too.
        EXPECT_EQ(Ini().ReadInteger("Options", "FontSize", -1), c.Points) << "what was used is written back";
    }
}

TEST_F(MainSettingsFaults, TheStoredWindowIsKeptWithinTheScreensAvailableArea) {
    const QRect area = Available();
    struct Case {
        const char* What;
        QByteArray Position;
    };
    // The sizes and places miss the screen in different ways: 2147483647 is the largest int, so
    // adding even 1 to it overflows, while Left=-5000 with Width=700 ends at -4300, wholly left of
    // a screen that starts at 0.
    const Case cases[] = {
        {"far too large", "Left=0\nTop=0\nHeight=2147483647\nWidth=2147483647\n"},
        {"larger than the screen and off it", "Left=-90000\nTop=-90000\nHeight=5000\nWidth=5000\n"},
        {"off to the left and above", "Left=-5000\nTop=-300\nHeight=400\nWidth=700\n"},
        {"off to the right and below", "Left=30000\nTop=2000\nHeight=400\nWidth=700\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteSettingsFile("[Position]\n" + c.Position);
        TMainForm& form = Open();
        // Taken before Close, so the same rectangle serves both checks: that it fits the screen
        // and that it is what the file then holds.
        const QRect applied(form.pos(), QSize(form.OuterWidth(), form.OuterHeight()));
        EXPECT_TRUE(area.contains(applied))
            << applied.x() << "," << applied.y() << " " << applied.width() << "x" << applied.height();
        Close();
        const TIniFile ini = Ini();
        // QRect takes left, top, width, height, whereas the file lists Height before Width.
        EXPECT_EQ(QRect(ini.ReadInteger("Position", "Left", -1), ini.ReadInteger("Position", "Top", -1),
                        ini.ReadInteger("Position", "Width", -1), ini.ReadInteger("Position", "Height", -1)),
                  applied)
            << "what was applied is written back";
    }
    // A place and size within the area stand as stored.
    WriteSettingsFile("[Position]\nLeft=20\nTop=30\nHeight=500\nWidth=700\n");
    TMainForm& form = Open();
    // Width comes first here: 20 + 700 = 720 and 30 + 500 = 530, both inside a screen of 800 by
    // 600.
    EXPECT_EQ(QRect(form.pos(), QSize(form.OuterWidth(), form.OuterHeight())), QRect(20, 30, 700, 500));
}

TEST_F(MainSettingsFaults, CloseWritesTheSettingsInOneReplaceOfTheFile) {
    WriteSettingsFile("[Install]\nDirectory=\n");
    Open();
    // Created after Open, so only what happens to the file during the close is counted. Saving key
    // by key would give more than 1.
    ReplaceCounter replaces(SettingsFilePath().toStdString());
    Close();
    EXPECT_EQ(replaces.Count(), 1);
    EXPECT_EQ(Ini().ReadString("Options", "Resolution", ""), "Fine");
}

TEST_F(MainSettingsFaults, ACloseOntoAFullDiskLeavesTheSettingsAsTheyWere) {
    // The line ends are written as CRLF because the text is compared byte for byte at the end.
    const QByteArray old = "[Position]\r\nLeft=5\r\nTop=6\r\n[Options]\r\nFontName=Courier New\r\n";
    WriteSettingsFile(old);
    Open();
    {
        // The old text is 60 bytes, so files may grow to 90. The full set of keys needs more, and
        // the write therefore breaks off partway. The braces end this object's life before the
        // checks run.
        const FileSizeLimit full(static_cast<rlim_t>(old.size()) + 30);
        Close();
    }
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Errors.front(),
              QStringLiteral("Unable to write to ") + SettingsFilePath() + QLatin1Char('.'));
    EXPECT_EQ(SettingsFileText(), old);
}

TEST_F(MainSettingsFaults, TheStartRemovesWhatWritesCutShortLeftBesideBothFiles) {
    QTemporaryDir install;
    ASSERT_TRUE(install.isValid());
    const QString settingsFolder = QFileInfo(SettingsFilePath()).path();
    WriteSettingsFile("[Install]\nDirectory=" + install.path().toUtf8() + "\n");
    // ASSERT_TRUE leaves the function it stands in with a plain return, so the lambda must return
    // void, and a failure ends only this call.
    const auto put = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Circuits]\nhalf");
    };
    // Both names are a dot, the INI file's name, another dot and six letters or digits.
    const QStringList leftovers{settingsFolder + QStringLiteral("/.CORVANE.INI.Ab12Cd"),
                                install.filePath(QStringLiteral(".CIRCUITS.INI.x9Y8z7"))};
    // Near misses that must stay: "notmine" has seven characters instead of six, and the .bak file
    // lacks the leading dot.
    const QStringList kept{install.filePath(QStringLiteral(".CIRCUITS.INI.notmine")),
                           install.filePath(QStringLiteral("CIRCUITS.INI.bak"))};
    for (const QString& path : leftovers + kept)
        put(path);
    Open();
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString& path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFile::exists(install.filePath(QStringLiteral("CIRCUITS.INI")))) << "nothing is written";
}
