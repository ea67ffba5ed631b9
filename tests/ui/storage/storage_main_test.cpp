// Saved circuits with the real main window: a save and a recall through the dialog, the
// defaults of a name that is not in the file, stored texts that replace what the rules wrote,
// positions outside their lists, and a failing rule that ends the recall.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "model/saved_circuits.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main_dialogs.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/storage/storage.h"

namespace {

// What the recall puts back, read from the main window's controls.
struct Inputs {
    // A position in the combo box, -1 when nothing is selected; the same goes for Transformer.
    int Tube;
    QString Units;
    int Transformer;
    bool Cathode;
    int Heater, CenterTap, Supply;
    QStringList Texts; // Vin, Iq, B+, Rk, primary resistance, load

    // Compares member by member, so a field added to the struct takes part at once. It must then
    // also be filled in Read(), in the same place.
    bool operator==(const Inputs&) const = default;
};

// GoogleTest finds this function through the namespace of its argument and uses it when a
// comparison fails. Without it the failure would show the struct as raw bytes. The three group
// positions are printed without spaces, for example 101.
void PrintTo(const Inputs& in, std::ostream* os) {
    *os << in.Tube << " " << in.Units.toStdString() << " " << in.Transformer << " " << in.Cathode << " "
        << in.Heater << in.CenterTap << in.Supply << " " << in.Texts.join(QLatin1Char('|')).toStdString();
}

class StorageMain : public MainWindowTest {
protected:
    // Uses EXPECT and not ASSERT because the function returns a reference, and ASSERT can only
    // leave a void function. The settings must be written before Open(), which takes the directory
    // from them.
    TMainForm& OpenIn() {
        EXPECT_TRUE(Folder.isValid());
        // The circuits' folder, as the settings file names it.
        WriteSettingsFile("[Install]\nDirectory=" + Folder.path().toLocal8Bit() + "\n");
        TMainForm& form = Open();
        EXPECT_EQ(form.InstallDirectory(), Folder.path());
        return form;
    }

    // Takes a snapshot from the visible controls and not from the circuit model, so a comparison
    // of two snapshots shows what a user would see change.
    static Inputs Read(const TMainForm& form) {
        const TSchematicPage& page = *find_control<TSchematicPage>(form, "Schematic");
        // The values are matched to the struct by position, not by name. Swapping two of the
        // neighbouring integers would compile and quietly compare the wrong controls.
        return {find_control<QComboBox>(form, "CmbBxTube")->currentIndex(),
                find_control<TSpinEdit>(form, "UnitsSpnEdt")->Text(),
                find_control<QComboBox>(form, "CmbBxTran")->currentIndex(),
                find_control<QRadioButton>(page, "RadioButtonCathode")->isChecked(),
                find_control<TRadioGroup>(page, "RdGrpACDC")->ItemIndex(),
                find_control<TRadioGroup>(page, "RdGrpTran")->ItemIndex(),
                find_control<TRadioGroup>(page, "RdGrpPS")->ItemIndex(),
                {find_control<QComboBox>(form, "CmbBxVin")->currentText(),
                 find_control<QComboBox>(form, "IqCmbBx")->currentText(),
                 find_control<QComboBox>(form, "VBCmbBx")->currentText(),
                 find_control<QComboBox>(form, "RkCmbBx")->currentText(),
                 find_control<QComboBox>(form, "TransformerCmbBx")->currentText(),
                 find_control<QComboBox>(form, "RloadCmbBx")->currentText()}};
    }

