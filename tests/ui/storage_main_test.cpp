// Saved circuits with the real main window: a save and a recall through the dialog, the
// defaults of a name that is not in the file, stored texts that replace what the rules wrote,
// positions outside their lists, and a failing rule that ends the recall.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_test_fixture.h"
#include "model/saved_circuits.h"
#include "ui/kit/spin_edit.h"
#include "ui/schematic_page.h"
#include "ui/schematic_radio_group.h"
#include "ui/storage.h"

namespace {

// What the recall puts back, read from the main window's controls.
struct Inputs {
    int Tube;
    QString Units;
    int Transformer;
    bool Cathode;
    int Heater, CenterTap, Supply;
    QStringList Texts; // Vin, Iq, B+, Rk, primary resistance, load

    bool operator==(const Inputs&) const = default;
};

void PrintTo(const Inputs& in, std::ostream* os) {
    *os << in.Tube << " " << in.Units.toStdString() << " " << in.Transformer << " " << in.Cathode << " "
        << in.Heater << in.CenterTap << in.Supply << " " << in.Texts.join(QLatin1Char('|')).toStdString();
}

class StorageMain : public MainWindowTest {
protected:
    TMainForm& OpenIn() {
        EXPECT_TRUE(Folder.isValid());
        TMainForm& form = Open();
        form.InstallDirectory = Folder.path();
        CircuitName().clear();
        return form;
    }

    static Inputs Read(const TMainForm& form) {
        const TSchematicPage& page = *form.SchematicPage;
        return {form.CmbBxTube->currentIndex(),
                form.UnitsSpnEdt->Text(),
                form.CmbBxTran->currentIndex(),
                page.RadioButtonCathode->isChecked(),
                page.RdGrpACDC->ItemIndex(),
                page.RdGrpTran->ItemIndex(),
                page.RdGrpPS->ItemIndex(),
                {form.CmbBxVin->currentText(), form.IqCmbBx->currentText(), form.VBCmbBx->currentText(),
                 form.RkCmbBx->currentText(), form.TransformerCmbBx->currentText(),
                 form.RloadCmbBx->currentText()}};
    }

