#pragma once
// The main window: the circuit-setup box, the results panel, the page area with the curves,
// schematic and oscilloscope pages, the menus and the hint line. It owns the circuit: its fields
// hold the inputs as text and every calculation reads them afresh.
//
// The implementation is split by concern: main.cpp (creation, showing, closing, the typing wait,
// about box), main_layout.cpp (controls and menus), main_results.cpp (results panel, stale
// marking), main_calc.cpp (calculation display, tube and transformer changes), main_commands.cpp
// (page commands, options, resize, expand, the commands that open other windows),
// main_settings.cpp (CORVANE.INI), main_help.cpp (Quick Help handlers); the input rules and step
// buttons live in main_rules.cpp and main_steps.cpp. Its side of the dialogs (their hosts) is in
// main_dialogs.cpp, of the reports (their snapshots) in main_report_snapshot.cpp.
#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/solver.h"
#include "ui/curves/curves_page.h"
#include "ui/help/help.h"
#include "ui/kit/colours.h"
#include "ui/ptubes/ptubes.h"
#include "ui/schematic/schematic_page.h"
#include "ui/scope/scope_page.h"

class QAction;
class QComboBox;
class QEventLoop;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class TSpinEdit;
class TSplashForm;

// The five result groups of the results panel, each coloured by its marker, and the maximum
// ratings that only the tube change writes.
enum class ResultGroup { IVDynamics, OutputStage, Load, TubeData, Transformer, Ratings };

