#pragma once
// What a window's Quick Help needs of the main window, the hover frame and the press and
// release of the framed help labels that all windows share, and the Quick Help of a dialog.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <span>
#include <string_view>

class QEvent;
class QFrame;
class QLabel;
class QWidget;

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

// The hidden raised frame of the hover, "BevelHelp", with Tag 0. The pointer passes through it.
QFrame* MakeHelpFrame(QWidget* parent);
// Shows the frame round a label: 3 pixels to its left, 1 above, 5 wider and 2 higher, in the
// frame's parent.
void FrameHelpLabel(QFrame* frame, const QLabel* label);
// A help label pressed: it sinks by a pixel inside its sunken frame, and its topic (its Tag
// times 10, the list entry Tag - topicBase) is shown in the Quick Help window.
void PressHelpLabel(QObject* Sender, QFrame* bevelHelp, IQuickHelpHost& host, int topicBase);
// Released: the label and the frame come back up and the frame hides.
void ReleaseHelpLabel(QObject* Sender, QFrame* bevelHelp);

// How the hover of a dialog differs from the main window's.
struct DialogHelpRules {
    // When the control's Tag is compared with the frame's: before anything (First), after a
    // label has been framed (AfterFraming), or never.
    enum class TagTest { First, AfterFraming, None };
    TagTest Test = TagTest::None;
    // The frame takes the Tag of every control pointed at, or of labels only.
    bool FrameTagForEveryControl = false;
    // Over a control that is no label the frame is hidden (else it stays as it is).
    bool HideFrameOverOthers = false;
    // Over the background the frame is hidden and, with this, forgets its Tag.
    bool BackgroundClearsTag = false;
    // On closing, after the main window's list is back, its first entry is selected.
    bool SelectFirstOnClose = false;
};

// The Quick Help of a dialog: the hover over its controls (each carries its topic as its Tag),
// the press and release of its labels, the pointer over its background, its topic list while
// it is active and the main window's list back when it closes. It owns the dialog's frame
// BevelHelp and lives as the dialog's child.
class TDialogQuickHelp final : public QObject {
    Q_OBJECT
public:
    // base: the dialog's first topic; names: its topic list, entry i being topic base + i.
    TDialogQuickHelp(QWidget* dialog, IQuickHelpHost& host, int base, std::span<const std::string_view> names,
                     DialogHelpRules rules);

    // Watches these controls for the hover and, labels only, the press and release. A list
    // takes the pointer in its viewport, which counts as the list.
    void Attach(const QList<QWidget*>& controls);

    // Focus entering a control: the topic of this Tag (entry Tag - base, topic Tag x 10),
    // brought up to date while the Quick Help window is visible. The frame is left alone.
    void ShowTopic(int tag);
    // Hides the hover frame; it keeps its Tag.
    void HideFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LabelMouseMove(QObject* Sender);
    void LabelMouseDown(QObject* Sender);
    void LabelMouseUp(QObject* Sender);
    void FormMouseMove(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender);

    QFrame* BevelHelp = nullptr;
    QWidget* Dialog;
    IQuickHelpHost& Host;
    int Base;
    QStringList Names;
    DialogHelpRules Rules;
    bool Closed = false;
    QSet<QObject*> Controls;
    QHash<QObject*, QObject*> ViewportOf;
};
