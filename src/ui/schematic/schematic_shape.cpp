#include "ui/schematic/schematic_shape.h"

#include <QPainter>

TShape::TShape(Kind kind, Fill fill, QWidget* parent) : QWidget(parent), ShapeKind(kind), FillKind(fill) {
    // Only what paintEvent draws covers what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
}

void TShape::SetBrushColour(const QColor& colour) {
    if (Brush == colour)
        return;
    Brush = colour;
    update();
}

void TShape::SetPenStyle(Qt::PenStyle style) {
    Pen = style;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    if (FillKind == Fill::None && Pen == Qt::NoPen)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, ShapeKind == Kind::Circle);
    painter.setPen(Pen == Qt::NoPen ? QPen(Qt::NoPen) : QPen(Qt::black, 1, Pen));
    painter.setBrush(FillKind == Fill::Solid ? QBrush(Brush) : QBrush(Qt::NoBrush));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (ShapeKind == Kind::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}