class TMainForm final : public QMainWindow,
                        public ICurvesHost,
                        public ISchematicHost,
                        public IScopeHost,
                        public ITubeListHost {
    Q_OBJECT
public:
    // Runs the creation steps. The splash, when given, is closed on the way, and on every path
    // out of the creation, before an error box can show; the caller keeps and destroys it.
    explicit TMainForm(QWidget* parent = nullptr, TSplashForm* splash = nullptr);
    ~TMainForm() override;

    // ---- start, end, typing wait
    void FormShow(QObject* Sender);
    // A later start of the program handed over: raise and activate the window.
    void BringToFront();
    void FormClose();
    void Exit1Click(QObject* Sender);
    void HelpAbout(QObject* Sender);
    // The typing wait: handles events until the time has passed; returns at once while another
    // wait runs.
    void Delay(unsigned milliseconds);
    void DelayTimerTimer(QObject* Sender);
    bool DelayActive = false;
    // The about box's text (tests read it).
    QString AboutText() const;

    // ---- hint line
    void ShowHint(const QString& hint);

    // ---- page commands and window form
    void Results1Click(QObject* Sender);
    void Schematic1Click(QObject* Sender);
    void Curves1Click(QObject* Sender) override;
    void WaveForms1Click(QObject* Sender);
    void FormResize();
    // Outer size as the settings file keeps it (the window including its menu bar) and the
    // client height below the menu bar.
    int OuterWidth() const;
    int OuterHeight() const;
    int ClientHeight() const;
    void SetOuterSize(int width, int height);
    // Scales the window and everything on it by num/den.
    void ScaleWindow(int num, int den);

    // ---- options and tools
    void AddRectification1Click(QObject* Sender);
    void OutputinRMS1Click(QObject* Sender);
    void Fine1Click(QObject* Sender);
    void ShowHints1Click(QObject* Sender);
    void ModifyHintLineFont1Click(QObject* Sender);
    // The hint line's font colour (the font itself is LabelHint's).
    void SetHintColour(const QColor& colour);
    QColor HintLineColour() const;
    void ExpandCorvane1Click(QObject* Sender);
    void Reports1Click(QObject* Sender);
    void CircuitEvaluation1Click(QObject* Sender);
    void PrinterSetup1Click(QObject* Sender);
    // The commands of the dialogs and windows: saved circuits, transformer and tube lists,
    // Quick Help, the scenario slots and their viewer.
    void RecallCircuit1Click(QObject* Sender);
    void SaveCircuit1Click(QObject* Sender);
    void TransformerList1Click(QObject* Sender);
    void Tubelist1Click(QObject* Sender);
    void QuickHelp1Click(QObject* Sender);
    void StoreScenarioClick(QObject* Sender, int slot);
    void RecallScenarioClick(QObject* Sender, int slot);
    void ReviewScenarios1Click(QObject* Sender);

    // ---- results panel and stale marking
    void MarkIVDynamicsStale(QObject* Sender);
    void MarkOutputStageStale(QObject* Sender);
    void MarkLoadStale(QObject* Sender);
    void MarkTubeDataStale(QObject* Sender);
    void MarkTransformerStale(QObject* Sender);
    void ColourAllResults(QObject* Sender, const QColor& colour);
    // Locks "Reports...", "Store Scenario" and "Save Scenario" until the next calculation.
    void Disable(QObject* Sender);
    // A result value label's font colour.
    static void SetLabelColour(QLabel* label, const QColor& colour);
    static QColor LabelColour(const QLabel* label);
    // A value label of the results panel by its name ("PeakVlbl", "Label59", ...), or nullptr.
    QLabel* ResultLabel(std::string_view name) const;
    // The value labels a marker colours, in the marker's order.
    std::vector<QLabel*> GroupLabels(ResultGroup group) const;
    // The frames behind the curves (Shape1) and the schematic (Shape2).
    void SetShape1Colour(const QColor& colour) override;
    void SetShape2Colour(const QColor& colour);
    QColor Shape1Colour() const;
    QColor Shape2Colour() const;

    // ---- calculation and the tube and transformer changes
    void CalcBtnClick(QObject* Sender);
    SetupTexts ReadSetupTexts() const;
    void CmbBxTubeChange(QObject* Sender) override;
    void SetTransformer(int Index);
    void CmbBxTranChange(QObject* Sender);
    // The 14 controls a catalogue transformer locks, in the lock's order (the step buttons of
    // the primary-resistance and load fields, then the two fields); missing buttons are skipped.
    std::vector<QWidget*> TransformerLockControls() const;

    // ---- settings file
    void ReadSettings();
    void WriteSettings();

    // ---- host interfaces of the pages
    void CurvesControlHovered(QWidget* control) override;
    void CurvesFieldEntered(QWidget* field) override;
    void CurvesFieldKeyDown(QWidget* field, int key, Qt::KeyboardModifiers shift) override;
    QString IqCmbBxText() const override;
    QString RloadCmbBxText() const override;
    QString CmbBxTranText() const override;
    QString CmbBxTubeText() const override;
    QString LabelVgIdleCaption() const override;
    QString CkLblCaption() const override;
    void ScopeControlHovered(QWidget* control) override;
    void ScopeFieldEntered(QWidget* field) override;
    void ScopeFieldKeyDown(QWidget* field, int key, Qt::KeyboardModifiers shift) override;
    int TubeComboIndex() const override;
    void SetTubeComboIndex(int index) override;
    void TubeListUpdateSchematic() override;
    bool CurveOverlayDown() const override;
    bool CurvesPageShowing() const override;
    void RedrawCurvePlot() override;
    QLabel* OutlinePicture() const override;
    QLabel* BasePicture() const override;
    void SetHelpTopic(int topic) override;
    void ShowQuickHelp() override;
    void RefreshQuickHelp() override;
    void SetHelpTopicList(const QStringList& names) override;
    void SelectHelpTopicEntry(int index) override;
    void FillHelpTopics() override;

    // ---- window state
    bool Expanded = false;
    bool LongForm = true;
    QString InstallDirectory;
    // The name last confirmed in the saved-circuits dialog, in either mode; the recall reads it.
    QString CircuitName;
    // The name typed for "User Defined" in the transformer list, kept for the whole run.
    QString UserTransformerName;
    int MinHeightExtra = 0;

    // ---- controls
    QFrame* BevelTopLine = nullptr;
    QGroupBox* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QFrame* StatusLine = nullptr;
    QLabel* LabelHint = nullptr;
    QLabel* ImageBase = nullptr;
    QLabel* ImageOutline = nullptr;
    TCurvesPage* CurvesPage = nullptr;
    TSchematicPage* SchematicPage = nullptr;
    TScopePage* ScopePage = nullptr;
    // The tube list lives for the whole run, created after the main window.
    std::unique_ptr<TPowerTubesDlg> PowerTubesDlg;

    // Setup box.
    QLabel* Label3 = nullptr;
    QComboBox* CmbBxTube = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* UnitsSpnEdt = nullptr;
    QLabel* Label28 = nullptr;
    QComboBox* CmbBxTran = nullptr;
    QLabel* Label33 = nullptr;
    QComboBox* CmbBxVin = nullptr;
    QLabel* Label19 = nullptr;
    QComboBox* IqCmbBx = nullptr;
    QLabel* Label18 = nullptr;
    QComboBox* VBCmbBx = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* RkCmbBx = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* TransformerCmbBx = nullptr;
    QLabel* Label37 = nullptr;
    QComboBox* RloadCmbBx = nullptr;
    QPushButton* CalcBtn = nullptr;

    // Results panel: group titles, the output captions and their hint frames.
    QLabel* Label66 = nullptr;
    QLabel* Label107 = nullptr;
    QLabel* Label108 = nullptr;
    QLabel* Label99 = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label36 = nullptr;
    QFrame* Bevel11 = nullptr;
    QFrame* Bevel12 = nullptr;
    QFrame* Bevel13 = nullptr;

    // Result value labels.
    QLabel* ptmuLbl = nullptr;
    QLabel* LblGm = nullptr;
    QLabel* Lblgp = nullptr;
    QLabel* Lblrp = nullptr;
    QLabel* PeakVlbl = nullptr;
    QLabel* LblVpD1 = nullptr;
    QLabel* LabelVpIdle = nullptr;
    QLabel* LblVpD2 = nullptr;
    QLabel* MinVLbl = nullptr;
    QLabel* PeakIlbl = nullptr;
    QLabel* LblIpD2 = nullptr;
    QLabel* LabelIpIdle = nullptr;
    QLabel* LblIpD1 = nullptr;
    QLabel* MinILbl = nullptr;
    QLabel* VgMinLbl = nullptr;
    QLabel* LblVgD2 = nullptr;
    QLabel* LabelVgIdle = nullptr;
    QLabel* LblVgD1 = nullptr;
    QLabel* VgmaxLbl = nullptr;
    QLabel* RatioLbl = nullptr;
    QLabel* PotentLbl = nullptr;
    QLabel* InductLbl = nullptr;
    QLabel* Ratio2Lbl = nullptr;
    QLabel* HeatLbl = nullptr;
    QLabel* RectLbl = nullptr;
    QLabel* PlateEffLbl = nullptr;
    QLabel* LblTottalEff = nullptr;
    QLabel* platedisLbl = nullptr;
    QLabel* platedisLbl2 = nullptr;
    QLabel* LabelPDisPercent = nullptr;
    QLabel* SlewRateLbl = nullptr;
    QLabel* PSRRLbl = nullptr;
    QLabel* RkDisLbl = nullptr;
    QLabel* TubeZoLbl = nullptr;
    QLabel* GainLbl = nullptr;
    QLabel* CkLbl = nullptr;
    QLabel* OutputLbl = nullptr;
    QLabel* SpkrVLbl = nullptr;
    QLabel* SpkrILbl = nullptr;
    QLabel* SpkrZoLbl = nullptr;
    QLabel* DFLbl = nullptr;
    QLabel* DistLbl = nullptr;
    QLabel* LblDist3rd = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label59 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label39 = nullptr;

    // Main menu.
    QMenu* File1 = nullptr;
    QAction* PrinterSetup1 = nullptr;
    QAction* RecallCircuit1 = nullptr;
    QAction* SaveCircuit1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Tools1 = nullptr;
    QAction* CircuitEvaluation1 = nullptr;
    QAction* Reports1 = nullptr;
    QAction* TransformerList1 = nullptr;
    QAction* Tubelist1 = nullptr;
    QMenu* Scenarios1 = nullptr;
    QMenu* SaveScenario1 = nullptr;
    QAction* Scenario11 = nullptr;
    QAction* Scenario21 = nullptr;
    QAction* Scenario31 = nullptr;
    QAction* Scenario41 = nullptr;
    QMenu* RecallScenario5 = nullptr;
    QAction* RecallScenario12 = nullptr;
    QAction* RecallScenario22 = nullptr;
    QAction* RecallScenario32 = nullptr;
    QAction* RecallScenario42 = nullptr;
    QAction* ReviewScenarios2 = nullptr;
    QAction* Results1 = nullptr;
    QAction* Schematic1 = nullptr;
    QAction* Curves1 = nullptr;
    QAction* WaveForms1 = nullptr;
    QMenu* Options1 = nullptr;
    QAction* AddRectification1 = nullptr;
    QAction* OutputinRMS1 = nullptr;
    QMenu* VoltageResolution1 = nullptr;
    QAction* Fine1 = nullptr;
    QAction* Coarse1 = nullptr;
    QAction* ShowHints1 = nullptr;
    QAction* ModifyHintLineFont1 = nullptr;
    QAction* ExpandCorvane1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* QuickHelp1 = nullptr;
    QAction* AboutCorvane1 = nullptr;

    // Pop-up menu of the page area.
    QMenu* PopupMenu1 = nullptr;
    QAction* CircuitEvaluation2 = nullptr;
    QAction* Reports2 = nullptr;
    QAction* TransformerList2 = nullptr;
    QAction* TubeList2 = nullptr;
    QMenu* AddtoScenarios1 = nullptr;
    QAction* Scenario1 = nullptr;
    QAction* Scenario2 = nullptr;
    QAction* Scenario3 = nullptr;
    QAction* Scenario4 = nullptr;
    QMenu* RecallScenarios1 = nullptr;
    QAction* RecallScenario1 = nullptr;
    QAction* RecallScenario2 = nullptr;
    QAction* RecallScenario3 = nullptr;
    QAction* RecallScenario4 = nullptr;
    QAction* ReviewScenarios1 = nullptr;

    // ---- Quick Help (help.cpp): the hover, press and focus handlers of the main window and its
    // pages, and the Quick Help window, which lives for the whole run.
    void SetupQuickHelp();
    void Label3MouseMove(QObject* Sender);
    void Label3MouseDown(QObject* Sender);
    void Label3MouseUp(QObject* Sender);
    void Panel2MouseMove(QObject* Sender);
    void Label13MouseMove(QObject* Sender);
    void Label13MouseDown(QObject* Sender);
    void Label13MouseUp(QObject* Sender);
    void Panel3MouseMove(QObject* Sender);
    void CmbBxTubeEnter(QObject* Sender);
    void FormActivate(QObject* Sender);
    std::unique_ptr<THelpForm> HelpForm;
    // The hover frames of the setup box (also used for the pages) and of the results panel.
    QFrame* BevelHelp = nullptr;
    QFrame* BevelHelp2 = nullptr;

    // ---- input rules and step buttons (begin)
    // Connects the setup fields, the bias and heater switches and the keys to their rules and
    // creates the 36 step buttons; the setup box's creation calls it last.
    void SetupInputRules();

    // The input rules. Sender decides whether the typing wait runs and whether frames are
    // marked: only when it is the rule's own field (or one of the bias buttons).
    void IqCmbBxChange(QObject* Sender);
    void TransformerCmbBxChange(QObject* Sender);
    void RloadCmbBxChange(QObject* Sender);
    void RkCmbBxChange(QObject* Sender);
    void VBCmbBxChange(QObject* Sender);
    void CmbBxVinChange(QObject* Sender);
    void UnitsSpnEdtChange(QObject* Sender);
    void RadioButtonCathodeClick(QObject* Sender);
    void RdGrpACDCClick(QObject* Sender);
    // Enter calculates; every key sets the Quick Help topic, F1 shows it. Returns true when the
    // key was used up.
    bool RloadCmbBxKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    // The Quick Help topic: the Tag of the control last keyed, times 10.
    int HelpTopic = 0;

    // The step buttons, Tags 1 to 36 (odd up, even down), six rows of three pairs.
    class TStepButton* SpdBtn1 = nullptr;
    TStepButton* SpeedButton2 = nullptr;
    TStepButton* SpdBtn3 = nullptr;
    TStepButton* SpeedButton4 = nullptr;
    TStepButton* SpdBtn5 = nullptr;
    TStepButton* SpeedButton6 = nullptr;
    TStepButton* SpeedButton7 = nullptr;
    TStepButton* SpeedButton8 = nullptr;
    TStepButton* SpeedButton9 = nullptr;
    TStepButton* SpeedButton10 = nullptr;
    TStepButton* SpeedButton11 = nullptr;
    TStepButton* SpeedButton12 = nullptr;
    TStepButton* SpeedButton13 = nullptr;
    TStepButton* SpeedButton14 = nullptr;
    TStepButton* SpeedButton15 = nullptr;
    TStepButton* SpeedButton16 = nullptr;
    TStepButton* SpeedButton17 = nullptr;
    TStepButton* SpeedButton18 = nullptr;
    TStepButton* SpeedButton19 = nullptr;
    TStepButton* SpeedButton20 = nullptr;
    TStepButton* SpeedButton21 = nullptr;
    TStepButton* SpeedButton22 = nullptr;
    TStepButton* SpeedButton23 = nullptr;
    TStepButton* SpeedButton24 = nullptr;
    TStepButton* SpeedButton25 = nullptr;
    TStepButton* SpeedButton26 = nullptr;
    TStepButton* SpeedButton27 = nullptr;
    TStepButton* SpeedButton28 = nullptr;
    TStepButton* SpeedButton29 = nullptr;
    TStepButton* SpeedButton30 = nullptr;
    TStepButton* SpeedButton31 = nullptr;
    TStepButton* SpeedButton32 = nullptr;
    TStepButton* SpeedButton33 = nullptr;
    TStepButton* SpeedButton34 = nullptr;
    TStepButton* SpeedButton35 = nullptr;
    TStepButton* SpeedButton36 = nullptr;
    // The button with the given Tag (1 to 36), else nullptr.
    TStepButton* StepButton(int tag) const;
    // Copies the up and down arrows of the first pair to the other buttons.
    void SetupStepButtonGlyphs();

    // Auto-repeat: the press starts Timer1 (800 ms, then 50 ms) for the button's Tag, the
    // release stops it. A failed repeated step stops the repeat.
    void SpdBtn1MouseDown(QObject* Sender, Qt::MouseButton Button);
    void SpdBtn1MouseUp(QObject* Sender, Qt::MouseButton Button);
    void Timer1Timer(QObject* Sender);
    QTimer* Timer1 = nullptr;

private:
    // One step of the button with this Tag; returns false when the field's value does not
    // allow it. Errors propagate to the caller's guard.
    bool StepField(int tag, QObject* Sender);
    void CreateStepButtons();
    void ConnectFieldRules();
    // Runs a rule for a user's edit of a field, through the error guard.
    void RunRule(void (TMainForm::*rule)(QObject*), QObject* sender);
    // The normalisation shared by the numeric fields; false when the rule must end here.
    bool NormaliseEntry(QComboBox* field, bool withMega);
    bool RuleTextIsZero(QComboBox* field) const;
    bool StepHeld = false;

public:
    // ---- input rules and step buttons (end)

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(TSplashForm* splash);
    void CreateControls();
    void CreateSetupBox();
    void CreateResultsPanel();
    void CreatePages();
    void CreateStatusLine();
    void CreateMenus();
    void CreatePopupMenu();
    void ConnectCommands();
    void PresetPages();
    void PlaceStatusLine();
    // The page commands' enable rule after a page change.
    void ShowPage(int page);
    void DrawChosenTrace();
    void SetOutputCaptions();
    void MarkGroup(ResultGroup group);
    // The idle-current rule, as the tube and transformer changes and FormShow run it.
    void RunIdleCurrentRule(QObject* Sender);

    struct ResultEntry {
        std::string Name;
        QLabel* Label;
        ResultGroup Group;
    };
    std::vector<ResultEntry> ResultLabels;
    QHash<QString, QLabel*> ResultByName;
    QColor HintColour;
    bool Shown = false;
    bool InResize = false;
    bool Closing = false;
    QEventLoop* DelayLoop = nullptr;
};
