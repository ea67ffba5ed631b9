#pragma once
// The colours the windows share: result markers and the frames of the pages.
#include <QColor>

class QLabel;

inline QColor AquaColour() {
    return QColor(0, 255, 255);
}
inline QColor FuchsiaColour() {
    return QColor(255, 0, 255);
}
inline QColor LimitColour() {
    return QColor(255, 0, 0);
}
inline QColor CurrentFrameColour() {
    return QColor(255, 255, 255);
}
// Frames waiting for a calculation ($00FAB8F8).
inline QColor StaleColour() {
    return QColor(248, 184, 250);
}

// Writes a label's text colour; a label already in that colour is left alone.
void SetLabelColour(QLabel* label, const QColor& colour);
