#include "ui/schematic/schematic_symbols.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace Symbols {

namespace {
constexpr double kLine = 1.0;
constexpr double kZigHalfWidth = 3.5;
constexpr double kZigLength = 20;
constexpr double kPlateHalf = 6;
constexpr double kPlateGap = 2;

QPen LinePen() {
    QPen pen(Qt::black, kLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

void Begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(LinePen());
    p.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(TextSize));
    p.setFont(font);
}

void Wire(QPainter& p, std::initializer_list<QPointF> points) {
    QPolygonF line;
    for (const QPointF& point : points)
        line << point;
    p.drawPolyline(line);
}

void Dot(QPainter& p, QPointF at) {
    p.save();
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(at, 1.8, 1.8);
    p.restore();
}

void Terminal(QPainter& p, QPointF at) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 2.2, 2.2);
    p.restore();
}

void Ground(QPainter& p, QPointF top) {
    const double x = top.x();
    const double y = top.y() + 4;
    p.drawLine(top, QPointF(x, y));
    p.drawLine(QPointF(x - 6, y), QPointF(x + 6, y));
    p.drawLine(QPointF(x - 4, y + 2.5), QPointF(x + 4, y + 2.5));
    p.drawLine(QPointF(x - 2, y + 5), QPointF(x + 2, y + 5));
}

void Text(QPainter& p, QPointF anchor, const QString& text, Qt::Alignment align) {
    p.save();
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(TextSize));
    p.setFont(font);
    const double width = p.fontMetrics().horizontalAdvance(text) + 1;
    const double height = TextSize + 2;
    double left = anchor.x();
    if (align & Qt::AlignRight)
        left -= width;
    else if (align & Qt::AlignHCenter)
        left -= width / 2;
    double top = anchor.y() - height / 2;
    if (align & Qt::AlignBottom)
        top = anchor.y() - height;
    else if (align & Qt::AlignTop)
        top = anchor.y();
    p.drawText(QRectF(left, top, width, height), Qt::AlignCenter, text);
    p.restore();
}

void ResistorV(QPainter& p, double x, double top, double bottom) {
    const double length = std::min(kZigLength, bottom - top - 4);
    const double start = (top + bottom - length) / 2;
    QPolygonF line;
    line << QPointF(x, top) << QPointF(x, start);
    constexpr int kTeeth = 6;
    for (int i = 0; i < kTeeth; ++i) {
        const double side = (i % 2 == 0) ? kZigHalfWidth : -kZigHalfWidth;
        line << QPointF(x + side, start + length * (i + 0.5) / kTeeth);
    }
    line << QPointF(x, start + length) << QPointF(x, bottom);
    p.drawPolyline(line);
}

void ResistorH(QPainter& p, double left, double right, double y) {
    const double length = std::min(kZigLength, right - left - 4);
    const double start = (left + right - length) / 2;
    QPolygonF line;
    line << QPointF(left, y) << QPointF(start, y);
    constexpr int kTeeth = 6;
    for (int i = 0; i < kTeeth; ++i) {
        const double side = (i % 2 == 0) ? -kZigHalfWidth : kZigHalfWidth;
        line << QPointF(start + length * (i + 0.5) / kTeeth, y + side);
    }
    line << QPointF(start + length, y) << QPointF(right, y);
    p.drawPolyline(line);
}

void CapacitorH(QPainter& p, double left, double right, double y) {
    const double mid = (left + right) / 2;
    p.drawLine(QPointF(left, y), QPointF(mid - kPlateGap, y));
    p.drawLine(QPointF(mid + kPlateGap, y), QPointF(right, y));
    p.drawLine(QPointF(mid - kPlateGap, y - kPlateHalf), QPointF(mid - kPlateGap, y + kPlateHalf));
    p.drawLine(QPointF(mid + kPlateGap, y - kPlateHalf), QPointF(mid + kPlateGap, y + kPlateHalf));
}

void CapacitorV(QPainter& p, double x, double top, double bottom, bool polarised) {
    const double mid = (top + bottom) / 2;
    p.drawLine(QPointF(x, top), QPointF(x, mid - kPlateGap));
    p.drawLine(QPointF(x - kPlateHalf, mid - kPlateGap), QPointF(x + kPlateHalf, mid - kPlateGap));
    if (polarised) {
        // The curved negative plate of an electrolytic.
        QPainterPath plate;
        plate.moveTo(x - kPlateHalf, mid + kPlateGap + 1.5);
        plate.quadTo(x, mid + kPlateGap - 1, x + kPlateHalf, mid + kPlateGap + 1.5);
        p.drawPath(plate);
        p.drawLine(QPointF(x, mid + kPlateGap + 0.4), QPointF(x, bottom));
        p.drawLine(QPointF(x + kPlateHalf + 0.5, mid - 5), QPointF(x + kPlateHalf + 3.5, mid - 5));
        p.drawLine(QPointF(x + kPlateHalf + 2, mid - 6.5), QPointF(x + kPlateHalf + 2, mid - 3.5));
    } else {
        p.drawLine(QPointF(x - kPlateHalf, mid + kPlateGap), QPointF(x + kPlateHalf, mid + kPlateGap));
        p.drawLine(QPointF(x, mid + kPlateGap), QPointF(x, bottom));
    }
}

