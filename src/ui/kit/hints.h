#pragma once
// Hints are "short|long": the short part is the pop-up balloon, the long part shows in the main
// window's hint line while the mouse is over the control.
#include <QString>

class QWidget;
class QAction;

QString HintShortPart(const QString& hint);
QString HintLongPart(const QString& hint);

// Stores the hint on the control: tool tip = short part, status tip = long part.
void SetHint(QWidget* control, const QString& hint);
void SetHint(QAction* action, const QString& hint);
// The whole hint as last set with SetHint.
QString HintOf(const QWidget* control);

// Sets the hint and refreshes the hint line at once (cursor read-outs).
void ShowHintNow(QWidget* control, const QString& hint);
