#pragma once
// A user's click on a row of a list: scrolled into view, then clicked in its middle.
#include <QListWidget>
#include <QTest>

inline void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}
