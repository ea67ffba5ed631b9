#include "ui/curves/curves_labels.h"

#include <QLabel>
#include <QVariant>

namespace {
constexpr const char* kAnchorProperty = "corvaneAnchor";
constexpr const char* kAnchorXProperty = "corvaneAnchorX";
// The geometry the label was last given here: when it differs, the window was rescaled (or the
// label moved) since, and the anchor is taken afresh from where the label now is.
constexpr const char* kPlacedProperty = "corvanePlaced";

int EdgeOf(const QLabel* label, Anchor anchor) {
    switch (anchor) {
    case Anchor::Centre:
        return label->x() + label->width() / 2;
    case Anchor::Right:
        return label->x() + label->width();
    case Anchor::Left:
        break;
    }
    return label->x();
}
} // namespace

void PlaceLabel(QLabel* label, Anchor anchor, int x, int top) {
    label->setProperty(kAnchorProperty, static_cast<int>(anchor));
    label->setProperty(kAnchorXProperty, x);
    label->move(x, top);
    label->setProperty(kPlacedProperty, QVariant());
}

void SetCaption(QLabel* label, const QString& text) {
    const auto anchor = static_cast<Anchor>(label->property(kAnchorProperty).toInt());
    const QVariant placed = label->property(kPlacedProperty);
    if (placed.isValid() && placed.toRect() != label->geometry())
        label->setProperty(kAnchorXProperty, EdgeOf(label, anchor));
    const int x = label->property(kAnchorXProperty).toInt();
    label->setText(text);
    label->adjustSize();
    switch (anchor) {
    case Anchor::Left:
        label->move(x, label->y());
        break;
    case Anchor::Centre:
        label->move(x - label->width() / 2, label->y());
        break;
    case Anchor::Right:
        label->move(x - label->width(), label->y());
        break;
    }
    label->setProperty(kPlacedProperty, label->geometry());
}

void MoveLabelLeft(QLabel* label, int left) {
    label->setProperty(kAnchorProperty, static_cast<int>(Anchor::Left));
    label->setProperty(kAnchorXProperty, left);
    label->move(left, label->y());
    label->setProperty(kPlacedProperty, label->geometry());
}
