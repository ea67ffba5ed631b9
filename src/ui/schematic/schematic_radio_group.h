#pragma once
// A captioned group of exclusive radio items with one click event, run whenever the selected
// item changes, whether the user clicked it or code selected it. Clicking the item that is
// already selected runs nothing.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    // Items are laid out top to bottom in the given number of columns; the first item starts
    // selected.
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int ItemIndex() const;
    // Selects the item; runs Click when the selection changes.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int ItemCount() const;

signals:
    void Click();

private:
    QButtonGroup* Group;
};
