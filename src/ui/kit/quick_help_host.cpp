#include "ui/kit/quick_help_host.h"

#include <QFrame>
#include <QLabel>

#include "ui/kit/tag.h"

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
