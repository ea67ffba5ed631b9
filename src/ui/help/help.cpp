// The Quick Help window's behaviour: its start, the refresh rule, the topic list and the resize
// rule. Its controls are made in help_layout.cpp.
#include "ui/help/help.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QShowEvent>

#include "ui/help/help_texts.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/strings.h"

namespace {

constexpr int kFormWidth = 356;
constexpr int kFormHeight = 189;
constexpr int kStripHeight = 29;
constexpr int kListWidth = 249;
constexpr int kRightStrip = 4;
constexpr int kMinWidth = 100;
constexpr int kExpandNum = 125;
constexpr int kExpandDen = 100;

} // namespace

// ---- the window

THelpForm::THelpForm(int& helpTopic, bool expanded) : QWidget(nullptr), HelpTopic(helpTopic) {
    CreateControls();
    ConnectHandlers();
    RunGuarded(this, [this, expanded] { FormCreate(expanded); });
}

THelpForm::~THelpForm() = default;

void THelpForm::ConnectHandlers() {
    connect(CmbBxMain, &QComboBox::activated, this,
            [this](int) { RunGuarded(this, [this] { CmbBxMainChange(CmbBxMain); }); });
}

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
