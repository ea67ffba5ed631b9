// The Quick Help window, and the hover, press and focus handlers of the main window and its pages
// that feed it.
#include "ui/help/help.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "ui/help/help_texts.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"
#include "ui/schematic/schematic_radio_group.h"

namespace {

constexpr int kFormWidth = 356;
constexpr int kFormHeight = 189;
constexpr int kStripHeight = 29;
constexpr int kListWidth = 249;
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
constexpr int kRightStrip = 4;
constexpr int kMinWidth = 100;
constexpr int kExpandNum = 125;
constexpr int kExpandDen = 100;

} // namespace

// ---- the window

THelpForm::THelpForm(int& helpTopic, bool expanded) : QWidget(nullptr), HelpTopic(helpTopic) {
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
    connect(CmbBxMain, &QComboBox::activated, this,
            [this](int) { RunGuarded(this, [this] { CmbBxMainChange(CmbBxMain); }); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    Memo1->setFont(font);

    RunGuarded(this, [this, expanded] { FormCreate(expanded); });
}

THelpForm::~THelpForm() = default;

void THelpForm::FormCreate(bool expanded) {
    LastShown = 0;
    int width = kFormWidth;
    int height = kFormHeight;
    if (expanded) {
        width = width * kExpandNum / kExpandDen;
        height = height * kExpandNum / kExpandDen;
    }
    CmbBxMain->setGeometry(0, 2, kListWidth, kStripHeight - 4);
    resize(width, height);
    // A hidden window gets its resize event only when shown; the layout is wanted now.
    FormResize(this);
    CentreOnScreen(this);
    FillHelpTopics();
}

QString THelpForm::TopicText(int resource) {
    QString text;
    for (int piece = 0; piece < 3; ++piece)
        text += Q(HelpPiece(resource + piece));
    return text;
}

void THelpForm::ShowTopicText() {
    Memo1->setPlainText(TopicText(HelpTopic));
}

void THelpForm::FormShow(QObject*) {
    if (HelpTopic == LastShown)
        return;
    Memo1->clear();
    ShowTopicText();
    LastShown = HelpTopic;
}

void THelpForm::CmbBxMainChange(QObject*) {
    Memo1->clear();
    HelpTopic = HelpListBase(CmbBxMain->count()) + 10 * CmbBxMain->currentIndex();
    ShowTopicText();
    HelpTopic = 0;
}

void THelpForm::FormResize(QObject*) {
    if (width() < kMinWidth)
        resize(kMinWidth, height());
    Panel1->setGeometry(0, 0, width(), kStripHeight);
    Memo1->setGeometry(0, kStripHeight, width() - kRightStrip, height() - kStripHeight);
    CmbBxMain->resize(Memo1->width(), CmbBxMain->height());
}

void THelpForm::SetTopicList(const QStringList& names) {
    CmbBxMain->clear();
    CmbBxMain->addItems(names);
    // Qt selects the first item of a filled list; the list starts with none.
    CmbBxMain->setCurrentIndex(-1);
}

void THelpForm::FillHelpTopics() {
    SetTopicList(ToList(MainHelpTopicNames()));
}

void THelpForm::SelectTopic(int position) {
    CmbBxMain->setCurrentIndex(position >= 0 && position < CmbBxMain->count() ? position : -1);
}

void THelpForm::ShowAndRaise() {
    if (isVisible())
        FormShow(this);
    else
        show();
    raise();
    activateWindow();
}

void THelpForm::RefreshIfVisible() {
    if (isVisible())
        FormShow(this);
}

// The text is brought up to date on showing and on the handlers' calls, not on painting: Qt
// repaints far more often than a window is uncovered, and a topic picked from the list must stay.
void THelpForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RunGuarded(this, [this] { FormShow(this); });
}

void THelpForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunGuarded(this, [this] { FormResize(this); });
}
