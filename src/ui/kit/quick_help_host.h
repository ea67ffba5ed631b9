#pragma once
// What a dialog's Quick Help needs of the main window, and the press and release of the framed
// help labels that the dialogs share.
#include <QStringList>

class QFrame;
class QObject;

class IQuickHelpHost {
public:
    virtual ~IQuickHelpHost() = default;
    // HelpTopic is shared by all windows; the topic list is the Quick Help window's.
    virtual void SetHelpTopic(int topic) = 0;
    // Shows the Quick Help window and brings it to the front.
    virtual void ShowQuickHelp() = 0;
    // The refresh rule, applied only while the Quick Help window is visible.
    virtual void RefreshQuickHelp() = 0;
    // Replaces the topic list with these names (a dialog's own list).
    virtual void SetHelpTopicList(const QStringList& names) = 0;
    virtual void SelectHelpTopicEntry(int index) = 0;
    // Puts the main window's topic list back.
    virtual void FillHelpTopics() = 0;
};

// A help label pressed: it sinks by a pixel inside its sunken frame, and its topic (its Tag
// times 10, the list entry Tag - topicBase) is shown in the Quick Help window.
void PressHelpLabel(QObject* Sender, QFrame* bevelHelp, IQuickHelpHost& host, int topicBase);
// Released: the label and the frame come back up and the frame hides.
void ReleaseHelpLabel(QObject* Sender, QFrame* bevelHelp);
