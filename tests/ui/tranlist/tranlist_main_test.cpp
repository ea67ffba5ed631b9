// The transformer list over the real main window: each selection reaches the main window's
// fields at once, Accept keeps the last one, Cancel puts back the transformer chosen before, and
// the name typed for "User Defined" outlives the opening.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/main/main_dialogs.h"
#include "ui/tranlist/tranlist.h"

namespace {

// Drives the transformer list dialog over a real main window and checks what the user would see in
// the combos, the locks and the frame colours, along with the figures in the circuit state. Each
// test opens the main window, hands RunCommand a lambda that picks rows and presses a button while
// the dialog is open, then checks what stayed behind after it closed. Row numbers in the list and
// indexes in CmbBxTran name the same transformer, so 82 means the same entry in both.
class TransformerListMain : public MainWindowTest {
protected:
    // Runs the command; `during` acts on the open dialog, which is closed after a while should
    // the test leave it open. Returns false when the dialog never showed.
    bool RunCommand(const std::function<void(TTransForm&)>& during) {
        // The answer has to be in place before the command runs, because the command returns only
        // once the dialog has gone; `during` therefore runs inside the next call.
        const auto answer = AnswerChildDialog<TTransForm>(Form.get(), during);
        RunTransformerListCommand(*Form, find_control<QAction>(Form, "TransformerList1"));
        // The dialog is a child of the main window, so one left over from this opening would be
        // found here. EXPECT rather than ASSERT, since ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(Form->findChild<TTransForm*>(), nullptr) << "the dialog outlived its opening";
        return answer.Seen();
    }

    static QListWidget* Names(const TTransForm& d) { return find_control<QListWidget>(d, "ListBoxName"); }
    // Inside the tests this member hides the free Pick that works on combo boxes, which is why
    // they write ::Pick for CmbBxTran.
    static void Pick(const TTransForm& d, int position) { ClickRow(Names(d), position); }
    static void Press(const TTransForm& d, const char* button) {
        QTest::mouseClick(find_control<QPushButton>(d, button), Qt::LeftButton);
    }

    // Calculates, so that the frames are white and the results current.
    void Calculate() {
        QTest::mouseClick(find_control<QPushButton>(Form, "CalcBtn"), Qt::LeftButton);
        // Gives the later stale-colour checks their meaning: the frame is known to be current
        // before the dialog opens.
        ASSERT_EQ(Form->Shape2Colour(), CurrentFrameColour());
    }

    // Compares all 14 flags at once, so a half-open set makes both Locked and Unlocked false; one
    // is not simply the negation of the other.
    bool Locked() const { return Form->TransformerLockOpen() == std::vector<bool>(14, false); }
    bool Unlocked() const { return Form->TransformerLockOpen() == std::vector<bool>(14, true); }

    static std::string Text(const QComboBox* field) { return field->currentText().toStdString(); }
};

TEST_F(TransformerListMain, EachSelectionReachesTheFieldsAndAcceptKeepsTheLast) {
    TMainForm& form = Open();
    Calculate();
    // The tests lean on 82 being the entry in force at opening; its load is 4800, so the 10000 and
    // 800 picked below are visible changes.
    ASSERT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 82);
    const bool shown = RunCommand([&](TTransForm& d) {
        EXPECT_EQ(d.parentWidget(), &form);
        EXPECT_EQ(d.windowModality(), Qt::WindowModal);
        EXPECT_EQ(Names(d)->currentRow(), 82);
        Pick(d, 1);
        EXPECT_EQ(Text(find_control<QComboBox>(form, "TransformerCmbBx")), "312");
        EXPECT_EQ(Text(find_control<QComboBox>(form, "RloadCmbBx")), "10000");
        EXPECT_TRUE(Locked());
        EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(),
                  82); // the combo follows only on Accept
        Pick(d, 21);
        EXPECT_EQ(Text(find_control<QComboBox>(form, "TransformerCmbBx")), "33");
        EXPECT_EQ(Text(find_control<QComboBox>(form, "RloadCmbBx")), "800");
        Press(d, "OKBtn");
    });
    // Without this, a dialog that never appeared would skip every check in the lambda unnoticed.
    ASSERT_TRUE(shown);
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 21);
    // The fields hold text and the circuit holds numbers; both must follow the last pick, row 21,
    // and not row 1 before it.
    EXPECT_EQ(TheCircuit().RLoad, 800.0L);
    EXPECT_EQ(TheCircuit().MaxIdleCurrent, 300.0L);
    EXPECT_EQ(Text(find_control<QComboBox>(form, "TransformerCmbBx")), "33");
    // The transformer change ran and nothing was calculated.
    for (const std::string& name : form.GroupResultNames(ResultGroup::Transformer))
        EXPECT_EQ(form.ResultColour(name), FuchsiaColour()) << name;
    EXPECT_EQ(form.Shape1Colour(), StaleColour());
    // Calculate left this frame current, so a stale colour now can only come from the transformer
    // change.
    EXPECT_EQ(form.Shape2Colour(), StaleColour());
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(" / ").toStdString();
}

