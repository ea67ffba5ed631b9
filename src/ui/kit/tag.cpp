#include "ui/kit/tag.h"

#include <QObject>
#include <QVariant>

void SetTag(QObject* control, int tag) {
    control->setProperty("Tag", tag);
}

int TagOf(const QObject* control) {
    return control->property("Tag").toInt();
}
