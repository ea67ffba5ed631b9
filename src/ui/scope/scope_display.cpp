#include "ui/scope/scope_display.h"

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

// The box is given the image before the image is made; it reads it only when it paints.
TScopeDisplay::TScopeDisplay(QWidget* parent) : TPlotBox(parent, Picture) {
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

void TScopeDisplay::resizeEvent(QResizeEvent*) {
    ClearToGrid();
}
