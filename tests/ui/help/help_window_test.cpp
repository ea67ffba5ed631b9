// The Quick Help window on its own: its form, the refresh rule and a pick from the list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "support/find_control.h"
#include "ui/help/help.h"
#include "ui/help/help_texts.h"

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override { Help.reset(); }
    THelpForm& Make(bool expanded = false) {
        Help = std::make_unique<THelpForm>(Topic, expanded);
        return *Help;
    }
    // The window's controls, found by their names.
    QComboBox* TopicList() const { return find_control<QComboBox>(Help, "CmbBxMain"); }
    QPlainTextEdit* Memo() const { return find_control<QPlainTextEdit>(Help, "Memo1"); }
    QString Text() const { return Memo()->toPlainText(); }
    // A user's pick of a list position: the list opened from the keyboard, the entry reached
    // with the arrow keys and taken with Enter.
    void Pick(int position) {
        QComboBox* list = TopicList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        QTest::keyClick(view, Qt::Key_Home);
        for (int row = 0; row < position; ++row)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }
    QStringList Names(std::span<const std::string_view> names) {
        QStringList list;
        for (std::string_view n : names)
            list << QString::fromUtf8(n.data(), static_cast<int>(n.size()));
        return list;
    }

    int Topic = 0;
    std::unique_ptr<THelpForm> Help;
};

TEST_F(HelpWindowTest, FormAsCreated) {
    THelpForm& help = Make();
    EXPECT_EQ(help.windowTitle(), "Quick Help");
    EXPECT_EQ(help.size(), QSize(356, 189));
    EXPECT_TRUE(help.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(help.parentWidget(), nullptr);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_EQ(Memo()->font().family(), "Times New Roman");
    EXPECT_EQ(Memo()->font().pixelSize(), 15);
    // The list is the main window's, with nothing selected; it is as wide as the text.
    EXPECT_EQ(TopicList()->count(), 100);
    EXPECT_EQ(TopicList()->currentIndex(), -1);
    EXPECT_EQ(Memo()->geometry(), QRect(0, 29, 352, 160));
    EXPECT_EQ(TopicList()->width(), Memo()->width());

    Help.reset();
    EXPECT_EQ(Make(true).size(), QSize(445, 236));
}

TEST_F(HelpWindowTest, TopicListOpensSixteenFixedRowsAndScrollsTheRest) {
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "normal");
        THelpForm& help = Make(expanded);
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
        QTest::mouseClick(TopicList(), Qt::LeftButton);
        QAbstractItemView* view = TopicList()->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        for (int row : {0, 1, 15})
            EXPECT_EQ(view->visualRect(view->model()->index(row, 0)).height(), 16) << row;
        // Sixteen rows fill the popup; the other 84 names are one scroll away, not off the screen.
        EXPECT_EQ(view->viewport()->height(), 16 * 16);
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_LT(view->window()->height(), 16 * 16 + 20);
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
        Help.reset();
    }
}

TEST_F(HelpWindowTest, ResizeKeepsAMinimumWidth) {
    THelpForm& help = Make();
    help.show();
    help.resize(60, 150);
    QApplication::processEvents();
    EXPECT_EQ(help.width(), 100);
    EXPECT_EQ(TopicList()->width(), 96);
}

TEST_F(HelpWindowTest, RefreshShowsANewTopicOnlyOnce) {
    THelpForm& help = Make();
    // At start topic and last shown are both 0: showing changes nothing.
    Memo()->setPlainText("left alone");
    help.show();
    EXPECT_EQ(Text(), "left alone");

    Topic = 190;
    help.RefreshIfVisible();
    EXPECT_EQ(Text(), THelpForm::TopicText(190));
    // The same topic again is not shown again.
    Memo()->setPlainText("left alone");
    help.RefreshIfVisible();
    EXPECT_EQ(Text(), "left alone");

    // Hidden, the handlers' refresh does nothing, not even note the topic; showing catches up.
    help.hide();
    Topic = 300;
    help.RefreshIfVisible();
    EXPECT_EQ(Text(), "left alone");
    help.ShowAndRaise();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(Text(), THelpForm::TopicText(300));
}

TEST_F(HelpWindowTest, PickFromEachWindowsListUsesItsBase) {
    THelpForm& help = Make();
    help.show();
    struct Case {
        std::span<const std::string_view> List;
        int Position;
        int Resource;
    };
    const Case cases[] = {
        {MainHelpTopicNames(), 19, 190},
        {MainHelpTopicNames(), 99, 990},
        {TubeListHelpTopicNames(), 3, 1030},
        {StorageHelpTopicNames(), 8, 1280}, // "Cancel Button" shows the recall button's text
        {TransformerHelpTopicNames(), 13, 1430},
        {EvaluationHelpTopicNames(), 12, 1920},
    };
    for (const Case& c : cases) {
        help.SetTopicList(Names(c.List));
        EXPECT_EQ(TopicList()->currentIndex(), -1);
        Topic = 50;
        Pick(c.Position);
        EXPECT_EQ(Text(), THelpForm::TopicText(c.Resource)) << c.Resource;
        EXPECT_FALSE(Text().isEmpty());
        // The topic is spent, the refresh rule's memory kept: it last showed topic 0 (nothing, at
        // the first showing), so a refresh of the spent topic leaves the pick's text.
        EXPECT_EQ(Topic, 0);
        help.RefreshIfVisible();
        EXPECT_EQ(Text(), THelpForm::TopicText(c.Resource)) << c.Resource;
    }
}

TEST_F(HelpWindowTest, AfterAPickTheLastShownTopicKeepsThePickedText) {
    THelpForm& help = Make();
    help.show();
    Topic = 10;
    help.RefreshIfVisible();
    Pick(19);
    const QString picked = THelpForm::TopicText(190);
    EXPECT_EQ(Text(), picked);
    // The topic shown before the pick comes again: nothing changes.
    Topic = 10;
    help.RefreshIfVisible();
    EXPECT_EQ(Text(), picked);
    // Picking the first entry shows the empty topic 0, and showing again with topic 0 does too.
    Pick(0);
    EXPECT_EQ(Text(), "");
    Topic = 30;
    help.RefreshIfVisible();
    Pick(5);
    help.ShowAndRaise();
    EXPECT_EQ(Topic, 0);
    EXPECT_EQ(Text(), "");
}

} // namespace
