// The saved-circuits dialog on its own, with a host that records what it is asked: the texts of
// the two modes, the sorted list, choosing a name, saving (and what is not saved), the write
// error, names the file cannot hold, and the Quick Help.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "model/saved_circuits.h"
#include "platform/ini_file.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "ui/kit/tag.h"
#include "ui/storage/storage.h"

namespace {

// Plays the dialog's host. File and Inputs are filled in by a test and handed out when the dialog
// asks; the other calls leave their last argument or raise a counter. Tests therefore check the
// state after an action, not the order in which the calls came.
class TRecordingHost final : public IStorageHost {
public:
    QString File;
    SavedCircuit Inputs;
    int Topic = -1;
    // Starts at a value that no list position has and that also differs from -1, so a call passing
    // -1 can be told from no call at all.
    int Entry = -100;
    int QuickHelpShown = 0;
    int Refreshed = 0;
    QStringList TopicList;
    int MainListRestored = 0;

    QString CircuitsFile() const override { return File; }
    SavedCircuit CurrentInputs() const override { return Inputs; }
    void SetHelpTopic(int topic) override { Topic = topic; }
    void ShowQuickHelp() override { ++QuickHelpShown; }
    void RefreshQuickHelp() override { ++Refreshed; }
    void SetHelpTopicList(const QStringList& names) override { TopicList = names; }
    void SelectHelpTopicEntry(int index) override { Entry = index; }
    void FillHelpTopics() override { ++MainListRestored; }
};

// The dialog's controls, found by their names; the form may be given as a reference or a unique_ptr.
template <class Form> QPushButton* Button(const Form& form, const char* name) {
    return find_control<QPushButton>(form, name);
}
template <class Form> QLineEdit* Edit(const Form& form, const char* name) {
    return find_control<QLineEdit>(form, name);
}
template <class Form> QLabel* Label(const Form& form, const char* name) {
    return find_control<QLabel>(form, name);
}
template <class Form> QListWidget* List(const Form& form) {
    return find_control<QListWidget>(form, "ListBox");
}
// The hover frame of the Quick Help.
template <class Form> QFrame* HelpFrame(const Form& form) {
    return find_control<QFrame>(form, "BevelHelp");
}

class StorageDialog : public ::testing::Test {
protected:
    // Names the file but does not create it. Tests that check nothing was written rely on its
    // absence, and the first save of a test has to make it. The four inputs are what the saving
    // tests expect to read back, for example "Cathode" as CathodeBias() and 15 as the tube.
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Host.File = Folder.filePath(QStringLiteral("CIRCUITS.INI"));
        Host.Inputs.Tube = 15;
        Host.Inputs.NumberOfTubes = "2";
        Host.Inputs.BiasMethod = "Cathode";
        Host.Inputs.IdleCurrent = "85";
    }

