#pragma once
// What a user does with the pointer, as tests of the windows need it.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QWidget>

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
