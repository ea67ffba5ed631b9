#include "ui/kit/step_button.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A filled triangle in the 7 by 7 cell: four rows wide 7, 5, 3, 1 (or the reverse), centred.
QPixmap ArrowGlyph(bool up) {
    QPixmap glyph(TStepButton::kGlyphSize, TStepButton::kGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(Qt::black);
    for (int row = 0; row < 4; ++row) {
        const int half = up ? row : 3 - row;
        const int y = 1 + row;
        p.drawLine(3 - half, y, 3 + half, y);
    }
    return glyph;
}

} // namespace

TStepButton::TStepButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Designed size only: the whole-window scaling resizes the buttons with their fields.
    resize(kWidth, kHeight);
}

void TStepButton::SetGlyph(const QPixmap& glyph) {
    GlyphPixmap = glyph;
    update();
}

QSize TStepButton::sizeHint() const {
    return {kWidth, kHeight};
}

QPixmap TStepButton::UpArrowGlyph() {
    return ArrowGlyph(true);
}
QPixmap TStepButton::DownArrowGlyph() {
    return ArrowGlyph(false);
}

void TStepButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool sunken = isDown();
    p.fillRect(rect(), QColor(192, 192, 192));
    // Raised bevel: light top-left, dark bottom-right; pressed swaps them.
    const QColor light = sunken ? QColor(128, 128, 128) : Qt::white;
    const QColor dark = sunken ? Qt::white : QColor(128, 128, 128);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (GlyphPixmap.isNull())
        return;

    const int shift = sunken ? 1 : 0;
    const QPoint at((width() - GlyphPixmap.width()) / 2 + shift,
                    (height() - GlyphPixmap.height()) / 2 + shift);
    if (isEnabled()) {
        p.drawPixmap(at, GlyphPixmap);
        return;
    }
    // Disabled: the glyph's shape embossed, white under grey.
    const QBitmap shape = QBitmap::fromImage(GlyphPixmap.toImage().createAlphaMask());
    QPixmap grey(GlyphPixmap.size());
    grey.fill(QColor(128, 128, 128));
    grey.setMask(shape);
    QPixmap white(GlyphPixmap.size());
    white.fill(Qt::white);
    white.setMask(shape);
    p.drawPixmap(at + QPoint(1, 1), white);
    p.drawPixmap(at, grey);
}

void TStepButton::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button());
    QAbstractButton::mousePressEvent(event);
    // Any press is kept, so its release comes back here wherever the mouse is then: a hold
    // that never hears its release would repeat for ever.
    event->accept();
}

void TStepButton::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button());
    QAbstractButton::mouseReleaseEvent(event);
}
