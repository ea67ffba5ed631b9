#pragma once
// The transformer list: browse the catalogue by name, impedance or maximum current, see each
// transformer's figures, those derived from them and a note on the tubes it suits, and choose
// one. Every entry selected is applied to the circuit at once, so the main window's load and
// primary-resistance fields follow the selection while the dialog is open. It is created afresh
// for each opening.
//
// What the main window does with it: both menu commands (TransformerList1, TransformerList2) run
// RunTransformerListCommand (ui/main/main_dialogs.h), which gives the list the main window as its
// host.
#include "ui/kit/quick_help_host.h"
#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/numbers.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// What the transformer in force has put into the circuit and the main window: its six figures,
// the texts of the load and primary-resistance fields, and which of those fields and their step
// buttons are open to the user. "Cancel" puts it back as it was before the dialog opened.
struct TransformerSetting {
    // RLoad, PrimaryDCR, SecondaryDCR, PrimaryInductance, MaxIdleCurrent, TransformerWattage.
    std::array<Extended, 6> Figures{};
    QString LoadText;
    QString PrimaryDCRText;
    std::vector<bool> Open; // one for each of the main window's transformer lock controls
};

// What the dialog needs of the main window.
class ITransformerListHost : public IQuickHelpHost {
public:
    // The setting in force, and putting one back (the fields written from code run no rule). A
    // host that keeps no such setting of its own leaves both as they are.
    virtual TransformerSetting CurrentTransformerSetting() const { return {}; }
    virtual void RestoreTransformerSetting(const TransformerSetting&) {}
    // The position of CmbBxTran (-1 without a selection), and setting it from code, which runs
    // no handler.
    virtual int TransformerComboIndex() const = 0;
    virtual void SetTransformerComboIndex(int index) = 0;
    // Applies a catalogue position to the circuit and the main window's fields.
    virtual void SetTransformer(int Index) = 0;
    // The transformer change (stale marking, idle-current rule; no calculation).
    virtual void CmbBxTranChange(QObject* Sender) = 0;
    // The hint line at the foot of the main window.
    virtual void ShowHint(const QString& hint) = 0;
    // The name typed for "User Defined" (at most 255 characters): the host keeps it for the
    // whole run, and only this dialog shows it.
    virtual QString UserTransformerName() const = 0;
    virtual void SetUserTransformerName(const QString& name) = 0;
};

class TTransForm final : public QDialog {
    Q_OBJECT
public:
    // parent: the main window (the dialog is window-modal over it).
    TTransForm(ITransformerListHost& host, QWidget* parent = nullptr);
    ~TTransForm() override;

    // The catalogue position last shown (-1 without a selection); the command reads it on
    // "Accept".
    int TransformerIndex() const { return ShownIndex; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Applies and shows the entry selected in ListBoxName.
    void ListBoxNameClick(QObject* Sender);
    void ListBoxImpedanceClick(QObject* Sender);
    void ListBoxCurrentClick(QObject* Sender);
    void RadioGroup1Click(QObject* Sender);
    void Edit1Change(QObject* Sender);
    void FormShow(QObject* Sender);
    // Quick Help on focus and keys; hover, press, activation and closing are the dialog Quick
    // Help's own.
    void RadioGroup1Enter(QObject* Sender);
    void CmbBxIEnter(QObject* Sender);
    void Edit1KeyDown(QObject* Sender, int Key);

    // RadioGroup1's item (0 by name, 1 by impedance, 2 by current).
    int SortIndex() const;
    // The eight value labels, their captions and the figure fields, in the order they are written.
    std::array<QLabel*, 8> ValueLabels() const;
    std::array<QLabel*, 8> CaptionLabels() const;
    std::array<QComboBox*, 8> FigureFields() const;

    // Quick Help: a control's Tag T is entry T - 130 of the dialog's topic list, topic T x 10.
    static constexpr int kTopicBase = 130;
    enum Topic : int {
        kSortTopic = 130,
        kNameTopic = 131,
        kListTopic = 132,
        kSpecificationsTopic = 133,
        kImpedanceTopic = 134, // then one per caption label up to 141
        kAcceptTopic = 142,
        kCancelTopic = 143,
    };
    // The colour of a value the catalogue gives as it stands.
    static QColor CellAqua() { return {0, 255, 255}; }

    // The controls at their designed places (tranlist_layout.cpp).
    void CreateControls();
    void CreateLists();
    void CreateCells();
    void CreateFigureFields();
    void ConnectHandlers();
    void FormCreate();
    // The list whose viewport is `watched`, or the control itself.
    QObject* ControlOf(QObject* watched) const;
    bool IsKeyControl(const QObject* control) const;
    // Selects the item of this text (first match, letter case ignored) without a click.
    static void SelectByText(QListWidget* list, const QString& text);
    // A list's click: the user's row change, or a click on the row already current.
    void ConnectListClick(QListWidget* list, void (TTransForm::*handler)(QObject*));

    // The controls, made by CreateControls.
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QListWidget* ListBoxName = nullptr;
    QListWidget* ListBoxImpedance = nullptr;
    QListWidget* ListBoxCurrent = nullptr;
    QLabel* Label111 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label101 = nullptr;
    QLabel* Label102 = nullptr;
    QLabel* Label103 = nullptr;
    QLabel* Label104 = nullptr;
    QLabel* Label105 = nullptr;
    QLabel* Label106 = nullptr;
    QLabel* Label107 = nullptr;
    QLabel* Label108 = nullptr;
    QLabel* ImpedLbl = nullptr;
    QLabel* RatioLbl = nullptr;
    QLabel* InductLbl = nullptr;
    QLabel* PotentLbl = nullptr;
    QLabel* LabelW = nullptr;
    QLabel* ImaxLbl = nullptr;
    QLabel* RtLbl = nullptr;
    QLabel* LabelRsec = nullptr;
    // The frames of the eight cells, in the order of the value labels.
    std::array<QFrame*, 8> Bevels{};
    QFrame* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QComboBox* CmbBxI = nullptr;
    QComboBox* CmbBxTR = nullptr;
    QComboBox* CmbBxH = nullptr;
    QComboBox* CmbBxEff = nullptr;
    QComboBox* CmbBxW = nullptr;
    QComboBox* CmbBxImax = nullptr;
    QComboBox* CmbBxPriR = nullptr;
    QComboBox* CmbBxSecR = nullptr;

    ITransformerListHost& Host;
    TDialogQuickHelp* Help = nullptr;
    // The row current when a mouse button went down on each list, so that a click on the row
    // already selected still counts as a click while one that changes it counts once.
    std::array<int, 3> RowAtPress{-1, -1, -1};
    std::int16_t ShownIndex = 0;
};

// Shows the dialog modally; true exactly when it closed through "Accept".
bool ExecuteTransformerList(TTransForm& Dialog);

// The "Transformer List..." command: the dialog, created for this opening; on "Accept" the
// transformer last shown becomes CmbBxTran's; otherwise the setting in force before the dialog
// opened is put back (browsing applied each entry shown, and "User Defined" loads no figures of
// its own). Then, in either case, the transformer change runs.
void RunTransformerListCommand(ITransformerListHost& Host, QWidget* Owner, QObject* Sender);
