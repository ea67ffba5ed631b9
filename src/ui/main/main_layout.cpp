// The main window's controls and menus, built from tables at their designed places (pixels at
// 96 dots per inch), so the Expand command can scale them as a whole. Nothing here connects a
// control: main_connect.cpp does.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <array>

#include "model/transformer_catalogue.h"
#include "model/tube_library.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"

namespace {

QComboBox* MakeCombo(QWidget* parent, const char* name, QRect place, int tag, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(Q(name));
    combo->setGeometry(place);
    combo->setEditable(editable);
    TurnCompletionOff(combo);
    ListFollowsText(combo);
    // The lists offer values; a typed text is never added to them.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    SetTag(combo, tag);
    return combo;
}

// The six numeric fields of the setup box, one row each; the rows leave room at the left edges
// 31, 45 and 59 for the step buttons (an up button above a down button in each column).
struct FieldRow {
    // Pointers to members let one loop create the widgets and store each in its own place in
    // TMainFormUi.
    QComboBox* TMainFormUi::*Field;
    QLabel* TMainFormUi::*Caption;
    const char* FieldName;
    const char* CaptionName;
    const char* CaptionText;
    // The field itself takes the next number: "Vin" has 7 and CmbBxVin 8. Tags therefore go up by
    // two from row to row.
    int CaptionTag;
    // Need not be one of the items: "455" and "4800" are not in their lists.
    const char* StartText;
    // The loop adds twelve items without checking for an end. A shorter list would leave null
    // pointers at the tail, which would be passed on as text.
    std::array<const char*, 12> Items;
    const char* Hint;
};

// Row tops run 90, 119, 148, 177, 206 and 235. The last field ends at 258, leaving a small gap
// above the Calculate button at 266; a seventh row would run into it.
constexpr int kFirstRowTop = 90;
constexpr int kRowPitch = 29;

// Listed from top to bottom, which is also the order of creation and so Qt's default tab order.
// The captions use tags 7 to 17 and the fields 8 to 18, between the transformer list's 6 and the
// Calculate button's 19. Inserting a row means renumbering, and Quick Help topics depend on these
// tags.
constexpr std::array<FieldRow, 6> kFieldRows{{
    {&TMainFormUi::CmbBxVin,
     &TMainFormUi::Label33,
     "CmbBxVin",
     "Label33",
     "Vin",
     7,
     "10",
     {"1", "2", "5", "10", "15", "20", "25", "30", "40", "50", "75", "100"},
     "Input Voltage| The peak value of the peak input voltage."},
    {&TMainFormUi::IqCmbBx,
     &TMainFormUi::Label19,
     "IqCmbBx",
     "Label19",
     "mA",
     9,
     "70",
     {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "120", "150"},
     "Current per triode |The static or idle current in ma's through each triode. "},
    {&TMainFormUi::VBCmbBx,
     &TMainFormUi::Label18,
     "VBCmbBx",
     "Label18",
     "B+",
     11,
     "450",
     {"200", "250", "300", "350", "400", "450", "500", "550", "600", "700", "800", "1000"},
     "Voltage from ground to B+ | Enter or choose the power supply voltage"},
    {&TMainFormUi::RkCmbBx,
     &TMainFormUi::Label10,
     "RkCmbBx",
     "Label10",
     "Rk",
     13,
     "0",
     {"0", "100", "200", "300", "470", "560", "680", "820", "1000", "1500", "2000", "3000"},
     "Cathode resistor| The cathode resistor of each triode, in ohms."},
    {&TMainFormUi::TransformerCmbBx,
     &TMainFormUi::Label12,
     "TransformerCmbBx",
     "Label12",
     "Rt",
     15,
     "455",
     {"0", "25", "50", "75", "100", "150", "200", "250", "300", "400", "500", "600"},
     "Primary resistance| The DC resistance of the output transformer's primary winding, in ohms."},
    {&TMainFormUi::RloadCmbBx,
     &TMainFormUi::Label37,
     "RloadCmbBx",
     "Label37",
     "Rl",
     17,
     "4800",
     {"1000", "1250", "1500", "2000", "2500", "3000", "3500", "4000", "5000", "6000", "8000", "10000"},
     "Plate load| The plate load impedance of the output transformer's primary, in ohms."},
}};

// The results panel: each group in a column of rows, a caption beside its value label.
struct ResultRow {
    // The caption names give the labels their object names. Three of them, Label27, Label35 and
    // Label36, are also compared by text in CreateResultsPanel to keep pointers to those captions.
    const char* CaptionName;
    const char* Caption;
    int CaptionTag;
    QLabel* TMainFormUi::*Value;
    // Serves as the object name and as the key in ResultByName, by which the marker order lists
    // find the label. Renaming one here means renaming it there too.
    const char* ValueName;
};

// One titled block of the panel. Column and Top place it, and the size of its box follows from
// RowCount.
struct ResultBlock {
    ResultGroup Group;
    QLabel* TMainFormUi::*Title;
    const char* TitleName;
    const char* TitleText;
    // Titles take part in Quick Help like captions, so their tags must also lie within the 20 to
    // 73 that SetupQuickHelp watches.
    int TitleTag;
    // Index into kColumnLeft, 0 to 3.
    int Column;
    int Top;
    // Sized for the largest block, IV Dynamics. In smaller blocks the unused entries hold null
    // pointers and must not be read.
    std::array<ResultRow, 15> Rows;
    // Must equal the number of rows filled in: too small hides the last ones, too large reads the
    // null entries.
    int RowCount;
};

// The columns are 125 apart, 121 of content plus 4 for the box borders between neighbours. The
// last ends at 518 + 121 = 639, just inside the panel's width of 641.
constexpr int kColumnLeft[4] = {143, 268, 393, 518};
constexpr int kColumnWidth = 121;
// The value label starts two pixels after the caption and takes what is left: 121 - 54 - 2 = 65.
constexpr int kCaptionWidth = 54;
constexpr int kTitleHeight = 16;
// Fifteen rows under a title end at 4 + 16 + 15 * 16 = 260, within the panel's height of 300.
constexpr int kResultRowHeight = 16;

using M = TMainFormUi;
// Two blocks share column 2 and two share column 3, so the lower one's Top must clear the upper
// one's box. Load with nine rows has a box from 2 to 166, and that of Tube Data starts at 172;
// Transformer ends at 102 and Max Ratings starts at 108. Adding a row above means moving the block
// below.
constexpr std::array<ResultBlock, 6> kResultBlocks{{
    {ResultGroup::IVDynamics,
     &M::Label66,
     "Label66",
     " IV Dynamics",
     35,
     0,
     4,
     {{{"Label21", "Vp max", 36, &M::PeakVlbl, "PeakVlbl"},
       {"Label63", "\u0394", 37, &M::LblVpD1, "LblVpD1"},
       {"Label6", "Vp avg", 38, &M::LabelVpIdle, "LabelVpIdle"},
       {"Label75", "\u0394", 39, &M::LblVpD2, "LblVpD2"},
       {"Label24", "Vp min", 40, &M::MinVLbl, "MinVLbl"},
       {"Label22", "Ip max", 46, &M::PeakIlbl, "PeakIlbl"},
       {"Label74", "\u0394", 47, &M::LblIpD2, "LblIpD2"},
       {"Label4", "Ip avg", 48, &M::LabelIpIdle, "LabelIpIdle"},
       {"Label80", "\u0394", 49, &M::LblIpD1, "LblIpD1"},
       {"Label5", "Ip min", 50, &M::MinILbl, "MinILbl"},
       {"Label23", "Vg min", 41, &M::VgMinLbl, "VgMinLbl"},
       {"Label64", "\u0394", 42, &M::LblVgD2, "LblVgD2"},
       {"Label67", "Vg @ idle", 43, &M::LabelVgIdle, "LabelVgIdle"},
       {"Label76", "\u0394", 44, &M::LblVgD1, "LblVgD1"},
       {"Label26", "Vg max", 45, &M::VgmaxLbl, "VgmaxLbl"}}},
     15},
    {ResultGroup::OutputStage,
     &M::Label107,
     "Label107",
     " Output Stage",
     51,
     1,
     4,
     {{{"Label46", "Wp idle", 52, &M::platedisLbl, "platedisLbl"},
       {"Label72", " Wp %", 53, &M::LabelPDisPercent, "LabelPDisPercent"},
       {"Label62", "Wp avg", 54, &M::platedisLbl2, "platedisLbl2"},
       {"Label54", "Gain", 55, &M::GainLbl, "GainLbl"},
       {"Label55", "Plate \u03b7", 56, &M::PlateEffLbl, "PlateEffLbl"},
       {"Label73", "Total \u03b7", 57, &M::LblTottalEff, "LblTottalEff"},
       {"Label25", "Plate Zo", 58, &M::TubeZoLbl, "TubeZoLbl"},
       {"Label53", "PSRR", 59, &M::PSRRLbl, "PSRRLbl"},
       {"Label50", "Rect. mA", 60, &M::RectLbl, "RectLbl"},
       {"Label52", "Vg SR", 61, &M::SlewRateLbl, "SlewRateLbl"},
       {"Label56", "Rk w", 62, &M::RkDisLbl, "RkDisLbl"},
       {"Label57", "Rk cap", 63, &M::CkLbl, "CkLbl"}}},
     12},
    {ResultGroup::Load,
     &M::Label108,
     "Label108",
     " Load",
     64,
     2,
     4,
     {{{"Label27", "W pk", 65, &M::OutputLbl, "OutputLbl"},
       {"Label35", "V pk", 66, &M::SpkrVLbl, "SpkrVLbl"},
       {"Label36", "I pk", 67, &M::SpkrILbl, "SpkrILbl"},
       {"Label38", "Z out", 68, &M::SpkrZoLbl, "SpkrZoLbl"},
       {"Label43", "DF", 71, &M::DFLbl, "DFLbl"},
       {"Label40", "Dist. 2nd", 69, &M::DistLbl, "DistLbl"},
       {"Label2", "2nd dB", 72, &M::LblDist3rd, "LblDist3rd"},
       {"Label8", "Dist. 3rd", 70, &M::Label9, "Label9"},
       {"Label17", "3rd dB", 73, &M::Label11, "Label11"}}},
     9},
    {ResultGroup::TubeData,
     &M::Label99,
     "Label99",
     " Tube Data",
     26,
     2,
     174,
     {{{"Label16", "mu", 27, &M::ptmuLbl, "ptmuLbl"},
       {"Label29", "gm", 28, &M::LblGm, "LblGm"},
       {"Label58", "gp", 29, &M::Lblgp, "Lblgp"},
       {"Label30", "rp", 30, &M::Lblrp, "Lblrp"}}},
     4},
    {ResultGroup::Transformer,
     &M::Label51,
     "Label51",
     " Transformer",
     20,
     3,
     4,
     {{{"Label13", "Heat", 21, &M::HeatLbl, "HeatLbl"},
       {"Label45", "Ratio", 22, &M::RatioLbl, "RatioLbl"},
       {"Label14", "Ratio\u00b2", 23, &M::Ratio2Lbl, "Ratio2Lbl"},
       {"Label49", "H", 24, &M::InductLbl, "InductLbl"},
       {"Label41", "\u03b7", 25, &M::PotentLbl, "PotentLbl"}}},
     5},
    {ResultGroup::Ratings,
     &M::Label7,
     "Label7",
     " Max Ratings",
     31,
     3,
     110,
     {{{"Label32", "I max", 32, &M::Label60, "Label60"},
       {"Label31", "V max", 33, &M::Label59, "Label59"},
       {"Label34", "Wp max", 34, &M::Label39, "Label39"}}},
     3},
}};

// The order in which each marker colours its group's labels.
constexpr std::array<const char*, 15> kIVDynamicsOrder{
    "LblVpD1", "LblVpD2",  "LblVgD1",     "LblVgD2", "LblIpD1",  "LblIpD2",     "PeakVlbl", "LabelVpIdle",
    "MinVLbl", "PeakIlbl", "LabelVgIdle", "MinILbl", "VgMinLbl", "LabelIpIdle", "VgmaxLbl"};
// Each name must be a ValueName of the same group. A misspelt one is not caught when compiling:
// the lookup in CreateResultsPanel would give a null label.
constexpr std::array<const char*, 12> kOutputStageOrder{
    "LabelPDisPercent", "RectLbl",   "PlateEffLbl", "platedisLbl", "SlewRateLbl",  "PSRRLbl",
    "RkDisLbl",         "TubeZoLbl", "GainLbl",     "CkLbl",       "platedisLbl2", "LblTottalEff"};
// Not the order on the panel: DistLbl comes before DFLbl here, and Label9 before LblDist3rd.
constexpr std::array<const char*, 9> kLoadOrder{"OutputLbl", "SpkrVLbl", "SpkrILbl",   "SpkrZoLbl", "DistLbl",
                                                "DFLbl",     "Label9",   "LblDist3rd", "Label11"};
// This list and the two after it follow the rows of their blocks.
constexpr std::array<const char*, 4> kTubeDataOrder{"ptmuLbl", "LblGm", "Lblgp", "Lblrp"};
constexpr std::array<const char*, 5> kTransformerOrder{"HeatLbl", "RatioLbl", "Ratio2Lbl", "InductLbl",
                                                       "PotentLbl"};
constexpr std::array<const char*, 3> kRatingsOrder{"Label60", "Label59", "Label39"};

// Output rows framed by a bevel whose hint the "Output in RMS" option rewrites.
struct OutputBevel {
    // Receives the frame created in CreateResultsPanel, which SetupQuickHelp then watches so that
    // hovering still reaches the caption beneath.
    QFrame* TMainFormUi::*Bevel;
    const char* Name;
    int Row; // row of the Load block
};
constexpr std::array<OutputBevel, 3> kOutputBevels{{
    {&M::Bevel11, "Bevel11", 0},
    {&M::Bevel12, "Bevel12", 1},
    {&M::Bevel13, "Bevel13", 2},
}};

} // namespace

