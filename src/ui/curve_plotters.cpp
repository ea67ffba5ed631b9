// The three plotters of the curves page.
#include "ui/curves_page.h"

void TCurvesPage::DrawPlateCurves(QObject*) {}
void TCurvesPage::DrawGridCurves(QObject*) {}
void TCurvesPage::DrawTransferCurve(QObject*) {}
