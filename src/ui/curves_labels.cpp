#include "ui/curves_labels.h"

#include <QLabel>
#include <QVariant>

namespace {
constexpr const char* kAnchorProperty = "corvaneAnchor";
constexpr const char* kAnchorXProperty = "corvaneAnchorX";
} // namespace

void PlaceLabel(QLabel* label, Anchor anchor, int x, int top) {
    label->setProperty(kAnchorProperty, static_cast<int>(anchor));
    label->setProperty(kAnchorXProperty, x);
    label->move(x, top);
}

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
    const auto anchor = static_cast<Anchor>(label->property(kAnchorProperty).toInt());
    const int x = label->property(kAnchorXProperty).toInt();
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
}

void MoveLabelLeft(QLabel* label, int left) {
    label->setProperty(kAnchorProperty, static_cast<int>(Anchor::Left));
    label->setProperty(kAnchorXProperty, left);
    label->move(left, label->y());
}
