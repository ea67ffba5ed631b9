#include "ui/kit/hints.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QWidget>

namespace {
constexpr const char* kHintProperty = "corvaneHint";
}

QString HintShortPart(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString HintLongPart(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget* control, const QString& hint) {
    control->setProperty(kHintProperty, hint);
    control->setToolTip(HintShortPart(hint));
    control->setStatusTip(HintLongPart(hint));
}

void SetHint(QAction* action, const QString& hint) {
    action->setProperty(kHintProperty, hint);
    action->setToolTip(HintShortPart(hint));
    action->setStatusTip(HintLongPart(hint));
}

QString HintOf(const QWidget* control) {
    return control->property(kHintProperty).toString();
}

void ShowHintNow(QWidget* control, const QString& hint) {
    SetHint(control, hint);
    QStatusTipEvent tip(control->statusTip());
    QCoreApplication::sendEvent(control, &tip);
}