TEST_F(TransformerListMain, CancelAfterBrowsingPutsBackTheTransformerChosenBefore) {
    TMainForm& form = Open();
    Calculate();
    ASSERT_TRUE(RunCommand([&](TTransForm& d) {
        Pick(d, 1);
        Pick(d, 50);
        Pick(d, 0); // "User Defined" unlocks the fields while it is shown
        EXPECT_TRUE(Unlocked());
        Pick(d, 110);
        Press(d, "CancelBtn");
    }));
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 82);
    EXPECT_EQ(Text(find_control<QComboBox>(form, "TransformerCmbBx")), "455");
    EXPECT_EQ(Text(find_control<QComboBox>(form, "RloadCmbBx")), "4800");
    // Checked in the circuit as well as in the fields, as putting back the text alone would leave
    // row 110's figures in force.
    EXPECT_EQ(TheCircuit().RLoad, 4800.0L);
    EXPECT_EQ(TheCircuit().MaxIdleCurrent, 110.0L);
    EXPECT_EQ(TheCircuit().TransformerWattage, 15.0L);
    // Row 0 opened the fields on the way, so the locks have to be put back along with the figures.
    EXPECT_TRUE(Locked());
    EXPECT_EQ(form.Shape2Colour(), StaleColour());
}

TEST_F(TransformerListMain, CancelPutsBackAUserDefinedTransformerAsItWas) {
    TMainForm& form = Open();
    // The user's own transformer: "User Defined" over the figures in force, and their own load
    // and primary resistance in the two fields it opens.
    ::Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
    // Sets the text without choosing an item, as typing would. 6600 and 380 differ from entry 82's
    // 4800 and 455, so they can't come back by reapplying that entry.
    find_control<QComboBox>(form, "RloadCmbBx")->setEditText(QStringLiteral("6600"));
    find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("380"));
    ASSERT_TRUE(Unlocked());

    enum class Close { CancelButton, Escape, CloseBox };
    struct Case {
        const char* Name;
        std::vector<int> Browsed;
        Close How;
    };
    // The second case ends on row 0, where it began: the position is unchanged, yet row 21 has
    // overwritten the typed 6600, so restoring by position alone would fail.
    const Case cases[] = {
        {"Cancel after catalogue entries", {1, 50, 110}, Close::CancelButton},
        {"Escape after coming back to User Defined", {21, 0}, Close::Escape},
        {"the close box after one entry", {110}, Close::CloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Needed in every round, since the round before left the frames stale and the last check
        // would pass without any change.
        Calculate();
        // A copy, not a reference: browsing alters the circuit itself, and a reference would later
        // be compared with itself.
        const CircuitState figures = TheCircuit();
        ASSERT_TRUE(RunCommand([&](TTransForm& d) {
            for (const int position : c.Browsed)
                Pick(d, position);
            // Browsing applied the entries shown.
            EXPECT_NE(Text(find_control<QComboBox>(form, "RloadCmbBx")), "6600");
            switch (c.How) {
            case Close::CancelButton:
                Press(d, "CancelBtn");
                break;
            case Close::Escape:
                // The key goes to the list, where the focus would be while browsing, and has to
                // reach the dialog from there.
                QTest::keyClick(Names(d), Qt::Key_Escape);
                break;
            case Close::CloseBox:
                d.close();
                break;
            }
        }));
        EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 0);
        EXPECT_EQ(Text(find_control<QComboBox>(form, "RloadCmbBx")), "6600");
        EXPECT_EQ(Text(find_control<QComboBox>(form, "TransformerCmbBx")), "380");
        const CircuitState& now = TheCircuit();
        // Exact comparison is right here, because the figures are to be put back as they were,
        // including those with no field of their own.
        EXPECT_EQ(now.RLoad, figures.RLoad);
        EXPECT_EQ(now.PrimaryDCR, figures.PrimaryDCR);
        EXPECT_EQ(now.SecondaryDCR, figures.SecondaryDCR);
        EXPECT_EQ(now.PrimaryInductance, figures.PrimaryInductance);
        EXPECT_EQ(now.MaxIdleCurrent, figures.MaxIdleCurrent);
        EXPECT_EQ(now.TransformerWattage, figures.TransformerWattage);
        EXPECT_TRUE(Unlocked());
        // The transformer change still ran.
        EXPECT_EQ(form.Shape2Colour(), StaleColour());
        EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(" / ").toStdString();
    }
}

