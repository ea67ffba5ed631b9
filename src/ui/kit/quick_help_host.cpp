#include "ui/kit/quick_help_host.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "ui/kit/guard.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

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

void FrameHelpLabel(QFrame* frame, const QLabel* label) {
    const QPoint at = label->parentWidget() == frame->parentWidget()
                          ? label->pos()
                          : label->mapTo(frame->parentWidget(), QPoint(0, 0));
    frame->setGeometry(at.x() - 3, at.y() - 1, label->width() + 5, label->height() + 2);
    frame->show();
    frame->raise();
}

void PressHelpLabel(QObject* Sender, QFrame* bevelHelp, IQuickHelpHost& host, int topicBase) {
    auto* label = qobject_cast<QLabel*>(Sender);
    if (!label)
        return;
    label->move(label->pos() + QPoint(1, 1));
    bevelHelp->setFrameShadow(QFrame::Sunken);
    const int tag = TagOf(label);
    host.SelectHelpTopicEntry(tag - topicBase);
    host.SetHelpTopic(tag * 10);
    host.ShowQuickHelp();
}

void ReleaseHelpLabel(QObject* Sender, QFrame* bevelHelp) {
    if (auto* label = qobject_cast<QLabel*>(Sender))
        label->move(label->pos() - QPoint(1, 1));
    bevelHelp->setFrameShadow(QFrame::Raised);
    bevelHelp->hide();
}

// ---- a dialog's Quick Help

namespace {

QWidget* ChildUnder(QWidget* widget, QEvent* event) {
    return widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
}

} // namespace

TDialogQuickHelp::TDialogQuickHelp(QWidget* dialog, IQuickHelpHost& host, int base,
                                   std::span<const std::string_view> names, DialogHelpRules rules)
    : QObject(dialog), Dialog(dialog), Host(host), Base(base), Names(ToList(names)), Rules(rules) {
    BevelHelp = MakeHelpFrame(dialog);
    dialog->setMouseTracking(true);
    dialog->installEventFilter(this);
}

void TDialogQuickHelp::Attach(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
        Controls.insert(control);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
            area->viewport()->setMouseTracking(true);
            area->viewport()->installEventFilter(this);
            ViewportOf.insert(area->viewport(), control);
        }
    }
}

void TDialogQuickHelp::ShowTopic(int tag) {
    Host.SelectHelpTopicEntry(tag - Base);
    Host.SetHelpTopic(tag * 10);
    Host.RefreshQuickHelp();
}

void TDialogQuickHelp::HideFrame() {
    BevelHelp->hide();
}

void TDialogQuickHelp::LabelMouseMove(QObject* Sender) {
    using Test = DialogHelpRules::TagTest;
    const int tag = TagOf(Sender);
    auto* label = qobject_cast<QLabel*>(Sender);
    if (Rules.Test == Test::First && tag == TagOf(BevelHelp))
        return;
    if (label)
        FrameHelpLabel(BevelHelp, label);
    else if (Rules.HideFrameOverOthers)
        BevelHelp->hide();
    if (Rules.Test == Test::AfterFraming && label && tag == TagOf(BevelHelp))
        return;
    if (label || Rules.FrameTagForEveryControl)
        SetTag(BevelHelp, tag);
    ShowTopic(tag);
}

void TDialogQuickHelp::LabelMouseDown(QObject* Sender) {
    PressHelpLabel(Sender, BevelHelp, Host, Base);
}

void TDialogQuickHelp::LabelMouseUp(QObject* Sender) {
    ReleaseHelpLabel(Sender, BevelHelp);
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
            // Only the dialog's own area, not a child that passed the move on.
            if (!ChildUnder(Dialog, event))
                RunGuarded(Dialog, [&] { FormMouseMove(Dialog); });
            break;
        case QEvent::WindowActivate:
            // A late activation after the dialog closed must not take the topic list back.
            if (!Closed && Dialog->isVisible())
                RunGuarded(Dialog, [&] { FormActivate(Dialog); });
            break;
        case QEvent::Show:
            if (!event->spontaneous())
                Closed = false;
            break;
        case QEvent::Hide:
            // A dialog minimised is still open.
            if (!Closed && !event->spontaneous()) {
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
