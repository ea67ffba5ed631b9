// The Quick Help window's controls: the strip with the topic list over the text. Their places
// follow the window's size (the resize rule, help.cpp).
#include <QComboBox>
#include <QFont>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

#include "ui/help/help.h"

namespace {

constexpr int kItemHeight = 16;
constexpr int kVisibleItems = 16;

// Rows of one fixed height in the topic list's popup.
class TFixedRowDelegate final : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), Height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), Height);
    }

private:
    int Height;
};

} // namespace

void THelpForm::CreateControls() {
    setObjectName(QStringLiteral("HelpForm"));
    // No owner: the window-modal dialogs over the main window leave it usable.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Quick Help"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    CmbBxMain = new QComboBox(Panel1);
    CmbBxMain->setObjectName(QStringLiteral("CmbBxMain"));
    CmbBxMain->setEditable(false);
    // A list popup of fixed rows that shows 16 of them and scrolls the rest, whatever the style's
    // own popup would do (some open a menu the height of the screen).
    CmbBxMain->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    CmbBxMain->setItemDelegate(new TFixedRowDelegate(kItemHeight, CmbBxMain));
    CmbBxMain->setMaxVisibleItems(kVisibleItems);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    Memo1->setFont(font);
}
