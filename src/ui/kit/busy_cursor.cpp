#include "ui/kit/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace {
bool g_busy = false;
}

void SetBusyCursor(bool busy) {
    if (busy == g_busy)
        return;
    g_busy = busy;
    if (!qApp)
        return;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool IsBusyCursor() {
    return g_busy;
}
