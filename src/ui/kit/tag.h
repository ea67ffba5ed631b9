#pragma once
// A control's Tag: a number the program keeps on it (Quick Help topic, a step button's number,
// the triode count of the setup box). Kept in the dynamic property "Tag".
class QObject;

void SetTag(QObject* control, int tag);
int TagOf(const QObject* control);
