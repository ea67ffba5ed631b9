// The curves page's cursor read-out, inversion and bitmap export.
#include "ui/curves_page.h"

void TCurvesPage::PaintBox1MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {}
void TCurvesPage::PaintBox1Click(QObject*) {}
void TCurvesPage::SpeedButton37Click(QObject*) {}
