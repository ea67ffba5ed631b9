#include "ui/schematic/schematic_radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), Group(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(0);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        Group->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    if (!items.isEmpty())
        Group->button(0)->setChecked(true);
    connect(Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit Click();
    });
}

int TRadioGroup::ItemIndex() const {
    return Group->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = Group->button(index))
        button->setChecked(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
    return static_cast<QRadioButton*>(Group->button(index));
}

int TRadioGroup::ItemCount() const {
    return static_cast<int>(Group->buttons().size());
}
