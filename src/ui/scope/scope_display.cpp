#include "ui/scope/scope_display.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

void DrawScopeGrid(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::black);
    const int w = area.width();
    const int h = area.height();
    if (w <= 0 || h <= 0) {
        painter.restore();
        return;
    }
    // Integer positions so the centre lines fall exactly on w div 2 and h div 2; the closing
    // edge line is kept inside the picture.
    const auto column = [&](int i) { return area.left() + std::min(i * w / 40, w - 1); };
    const auto row = [&](int j) { return area.top() + std::min(j * h / 20, h - 1); };
    const auto drawLines = [&](QRgb colour, auto wanted) {
        painter.setPen(QPen(QColor(colour), 0));
        for (int i = 0; i <= 40; ++i) {
            if (wanted(i, 40))
                painter.drawLine(column(i), area.top(), column(i), area.bottom());
        }
        for (int j = 0; j <= 20; ++j) {
            if (wanted(j, 20))
                painter.drawLine(area.left(), row(j), area.right(), row(j));
        }
    };
    drawLines(kScopeMinorLine, [](int i, int) { return i % 5 != 0; });
    drawLines(kScopeMajorLine, [](int i, int n) { return i % 5 == 0 && i != n / 2; });
    drawLines(kScopeCentreLine, [](int i, int n) { return i == n / 2; });
    painter.restore();
}

TScopeGrid::TScopeGrid(QWidget* parent) : QWidget(parent) {}

void TScopeGrid::SetScreen(const QWidget* screen) {
    Screen = screen;
    update();
}

void TScopeGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = Screen ? QRect(Screen->pos() - pos(), Screen->size()) : rect();
    DrawScopeGrid(painter, area);
}

TScopeDisplay::TScopeDisplay(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ClearToGrid();
}

void TScopeDisplay::ClearToGrid() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (Picture.size() != size)
        Picture = QImage(size, QImage::Format_RGB32);
    QPainter painter(&Picture);
    DrawScopeGrid(painter, Picture.rect());
    painter.end();
    update();
}

void TScopeDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void TScopeDisplay::resizeEvent(QResizeEvent*) {
    ClearToGrid();
}

void TScopeDisplay::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMoved(event->modifiers(), at.x(), at.y());
}

void TScopeDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Pressed = true;
}

void TScopeDisplay::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a left press and release inside the display.
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        Pressed = false;
    if (click)
        emit Clicked();
}
