#include "ui/kit/colours.h"

#include <QLabel>
#include <QPalette>

void SetLabelColour(QLabel* label, const QColor& colour) {
    if (!label)
        return;
    QPalette palette = label->palette();
    if (palette.color(QPalette::WindowText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