    // Opens without QIODevice::Text, so line ends and bytes above 127 reach the disk exactly as
    // given. The ASSERT leaves only this helper; the calling test goes on after a failure.
    void WriteFile(const QByteArray& text) const {
        QFile file(Host.File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // A file that cannot be opened gives the same empty result as an empty one, so comparisons
    // need a "before" text that is known to hold something.
    QByteArray FileText() const {
        QFile file(Host.File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Built anew for each check, so what is compared does not hang on an object made before the
    // save.
    TIniFile Ini() const { return TIniFile(Host.File.toStdString()); }

    // The mode is set before the dialog is shown, and the pending events are run so that layout
    // and focus have settled when the caller looks. It uses show() and not exec(), so the test
    // keeps control and reads result() after the dialog has closed. The caller owns the form,
    // which works with the fixture's Host and so has to go before it; a local variable in the test
    // does that.
    std::unique_ptr<TStorageForm> Open(StorageMode mode) {
        auto form = std::make_unique<TStorageForm>(Host, nullptr);
        form->SetMode(mode);
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Types the name and description and presses OK.
    static void Confirm(TStorageForm& form, const QString& name, const QString& description = QString()) {
        // setText replaces the whole field. Leaving out the description therefore also clears one
        // that a chosen name had put there.
        Edit(form, "EditName")->setText(name);
        Edit(form, "EditDescription")->setText(description);
        QTest::mouseClick(Button(form, "OKBtn"), Qt::LeftButton);
    }
    // Chooses a name as the user would, by its row. The exact match must be unique: with none,
    // front() would have nothing to return, and with two the wrong row could be clicked.
    static void ClickName(TStorageForm& form, const QString& name) {
        const auto items = List(form)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        ClickRow(List(form), List(form)->row(items.front()));
    }

    QTemporaryDir Folder;
    TRecordingHost Host;
    TDialogRecorder Recorder;
};

// Opens a new dialog for each mode and checks both what depends on the mode and what must be the
// same in the two.
TEST_F(StorageDialog, EachModeHasItsTexts) {
    struct Case {
        StorageMode Mode;
        const char* Caption;
        const char* Button;
        int ButtonTopic;
        const char* NameCaption;
        const char* InfoEnd;
    };
    const Case cases[] = {
        {StorageMode::Save, "Save Circuit Values", "&Save", 127, "New Circuit Name",
         "Just give the circuit data a unique name and a brief description, then press the \"Save\" button."},
        {StorageMode::Recall, "Recall Circuit Values", "&Recall", 128, "Previously Saved Circuit Name",
         "Select the name of the saved circuit data, then press the \"Recall\" button."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        const auto form = Open(c.Mode);
        EXPECT_EQ(form->windowTitle(), QLatin1String(c.Caption));
        EXPECT_EQ(Button(form, "OKBtn")->text(), QLatin1String(c.Button));
        // The help topic in the button's tag follows the mode along with its text: 127 for saving,
        // 128 for recalling.
        EXPECT_EQ(TagOf(Button(form, "OKBtn")), c.ButtonTopic);
        EXPECT_EQ(Label(form, "LblCircuitName")->text(), QLatin1String(c.NameCaption));
        // Only the shared beginning and the ending for the mode are checked; the wording between
        // them is free to change without breaking this test.
        EXPECT_TRUE(Label(form, "LblInfo")
                        ->text()
                        .startsWith(QStringLiteral("The present circuit data (variable values, tube type, "
                                                   "and output transformer) can be ")));
        EXPECT_TRUE(Label(form, "LblInfo")->text().endsWith(QLatin1String(c.InfoEnd)));
        EXPECT_EQ(form->size(), QSize(471, 313));
        EXPECT_EQ(Label(form, "Label3")->text(), QStringLiteral("Previously Saved Circuit Values"));
        EXPECT_EQ(Button(form, "CancelBtn")->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(Button(form, "OKBtn")->hasFocus());
        // A default button is what lets Enter in a line edit confirm the dialog, which another
        // test here relies on.
        EXPECT_TRUE(Button(form, "OKBtn")->isDefault());
    }
}

TEST_F(StorageDialog, TheListIsSortedAndChoosingANameShowsItsDescriptionInBothModes) {
    // The file order is zebra, Alpha, mid, Beta, so an unsorted list would show. Beta's
    // description has two spaces on each side, which must be gone when it is displayed.
    WriteFile("[Circuits]\nzebra=1\nAlpha=1\nmid=1\nBeta=1\n\n[Beta]\nDescription=  the second one  \n");
    for (StorageMode mode : {StorageMode::Save, StorageMode::Recall}) {
        const auto form = Open(mode);
        EXPECT_EQ(form->ListedNames(), (QStringList{"Alpha", "Beta", "mid", "zebra"}));
        ClickName(*form, QStringLiteral("Beta"));
        EXPECT_EQ(Edit(form, "EditName")->text(), QStringLiteral("Beta"));
        EXPECT_EQ(Edit(form, "EditDescription")->text(), QStringLiteral("the second one"));
        // zebra is listed but has no section. Its empty description must replace the text left by
        // Beta, or the user would see one circuit's description beside another's name.
        ClickName(*form, QStringLiteral("zebra"));
        EXPECT_EQ(Edit(form, "EditName")->text(), QStringLiteral("zebra"));
        EXPECT_EQ(Edit(form, "EditDescription")->text(), QString());
        // Choosing a row only fills the fields; it does not confirm the dialog.
        EXPECT_TRUE(form->isVisible());
    }
}

// Checks the whole way round: the host's inputs and the typed texts go into the file through OK,
// and the model's own readers bring them back.
TEST_F(StorageDialog, SavingWritesTheFieldsAndTheDescriptionUnderTheName) {
    const auto form = Open(StorageMode::Save);
    Confirm(*form, QStringLiteral("Club amp"), QStringLiteral("For the club, 8 ohm"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ConfirmedName(), QStringLiteral("Club amp"));
    EXPECT_EQ(ReadCircuitNames(Ini()), std::vector<std::string>{"Club amp"});
    const SavedCircuit back = ReadSavedCircuit(Ini(), "Club amp");
    EXPECT_EQ(back.Description, "For the club, 8 ohm");
    EXPECT_EQ(back.Tube, 15);
    EXPECT_EQ(back.NumberOfTubes, "2");
    EXPECT_TRUE(back.CathodeBias());
    EXPECT_EQ(back.IdleCurrent, "85");
    EXPECT_TRUE(Recorder.Errors.isEmpty());

    // Saved again under the same name: the values change, the list keeps one entry.
    Host.Inputs.IdleCurrent = "60";
    // The earlier dialog still exists but is hidden. The new one has to list the name from the
    // file, where the first save put it.
    const auto again = Open(StorageMode::Save);
    EXPECT_EQ(again->ListedNames(), QStringList{"Club amp"});
    Confirm(*again, QStringLiteral("Club amp"), QStringLiteral("quieter"));
    EXPECT_EQ(ReadCircuitNames(Ini()), std::vector<std::string>{"Club amp"});
    // The inputs are fetched from the host when saving, so the changed 60 must replace the stored
    // 85.
    EXPECT_EQ(ReadSavedCircuit(Ini(), "Club amp").IdleCurrent, "60");
    EXPECT_EQ(Open(StorageMode::Recall)->ListedNames(), QStringList{"Club amp"});
}

TEST_F(StorageDialog, EnterInTheNameFieldSavesAndEscapeCancels) {
    const auto cancelled = Open(StorageMode::Save);
    cancelled->activateWindow();
    QTest::keyClicks(Edit(cancelled, "EditName"), QStringLiteral("Typed"));
    // Escape is sent after a name was typed, so the missing file shows that typing alone stores
    // nothing.
    QTest::keyClick(Edit(cancelled, "EditName"), Qt::Key_Escape);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(Host.File));

    const auto form = Open(StorageMode::Save);
    // Moves the focus off the OK button, which has it on opening. Return is then handled as from
    // the name field: the line edit lets it pass and the dialog presses its default button.
    Edit(form, "EditName")->setFocus();
    QTest::keyClicks(Edit(form, "EditName"), QStringLiteral("Typed"));
    QTest::keyClick(Edit(form, "EditName"), Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(ReadCircuitNames(Ini()), std::vector<std::string>{"Typed"});
}

// OK closes the dialog as accepted in all four cases, even with nothing to save. It is the caller
// who must look at the confirmed name, which comes back as typed: three spaces stay three spaces.
TEST_F(StorageDialog, NothingIsWrittenWithoutANameOrInRecallMode) {
    struct Case {
        StorageMode Mode;
        const char* Name;
    };
    for (const Case c : {Case{StorageMode::Save, ""}, Case{StorageMode::Save, "   "},
                         Case{StorageMode::Recall, "Club amp"}, Case{StorageMode::Recall, ""}}) {
        SCOPED_TRACE(c.Name);
        const auto form = Open(c.Mode);
        Confirm(*form, QLatin1String(c.Name), QStringLiteral("ignored"));
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->ConfirmedName(), QLatin1String(c.Name));
        // The cases share one folder, so a file written by any of them would also fail the later
        // ones.
        EXPECT_FALSE(QFile::exists(Host.File));
    }
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

// The limit counts whole characters, not UTF-16 units. The last case has 254 letters and two
// clefs, 256 characters in 258 units; it must keep 254 letters and one clef, 255 characters in 256
// units. Cutting at 255 units would leave half of a surrogate pair at the end.
TEST_F(StorageDialog, TheConfirmedNameIsCutTo255Characters) {
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units, one character
    struct Case {
        QString Typed;
        QString Confirmed;
    };
    const Case cases[] = {
        {QString(300, QLatin1Char('n')), QString(255, QLatin1Char('n'))},
        {clef.repeated(300), clef.repeated(255)},
        {QString(254, QLatin1Char('n')) + clef + clef, QString(254, QLatin1Char('n')) + clef},
    };
    for (const Case& c : cases) {
        // Recall mode lets the long names through: saving would refuse them by its own, shorter
        // limit before this cut could be seen.
        const auto form = Open(StorageMode::Recall);
        Confirm(*form, c.Typed);
        EXPECT_EQ(form->ConfirmedName(), c.Confirmed);
    }
}

TEST_F(StorageDialog, AFailedWriteIsShownAndTheDialogClosesWithOk) {
    // The folder "missing" does not exist, so the file cannot be created in it, whatever rights
    // the user has.
    Host.File = Folder.filePath(QStringLiteral("missing/CIRCUITS.INI"));
    const auto form = Open(StorageMode::Save);
    Confirm(*form, QStringLiteral("Club amp"));
    EXPECT_EQ(Recorder.Errors,
              QStringList{QStringLiteral("Unable to write to ") + Host.File + QLatin1Char('.')});
    // A failed write still ends in Accepted, unlike a refused name, which keeps the dialog open.
    // The message is the only sign that nothing was stored.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
}

// Each name would break the layout of an INI file: "=" ends a key, "]" ends a section heading, ";"
// begins a comment, and "circuits" differs only in case from the section that holds the list of
// names.
TEST_F(StorageDialog, ANameTheFileCannotHoldIsRefusedAndTheDialogStaysOpen) {
    WriteFile("[Circuits]\nKeep=1\n\n[Keep]\nTube=3\n");
    const QByteArray before = FileText();
    for (const char* name : {"a=b", "x]y", ";note", "circuits"}) {
        SCOPED_TRACE(name);
        const auto form = Open(StorageMode::Save);
        Confirm(*form, QLatin1String(name), QStringLiteral("text"));
        // Stops the test on an empty list, since takeFirst() below needs an entry.
        ASSERT_EQ(Recorder.Errors.size(), 1);
        // takeFirst() also empties the list, so the next name again starts from no errors.
        // "circuits" may be refused in other words, hence the second condition.
        EXPECT_TRUE(Recorder.Errors.takeFirst().startsWith(QStringLiteral("A circuit name cannot")) ||
                    QLatin1String(name) == QLatin1String("circuits"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(FileText(), before);
        // Mended, the same dialog saves.
        Confirm(*form, QStringLiteral("Mended"), QStringLiteral("text"));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ReadCircuitDescription(Ini(), "Mended"), "text");
        // Puts the file back without "Mended", so the comparison with `before` holds for the next
        // name too.
        WriteFile(before);
    }
}

// A reader that took the mark as part of the first line would not recognise the [Circuits]
// heading. The list would then be empty and a save would add a second heading.
TEST_F(StorageDialog, AFileWithAByteOrderMarkListsItsCircuitsAndTakesTheNextSave) {
    const QByteArray bom = "\xEF\xBB\xBF";
    WriteFile(bom + "[Circuits]\r\nZeta=1\r\nAlpha=1\r\n\r\n[Zeta]\r\nDescription=from an editor\r\n");
    {
        const auto form = Open(StorageMode::Recall);
        EXPECT_EQ(form->ListedNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
        ClickName(*form, QStringLiteral("Zeta"));
        EXPECT_EQ(Edit(form, "EditDescription")->text(), QStringLiteral("from an editor"));
    }
    const auto form = Open(StorageMode::Save);
    Confirm(*form, QStringLiteral("Beta"));
    const QByteArray text = FileText();
    // The new name goes to the end of its section, after Alpha, although the dialog shows the
    // names sorted. The new section follows a blank line, an empty description is still written as
    // a key, and the mark and the CR LF line ends are kept.
    EXPECT_TRUE(text.startsWith(bom +
                                "[Circuits]\r\nZeta=1\r\nAlpha=1\r\nBeta=1\r\n\r\n[Zeta]\r\n"
                                "Description=from an editor\r\n\r\n[Beta]\r\nDescription=\r\nTube=15\r\n"))
        << text.toStdString();
    EXPECT_EQ(text.count("[Circuits]"), 1);
}

// Seventy accented letters take 140 bytes in UTF-8, above 127, and must be accepted; 128 of them
// must be refused. A limit counted in bytes would fail the first half.
TEST_F(StorageDialog, NameLengthsCountLettersNotBytes) {
    const QString seventy(70, QChar(0xE9)); // "é", two bytes each in the file
    {
        const auto form = Open(StorageMode::Save);
        Confirm(*form, seventy, QStringLiteral("accents"));
        EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(ReadCircuitNames(Ini()), std::vector<std::string>{seventy.toStdString()});
    EXPECT_EQ(ReadCircuitDescription(Ini(), seventy.toStdString()), "accents");

    // Taken after the accepted save, so the refused name is checked against a file that already
    // holds a circuit.
    const QByteArray before = FileText();
    const auto form = Open(StorageMode::Save);
    Confirm(*form, QString(128, QChar(0xE9)));
    EXPECT_EQ(Recorder.Errors,
              QStringList{QStringLiteral("A circuit name cannot be longer than 127 characters.")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(FileText(), before);
}

// Follows one dialog through a chain of pointer moves. The order matters, because whether a
// caption gets the frame depends on the topic reported before it.
TEST_F(StorageDialog, QuickHelpTopicsFrameAndTopicList) {
    const auto form = Open(StorageMode::Recall);
    QTest::mouseMove(Label(form, "LblCircuitDes"));
    EXPECT_EQ(Host.Topic, 1250);
    EXPECT_EQ(Host.Entry, 5);
    EXPECT_TRUE(HelpFrame(form)->isVisible());
    // The frame reaches 3 pixels past the caption on the left, 2 on the right and 1 above and
    // below: a caption of 100 by 15 gets a frame of 105 by 17.
    EXPECT_EQ(HelpFrame(form)->geometry(), Label(form, "LblCircuitDes")->geometry().adjusted(-3, -1, 2, 1));

    // Another control only changes the topic; the frame stays where it was.
    QTest::mouseMove(Button(form, "OKBtn"));
    EXPECT_EQ(Host.Topic, 1280);
    EXPECT_EQ(Host.Entry, 8);
    EXPECT_TRUE(HelpFrame(form)->isVisible());

    // Press and release on a caption: moved and back, Quick Help shown, frame hidden.
    const QPoint place = Label(form, "Label3")->pos();
    QTest::mousePress(Label(form, "Label3"), Qt::LeftButton);
    EXPECT_EQ(Label(form, "Label3")->pos(), place + QPoint(1, 1));
    EXPECT_EQ(Host.Topic, 1200);
    EXPECT_EQ(Host.QuickHelpShown, 1);
    QTest::mouseRelease(Label(form, "Label3"), Qt::LeftButton);
    EXPECT_EQ(Label(form, "Label3")->pos(), place);
    EXPECT_FALSE(HelpFrame(form)->isVisible());

    // The frame keeps its topic over the background: the same caption is not framed again.
    QTest::mouseMove(Label(form, "LblCircuitName"));
    EXPECT_TRUE(HelpFrame(form)->isVisible());
    MoveOverBackground(form.get());
    EXPECT_FALSE(HelpFrame(form)->isVisible());
    // Enters at another point of the caption than the move before, whose default is the centre.
    QTest::mouseMove(Label(form, "LblCircuitName"), QPoint(4, 4));
    EXPECT_FALSE(HelpFrame(form)->isVisible());

    form->activateWindow();
    // Activation is asynchronous, so the topic list is looked at only after the window system has
    // reported it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(Host.TopicList.size(), 9);
    EXPECT_EQ(Host.TopicList.front(), QStringLiteral("Previously Saved Circuit Values"));
    EXPECT_EQ(Host.TopicList.back(), QStringLiteral("Cancel Button"));
    QTest::mouseClick(Button(form, "CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Closing the dialog gives the help list back to the main window, and does so once; a second
    // call would be counted here.
    EXPECT_EQ(Host.MainListRestored, 1);
}

TEST_F(StorageDialog, OpensCentredOnTheScreen) {
    const auto form = Open(StorageMode::Save);
    // Compares the frame, title bar included, with the part of the screen that panels leave free.
    EXPECT_EQ(form->frameGeometry().center(), form->screen()->availableGeometry().center());
}

} // namespace
