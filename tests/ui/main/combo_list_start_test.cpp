// Every drop-down field starts its list from the entry its text shows, or from none when the text
// is not in the list: the arrow keys step from there, and the opened list highlights it. The
// text may be the layout's start text, typed by the user or written by the program.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/kit/step_button.h"
#include "ui/main/main_dialogs.h"
#include "ui/tranlist/tranlist.h"

namespace {

// Opens the list with a click on the field's arrow, as the user opens it.
void OpenList(QComboBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    Settle();
    ASSERT_TRUE(box->view()->window()->isVisible()) << box->objectName().toStdString();
}

// The entry the open list shows selected, or "" for none.
std::string Highlighted(const QComboBox* box) {
    const QModelIndexList selected = box->view()->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.front().data().toString().toStdString() : std::string();
}

std::string Text(const QComboBox* box) {
    return box->currentText().toStdString();
}

// Keys pressed in the open list.
void ListKeys(QComboBox* box, std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys)
        QTest::keyClick(box->view(), key);
    Settle();
}

class ComboListStart : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QComboBox* Field(const char* name) const { return find_control<QComboBox>(Form, name); }
    // The graph setup fields are on the curves page, shown by its setup button.
    void ShowPageOf(const char* field) {
        if (std::string(field).rfind("CmbBx", 0) == 0 && std::string(field) != "CmbBxVin") {
            find_control<QAction>(Form, "Curves1")->trigger();
            Settle();
            QTest::mouseClick(find_control<QToolButton>(Form, "SpdBtnSetup"), Qt::LeftButton);
            Settle();
        }
        ASSERT_TRUE(Field(field)->isVisible()) << field;
    }
    // The field of a new main window, shown, with the text typed into it (none for nullptr).
    QComboBox* FreshField(const char* field, const char* typed) {
        Form.reset();
        SetUp();
        ShowPageOf(field);
        if (typed)
            Type(Field(field), typed);
        return Field(field);
    }
};

TEST_F(ComboListStart, ArrowKeysStepFromTheEntryTheTextShows) {
    struct Case {
        const char* field;
        const char* typed; // nullptr: the text the field starts with
        Qt::Key key;
        const char* expected;
    };
    const Case cases[] = {
        {"VBCmbBx", nullptr, Qt::Key_Down, "500"},       {"VBCmbBx", nullptr, Qt::Key_Up, "400"},
        {"IqCmbBx", "20", Qt::Key_Down, "30"},           {"CmbBxVin", "7", Qt::Key_Down, "1"},
        {"CmbBxGridLines", nullptr, Qt::Key_Down, "11"}, {"CmbBxEndV", nullptr, Qt::Key_Up, "950"},
        {"CmbBxGridV", nullptr, Qt::Key_Down, "20"},
    };
    for (const Case& c : cases) {
        QComboBox* field = FreshField(c.field, c.typed);
        if (!c.typed)
            ClickInto(field);
        Key(c.key);
        EXPECT_EQ(Text(Field(c.field)), c.expected) << c.field;
    }
}

TEST_F(ComboListStart, TheOpenedListHighlightsTheEntryTheTextShows) {
    struct Case {
        const char* field;
        const char* typed;
        const char* highlighted;        // "" for none
        const char* afterDownDownEnter; // from none, the first Down goes to the first entry
    };
    const Case cases[] = {
        {"CmbBxVin", nullptr, "10", "20"},
        {"VBCmbBx", "550", "550", "700"},
        {"VBCmbBx", "555", "", "250"},
        {"CmbBxGridV", nullptr, "15", "25"},
    };
    for (const Case& c : cases) {
        FreshField(c.field, c.typed);
        OpenList(Field(c.field));
        EXPECT_EQ(Highlighted(Field(c.field)), c.highlighted) << c.field << " " << (c.typed ? c.typed : "");
        ListKeys(Field(c.field), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        EXPECT_EQ(Text(Field(c.field)), c.afterDownDownEnter) << c.field;
    }
}

TEST_F(ComboListStart, TextsWrittenByTheProgramCount) {
    QComboBox* current = Field("IqCmbBx");
    const auto press = [this](const char* name) {
        QTest::mouseClick(find_control<TStepButton>(Form, name), Qt::LeftButton);
        Settle();
    };
    // The step buttons write 71 mA, which is in no entry of the list, then 70 mA, which is.
    press("SpeedButton7");
    ASSERT_EQ(Text(current), "71");
    OpenList(current);
    EXPECT_EQ(Highlighted(current), "");
    ListKeys(current, {Qt::Key_Escape});
    press("SpeedButton8");
    ASSERT_EQ(Text(current), "70");
    OpenList(current);
    EXPECT_EQ(Highlighted(current), "70");
    ListKeys(current, {Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(Text(current), "80");
}

TEST_F(ComboListStart, UserDefinedTransformerFieldsStartFromTheirTexts) {
    const auto answer = AnswerChildDialog<TTransForm>(Form.get(), [](TTransForm& d) {
        ClickRow(find_control<QListWidget>(d, "ListBoxName"), 0); // "User Defined"
        QComboBox* current = find_control<QComboBox>(d, "CmbBxImax");
        ASSERT_TRUE(current->isVisible());
        ClickInto(current);
        std::vector<std::string> seen;
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
            Key(key);
            seen.push_back(Text(current));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"111", "112", "111", "110", "109"}));

        QComboBox* impedance = find_control<QComboBox>(d, "CmbBxI");
        OpenList(impedance);
        EXPECT_EQ(Highlighted(impedance), "4800");
        ListKeys(impedance, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        EXPECT_EQ(Text(impedance), "5000");
        QTest::mouseClick(find_control<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    });
    RunTransformerListCommand(*Form, find_control<QAction>(Form, "TransformerList1"));
    EXPECT_TRUE(answer.Seen());
}

} // namespace
