#pragma once
// The main window's controls. They are its own: only the units of the main window's side include
// this header (its members' files, its hosts of the dialogs, its report snapshots and its scenario
// commands); the tests find a control by its object name. main_layout.cpp and main_steps.cpp make
// them, parented to the window, which owns them.
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class TCurvesPage;
class TMainForm;
class TSchematicPage;
class TScopePage;
class TSpinEdit;
class TStepButton;

struct TMainFormUi {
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

    // The hover frames of the setup box (also used for the pages) and of the results panel.
    QFrame* BevelHelp = nullptr;
    QFrame* BevelHelp2 = nullptr;

    // The step buttons, Tags 1 to 36 (odd up, even down), six rows of three pairs.
    TStepButton* SpdBtn1 = nullptr;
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
    // The auto-repeat of a held step button.
    QTimer* Timer1 = nullptr;
};

// The controls of a main window, for the units of its own side.
TMainFormUi& UiOf(TMainForm& form);
const TMainFormUi& UiOf(const TMainForm& form);
