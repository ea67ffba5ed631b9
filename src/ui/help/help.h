#pragma once
// The Quick Help window: a few sentences about the control the user points at, presses or
// enters, and a list of every topic of the active window to pick from. It is created once at
// start, hidden, and lives for the whole run. It has no owner window, so the window-modal
// dialogs over the main window do not block it.
//
// The topic shown is HelpTopic, the resource number of the topic's first text piece (a control's
// Tag times 10). It belongs to the main window; this window reads it and writes it when the user
// picks a topic from the list.
// Its controls and handlers are its own; each control's object name is its member's name.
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The refresh rule: shows the topic HelpTopic unless it was the last one shown.
    void FormShow(QObject* Sender);
    // A topic picked from the list.
    void CmbBxMainChange(QObject* Sender);
    void FormResize(QObject* Sender);
    void FormCreate(bool expanded);
    // The window and its controls, named (help_layout.cpp).
    void CreateControls();
    void ConnectHandlers();
    // Loads the three pieces of HelpTopic into Memo1.
    void ShowTopicText();

    int& HelpTopic;
    // The topic the refresh rule last showed.
    int LastShown = 0;

    // ---- controls, each named as its member
    QWidget* Panel1 = nullptr;
    QComboBox* CmbBxMain = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};