void CoilV(QPainter& p, double x, double top, double bottom, int bumps, int side) {
    const double step = (bottom - top) / bumps;
    QPainterPath path;
    path.moveTo(x, top);
    for (int i = 0; i < bumps; ++i) {
        const double y0 = top + i * step;
        // A half circle toward side.
        path.arcTo(QRectF(x - step / 2, y0, step, step), 90, side > 0 ? -180 : 180);
    }
    p.drawPath(path);
}

void CoreV(QPainter& p, double x, double top, double bottom) {
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.drawLine(QPointF(x + 3, top), QPointF(x + 3, bottom));
}

void Speaker(QPainter& p, double left, double topLead, double bottomLead) {
    const double top = topLead - 4;
    const double bottom = bottomLead + 4;
    const double mid = (top + bottom) / 2;
    const double h = bottom - top;
    p.drawRect(QRectF(left, top, 6, h));
    QPolygonF cone;
    cone << QPointF(left + 6, top) << QPointF(left + 16, mid - h) << QPointF(left + 16, mid + h)
         << QPointF(left + 6, bottom);
    p.drawPolyline(cone);
}

void Envelope(QPainter& p, QPointF centre, double radius) {
    p.drawEllipse(centre, radius, radius);
}

void Plate(QPainter& p, double left, double right, double y) {
    p.save();
    QPen pen = p.pen();
    pen.setWidthF(2 * kLine);
    p.setPen(pen);
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.restore();
}

void GridLine(QPainter& p, double left, double right, double y) {
    p.save();
    QPen pen = p.pen();
    pen.setDashPattern({2.0, 2.0});
    p.setPen(pen);
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.restore();
}

void Cathode(QPainter& p, double left, double right, double y, double leadBottom) {
    Wire(p, {QPointF(right, y), QPointF(left, y), QPointF(left, leadBottom)});
}

void Heater(QPainter& p, QPointF apex, double halfWidth, double height) {
    Wire(p, {QPointF(apex.x() - halfWidth, apex.y() + height), apex,
             QPointF(apex.x() + halfWidth, apex.y() + height)});
}

void Filament(QPainter& p, QPointF left, QPointF apex, QPointF right) {
    p.save();
    QPen pen = p.pen();
    pen.setWidthF(1.4 * kLine);
    p.setPen(pen);
    Wire(p, {left, apex, right});
    p.restore();
}

void Regulator(QPainter& p, double left, double top, double width, double height, const QString& thirdPin,
               bool thirdPinAtBottom) {
    p.drawRect(QRectF(left, top, width, height));
    p.save();
    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    const double mid = top + height / 2;
    const double row = 10;
    p.drawText(QRectF(left + 2, mid - row / 2, width / 2, row), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("OUT"));
    p.drawText(QRectF(left + width / 2, mid - row / 2, width / 2 - 2, row), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("IN"));
    const QRectF pin = thirdPinAtBottom ? QRectF(left + width / 2 - 10, top + height - row, 20, row)
                                        : QRectF(left + width / 2 - 10, top, 20, row);
    p.drawText(pin, Qt::AlignCenter, thirdPin);
    p.restore();
}

void Bridge(QPainter& p, double left, double top, double width, double height) {
    p.drawRect(QRectF(left, top, width, height));
    // A diode inside: triangle pointing up to a bar.
    const double cx = left + width / 2;
    const double cy = top + height / 2;
    QPolygonF triangle;
    triangle << QPointF(cx - 4, cy + 3) << QPointF(cx + 4, cy + 3) << QPointF(cx, cy - 3);
    p.save();
    p.setBrush(Qt::black);
    p.drawPolygon(triangle);
    p.restore();
    p.drawLine(QPointF(cx - 4, cy - 3), QPointF(cx + 4, cy - 3));
    p.save();
    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    const QRectF topRow(left + 1, top + 1, width - 2, 9);
    const QRectF bottomRow(left + 1, top + height - 10, width - 2, 9);
    p.drawText(topRow, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+"));
    p.drawText(bottomRow, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u2212"));
    p.drawText(topRow, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("~"));
    p.drawText(bottomRow, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("~"));
    p.restore();
}

} // namespace Symbols