void TMainForm::CreateControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    client->setFont(font);
    setCentralWidget(client);

    Ui->BevelTopLine = new QFrame(client);
    Ui->BevelTopLine->setObjectName(QStringLiteral("BevelTopLine"));
    Ui->BevelTopLine->setFrameShape(QFrame::HLine);
    Ui->BevelTopLine->setFrameShadow(QFrame::Sunken);
    Ui->BevelTopLine->setGeometry(0, 0, 648, 2);

    // Stacking: the results panel lowest, the page area above it, the setup box on top.
    CreateResultsPanel();
    CreatePages();
    CreateSetupBox();
    CreateStatusLine();
    CreateMenus();
    CreatePopupMenu();
}

void TMainForm::CreateSetupBox() {
    Ui->Panel2 = new QGroupBox(QStringLiteral("Circuit Setup"), centralWidget());
    Ui->Panel2->setObjectName(QStringLiteral("Panel2"));
    Ui->Panel2->setGeometry(2, 4, 137, 296);
    // Opaque: in the short form it covers the tube pictures of the results panel.
    Ui->Panel2->setAutoFillBackground(true);
    // The triode count ModelK was last scaled for.
    SetTag(Ui->Panel2, 1);

    Ui->Label3 = MakeLabel(Ui->Panel2, "Label3", "Tube", {6, 15, 60, 13}, 1);
    Ui->CmbBxTube = MakeCombo(Ui->Panel2, "CmbBxTube", {4, 28, 84, 21}, 2, false);
    for (std::string_view text : TubeListTexts())
        Ui->CmbBxTube->addItem(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    SetHint(Ui->CmbBxTube, Q("Output tube| Choose the output tube."));

    Ui->Label1 = MakeLabel(Ui->Panel2, "Label1", "Parallel", {90, 15, 45, 13}, 3);
    Ui->UnitsSpnEdt = new TSpinEdit(Ui->Panel2);
    Ui->UnitsSpnEdt->setObjectName(QStringLiteral("UnitsSpnEdt"));
    Ui->UnitsSpnEdt->setGeometry(90, 28, 43, 21);
    SetTag(Ui->UnitsSpnEdt, 4);
    SetHint(Ui->UnitsSpnEdt, Q("Parallel tubes| The number of triodes working in parallel."));

    Ui->Label28 = MakeLabel(Ui->Panel2, "Label28", "Transformer", {6, 51, 120, 13}, 5);
    Ui->CmbBxTran = MakeCombo(Ui->Panel2, "CmbBxTran", {4, 64, 129, 21}, 6, false);
    for (std::string_view name : TransformerNames())
        Ui->CmbBxTran->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    SetHint(Ui->CmbBxTran, Q("Output transformer| Choose the output transformer, or User Defined to enter "
                             "its load and primary resistance."));

    for (std::size_t i = 0; i < kFieldRows.size(); ++i) {
        const FieldRow& row = kFieldRows[i];
        const int top = kFirstRowTop + static_cast<int>(i) * kRowPitch;
        (*Ui).*row.Caption =
            MakeLabel(Ui->Panel2, row.CaptionName, row.CaptionText, {4, top + 5, 27, 14}, row.CaptionTag);
        QComboBox* field =
            MakeCombo(Ui->Panel2, row.FieldName, {74, top + 1, 59, 22}, row.CaptionTag + 1, true);
        for (const char* item : row.Items)
            field->addItem(Q(item));
        field->setEditText(Q(row.StartText));
        // The widest values the fields are written with (a solved cathode resistor, a load in
        // ohms) have six digits; they must show whole.
        FitFieldFont(field, QStringLiteral("100100"));
        SetHint(field, Q(row.Hint));
        (*Ui).*row.Field = field;
    }
    // A catalogue transformer locks these two; the layout starts them locked.
    Ui->TransformerCmbBx->setEnabled(false);
    Ui->RloadCmbBx->setEnabled(false);

    Ui->CalcBtn = new QPushButton(QStringLiteral(" &Calculate Results"), Ui->Panel2);
    Ui->CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
    Ui->CalcBtn->setGeometry(4, 266, 129, 24);
    SetTag(Ui->CalcBtn, 19);
    SetHint(Ui->CalcBtn,
            Q("Calculate| Press to recalculate the results and update the schematic and curves."));
}

// Builds the blocks from kResultBlocks and leaves two ways to reach the value labels: ResultByName
// by object name, and ResultLabels as a list grouped and ordered for the markers.
void TMainForm::CreateResultsPanel() {
    Ui->Panel3 = new QFrame(centralWidget());
    Ui->Panel3->setObjectName(QStringLiteral("Panel3"));
    Ui->Panel3->setFrameShape(QFrame::NoFrame);
    // Starts at the window's left edge, since the 141 pixels left of the blocks hold the two tube
    // pictures. The setup box covers that same strip when it is shown.
    Ui->Panel3->setGeometry(0, 2, 641, 300);

    Ui->ImageOutline = MakeLabel(Ui->Panel3, "ImageOutline", "", {8, 16, 60, 180});
    Ui->ImageBase = MakeLabel(Ui->Panel3, "ImageBase", "", {72, 90, 64, 64});
    for (QLabel* picture : {Ui->ImageOutline, Ui->ImageBase}) {
        // The picture is stretched to the label's size, so it follows when the label is resized.
        picture->setScaledContents(true);
        picture->setAlignment(Qt::AlignCenter);
    }
    ShowDefaultTubePictures(Ui->ImageOutline, Ui->ImageBase);

    // One palette, copied from the panel and changed in two colours, serves the value labels of
    // all blocks.
    QPalette valuePalette = Ui->Panel3->palette();
    valuePalette.setColor(QPalette::Window, Qt::black);
    valuePalette.setColor(QPalette::WindowText, AquaColour());

    for (const ResultBlock& block : kResultBlocks) {
        const int left = kColumnLeft[block.Column];
        // Created before the title and rows of its block, so it lies beneath them and its sunken
        // border shows around them.
        auto* box = new QFrame(Ui->Panel3);
        box->setFrameShape(QFrame::Box);
        box->setFrameShadow(QFrame::Sunken);
        // Reaches two pixels beyond the content at the left and top. For IV Dynamics this gives
        // (141, 2), 124 wide and 16 + 240 + 4 = 260 high, ending just before the next column's box
        // at 266.
        box->setGeometry(left - 2, block.Top - 2, kColumnWidth + 3,
                         kTitleHeight + block.RowCount * kResultRowHeight + 4);
        QLabel* title = MakeLabel(Ui->Panel3, block.TitleName, block.TitleText,
                                  {left, block.Top, kColumnWidth, kTitleHeight - 1}, block.TitleTag);
        (*Ui).*block.Title = title;
        // Stops at RowCount, not at the array's size, because the entries beyond it are null.
        for (int r = 0; r < block.RowCount; ++r) {
            const ResultRow& row = block.Rows[static_cast<std::size_t>(r)];
            // "Vp min", row 4 of a block at top 4, lands at 4 + 16 + 64 = 84.
            const int top = block.Top + kTitleHeight + r * kResultRowHeight;
            QLabel* caption = MakeLabel(Ui->Panel3, row.CaptionName, row.Caption,
                                        {left, top, kCaptionWidth, kResultRowHeight - 1}, row.CaptionTag);
            // The bold setting comes from the client area. The caption's font is copied and
            // changed in bold alone, so family and size stay as they were.
            caption->setFont([f = caption->font()]() mutable {
                f.setBold(false);
                return f;
            }());
            // In the first column the label starts at 143 + 56 = 199 and is 65 wide, ending flush
            // with the title at 264. It starts without text.
            QLabel* value = MakeLabel(
                Ui->Panel3, row.ValueName, "",
                {left + kCaptionWidth + 2, top, kColumnWidth - kCaptionWidth - 2, kResultRowHeight - 1});
            // A label does not normally paint its own background; without this the black of the
            // palette would not show.
            value->setAutoFillBackground(true);
            value->setPalette(valuePalette);
            value->setIndent(3);
            (*Ui).*row.Value = value;
            // Filled while the rows are built, because the group lists at the end look their
            // labels up here.
            ResultByName.insert(Q(row.ValueName), value);
            // Compared as string_view so that the characters count and not the pointers. These
            // three captions are kept in Ui; the others can be reached by object name or tag.
            if (block.Group == ResultGroup::Load && row.CaptionName == std::string_view("Label27"))
                Ui->Label27 = caption;
            if (block.Group == ResultGroup::Load && row.CaptionName == std::string_view("Label35"))
                Ui->Label35 = caption;
            if (block.Group == ResultGroup::Load && row.CaptionName == std::string_view("Label36"))
                Ui->Label36 = caption;
        }
        // Done once the Load rows exist, so that the frames can be raised above them.
        if (block.Group == ResultGroup::Load) {
            for (const OutputBevel& b : kOutputBevels) {
                // A transparent frame over the row carries the row's hint.
                auto* bevel = new QFrame(Ui->Panel3);
                bevel->setObjectName(Q(b.Name));
                bevel->setFrameShape(QFrame::NoFrame);
                // Covers caption and value together, 121 by 15. Bevel12 sits at 4 + 16 + 1 * 16 =
                // 36, the top of "V pk".
                bevel->setGeometry(left, block.Top + kTitleHeight + b.Row * kResultRowHeight, kColumnWidth,
                                   kResultRowHeight - 1);
                // On top, the frame receives the mouse and its hint can show. The labels beneath
                // then get no moves of their own, which is why the Quick Help filter looks for the
                // caption under the pointer.
                bevel->raise();
                (*Ui).*b.Bevel = bevel;
            }
        }
    }

    // A generic lambda, since the order arrays differ in length. A name that is missing from
    // ResultByName would put a null label in the list.
    const auto addGroup = [this](ResultGroup group, const auto& order) {
        for (const char* name : order)
            ResultLabels.push_back({name, ResultByName.value(Q(name)), group});
    };
    addGroup(ResultGroup::IVDynamics, kIVDynamicsOrder);
    addGroup(ResultGroup::OutputStage, kOutputStageOrder);
    addGroup(ResultGroup::Load, kLoadOrder);
    addGroup(ResultGroup::TubeData, kTubeDataOrder);
    addGroup(ResultGroup::Transformer, kTransformerOrder);
    addGroup(ResultGroup::Ratings, kRatingsOrder);
}

void TMainForm::CreatePages() {
    Ui->Notebook1 = new QStackedWidget(centralWidget());
    Ui->Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Ui->Notebook1->setGeometry(141, 2, 499, 300);
    // Opaque: in the short form the results panel lies beneath the pages.
    Ui->Notebook1->setAutoFillBackground(true);
    Ui->CurvesPage = new TCurvesPage(Ui->Notebook1);
    Ui->CurvesPage->setObjectName(QStringLiteral("Curves"));
    Ui->SchematicPage = new TSchematicPage(Ui->Notebook1);
    Ui->SchematicPage->setObjectName(QStringLiteral("Schematic"));
    Ui->ScopePage = new TScopePage(Ui->Notebook1);
    Ui->ScopePage->setObjectName(QStringLiteral("WaveForms"));
    Ui->Notebook1->addWidget(Ui->CurvesPage);
    Ui->Notebook1->addWidget(Ui->SchematicPage);
    Ui->Notebook1->addWidget(Ui->ScopePage);
    Ui->Notebook1->setCurrentIndex(1);
    Ui->CurvesPage->SetHost(this);
    Ui->SchematicPage->SetHost(this);
    Ui->ScopePage->SetHost(this);
    Ui->Notebook1->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TMainForm::CreateStatusLine() {
    Ui->StatusLine = new QFrame(centralWidget());
    Ui->StatusLine->setObjectName(QStringLiteral("StatusLine"));
    Ui->StatusLine->setFrameShape(QFrame::Panel);
    Ui->StatusLine->setFrameShadow(QFrame::Sunken);
    // Overlaps the last two pixels of the results panel and the pages, which end at 302, and
    // covers them because it is created later. It is as wide as the line at the top, 648.
    Ui->StatusLine->setGeometry(0, 300, 648, 26);
    Ui->LabelHint = MakeLabel(Ui->StatusLine, "LabelHint", "", {3, 3, 642, 20});
    // Needed for the black background to be painted, as with the value labels.
    Ui->LabelHint->setAutoFillBackground(true);
    Ui->LabelHint->setIndent(4);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    // Set explicitly, or the window's bold font would show through.
    font.setBold(false);
    font.setItalic(false);
    Ui->LabelHint->setFont(font);
    // The colour is kept in a member besides going into the palette, so later code can tell which
    // one is in use.
    HintColour = Qt::white;
    QPalette palette = Ui->LabelHint->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, HintColour);
    Ui->LabelHint->setPalette(palette);
}

namespace {

// The menu owns the action. Without a hint argument SetHint is not called at all.
QAction* AddCommand(QMenu* menu, const char* name, const char* caption, const char* hint = nullptr) {
    QAction* action = menu->addAction(Q(caption));
    action->setObjectName(Q(name));
    if (hint)
        SetHint(action, Q(hint));
    return action;
}

// The owner becomes the menu's parent, which is what lets CreateMenus find it among the window's
// children.
QMenu* AddMenu(QWidget* owner, QMenuBar* bar, const char* name, const char* caption,
               const char* hint = nullptr) {
    auto* menu = new QMenu(Q(caption), owner);
    menu->setObjectName(Q(name));
    if (hint)
        SetHint(menu->menuAction(), Q(hint));
    // The bar shows the menu through its menuAction, so a hint for the bar entry has to be set on
    // that action and not on the menu.
    bar->addMenu(menu);
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const char* name, const char* caption, const char* hint = nullptr) {
    // The new menu is a child of its parent menu, so a recursive search from the window reaches it
    // too.
    QMenu* menu = parent->addMenu(Q(caption));
    menu->setObjectName(Q(name));
    // Menu and action share the name; a search by name must therefore also give the type.
    menu->menuAction()->setObjectName(Q(name));
    if (hint)
        SetHint(menu->menuAction(), Q(hint));
    return menu;
}

// An entry that acts on a click directly, with no menu below it.
QAction* AddBarCommand(QMenuBar* bar, const char* name, const char* caption, const char* hint = nullptr) {
    QAction* action = bar->addAction(Q(caption));
    action->setObjectName(Q(name));
    if (hint)
        SetHint(action, Q(hint));
    return action;
}

// Shared by the eight store items, four in the Scenarios menu and four in the popup menu.
constexpr const char* kStoreHint = "Click to store the current circuit values.";

} // namespace

void TMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    Ui->File1 = AddMenu(this, bar, "File1", "&File", "Test test");
    Ui->PrinterSetup1 = AddCommand(Ui->File1, "PrinterSetup1", "Printer Setup...");
    Ui->File1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Ui->RecallCircuit1 = AddCommand(Ui->File1, "RecallCircuit1", "Recall Circuit...",
                                    "Click to bring up the Recall Circuit dialog box.");
    Ui->SaveCircuit1 = AddCommand(Ui->File1, "SaveCircuit1", "Save Circuit...",
                                  "Click to bring up the Save Circuit dialog box.");
    Ui->File1->addSeparator()->setObjectName(QStringLiteral("N5"));
    Ui->Exit1 = AddCommand(Ui->File1, "Exit1", "E&xit", "Click to close Corvane.");

    Ui->Tools1 = AddMenu(this, bar, "Tools1", "Tool&s");
    Ui->CircuitEvaluation1 = AddCommand(Ui->Tools1, "CircuitEvaluation1", "Circuit Evaluation...",
                                        "Click to bring up the Circuit Evaluation dialog box.");
    Ui->Reports1 =
        AddCommand(Ui->Tools1, "Reports1", "Reports...", "Click to bring up the Print Reports dialog box.");
    Ui->TransformerList1 = AddCommand(Ui->Tools1, "TransformerList1", "Transformer List...",
                                      "Click to bring up the Output Transformer dialog box.");
    Ui->Tubelist1 =
        AddCommand(Ui->Tools1, "Tubelist1", "Tube List...", "Click to bring up the Output Tube dialog box.");

    Ui->Scenarios1 = AddMenu(this, bar, "Scenarios1", "Sce&narios", "Save and Recall Scenarios");
    Ui->SaveScenario1 =
        AddSubmenu(Ui->Scenarios1, "SaveScenario1", "Store Scenario", "Store current circirt variables.");
    Ui->Scenario11 = AddCommand(Ui->SaveScenario1, "Scenario11", "Scenario 1", kStoreHint);
    Ui->Scenario21 = AddCommand(Ui->SaveScenario1, "Scenario21", "Scenario 2", kStoreHint);
    Ui->Scenario31 = AddCommand(Ui->SaveScenario1, "Scenario31", "Scenario 3", kStoreHint);
    Ui->Scenario41 = AddCommand(Ui->SaveScenario1, "Scenario41", "Scenario 4", kStoreHint);
    Ui->RecallScenario5 =
        AddSubmenu(Ui->Scenarios1, "RecallScenario5", "Recall Scenario", "Recall current circirt variables");
    Ui->RecallScenario12 = AddCommand(Ui->RecallScenario5, "RecallScenario12", "Scenario 1", "Empty");
    Ui->RecallScenario22 = AddCommand(Ui->RecallScenario5, "RecallScenario22", "Scenario 2", "Empty");
    Ui->RecallScenario32 = AddCommand(Ui->RecallScenario5, "RecallScenario32", "Scenario 3", "Empty");
    Ui->RecallScenario42 = AddCommand(Ui->RecallScenario5, "RecallScenario42", "Scenario 4", "Empty");
    Ui->Scenarios1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Ui->ReviewScenarios2 = AddCommand(Ui->Scenarios1, "ReviewScenarios2", "Review Scenarios...",
                                      "Click to bring up the scenario veiwer grid.");
    for (QAction* recall :
         {Ui->RecallScenario12, Ui->RecallScenario22, Ui->RecallScenario32, Ui->RecallScenario42})
        recall->setEnabled(false);

    Ui->Results1 =
        AddBarCommand(bar, "Results1", "&Results", "Click to see variable inputs and data results.");
    Ui->Schematic1 = AddBarCommand(bar, "Schematic1", "Sch&ematic");
    Ui->Schematic1->setEnabled(false);
    Ui->Curves1 = AddBarCommand(bar, "Curves1", "Cur&ves", "|Click to see IV curves for this tube.");
    Ui->WaveForms1 =
        AddBarCommand(bar, "WaveForms1", "&Wave Forms", "Click to show the amplifier's output waveform.");

    Ui->Options1 = AddMenu(this, bar, "Options1", "&Options");
    Ui->AddRectification1 =
        AddCommand(Ui->Options1, "AddRectification1", "Add Rectification",
                   "Check to enclude the rectification effects in the distortion and IV calculations.");
    Ui->OutputinRMS1 = AddCommand(Ui->Options1, "OutputinRMS1", "Output in RMS",
                                  "Check to show the output to the speaker values in RMS terms.");
    Ui->VoltageResolution1 = AddSubmenu(Ui->Options1, "VoltageResolution1", "Resolution");
    Ui->Fine1 =
        AddCommand(Ui->VoltageResolution1, "Fine1", "Fine", "Check to increase voltage value resolution.");
    Ui->Coarse1 = AddCommand(Ui->VoltageResolution1, "Coarse1", "Coarse",
                             "Check to decrease voltage value resolution.");
    Ui->Options1->addSeparator()->setObjectName(QStringLiteral("N4"));
    Ui->ShowHints1 = AddCommand(Ui->Options1, "ShowHints1", "Show Hint Balloons",
                                "Check to display the yellow hint balloons near the cursor.");
    Ui->ModifyHintLineFont1 = AddCommand(Ui->Options1, "ModifyHintLineFont1", "Modify Hint Line Font...",
                                         "Click to bring up the Font Selection dialog.");
    Ui->ExpandCorvane1 = AddCommand(Ui->Options1, "ExpandCorvane1", "Expand Corvane",
                                    "|Check to expand the size this program.");
    for (QAction* option : {Ui->AddRectification1, Ui->OutputinRMS1, Ui->Fine1, Ui->Coarse1, Ui->ShowHints1,
                            Ui->ExpandCorvane1})
        option->setCheckable(true);
    Ui->AddRectification1->setChecked(true);
    Ui->Fine1->setChecked(true);
    Ui->ShowHints1->setChecked(true);

    Ui->Help1 = AddMenu(this, bar, "Help1", "&Help");
    Ui->QuickHelp1 = AddCommand(Ui->Help1, "QuickHelp1", "Quick Help");
    Ui->AboutCorvane1 =
        AddCommand(Ui->Help1, "AboutCorvane1", "About Corvane", "Information on this program");
}

