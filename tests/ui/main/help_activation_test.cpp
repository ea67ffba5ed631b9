// Quick Help follows a click that both activates the main window and focuses a field, as the
// window manager delivers it: the click lands while the window is inactive, the window's
// activation then brings the focus in. Coming back to the window without choosing another
// field enters nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/pointer.h"
#include "ui/help/help.h"

namespace {

class HelpActivation : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        Activate(Form.get());
    }
    THelpForm& Help() const { return *find_control<THelpForm>("HelpForm"); }
    QComboBox* TopicList() const { return find_control<QComboBox>(Help(), "CmbBxMain"); }
    QString Text() const { return find_control<QPlainTextEdit>(Help(), "Memo1")->toPlainText(); }
    QComboBox* Field(const char* name) const { return find_control<QComboBox>(Form, name); }

    // What the window manager does when the user clicks into a window that is not active.
    static void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        Settle();
    }
    // Presses the "Vin" caption, which opens Quick Help, then clicks into its text, which makes
    // Quick Help the active window.
    void OpenHelpOnVinAndClickIntoIt() {
        QLabel* vin = find_control<QLabel>(Form, "Label33");
        QTest::mouseClick(vin, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(Help().isVisible());
        ASSERT_EQ(Text(), THelpForm::TopicText(70));
        auto* memo = find_control<QPlainTextEdit>(Help(), "Memo1");
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        Activate(&Help());
        ASSERT_FALSE(Form->isActiveWindow());
    }
    // A click on a field of the inactive main window, which the window's activation follows.
    void ClickActivating(QComboBox* field) {
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        Settle();
        Activate(Form.get());
    }
};

TEST_F(HelpActivation, ClickOnAFieldThatActivatesTheWindowShowsItsTopic) {
    struct Case {
        const char* field;
        int tag;
    };
    // Rk has not had the focus before; Vin's field had it and was left for another field.
    const Case cases[] = {{"RkCmbBx", 14}, {"VBCmbBx", 12}, {"CmbBxVin", 8}};
    for (const Case& c : cases) {
        OpenHelpOnVinAndClickIntoIt();
        ClickActivating(Field(c.field));
        ASSERT_TRUE(Field(c.field)->hasFocus() || Field(c.field)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(Form->HelpTopic(), c.tag * 10) << c.field;
        EXPECT_EQ(TopicList()->currentIndex(), c.tag) << c.field;
        EXPECT_EQ(Text().toStdString(), THelpForm::TopicText(c.tag * 10).toStdString()) << c.field;
    }
}

TEST_F(HelpActivation, ComingBackToTheFieldThatHadTheFocusEntersNothing) {
    ClickInto(Field("RkCmbBx"));
    ASSERT_EQ(Form->HelpTopic(), 140);
    // The caption press moves the topic on; the focus stays in Rk's field.
    OpenHelpOnVinAndClickIntoIt();
    // Back to the main window as Alt-Tab does it, and by a click on the field that kept the focus.
    Activate(Form.get());
    EXPECT_EQ(Form->HelpTopic(), 70);
    EXPECT_EQ(Text().toStdString(), THelpForm::TopicText(70).toStdString());
    Activate(&Help());
    ClickActivating(Field("RkCmbBx"));
    EXPECT_EQ(Form->HelpTopic(), 70);
    EXPECT_EQ(Text().toStdString(), THelpForm::TopicText(70).toStdString());
}

} // namespace
