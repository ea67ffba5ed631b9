#include "ui/kit/plot_box.h"

#include <QMouseEvent>
#include <QPainter>

TPlotBox::TPlotBox(QWidget* parent, const QImage& image) : QWidget(parent), Shown(image) {
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void TPlotBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Shown);
}

void TPlotBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMoved(event->modifiers(), at.x(), at.y());
}

void TPlotBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Pressed = true;
}

void TPlotBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = Pressed && rect().contains(event->position().toPoint());
    Pressed = false;
    if (click)
        emit Clicked();
}