    // Tests call this after the window is open. That works because the file is read when a command
    // runs, not at the start of the program.
    void WriteCircuits(const QByteArray& text) const {
        QFile file(Folder.filePath(QStringLiteral("CIRCUITS.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Runs the command; `act` works the open dialog, which is closed after a while should it
    // stay open, so no test can hang on it.
    void Command(TMainForm& form, StorageMode mode, std::function<void(TStorageForm&)> act) {
        // Must be set up before the command, which does not return while the dialog is open, and
        // must stay alive until it does.
        const auto answer = AnswerChildDialog<TStorageForm>(&form, act);
        RunStorageCommand(form, mode);
        // The dialog is a child of the main window, so one that was merely hidden would still be
        // found here and could carry old texts into the next opening.
        EXPECT_EQ(form.findChild<TStorageForm*>(), nullptr) << "a new dialog for each opening";
    }

    // Makes the frames look out of date. A calculation gives them the current colour, so a test
    // can tell from Shape2Colour() afterwards whether one has run.
    static void MarkStale(TMainForm& form) {
        form.SetShape2Colour(StaleColour());
        form.SetShape1Colour(StaleColour());
    }

    QTemporaryDir Folder;
};

TEST_F(StorageMain, SaveThenRecallThroughTheDialogPutsEveryInputBack) {
    TMainForm& form = OpenIn();
    // A circuit unlike the start: EL34, two triodes, User Defined, cathode bias, DC heaters.
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 20);
    // These choices are made before any text is typed, because choosing a tube, a transformer or a
    // bias can make the rules write into the entry fields.
    find_control<TSpinEdit>(form, "UnitsSpnEdt")->SetText(QStringLiteral("2"));
    Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
    find_control<QRadioButton>(form, "RadioButtonCathode")->setChecked(true);
    find_control<TRadioGroup>(form, "RdGrpACDC")->SetItemIndex(1);
    find_control<TRadioGroup>(form, "RdGrpPS")->SetItemIndex(1);
    // Figures typed last are the ones that stay, so the snapshot holds values that no rule has
    // produced and only the file can bring back.
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("12.5"));
    find_control<QComboBox>(form, "IqCmbBx")->setEditText(QStringLiteral("61"));
    find_control<QComboBox>(form, "VBCmbBx")->setEditText(QStringLiteral("377"));
    find_control<QComboBox>(form, "RkCmbBx")->setEditText(QStringLiteral("680"));
    find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("118"));
    find_control<QComboBox>(form, "RloadCmbBx")->setEditText(QStringLiteral("5000"));
    // Goes no further after an error: a rule that stopped halfway would leave a snapshot that is
    // not the circuit meant above.
    ASSERT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    const Inputs saved = Read(form);

    Command(form, StorageMode::Save, [](TStorageForm& d) {
        find_control<QLineEdit>(d, "EditName")->setText(QStringLiteral("EL34 pair"));
        find_control<QLineEdit>(d, "EditDescription")->setText(QStringLiteral("cathode bias, DC heaters"));
        QTest::mouseClick(find_control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(ReadCircuitNames(TIniFile(Folder.filePath(QStringLiteral("CIRCUITS.INI")).toStdString())),
              std::vector<std::string>{"EL34 pair"});
    // Saving changes nothing in the window.
    EXPECT_EQ(Read(form), saved);

    // Back to a different circuit, then the recall through the list.
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 3);
    find_control<TSpinEdit>(form, "UnitsSpnEdt")->SetText(QStringLiteral("1"));
    Pick(find_control<QComboBox>(form, "CmbBxTran"), 40);
    find_control<QRadioButton>(form, "RadioButtonFixed")->setChecked(true);
    find_control<TRadioGroup>(form, "RdGrpACDC")->SetItemIndex(0);
    find_control<TRadioGroup>(form, "RdGrpPS")->SetItemIndex(0);
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("3"));
    // Makes sure there is something to restore; with equal inputs the check after the recall would
    // prove nothing.
    ASSERT_NE(Read(form), saved);
    const bool rms = find_control<QAction>(form, "OutputinRMS1")->isChecked();
    // The changes above are only preparation, so any message they caused must not count against
    // the recall.
    Dialogs.Errors.clear();
    // Marked last, after the changes above, so a current colour later on can come only from the
    // recall.
    MarkStale(form);

    QString shownDescription;
    Command(form, StorageMode::Recall, [&shownDescription](TStorageForm& d) {
        // The file holds one circuit, hence row 0. The click alone fills in the name and the
        // description; nothing is typed.
        ClickRow(find_control<QListWidget>(d, "ListBox"), 0);
        shownDescription = find_control<QLineEdit>(d, "EditDescription")->text();
        QTest::mouseClick(find_control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(shownDescription, QStringLiteral("cathode bias, DC heaters"));
    EXPECT_EQ(form.CircuitName(), QStringLiteral("EL34 pair"));
    EXPECT_EQ(Read(form), saved);
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    // It calculated; options stay as they were.
    EXPECT_EQ(form.Shape2Colour(), CurrentFrameColour());
    EXPECT_EQ(TheCircuit().NTubes, 2);
    EXPECT_EQ(find_control<QAction>(form, "OutputinRMS1")->isChecked(), rms);
}

TEST_F(StorageMain, CancelledRecallChangesNothing) {
    TMainForm& form = OpenIn();
    // The circuit named in the dialog really exists with its own tube, so a recall that ran in
    // spite of Cancel would have something to change.
    WriteCircuits("[Circuits]\nOther=1\n[Other]\nTube=3\n");
    const Inputs before = Read(form);
    form.SetCircuitName(QStringLiteral("Earlier"));
    MarkStale(form);
    Command(form, StorageMode::Recall, [](TStorageForm& d) {
        find_control<QLineEdit>(d, "EditName")->setText(QStringLiteral("Other"));
        QTest::mouseClick(find_control<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(Read(form), before);
    EXPECT_EQ(form.Shape2Colour(), StaleColour());
    // Only OK confirms a name; the one confirmed before stays.
    EXPECT_EQ(form.CircuitName(), QStringLiteral("Earlier"));
}

TEST_F(StorageMain, ARecallWithoutASavedCircuitChangesNothingAndSaysSo) {
    TMainForm& form = OpenIn();
    // "Listed Only" stands in the list of names without a section of its own, which is how a
    // circuit can be offered by the dialog and still have nothing to recall.
    const QByteArray file = "[Circuits]\nOther=1\nListed Only=1\n[Other]\nTube=3\n";
    WriteCircuits(file);
    // The user's own circuit: cathode bias, no centre tap, three triodes, a transformer of their
    // own with typed figures.
    find_control<QRadioButton>(form, "RadioButtonCathode")->setChecked(true);
    // Inputs unlike the defaults are needed here: a recall that filled in defaults for a missing
    // circuit would overwrite them and be caught by the snapshot.
    find_control<TRadioGroup>(form, "RdGrpTran")->SetItemIndex(1);
    find_control<TSpinEdit>(form, "UnitsSpnEdt")->SetText(QStringLiteral("3"));
    Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
    find_control<QComboBox>(form, "RloadCmbBx")->setEditText(QStringLiteral("5600"));
    find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("210"));
    ASSERT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    const Inputs before = Read(form);
    // Copied from the model, because the snapshot reads only controls and would miss a model that
    // changed behind them.
    const std::string tube = TheCircuit().TubeName;

    // The shared ending tells the user that nothing was replaced. Each message puts its own reason
    // before it.
    const QString kept = QStringLiteral("; the present circuit is kept.");
    struct Case {
        const char* Typed;
        QString Message;
    };
    // "Other2" begins with the name of a stored circuit, so a search that accepted a matching
    // beginning would fail here. Empty and blank names get a message of their own.
    const Case cases[] = {
        {"Nowhere", QStringLiteral("No circuit named \"Nowhere\" is saved") + kept},
        {"Other2", QStringLiteral("No circuit named \"Other2\" is saved") + kept},
        // Listed, but its values are not in the file.
        {"Listed Only", QStringLiteral("No circuit named \"Listed Only\" is saved") + kept},
        {"", QStringLiteral("No circuit name was given") + kept},
        {"   ", QStringLiteral("No circuit name was given") + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        MarkStale(form);
        Command(form, StorageMode::Recall, [&c](TStorageForm& d) {
            // Every round has a new dialog with an empty name field, so the typed keys make up the
            // whole name.
            QTest::keyClicks(find_control<QLineEdit>(d, "EditName"), QLatin1String(c.Typed));
            QTest::mouseClick(find_control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        });
        EXPECT_EQ(Dialogs.Errors, QStringList{c.Message});
        // Emptied for the next round, which again expects exactly one message.
        Dialogs.Errors.clear();
        EXPECT_EQ(Read(form), before);
        EXPECT_EQ(TheCircuit().TubeName, tube);
        EXPECT_EQ(form.Shape2Colour(), StaleColour()) << "no calculation";
        QFile stored(Folder.filePath(QStringLiteral("CIRCUITS.INI")));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        // A recall that fails must not touch the file, not even to add the missing section.
        EXPECT_EQ(stored.readAll(), file);
    }

    // A file that cannot be read (a folder in its place) holds no circuit to put back either.
    const QString path = Folder.filePath(QStringLiteral("CIRCUITS.INI"));
    // The file has to go first, since a folder cannot be made while a file has its name.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // Calls the recall directly, without the dialog, which would report the unreadable file by
    // itself when opening. The message here ends in the kept-circuit text and not in a full stop.
    RecallCircuit(form, QStringLiteral("Other"));
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("Unable to read from ") + path + kept});
    EXPECT_EQ(Read(form), before);
}

// Sets an environment variable for the test's life.
class TEnvironment {
public:
    // Both the old value and whether there was one are noted in the initialisers, before the body
    // overwrites the variable. The change holds for the whole process, so it must be undone for
    // the tests that follow.
    TEnvironment(const char* name, const QByteArray& value)
        : Name(name), Old(qgetenv(name)), HadOld(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~TEnvironment() {
        // Setting an empty value is not the same as having no variable, so one that was not set
        // before is removed again.
        if (HadOld)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }
    // A copy would restore the variable a second time, possibly while the original still needs the
    // new value.
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    // Keeps the pointer and not a copy of the text, so the name must outlive the object; a string
    // literal does.
    const char* Name;
    QByteArray Old;
    bool HadOld;
};

// Starts the program in a folder of its own and goes back to the folder before.
class TWorkingFolder {
public:
    // The old folder is read in the initialiser, before the body moves away from it. The working
    // folder belongs to the whole process, so two of these must end in the reverse order of their
    // making, as nested blocks ensure.
    explicit TWorkingFolder(const QString& folder) : Old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~TWorkingFolder() { QDir::setCurrent(Old); }
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    QString Old;
};

// Saves from one starting folder and lists from another. A path taken relative to the working
// folder would put the file in the first and find nothing in the second.
TEST_F(StorageMain, WithoutAnInstallDirectoryCircuitsAreKeptInTheDataFolderWhereverTheProgramStarts) {
    ASSERT_TRUE(Folder.isValid());
    // Has to be in place before the first Open(), and lasts for the whole test so that each window
    // opened below sees the same data folder.
    const TEnvironment data("XDG_DATA_HOME", Folder.filePath(QStringLiteral("data")).toLocal8Bit());
    const QString circuits = Folder.filePath(QStringLiteral("data/corvane"));
    // Declared outside the blocks, so the program has already left these folders when they are
    // deleted.
    QTemporaryDir first;
    QTemporaryDir second;
    QStringList listed;
    {
        const TWorkingFolder started(first.path());
        TMainForm& form = Open();
        EXPECT_EQ(form.InstallDirectory(), circuits);
        Command(form, StorageMode::Recall, [&listed](TStorageForm& d) {
            // Copied out while the dialog is open; after the command there is no dialog left to
            // ask.
            listed = d.ListedNames();
            QTest::mouseClick(find_control<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
        });
        EXPECT_TRUE(listed.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(circuits)) << "made only when a circuit is saved";

        Command(form, StorageMode::Save, [](TStorageForm& d) {
            QTest::keyClicks(find_control<QLineEdit>(d, "EditName"), QStringLiteral("Kept"));
            QTest::mouseClick(find_control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        });
        EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
        // The save made the data folder itself; the check just before it showed that recalling had
        // not.
        EXPECT_EQ(ReadCircuitNames(TIniFile((circuits + QStringLiteral("/CIRCUITS.INI")).toStdString())),
                  std::vector<std::string>{"Kept"});
        EXPECT_TRUE(QDir(first.path()).isEmpty()) << "nothing lands where the program was started";
        // Ends this window while the first folder is still the working one. `form` must not be
        // used after this. The next block opens a new window, so the name it lists can come only
        // from the file.
        Close();
    }
    {
        const TWorkingFolder started(second.path());
        TMainForm& form = Open();
        Command(form, StorageMode::Recall, [&listed](TStorageForm& d) {
            listed = d.ListedNames();
            QTest::mouseClick(find_control<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
        });
        EXPECT_EQ(listed, QStringList{QStringLiteral("Kept")});
        Close();
    }

    // A directory written in the settings still holds, and is not made for the user.
    const QString own = Folder.filePath(QStringLiteral("mine"));
    WriteSettingsFile("[Install]\nDirectory=" + own.toLocal8Bit() + "\n");
    TMainForm& form = Open();
    EXPECT_EQ(form.InstallDirectory(), own);
    Command(form, StorageMode::Save, [](TStorageForm& d) {
        QTest::keyClicks(find_control<QLineEdit>(d, "EditName"), QStringLiteral("Elsewhere"));
        QTest::mouseClick(find_control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(Dialogs.Errors,
              QStringList{QStringLiteral("Unable to write to ") + own + QStringLiteral("/CIRCUITS.INI.")});
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST_F(StorageMain, PositionsOutsideTheirListsLeaveTheCombosUnselectedAndTheGroupsAtTheirEnds) {
    TMainForm& form = OpenIn();
    // Four positions that no list has. The combo boxes answer with -1, no selection. The groups go
    // to the nearest end: 7 becomes 1, the last button, and -2 becomes 0, the first.
    WriteCircuits("[Circuits]\nOdd=1\n[Odd]\nTube=99\nTransformer=-4\nHeater Voltage=7\nCenter-Tapped=-2\n");
    RecallCircuit(form, QStringLiteral("Odd"));
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTube")->currentIndex(), -1);
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), -1);
    EXPECT_EQ(find_control<TRadioGroup>(form, "RdGrpACDC")->ItemIndex(), 1);
    EXPECT_EQ(find_control<TRadioGroup>(form, "RdGrpTran")->ItemIndex(), 0);
    // The section stores no load, so this figure does not come from the file.
    EXPECT_EQ(find_control<QComboBox>(form, "RloadCmbBx")->currentText(), QStringLiteral("4800"));
}

TEST_F(StorageMain, AFailingStepIsShownOnceAndTheStepsAfterItDoNotRun) {
    TMainForm& form = OpenIn();
    // Transformer 0 is "User Defined", which leaves the primary resistance field alone. The test
    // uses that to plant a good figure first and a bad one later.
    WriteCircuits("[Circuits]\nBad=1\n[Bad]\nNumber of Tubes=2\nTransformer=0\nBias Method=Cathode\n"
                  "Heater Voltage=1\nInput Voltage=11\nIdle Current=oops\n");
    // The calculation, last, meets the stored idle current that is no number.
    find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("118"));
    RecallCircuit(form, QStringLiteral("Bad"));
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("'oops' is not a valid floating point value.")});
    // The stored 11 has arrived, so the entry texts were written before the calculation failed on
    // "oops".
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxVin")->currentText(), QStringLiteral("11"));

    // The bias rule, run by selecting the cathode-bias button, meets a primary resistance that
    // is no number ("User Defined" leaves the field as it is): the heater choice, the entry
    // texts and the calculation do not follow.
    find_control<QRadioButton>(form, "RadioButtonFixed")->setChecked(true);
    // The heater choice and the input voltage are set unlike the stored 1 and 11. If they still
    // read 0 and 3 after the recall, those steps did not run.
    find_control<TRadioGroup>(form, "RdGrpACDC")->SetItemIndex(0);
    find_control<TSpinEdit>(form, "UnitsSpnEdt")->SetText(QStringLiteral("1"));
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("3"));
    // Replaces the "oops" left by the first recall, so that "junk" is the only text that can fail
    // this time.
    find_control<QComboBox>(form, "IqCmbBx")->setEditText(QStringLiteral("70"));
    // Planted after the other changes, so that a rule run by one of them does not stumble over it
    // early.
    find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("junk"));
    // Drops the message of the first recall and any from the preparation, leaving room for exactly
    // one.
    Dialogs.Errors.clear();
    RecallCircuit(form, QStringLiteral("Bad"));
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("'junk' is not a valid floating point value.")});
    // The button itself is checked although its rule failed: the recall stops at the failing step
    // and does not undo what was done before it.
    EXPECT_TRUE(find_control<QRadioButton>(form, "RadioButtonCathode")->isChecked());
    EXPECT_EQ(find_control<TRadioGroup>(form, "RdGrpACDC")->ItemIndex(), 0);
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxVin")->currentText(), QStringLiteral("3"));
}

} // namespace
