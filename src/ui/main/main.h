#pragma once
// The main window: the circuit-setup box, the results panel, the page area with the curves,
// schematic and oscilloscope pages, the menus and the hint line. It owns the circuit: its fields
// hold the inputs as text and every calculation reads them afresh.
//
// The implementation is split by concern: main.cpp (creation, showing, closing, the typing wait,
// about box), main_layout.cpp (controls and menus), main_connect.cpp (what they run),
// main_results.cpp (results panel, stale marking), main_calc.cpp (calculation display, tube and
// transformer changes), main_commands.cpp (page commands, options, resize, expand, the commands
// that open other windows),
// main_settings.cpp (CORVANE.INI), main_help.cpp (Quick Help handlers); the input rules and step
// buttons live in main_rules.cpp and main_steps.cpp. Its side of the dialogs (their hosts) is in
// main_dialogs.cpp, of the reports (their snapshots) in main_report_snapshot.cpp. The controls are
// private (main_ui.h, made by main_layout.cpp); the tests find them by their object names.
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

class QComboBox;
class QEventLoop;
class QLabel;
class TSplashForm;
class TStepButton;
struct TMainFormUi;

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

    // A later start of the program handed over: raise and activate the window.
    void BringToFront();
    // The about box's text (tests read it).
    QString AboutText() const;

    // ---- hint line
    void ShowHint(const QString& hint);
    // Outer size as the settings file keeps it (the window including its menu bar) and the
    // client height below the menu bar.
    int OuterWidth() const;
    int OuterHeight() const;
    int ClientHeight() const;
    void SetOuterSize(int width, int height);
    // Scales the window and everything on it by num/den.
    void ScaleWindow(int num, int den);
    // The hint line's font colour (the font itself is LabelHint's).
    void SetHintColour(const QColor& colour);
    QColor HintLineColour() const;
    // A result value label's font colour.
    static void SetLabelColour(QLabel* label, const QColor& colour);
    static QColor LabelColour(const QLabel* label);
    // The results panel's values by their label's name ("PeakVlbl", "Label59", ...): the text and
    // the font colour. A name the panel does not have reads as an empty text and an invalid
    // colour, and writing to it does nothing.
    QString ResultText(std::string_view name) const;
    void SetResultText(std::string_view name, const QString& text);
    QColor ResultColour(std::string_view name) const;
    void SetResultColour(std::string_view name, const QColor& colour);
    // The names of the value labels a marker colours, in the marker's order.
    std::vector<std::string> GroupResultNames(ResultGroup group) const;
    // The frames behind the curves (Shape1) and the schematic (Shape2).
    void SetShape1Colour(const QColor& colour) override;
    void SetShape2Colour(const QColor& colour);
    QColor Shape1Colour() const;
    QColor Shape2Colour() const;
    SetupTexts ReadSetupTexts() const;

    // ---- settings file
    void ReadSettings();
    void WriteSettings();

    // ---- what the hosts of its dialogs and its scenario slots run: the calculation, the tube and
    // transformer changes, the input rules, the typing wait and the marks of stale results
    void CalcBtnClick(QObject* Sender);
    void CmbBxTubeChange(QObject* Sender) override;
    void SetTransformer(int Index);
    void CmbBxTranChange(QObject* Sender);
    // Whether each of the 14 controls a catalogue transformer locks is open, in the lock's order
    // (the step buttons of the primary-resistance and load fields, then the two fields), and
    // opening or closing them from such a list.
    std::vector<bool> TransformerLockOpen() const;
    void SetTransformerLockOpen(const std::vector<bool>& open);
    // The input rules of the setup fields. Sender decides whether the typing wait runs and
    // whether frames are marked: only when it is the rule's own field (or one of the bias
    // buttons).
    void IqCmbBxChange(QObject* Sender);
    void TransformerCmbBxChange(QObject* Sender);
    void RloadCmbBxChange(QObject* Sender);
    void RkCmbBxChange(QObject* Sender);
    void VBCmbBxChange(QObject* Sender);
    void CmbBxVinChange(QObject* Sender);
    // The typing wait: handles events until the time has passed; returns at once while another
    // wait runs. Closing or destroying the window ends it.
    void Delay(unsigned milliseconds);

    // ---- results panel and stale marking
    void MarkIVDynamicsStale(QObject* Sender);
    void MarkOutputStageStale(QObject* Sender);
    void MarkLoadStale(QObject* Sender);
    void MarkTubeDataStale(QObject* Sender);
    void MarkTransformerStale(QObject* Sender);
    void ColourAllResults(QObject* Sender, const QColor& colour);
    // Locks "Reports...", "Store Scenario" and "Save Scenario" until the next calculation.
    void Disable(QObject* Sender);

    // ---- host interfaces of the pages
    void CurvesControlHovered(int tag) override;
    void CurvesFieldEntered(int tag) override;
    void CurvesFieldKeyDown(int tag, int key, Qt::KeyboardModifiers shift) override;
    QString IqCmbBxText() const override;
    QString RloadCmbBxText() const override;
    QString CmbBxTranText() const override;
    QString CmbBxTubeText() const override;
    QString LabelVgIdleCaption() const override;
    QString CkLblCaption() const override;
    void ScopeControlHovered(int tag) override;
    void ScopeFieldEntered(int tag) override;
    void ScopeFieldKeyDown(int tag, int key, Qt::KeyboardModifiers shift) override;
    int TubeComboIndex() const override;
    void SetTubeComboIndex(int index) override;
    void TubeListUpdateSchematic() override;
    bool CurveOverlayDown() const override;
    bool CurvesPageShowing() const override;
    void RedrawCurvePlot() override;
    void ShowTubePictures(std::string_view outline, std::string_view base) override;
    void SetHelpTopic(int topic) override;
    void ShowQuickHelp() override;
    void RefreshQuickHelp() override;
    void SetHelpTopicList(const QStringList& names) override;
    void SelectHelpTopicEntry(int index) override;
    void FillHelpTopics() override;

    // ---- window state, read by the hosts of its dialogs
    // True while the typing wait runs.
    bool DelayActive() const { return FDelayActive; }
    bool Expanded() const { return FExpanded; }
    bool LongForm() const { return FLongForm; }
    // The folder of the saved circuits; the settings file names it.
    const QString& InstallDirectory() const { return FInstallDirectory; }
    // The name last confirmed in the saved-circuits dialog, in either mode; the recall reads it.
    const QString& CircuitName() const { return FCircuitName; }
    void SetCircuitName(const QString& name) { FCircuitName = name; }
    // The name typed for "User Defined" in the transformer list, kept for the whole run.
    const QString& UserTransformerName() const { return FUserTransformerName; }
    void SetUserTransformerName(const QString& name) { FUserTransformerName = name; }
    // What the window adds to the client area's height, for the minimum height of the short form.
    int MinHeightExtra() const { return FMinHeightExtra; }
    // The Quick Help topic: the Tag of the control last keyed, times 10.
    int HelpTopic() const { return FHelpTopic; }