    void WriteCircuits(const QByteArray& text) const {
        QFile file(Folder.filePath(QStringLiteral("CIRCUITS.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Runs the command; `act` works the open dialog, which is closed after a while should it
    // stay open, so no test can hang on it.
    void Command(TMainForm& form, StorageMode mode, std::function<void(TStorageForm&)> act) {
        QTimer::singleShot(0, &form, [&form, act] {
            if (auto* dialog = form.findChild<TStorageForm*>())
                act(*dialog);
        });
        QTimer::singleShot(5000, &form, [&form] {
            if (auto* dialog = form.findChild<TStorageForm*>(); dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
        RunStorageCommand(form, mode);
        EXPECT_EQ(form.findChild<TStorageForm*>(), nullptr) << "a new dialog for each opening";
    }

    static void MarkStale(TMainForm& form) {
        form.SetShape2Colour(StaleColour());
        form.SetShape1Colour(StaleColour());
    }

    QTemporaryDir Folder;
};

TEST_F(StorageMain, SaveThenRecallThroughTheDialogPutsEveryInputBack) {
    TMainForm& form = OpenIn();
    // A circuit unlike the start: EL34, two triodes, User Defined, cathode bias, DC heaters.
    form.CmbBxTube->setCurrentIndex(20);
    form.CmbBxTubeChange(&form);
    form.UnitsSpnEdt->SetText(QStringLiteral("2"));
    form.CmbBxTran->setCurrentIndex(0);
    form.CmbBxTranChange(&form);
    form.SchematicPage->RadioButtonCathode->setChecked(true);
    form.SchematicPage->RdGrpACDC->SetItemIndex(1);
    form.SchematicPage->RdGrpPS->SetItemIndex(1);
    form.CmbBxVin->setEditText(QStringLiteral("12.5"));
    form.IqCmbBx->setEditText(QStringLiteral("61"));
    form.VBCmbBx->setEditText(QStringLiteral("377"));
    form.RkCmbBx->setEditText(QStringLiteral("680"));
    form.TransformerCmbBx->setEditText(QStringLiteral("118"));
    form.RloadCmbBx->setEditText(QStringLiteral("5000"));
    ASSERT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    const Inputs saved = Read(form);

    Command(form, StorageMode::Save, [](TStorageForm& d) {
        d.EditName->setText(QStringLiteral("EL34 pair"));
        d.EditDescription->setText(QStringLiteral("cathode bias, DC heaters"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(ReadCircuitNames(TIniFile(Folder.filePath(QStringLiteral("CIRCUITS.INI")).toStdString())),
              std::vector<std::string>{"EL34 pair"});
    // Saving changes nothing in the window.
    EXPECT_EQ(Read(form), saved);

    // Back to a different circuit, then the recall through the list.
    form.CmbBxTube->setCurrentIndex(3);
    form.CmbBxTubeChange(&form);
    form.UnitsSpnEdt->SetText(QStringLiteral("1"));
    form.CmbBxTran->setCurrentIndex(40);
    form.CmbBxTranChange(&form);
    form.SchematicPage->RadioButtonFixed->setChecked(true);
    form.SchematicPage->RdGrpACDC->SetItemIndex(0);
    form.SchematicPage->RdGrpPS->SetItemIndex(0);
    form.CmbBxVin->setEditText(QStringLiteral("3"));
    ASSERT_NE(Read(form), saved);
    const bool rms = form.OutputinRMS1->isChecked();
    Dialogs.Errors.clear();
    MarkStale(form);

    QString shownDescription;
    Command(form, StorageMode::Recall, [&shownDescription](TStorageForm& d) {
        const QRect place = d.ListBox->visualItemRect(d.ListBox->item(0));
        QTest::mouseClick(d.ListBox->viewport(), Qt::LeftButton, {}, place.center());
        shownDescription = d.EditDescription->text();
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(shownDescription, QStringLiteral("cathode bias, DC heaters"));
    EXPECT_EQ(CircuitName(), QStringLiteral("EL34 pair"));
    EXPECT_EQ(Read(form), saved);
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    // It calculated; options stay as they were.
    EXPECT_EQ(form.Shape2Colour(), CurrentFrameColour());
    EXPECT_EQ(TheCircuit().NTubes, 2);
    EXPECT_EQ(form.OutputinRMS1->isChecked(), rms);
}

TEST_F(StorageMain, CancelledRecallChangesNothing) {
    TMainForm& form = OpenIn();
    WriteCircuits("[Circuits]\nOther=1\n[Other]\nTube=3\n");
    const Inputs before = Read(form);
    MarkStale(form);
    Command(form, StorageMode::Recall, [](TStorageForm& d) {
        d.EditName->setText(QStringLiteral("Other"));
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(Read(form), before);
    EXPECT_EQ(form.Shape2Colour(), StaleColour());
}

TEST_F(StorageMain, ANameNotInTheFileRecallsEveryDefaultAndCalculates) {
    TMainForm& form = OpenIn();
    WriteCircuits("[Circuits]\nOther=1\n[Other]\nTube=3\n");
    form.SchematicPage->RadioButtonCathode->setChecked(true);
    form.SchematicPage->RdGrpTran->SetItemIndex(1);
    for (const char* name : {"Nowhere", ""}) {
        SCOPED_TRACE(name);
        form.UnitsSpnEdt->SetText(QStringLiteral("3"));
        MarkStale(form);
        Dialogs.Errors.clear();
        RecallCircuit(form, QLatin1String(name));
        EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
        // The transformer's own figures gave way to the stored texts "455" and "4800".
        const Inputs defaults{8, "1", 23, false, 0, 0, 0, {"10", "70", "450", "0", "455", "4800"}};
        EXPECT_EQ(Read(form), defaults);
        EXPECT_EQ(form.CmbBxTube->currentText(), QStringLiteral("6L6"));
        EXPECT_EQ(form.CmbBxTran->currentText(), QStringLiteral("Bartolucci 3"));
        EXPECT_TRUE(form.SchematicPage->RadioButtonFixed->isChecked());
        EXPECT_EQ(form.Shape2Colour(), CurrentFrameColour());
    }
}

TEST_F(StorageMain, PositionsOutsideTheirListsLeaveTheCombosUnselectedAndTheGroupsAtTheirEnds) {
    TMainForm& form = OpenIn();
    WriteCircuits("[Circuits]\nOdd=1\n[Odd]\nTube=99\nTransformer=-4\nHeater Voltage=7\nCenter-Tapped=-2\n");
    RecallCircuit(form, QStringLiteral("Odd"));
    EXPECT_EQ(form.CmbBxTube->currentIndex(), -1);
    EXPECT_EQ(form.CmbBxTran->currentIndex(), -1);
    EXPECT_EQ(form.SchematicPage->RdGrpACDC->ItemIndex(), 1);
    EXPECT_EQ(form.SchematicPage->RdGrpTran->ItemIndex(), 0);
    EXPECT_EQ(form.RloadCmbBx->currentText(), QStringLiteral("4800"));
}

TEST_F(StorageMain, AFailingStepIsShownOnceAndTheStepsAfterItDoNotRun) {
    TMainForm& form = OpenIn();
    WriteCircuits("[Circuits]\nBad=1\n[Bad]\nNumber of Tubes=2\nTransformer=0\nBias Method=Cathode\n"
                  "Heater Voltage=1\nInput Voltage=11\nIdle Current=oops\n");
    // The calculation, last, meets the stored idle current that is no number.
    form.TransformerCmbBx->setEditText(QStringLiteral("118"));
    RecallCircuit(form, QStringLiteral("Bad"));
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("'oops' is not a valid floating point value.")});
    EXPECT_EQ(form.CmbBxVin->currentText(), QStringLiteral("11"));

    // The bias rule, run by selecting the cathode-bias button, meets a primary resistance that
    // is no number ("User Defined" leaves the field as it is): the heater choice, the entry
    // texts and the calculation do not follow.
    form.SchematicPage->RadioButtonFixed->setChecked(true);
    form.SchematicPage->RdGrpACDC->SetItemIndex(0);
    form.UnitsSpnEdt->SetText(QStringLiteral("1"));
    form.CmbBxVin->setEditText(QStringLiteral("3"));
    form.IqCmbBx->setEditText(QStringLiteral("70"));
    form.TransformerCmbBx->setEditText(QStringLiteral("junk"));
    Dialogs.Errors.clear();
    RecallCircuit(form, QStringLiteral("Bad"));
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("'junk' is not a valid floating point value.")});
    EXPECT_TRUE(form.SchematicPage->RadioButtonCathode->isChecked());
    EXPECT_EQ(form.SchematicPage->RdGrpACDC->ItemIndex(), 0);
    EXPECT_EQ(form.CmbBxVin->currentText(), QStringLiteral("3"));
}

} // namespace
