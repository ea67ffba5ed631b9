#include "ui/curves/curves_grid.h"

#include <QPainter>

namespace {
constexpr int kMinorColumns = 50;
constexpr int kMinorColumnsPerMajor = 5;
const QColor kMinorColour(192, 192, 192); // silver
const QColor kMajorColour(0, 0, 255);     // blue

int RoundedFraction(int length, int index, int count) {
    // Nearest pixel to index / count of the length; integer arithmetic keeps the lines exact.
    return (2 * length * index + count) / (2 * count);
}
} // namespace

TGridPicture::TGridPicture(QWidget* parent, int minorRowsPerMajor, int majorRows)
    : QWidget(parent), RowsPerMajor(minorRowsPerMajor), MajorRows(majorRows) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGridPicture::DrawLines(QPainter& painter, QSize plot) const {
    const int w = plot.width();
    const int h = plot.height();
    const int rows = MinorRows();
    for (const bool major : {false, true}) {
        painter.setPen(QPen(major ? kMajorColour : kMinorColour, 1));
        for (int k = 1; k < kMinorColumns; ++k) {
            if ((k % kMinorColumnsPerMajor == 0) != major)
                continue;
            const int x = RoundedFraction(w, k, kMinorColumns);
            painter.drawLine(x, 0, x, h - 1);
        }
        for (int j = 1; j < rows; ++j) {
            if ((j % RowsPerMajor == 0) != major)
                continue;
            const int y = h - RoundedFraction(h, j, rows);
            painter.drawLine(0, y, w - 1, y);
        }
    }
}

void TGridPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
