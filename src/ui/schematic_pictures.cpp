#include "ui/schematic_pictures.h"

#include <QPainter>

void PaintSchematicPicture(QPainter& painter, const QRectF& target, SchematicPicture picture) {
    (void)painter;
    (void)target;
    (void)picture;
}

TSchematicPicture::TSchematicPicture(SchematicPicture picture, QWidget* parent)
    : QWidget(parent), Which(picture) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSchematicPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSchematicPicture(painter, QRectF(rect()), Which);
}
