#include "ui/kit/scale.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <cstdint>
#include <vector>

int MulDivRound(int value, int num, int den) noexcept {
    const std::int64_t p = static_cast<std::int64_t>(value) * num;
    const std::int64_t half = den / 2;
    const std::int64_t q = p >= 0 ? (p + half) / den : -((-p + half) / den);
    return static_cast<int>(q);
}

namespace {

struct Planned {
    QWidget* Widget;
    QRect Geometry;
    QFont Font;
};

// Widgets whose inner children are laid out by the widget itself.
bool PlacesOwnParts(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

void Collect(QWidget* parent, std::vector<Planned>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))
            continue;
        out.push_back({w, w->geometry(), w->font()});
        if (!PlacesOwnParts(w))
            Collect(w, out);
    }
}

QFont Scaled(QFont font, int num, int den) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, MulDivRound(font.pixelSize(), num, den)));
    else if (font.pointSize() > 0)
        font.setPointSize(std::max(1, MulDivRound(font.pointSize(), num, den)));
    return font;
}

} // namespace

void ScaleWidgetTree(QWidget* root, int num, int den) {
    // Read every place and font first: a font set on a parent must not be scaled again through
    // a child that inherits it.
    std::vector<Planned> plan;
    Collect(root, plan);
    for (const Planned& p : plan) {
        const QRect& g = p.Geometry;
        const int left = MulDivRound(g.left(), num, den);
        const int top = MulDivRound(g.top(), num, den);
        const int right = MulDivRound(g.left() + g.width(), num, den);
        const int bottom = MulDivRound(g.top() + g.height(), num, den);
        p.Widget->setFont(Scaled(p.Font, num, den));
        p.Widget->setGeometry(left, top, right - left, bottom - top);
    }
}
