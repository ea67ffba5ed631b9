// The plot canvas hands the lines of a thin pen to the painter in runs: the image must be the
// one that drawing every line on its own, in order, paints.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <random>

#include "ui/curves/curve_plotters.h"

namespace {

// The same drawing, each line handed to the painter alone, set up as the canvas sets it up.
class TLineByLine {
public:
    explicit TLineByLine(QImage& image) : Painter(&image) {
        Painter.setRenderHint(QPainter::Antialiasing, false);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        font.setStyleStrategy(QFont::NoAntialias);
        Painter.setFont(font);
        SetPen(Qt::black, 1);
    }
    void SetPen(const QColor& colour, int width) {
        Painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
    void MoveTo(int x, int y) { At = QPoint(x, y); }
    void LineTo(int x, int y) {
        Painter.drawLine(At, QPoint(x, y));
        At = QPoint(x, y);
    }
    void TextOut(int x, int y, const QString& text) {
        const QPen pen = Painter.pen();
        const QRect box(x, y, QFontMetrics(Painter.font()).horizontalAdvance(text),
                        QFontMetrics(Painter.font()).height());
        Painter.fillRect(box, Qt::white);
        Painter.setPen(Qt::black);
        Painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        Painter.setPen(pen);
    }

private:
    QPainter Painter;
    QPoint At;
};

// Polylines of both pen widths and several colours that cross each other, run off the image (as
// far as the plots' pixel limit), stand still or step one pixel, with labels drawn over them
// and runs long enough to be handed over in several parts.
template <class Canvas> void Draw(Canvas& canvas, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> inside(-20, 220);
    std::uniform_int_distribution<int> choice(0, 99);
    const QColor colours[] = {Qt::black, Qt::red, QColor(0, 0, 128), QColor(0, 128, 0)};
    int x = 0, y = 0;
    for (int run = 0; run < 40; ++run) {
        canvas.SetPen(colours[run % 4], choice(random) < 70 ? 1 : 2);
        canvas.MoveTo(x = inside(random), y = inside(random));
        const int points = run % 10 == 9 ? 9000 : choice(random) * 3;
        for (int k = 0; k < points; ++k) {
            const int pick = choice(random);
            if (pick < 5) {
                y = pick < 2 ? -30000 : 30000;
            } else if (pick < 10) {
                // stays where it is
            } else if (pick < 60) {
                x += choice(random) % 3 - 1;
                y += choice(random) % 3 - 1;
            } else {
                x = inside(random);
                y = inside(random);
            }
            canvas.LineTo(x, y);
            if (pick == 99)
                canvas.TextOut(inside(random), inside(random), QString::number(k - 50));
        }
    }
}

TEST(PlotCanvas, PaintsWhatDrawingEachLineAloneWouldPaint) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        QImage together(200, 160, QImage::Format_RGB32);
        together.fill(Qt::white);
        QImage alone = together;
        {
            TPlotCanvas canvas(together);
            Draw(canvas, seed);
        }
        {
            TLineByLine canvas(alone);
            Draw(canvas, seed);
        }
        ASSERT_TRUE(together == alone);
    }
}

} // namespace