private:
    bool FDelayActive = false;
    bool FExpanded = false;
    bool FLongForm = true;
    QString FInstallDirectory;
    QString FCircuitName;
    QString FUserTransformerName;
    int FMinHeightExtra = 0;
    int FHelpTopic = 0;

    // Routes the mouse, focus and activation events of the window to its Quick Help handlers.
    friend class TMainHelpFilter;
    // The filter, a child of the window; the destructor removes it first.
    QObject* HelpFilter = nullptr;

    // ---- start, end, typing wait
    void FormShow(QObject* Sender);
    void FormClose();
    void Exit1Click(QObject* Sender);
    void HelpAbout(QObject* Sender);
    void DelayTimerTimer(QObject* Sender);

    // ---- page commands and window form
    void Results1Click(QObject* Sender);
    void Schematic1Click(QObject* Sender);
    void Curves1Click(QObject* Sender) override;
    void WaveForms1Click(QObject* Sender);
    void FormResize();

    // ---- options and tools
    void AddRectification1Click(QObject* Sender);
    void OutputinRMS1Click(QObject* Sender);
    void Fine1Click(QObject* Sender);
    void ShowHints1Click(QObject* Sender);
    void ModifyHintLineFont1Click(QObject* Sender);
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

    // ---- Quick Help (main_help.cpp): the hover, press and focus handlers of the main window and
    // its pages.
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
    // The hover over a control of the setup box's side or of a page: tag is the control's Tag,
    // its Quick Help topic; label is the control when it is a label, which is framed.
    void ShowHoveredTopic(int tag, const QLabel* label);
    // The focus entered a control with this Tag.
    void ShowEnteredTopic(int tag);
    // A key went down in a field with this Tag (the setup box's or a page's): Enter calculates, its topic
    // becomes the help topic, F1 shows Quick Help.
    void PageFieldKeyDown(int tag, int key);

    // ---- input rules and step buttons
    // Connects the setup fields, the bias and heater switches and the keys to their rules and
    // creates the 36 step buttons; the setup box's creation calls it last.
    void SetupInputRules();

    // The rules of the count field and the bias and heater switches.
    void UnitsSpnEdtChange(QObject* Sender);
    void RadioButtonCathodeClick(QObject* Sender);
    void RdGrpACDCClick(QObject* Sender);
    // Enter calculates; every key sets the Quick Help topic, F1 shows it. Returns true when the
    // key was used up.
    bool RloadCmbBxKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);

    // The button with the given Tag (1 to 36), else nullptr.
    TStepButton* StepButton(int tag) const;
    // The controls a catalogue transformer locks, in the lock's order; missing buttons are skipped.
    std::vector<QWidget*> TransformerLockControls() const;
    // Copies the up and down arrows of the first pair to the other buttons.
    void SetupStepButtonGlyphs();

    // Auto-repeat: the press starts Timer1 (800 ms, then 50 ms) for the button's Tag, the
    // release stops it. A failed repeated step stops the repeat.
    void SpdBtn1MouseDown(QObject* Sender, Qt::MouseButton Button);
    void SpdBtn1MouseUp(QObject* Sender, Qt::MouseButton Button);
    void Timer1Timer(QObject* Sender);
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
    // What the controls run (main_connect.cpp), connected once they are all built.
    void ConnectControls();
    void ConnectMenuHints();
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

    // The controls (main_ui.h), for the members and, through UiOf, the units of the window's side.
    std::unique_ptr<TMainFormUi> Ui;
    friend TMainFormUi& UiOf(TMainForm& form);
    friend const TMainFormUi& UiOf(const TMainForm& form);
    // The tube list and the Quick Help window live for the whole run, created after the window.
    std::unique_ptr<TPowerTubesDlg> PowerTubesDlg;
    std::unique_ptr<THelpForm> HelpForm;
};
