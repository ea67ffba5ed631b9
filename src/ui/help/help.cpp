// The Quick Help window, the frame of the help labels, and the hover, press and topic handling
// that the dialogs share (the main window's own handlers are in ui/main/main_help.cpp).
#include "ui/help/help.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include "ui/evaluate/evaluate.h"
#include "ui/help/help_texts.h"
#include "ui/kit/guard.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/tag.h"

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

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QStringList ToList(std::span<const std::string_view> names) {
    QStringList list;
    for (std::string_view name : names)
        list << Q(name);
    return list;
}

} // namespace

// ---- the help labels' frame

QFrame* MakeHelpFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("BevelHelp"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    // The label beneath keeps the pointer.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    SetTag(frame, 0);
    return frame;
}

// Frames a label: 3 pixels to its left, 1 above, 5 wider and 2 higher, in the frame's parent.
void PlaceFrame(QFrame* frame, const QLabel* label) {
    const QPoint at = label->parentWidget() == frame->parentWidget()
                          ? label->pos()
                          : label->mapTo(frame->parentWidget(), QPoint(0, 0));
    frame->setGeometry(at.x() - 3, at.y() - 1, label->width() + 5, label->height() + 2);
    frame->show();
    frame->raise();
}

QWidget* ChildUnder(QWidget* widget, QEvent* event) {
    return widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
}

// True when the move reached the widget's own surface, not a child that passed it on.
bool OverBackground(QWidget* widget, QEvent* event) {
    return ChildUnder(widget, event) == nullptr;
}

void ReleaseLabel(QObject* Sender, QFrame* frame) {
    if (auto* label = qobject_cast<QLabel*>(Sender))
        label->move(label->pos() - QPoint(1, 1));
    frame->setFrameShadow(QFrame::Raised);
    frame->hide();
}

// ---- the window

THelpForm::THelpForm(int& helpTopic, bool expanded) : QWidget(nullptr), HelpTopic(helpTopic) {
    setObjectName(QStringLiteral("HelpForm"));
    // No owner: the window-modal dialogs over the main window leave it usable.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Quick Help"));

    Strip = new QWidget(this);
    Strip->setObjectName(QStringLiteral("Panel1"));
    CmbBxMain = new QComboBox(Strip);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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
    Strip->setGeometry(0, 0, width(), kStripHeight);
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

// ---- the dialogs

TDialogQuickHelp::TDialogQuickHelp(QWidget* dialog, IQuickHelpHost& host, int base, QStringList names,
                                   DialogHelpRules rules)
    : QObject(dialog), Dialog(dialog), Host(host), Base(base), Names(std::move(names)), Rules(rules) {
    BevelHelp = MakeHelpFrame(dialog);
    dialog->setMouseTracking(true);
    dialog->installEventFilter(this);
}

void TDialogQuickHelp::Attach(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
        Controls.insert(control);
        // A list takes the pointer in its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
            area->viewport()->setMouseTracking(true);
            area->viewport()->installEventFilter(this);
            ViewportOf.insert(area->viewport(), control);
        }
    }
}

void TDialogQuickHelp::FrameLabel(QLabel* label) {
    PlaceFrame(BevelHelp, label);
}

void TDialogQuickHelp::SetTopic(int tag) {
    Host.SelectHelpTopicEntry(tag - Base);
    Host.SetHelpTopic(tag * 10);
}

void TDialogQuickHelp::LabelMouseMove(QObject* Sender) {
    using Test = DialogHelpRules::TagTest;
    const int tag = TagOf(Sender);
    auto* label = qobject_cast<QLabel*>(Sender);
    if (Rules.Test == Test::First && tag == TagOf(BevelHelp))
        return;
    if (label)
        FrameLabel(label);
    else if (Rules.HideFrameOverOthers)
        BevelHelp->hide();
    if (Rules.Test == Test::AfterFraming && label && tag == TagOf(BevelHelp))
        return;
    if (label || Rules.FrameTagForEveryControl)
        SetTag(BevelHelp, tag);
    SetTopic(tag);
    Host.RefreshQuickHelp();
}

void TDialogQuickHelp::LabelMouseDown(QObject* Sender) {
    auto* label = qobject_cast<QLabel*>(Sender);
    if (!label)
        return;
    label->move(label->pos() + QPoint(1, 1));
    BevelHelp->setFrameShadow(QFrame::Sunken);
    SetTopic(TagOf(label));
    Host.ShowQuickHelp();
}

void TDialogQuickHelp::LabelMouseUp(QObject* Sender) {
    ReleaseLabel(Sender, BevelHelp);
}

void TDialogQuickHelp::FormMouseMove(QObject*) {
    BevelHelp->hide();
    if (Rules.BackgroundClearsTag)
        SetTag(BevelHelp, 0);
}

void TDialogQuickHelp::FormActivate(QObject*) {
    Host.SetHelpTopicList(Names);
}

void TDialogQuickHelp::FormClose(QObject*) {
    Host.FillHelpTopics();
    if (Rules.SelectFirstOnClose)
        Host.SelectHelpTopicEntry(0);
}

bool TDialogQuickHelp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Dialog) {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (OverBackground(Dialog, event))
                RunGuarded(Dialog, [&] { FormMouseMove(Dialog); });
            break;
        case QEvent::WindowActivate:
            // A late activation after the dialog closed must not take the topic list back.
            if (!Closed && Dialog->isVisible())
                RunGuarded(Dialog, [&] { FormActivate(Dialog); });
            break;
        case QEvent::Show:
            Closed = false;
            break;
        case QEvent::Hide:
            if (!Closed) {
                Closed = true;
                RunGuarded(Dialog, [&] { FormClose(Dialog); });
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (QObject* control = ViewportOf.value(watched)) {
        if (event->type() == QEvent::MouseMove)
            RunGuarded(Dialog, [&] { LabelMouseMove(control); });
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move that a watched child passed on is that child's.
        if (!Controls.contains(ChildUnder(static_cast<QWidget*>(watched), event)))
            RunGuarded(Dialog, [&] { LabelMouseMove(watched); });
        break;
    case QEvent::MouseButtonPress:
        RunGuarded(Dialog, [&] { LabelMouseDown(watched); });
        break;
    case QEvent::MouseButtonRelease:
        if (qobject_cast<QLabel*>(watched))
            RunGuarded(Dialog, [&] { LabelMouseUp(watched); });
        break;
    default:
        break;
    }
    return false;
}

TDialogQuickHelp* AttachEvaluationQuickHelp(TEvaluationForm& form, IQuickHelpHost& host) {
    constexpr int kBase = 180;
    DialogHelpRules rules;
    rules.Test = DialogHelpRules::TagTest::None;
    rules.BackgroundClearsTag = true;
    rules.SelectFirstOnClose = true;
    auto* help = new TDialogQuickHelp(&form, host, kBase, ToList(EvaluationHelpTopicNames()), rules);
    QList<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>())
        if (const int tag = TagOf(child); tag >= kBase && tag <= kBase + 12)
            controls << child;
    help->Attach(controls);
    return help;
}