void TMainForm::CreatePopupMenu() {
    Ui->PopupMenu1 = new QMenu(this);
    Ui->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ui->CircuitEvaluation2 = AddCommand(Ui->PopupMenu1, "CircuitEvaluation2", "Circuit Evaluation...",
                                        "Click to bring up the Circuit Evaluation dialog box.");
    Ui->Reports2 = AddCommand(Ui->PopupMenu1, "Reports2", "Reports...",
                              "Click to bring up the Print Reports dialog box.");
    Ui->TransformerList2 = AddCommand(Ui->PopupMenu1, "TransformerList2", "Transformer List...",
                                      "Click to bring up the Output Transformer dialog box.");
    Ui->TubeList2 = AddCommand(Ui->PopupMenu1, "TubeList2", "Tube List...",
                               "Click to bring up the Output Tube dialog box.");
    Ui->PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N7"));
    Ui->AddtoScenarios1 = AddSubmenu(Ui->PopupMenu1, "AddtoScenarios1", "Save Scenario");
    Ui->Scenario1 = AddCommand(Ui->AddtoScenarios1, "Scenario1", "Scenario 1", kStoreHint);
    Ui->Scenario2 = AddCommand(Ui->AddtoScenarios1, "Scenario2", "Scenario 2", kStoreHint);
    Ui->Scenario3 = AddCommand(Ui->AddtoScenarios1, "Scenario3", "Scenario 3", kStoreHint);
    Ui->Scenario4 = AddCommand(Ui->AddtoScenarios1, "Scenario4", "Scenario 4", kStoreHint);
    Ui->RecallScenarios1 = AddSubmenu(Ui->PopupMenu1, "RecallScenarios1", "Recall Scenario");
    Ui->RecallScenario1 = AddCommand(Ui->RecallScenarios1, "RecallScenario1", "Scenario 1", "Empty");
    Ui->RecallScenario2 = AddCommand(Ui->RecallScenarios1, "RecallScenario2", "Scenario 2", "Empty");
    Ui->RecallScenario3 = AddCommand(Ui->RecallScenarios1, "RecallScenario3", "Scenario 3", "Empty");
    Ui->RecallScenario4 = AddCommand(Ui->RecallScenarios1, "RecallScenario4", "Scenario 4", "Empty");
    Ui->PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Ui->ReviewScenarios1 = AddCommand(Ui->PopupMenu1, "ReviewScenarios1", "Review Scenarios...");
    for (QAction* recall :
         {Ui->RecallScenario1, Ui->RecallScenario2, Ui->RecallScenario3, Ui->RecallScenario4})
        recall->setEnabled(false);
}
