#pragma once
// What a user does with the pointer and the keys, as tests of the windows need it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

// Lets the events of what was done run, and waits ms milliseconds in between.
inline void Settle(int ms = 0) {
    QApplication::processEvents();
    if (ms)
        QTest::qWait(ms);
    QApplication::processEvents();
}

// A click on a row of a list: scrolled into view, then clicked in its middle.
inline void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A pointer move over the bare background of a window or panel, away from its controls.
inline void MoveOverBackground(QWidget* widget) {
    for (int y = widget->height() - 2; y > 0; --y)
        for (int x = 2; x < widget->width(); x += 3)
            if (!widget->childAt(x, y)) {
                QTest::mouseMove(widget, QPoint(x, y));
                return;
            }
    FAIL() << "no background";
}

// The pointer moved onto a point of a shown widget, no button held, as QTest::mouseMove moves
// it (which takes the point 0,0 for the widget's centre). The pointer reports a move only when it
// goes somewhere new: when it is on the point already, it steps off it first.
inline void MoveTo(QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    if (QCursor::pos() == global) {
        QCursor::setPos(global + QPoint(at.x() > 0 ? -1 : 1, 0));
        Settle();
    }
    QCursor::setPos(global);
    Settle();
}

// Opens the list and clicks the item.
inline void Pick(QComboBox* box, int index) {
    ASSERT_TRUE(box->isEnabled());
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    // In the middle of the list, clear of the scroll arrows at its ends.
    view->scrollTo(item, QAbstractItemView::PositionAtCenter);
    // The open list takes a release only once a double-click's time has passed.
    Settle(5);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    Settle();
    // Offscreen, a list opened without a mouse press may keep its release blocked; the click has
    // highlighted the item, and Enter takes it as the user's keyboard would.
    if (view->window()->isVisible()) {
        ASSERT_EQ(view->currentIndex().row(), index);
        QTest::keyClick(view, Qt::Key_Return);
        Settle();
    }
    ASSERT_FALSE(view->window()->isVisible()) << "the list stayed open";
    ASSERT_EQ(box->currentIndex(), index);
}

// Opens the list and clicks the item of that text.
inline void Pick(QComboBox* box, const char* text) {
    const int index = box->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    Pick(box, index);
}

// Clicks into a field (an editable combo box's line edit, a spin box's text).
inline void ClickInto(QWidget* field) {
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        target = combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        target = spin->findChild<QLineEdit*>();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
    Settle();
    ASSERT_TRUE(field->hasFocus() ||
                (QApplication::focusWidget() && field->isAncestorOf(QApplication::focusWidget())))
        << "the field did not take the focus";
}

// Keys go where a keyboard's keys go: to the widget with the focus.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    Settle();
}

// Replaces a field's text by typing.
inline void Type(QWidget* field, const char* text) {
    ClickInto(field);
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    Settle();
}

// Replaces a field's text at one stroke, pasting it from the clipboard.
inline void Paste(QWidget* field, const char* text) {
    ClickInto(field);
    QApplication::clipboard()->setText(QString::fromLatin1(text));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
}
