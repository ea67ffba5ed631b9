#pragma once
// The circuit evaluation dialog: the tube's use of its ratings on three gauges, the faults the
// circuit shows with a description and a remedy for each, and "Make it so", which rewrites the
// main window's inputs to remove them. It reads the circuit state as the last calculation or
// input rule left it and calculates nothing.
//
// What the main window does with it: both menu commands (CircuitEvaluation1 and
// CircuitEvaluation2) run RunEvaluationCommand (ui/main/main_dialogs.h), which creates the dialog
// afresh over the main window as its host, shows it window-modal and frees it when it closes.
// Its controls and handlers are its own; each control's object name is its member's name.
#include <QDialog>
#include <QString>
#include <array>
#include <string>

#include "model/evaluation.h"
#include "ui/kit/quick_help_host.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TGauge;

// What the dialog needs of the main window.
class IEvaluationHost {
public:
    virtual ~IEvaluationHost() = default;
    // The window is expanded (ExpandCorvane1): the dialog grows by 125/100 as well.
    virtual bool IsExpanded() const = 0;
    // The text of the plate-dissipation result platedisLbl.
    virtual QString PlateDissipationText() const = 0;
    // Writing a field's text runs none of its rules.
    virtual void SetIqCmbBxText(const QString& text) = 0;
    virtual void SetVBCmbBxText(const QString& text) = 0;
    virtual void SetCmbBxVinText(const QString& text) = 0;
    virtual void SetRloadCmbBxText(const QString& text) = 0;
    // Selects entry 0 of CmbBxTran, "User Defined", without its change rule.
    virtual void SelectUserDefinedTransformer() = 0;
    // The idle-current rule. Its errors reach the caller.
    virtual void IqCmbBxChange(QObject* Sender) = 0;
    // The hint line at the foot of the main window.
    virtual void ShowHint(const QString& hint) = 0;
};

class TEvaluationForm final : public QDialog {
    Q_OBJECT
public:
    TEvaluationForm(IEvaluationHost& host, QWidget* parent = nullptr);
    ~TEvaluationForm() override;

    // Quick Help topics of the controls, their Tags (topic base 1800); the Quick Help takes the
    // controls of this range.
    enum Topic : int {
        kTubeUseData = 180,
        kIdleCurrent = 181,
        kPlateVoltage = 182,
        kPlateDissipation = 183,
        kPctCurrent = 184,
        kPctVoltage = 185,
        kPctWattage = 186,
        kErrors = 187,
        kErrorList = 188,
        kDescriptions = 189,
        kRemedies = 190,
        kDone = 191,
        kMakeItSo = 192,
    };

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The controls at their designed places (evaluate_layout.cpp).
    void CreateControls();
    void ConnectHandlers();

    // Evaluates and fills the dialog; runs when it is shown.
    void FormShow(QObject* Sender);
    // A rule that holds: its title joins the list, its flag is set, its texts are recorded.
    void Found(EvaluationError code);
    // Records the fault being found (Description, Remedy) in the first empty slots.
    void SolErr();
    // A gauge and its over-100 label for a use in percent.
    static void ShowUse(TGauge* gauge, QLabel* overLabel, Extended percent);
    void ListBox1Click(QObject* Sender);
    void MakeItSoBtn2Click(QObject* Sender);
    void OKBtnClick(QObject* Sender);

    IEvaluationHost& Host;

    // The faults found, one flag per code.
    EvaluationFlags Flags;
    // Per-fault texts in the order found; seven slots, at most five used.
    static constexpr int kSlots = 7;
    std::array<std::string, kSlots> Descriptions;
    std::array<std::string, kSlots> Remedies;
    // The fault being recorded.
    std::string Description;
    std::string Remedy;

    // ---- controls, each named as its member
    QLabel* Label9 = nullptr;
    QFrame* Bevel7 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label34 = nullptr;
    QFrame* Bevel14 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label30 = nullptr;
    QFrame* Bevel27 = nullptr;
    QLabel* Lbla = nullptr;
    QLabel* Lbla1 = nullptr;
    QFrame* Bevel4 = nullptr;
    QLabel* Label6 = nullptr;
    TGauge* GaugeI = nullptr;
    QLabel* LblImax = nullptr;
    QFrame* Bevel3 = nullptr;
    QLabel* Label4 = nullptr;
    TGauge* GaugeV = nullptr;
    QLabel* LblVmax = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* Label2 = nullptr;
    TGauge* GaugeW = nullptr;
    QLabel* LblWmax = nullptr;
    QLabel* Label10 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblError = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* LabelSolution = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* MakeItSoBtn2 = nullptr;
};

// The dialog's Quick Help (topics 180 to 192): labels are framed and take the frame's Tag, other
// controls give their topic only, the background hides the frame and clears its Tag; on closing
// the main list comes back with its first entry selected.
TDialogQuickHelp* AttachEvaluationQuickHelp(TEvaluationForm& form, IQuickHelpHost& host);
