// The saved circuits with the real main window and files that are not as the program writes
// them: a file in the old 8-bit encoding (listed, recalled and saved over through the list), an
// install directory named in that encoding, a file that cannot be read, and a disk that is
// full.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "model/saved_circuits.h"
#include "platform/ini_file.h"
#include "support/file_faults.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main_dialogs.h"
#include "ui/storage/storage.h"

namespace {

// "Schön" as an older system wrote it: 53 63 68 F6 6E; its description "Verstärker für 300B".
const QByteArray kEightBitFile = "[Circuits]\r\nSch\xF6n=1\r\nPlain=1\r\n\r\n"
                                 "[Sch\xF6n]\r\nDescription=Verst\xE4rker f\xFCr 300B\r\nTube=15\r\n"
                                 "Number of Tubes=2\r\nIdle Current=75\r\nB+ Voltage=380\r\n\r\n"
                                 "[Plain]\r\nTube=3\r\n";

// Runs the storage commands from the real main window on a CIRCUITS.INI that each test prepares
// byte by byte in its own folder.
class StorageFaults : public MainWindowTest {
protected:
    // The settings must be written before Open(), since the window takes its install directory
    // from them. The check stops a wrong directory from looking like a fault of the storage code.
    TMainForm& OpenIn(const QString& folder) {
        // The circuits' folder, as the settings file names it.
        WriteSettingsFile("[Install]\nDirectory=" + folder.toUtf8() + "\n");
        TMainForm& form = Open();
        EXPECT_EQ(form.InstallDirectory(), folder);
        return form;
    }
    QString CircuitsPath() const { return Folder.filePath(QStringLiteral("CIRCUITS.INI")); }
    void WriteCircuits(const QByteArray& text) const {
        QFile file(CircuitsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Reads raw bytes, so comparisons cover line ends and the encoding of each name as well as the
    // text.
    QByteArray CircuitsText() const {
        return QByteArray::fromStdString(FileBytes(CircuitsPath().toStdString()));
    }

    // Runs the command; `act` works the open dialog.
    void Command(TMainForm& form, StorageMode mode, std::function<void(TStorageForm&)> act) {
        // The answer has to be arranged first, because the command returns only when the dialog
        // has closed. It is held in a named local so that it lives until then; that is also why
        // the callers' lambdas may capture their locals by reference.
        const auto answer = AnswerChildDialog<TStorageForm>(&form, act);
        RunStorageCommand(form, mode);
    }
    static void PickName(TStorageForm& d, const QString& name) {
        QListWidget* list = find_control<QListWidget>(d, "ListBox");
        const auto items = list->findItems(name, Qt::MatchExactly);
        // Prints the name, since an encoding mistake shows up here first: the list then holds some
        // other spelling and nothing matches.
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        ClickRow(list, list->row(items.front()));
    }
    static void Press(TStorageForm& d, const char* button) {
        QTest::mouseClick(find_control<QPushButton>(d, button), Qt::LeftButton);
    }

    QTemporaryDir Folder;
};

} // namespace

// The file stores the "ö" as the single byte F6, while the dialog has to show a proper letter.
// Recall and save must both find the section again from the displayed text, and the save must
// leave the stored bytes of the name alone.
TEST_F(StorageFaults, An8BitNameIsShownRecalledAndSavedOverThroughTheList) {
    ASSERT_TRUE(Folder.isValid());
    WriteCircuits(kEightBitFile);
    TMainForm& form = OpenIn(Folder.path());
    const QString name = QString::fromUtf8("Sch\xC3\xB6n");

    QStringList listed;
    QString description;
    Command(form, StorageMode::Recall, [&](TStorageForm& d) {
        listed = d.ListedNames();
        PickName(d, name);
        description = find_control<QLineEdit>(d, "EditDescription")->text();
        Press(d, "OKBtn");
    });
    // The file has the accented name first; the dialog sorts Plain before it.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Plain"), name}));
    EXPECT_EQ(description, QString::fromUtf8("Verst\xC3\xA4rker f\xC3\xBCr 300B"));
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    // The stored values must arrive in the main window's controls, which shows that the section
    // was found and not merely listed.
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTube")->currentIndex(), 15);
    EXPECT_EQ(find_control<TSpinEdit>(form, "UnitsSpnEdt")->Text(), QStringLiteral("2"));
    EXPECT_EQ(find_control<QComboBox>(form, "IqCmbBx")->currentText(), QStringLiteral("75"));
    EXPECT_EQ(find_control<QComboBox>(form, "VBCmbBx")->currentText(), QStringLiteral("380"));
    EXPECT_EQ(CircuitsText(), kEightBitFile) << "a recall writes nothing";

    // Saved over under the name picked from the list: the same list entry and section, their
    // bytes as they were.
    find_control<QComboBox>(form, "IqCmbBx")->setEditText(QStringLiteral("66"));
    Command(form, StorageMode::Save, [&](TStorageForm& d) {
        PickName(d, name);
        QLineEdit* edit = find_control<QLineEdit>(d, "EditDescription");
        // Choosing the name has loaded the old description. Without the selection the typed keys
        // would be added to it and not replace it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("for two"));
        Press(d, "OKBtn");
    });
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray after = CircuitsText();
    // The keys keep their order in the section. Only the description and the idle current, 75
    // before and 66 now, have new values.
    EXPECT_TRUE(
        after.startsWith("[Circuits]\r\nSch\xF6n=1\r\nPlain=1\r\n\r\n[Sch\xF6n]\r\nDescription=for two\r\n"
                         "Tube=15\r\nNumber of Tubes=2\r\nIdle Current=66\r\n"))
        << after.toStdString();
    // Counts the plain letters "Sch", which begin the name in either encoding: one list entry and
    // one heading make 2. Writing the name again in UTF-8 would make it 4.
    EXPECT_EQ(after.count("Sch"), 2) << "no second section, no second entry";
    // A line written with a bare LF would raise only the second count.
    EXPECT_EQ(after.count("\r\n"), after.count("\n")) << "the file keeps its CR LF line ends";
}

TEST_F(StorageFaults, AnInstallDirectoryNamedIn8BitsHoldsTheCircuits) {
    ASSERT_TRUE(Folder.isValid());
    // The folder as it is on this system, named in UTF-8; the settings name it in 8 bits.
    const QString shown = Folder.filePath(QString::fromUtf8("Sch\xC3\xB6n"));
    ASSERT_TRUE(QDir().mkpath(shown));
    {
        QFile file(shown + QStringLiteral("/CIRCUITS.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Circuits]\nThere=1\n[There]\nTube=3\n");
    }
    // The last part of the path carries the byte F6, whereas the folder on disk has C3 B6. The
    // escape ends before the "n" because that is no hexadecimal digit; a letter from a to f there
    // would be swallowed into it.
    WriteSettingsFile("[Install]\nDirectory=" + Folder.path().toUtf8() + "/Sch\xF6n\n");
    TMainForm& form = Open();
    EXPECT_EQ(form.InstallDirectory(), shown);
    QStringList listed;
    Command(form, StorageMode::Save, [&](TStorageForm& d) {
        listed = d.ListedNames();
        QTest::keyClicks(find_control<QLineEdit>(d, "EditName"), QStringLiteral("Here"));
        Press(d, "OKBtn");
    });
    EXPECT_EQ(listed, QStringList{QStringLiteral("There")});
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    // The names come back in file order, with the saved one appended after "There". The sorting
    // belongs to the dialog, not to this reader.
    EXPECT_EQ(ReadCircuitNames(TIniFile((shown + QStringLiteral("/CIRCUITS.INI")).toStdString())),
              (std::vector<std::string>{"There", "Here"}));
}

TEST_F(StorageFaults, AFileThatCannotBeReadIsReportedAsTheDialogOpens) {
    ASSERT_TRUE(Folder.isValid());
    // A folder in the file's place cannot be read, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(CircuitsPath()));
    TMainForm& form = OpenIn(Folder.path());
    for (StorageMode mode : {StorageMode::Recall, StorageMode::Save}) {
        // The fixture gathers errors over both modes, so each round must begin with an empty list
        // to expect exactly one.
        Dialogs.Errors.clear();
        QStringList errorsWhileOpen;
        QStringList listed;
        Command(form, mode, [&](TStorageForm& d) {
            // Waits, because the message may come a little after the dialog has appeared and this
            // handler has started.
            QTRY_COMPARE(Dialogs.Errors.size(), 1);
            // Copied while the dialog is open, which proves that the message came on opening and
            // not on closing.
            errorsWhileOpen = Dialogs.Errors;
            listed = d.ListedNames();
            Press(d, "CancelBtn");
        });
        EXPECT_EQ(errorsWhileOpen,
                  QStringList{QStringLiteral("Unable to read from ") + CircuitsPath() + QLatin1Char('.')});
        EXPECT_TRUE(listed.isEmpty());
    }
}

TEST_F(StorageFaults, ASaveOntoAFullDiskLeavesTheFileAsItWas) {
    ASSERT_TRUE(Folder.isValid());
    WriteCircuits(kEightBitFile);
    TMainForm& form = OpenIn(Folder.path());
    Command(form, StorageMode::Save, [&](TStorageForm& d) {
        QTest::keyClicks(find_control<QLineEdit>(d, "EditName"), QStringLiteral("New one"));
        // Allows 20 bytes more than the present file. The list entry "New one=1" takes 11 bytes
        // with its line end, and the blank line and the heading take 13, so the new text is over
        // the limit before any value is written. The limit covers only the press of OK and ends
        // with this block.
        const FileSizeLimit full(static_cast<rlim_t>(kEightBitFile.size()) + 20);
        Press(d, "OKBtn");
    });
    EXPECT_EQ(Dialogs.Errors,
              QStringList{QStringLiteral("Unable to write to ") + CircuitsPath() + QLatin1Char('.')});
    // The old contents must survive whole, so the failed write cannot have gone straight over the
    // file.
    EXPECT_EQ(CircuitsText(), kEightBitFile);
    // Hidden files are included to catch a partly written temporary file. The lock file may stay
    // and is taken out of the comparison; removeAll does nothing if it is absent.
    QStringList left = QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral(".CIRCUITS.INI.lock"));
    EXPECT_EQ(left, QStringList{QStringLiteral("CIRCUITS.INI")});
}
