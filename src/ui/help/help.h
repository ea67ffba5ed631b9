#pragma once
// The Quick Help window: a few sentences about the control the user points at, presses or
// enters, and a list of every topic of the active window to pick from. It is created once at
// start, hidden, and lives for the whole run. It has no owner window, so the window-modal
// dialogs over the main window do not block it.
//
// The topic shown is HelpTopic, the resource number of the topic's first text piece (a control's
// Tag times 10). It belongs to the main window; this window reads it and writes it when the user
// picks a topic from the list.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;

class THelpForm final : public QWidget {
    Q_OBJECT
public:
    // helpTopic: the program's shared topic; expanded: the main window is expanded, so the
    // window starts 125/100 larger.
    THelpForm(int& helpTopic, bool expanded);
    ~THelpForm() override;

    // The refresh rule: shows the topic HelpTopic unless it was the last one shown.
    void FormShow(QObject* Sender);
    // A topic picked from the list.
    void CmbBxMainChange(QObject* Sender);
    void FormResize(QObject* Sender);

    // The topic list: replaced by the active window's names; a position selected from code
    // runs nothing. FillHelpTopics puts the main window's names back, with nothing selected.
    void SetTopicList(const QStringList& names);
    void FillHelpTopics();
    void SelectTopic(int position);
    // Shows the window and brings it to the front.
    void ShowAndRaise();
    // The refresh rule, only while the window is visible.
    void RefreshIfVisible();

    // The joined text of a topic whose first piece has this resource number.
    static QString TopicText(int resource);

    int LastShown = 0;
    QComboBox* CmbBxMain = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(bool expanded);
    // Loads the three pieces of HelpTopic into Memo1.
    void ShowTopicText();

    int& HelpTopic;
    QWidget* Strip = nullptr;
};

class QFrame;
class QLabel;
class IQuickHelpHost;
class QEvent;
class QObject;
class QWidget;

// The Quick Help hover, press and topic list of a dialog. The dialogs differ in the hover; the
// options say how. Install it on the dialog with Attach: it watches the given controls (each
// carries its topic as its Tag), the dialog's background, its activation and its closing, and
// owns the dialog's frame BevelHelp.
struct DialogHelpRules {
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

class TDialogQuickHelp final : public QObject {
    Q_OBJECT
public:
    // base: the dialog's first topic; names: its topic list.
    TDialogQuickHelp(QWidget* dialog, IQuickHelpHost& host, int base, QStringList names,
                     DialogHelpRules rules);

    // Watches these controls for the hover and, labels only, the press and release.
    void Attach(const QList<QWidget*>& controls);

    void LabelMouseMove(QObject* Sender);
    void LabelMouseDown(QObject* Sender);
    void LabelMouseUp(QObject* Sender);
    void FormMouseMove(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender);

    QFrame* BevelHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FrameLabel(QLabel* label);
    void SetTopic(int tag);

    QWidget* Dialog;
    IQuickHelpHost& Host;
    int Base;
    QStringList Names;
    DialogHelpRules Rules;
    bool Closed = false;
    QSet<QObject*> Controls;
    QHash<QObject*, QObject*> ViewportOf;
};

class TEvaluationForm;
// The circuit evaluation's Quick Help (topics 180 to 192): labels are framed and take the frame's
// Tag, other controls give their topic only, the background hides the frame and clears its Tag;
// on closing the main list comes back with its first entry selected.
TDialogQuickHelp* AttachEvaluationQuickHelp(TEvaluationForm& form, IQuickHelpHost& host);

// The frame around a help label, shared by the main window's and the dialogs' handlers: made
// hidden in its parent, placed around a label, and up again when the pressed label is released.
QFrame* MakeHelpFrame(QWidget* parent);
void PlaceFrame(QFrame* frame, const QLabel* label);
void ReleaseLabel(QObject* Sender, QFrame* frame);
// The child under the pointer of a mouse event, and whether the event reached the widget's own
// surface rather than a child that passed it on.
QWidget* ChildUnder(QWidget* widget, QEvent* event);
bool OverBackground(QWidget* widget, QEvent* event);