TEST_F(TransformerListMain, AcceptOnUserDefinedUnlocksAndAcceptWithoutAPickReapplies) {
    TMainForm& form = Open();
    ASSERT_TRUE(RunCommand([&](TTransForm& d) {
        Pick(d, 0);
        Press(d, "OKBtn");
    }));
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 0);
    EXPECT_TRUE(Unlocked());

    ::Pick(find_control<QComboBox>(form, "CmbBxTran"), 82);
    // 1234 differs from the 4800 of entry 82, so finding 4800 afterwards shows that Accept applied
    // the entry again although the selection never moved.
    TheCircuit().RLoad = 1234; // as a calculation might leave it
    ASSERT_TRUE(RunCommand([&](TTransForm& d) { Press(d, "OKBtn"); }));
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 82);
    EXPECT_EQ(TheCircuit().RLoad, 4800.0L);
    EXPECT_TRUE(Locked());
}

TEST_F(TransformerListMain, TheUserNameOutlivesTheOpeningButTheSortOrderDoesNot) {
    TMainForm& form = Open();
    ::Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
    ASSERT_TRUE(RunCommand([&](TTransForm& d) {
        auto* sortItems = find_control<QButtonGroup>(d, "RadioGroup1Items");
        // The click lands near the button's left edge; the default, the centre, can miss the part
        // of a wide button that reacts to the mouse.
        QTest::mouseClick(sortItems->button(2), Qt::LeftButton, {}, QPoint(6, 9));
        // A failure here leaves only the lambda, with the dialog still open; RunCommand's time
        // limit then closes it.
        ASSERT_FALSE(Names(d)->isVisible());
        auto* edit = find_control<QLineEdit>(d, "Edit1");
        edit->setFocus();
        QTest::keyClicks(edit, "Iron 1");
        Press(d, "OKBtn");
    }));
    // The name is held by the main window between openings, as the dialog itself is gone by now.
    EXPECT_EQ(form.UserTransformerName(), "Iron 1");
    ASSERT_TRUE(RunCommand([&](TTransForm& d) {
        // Order 2 was chosen last time; a new opening starts at order 0 again, with the name list
        // showing in place of the other.
        EXPECT_EQ(find_control<QButtonGroup>(d, "RadioGroup1Items")->checkedId(), 0);
        EXPECT_TRUE(Names(d)->isVisible());
        EXPECT_FALSE(find_control<QListWidget>(d, "ListBoxCurrent")->isVisible());
        EXPECT_EQ(find_control<QLineEdit>(d, "Edit1")->text(), "Iron 1");
        EXPECT_TRUE(
            find_control<QLabel>(d, "Label2")->text().startsWith("The Iron 1 has a primary impedance"));
        Press(d, "CancelBtn");
    }));
}

} // namespace
