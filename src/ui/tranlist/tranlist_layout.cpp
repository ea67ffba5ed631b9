// The transformer list dialog's controls at their designed places (pixels at 96 dots per inch):
// the sort choice, the three lists, the value cells and the figure fields of "User Defined".
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "model/transformer_list.h"
#include "platform/convert.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/fonts.h"
#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"
#include "ui/tranlist/tranlist.h"

namespace {

// ---- layout, pixels of the designed window
constexpr int kClientWidth = 607;
constexpr int kClientHeight = 280;
constexpr QRect kSortPlace{8, 4, 188, 84};
constexpr QRect kListPlace{8, 94, 188, 180};
constexpr QRect kSpecPanel{204, 66, 296, 100};
constexpr QRect kNotePanel{204, 172, 296, 102};
constexpr int kRowTop = 74;
constexpr int kRowStep = 22;
constexpr int kValueHeight = 18;
constexpr int kValueWidth = 62;
constexpr int kLeftValueX = 284;
constexpr int kRightValueX = 426;

// One value cell: caption, value label and the hint of its frame.
struct CellRow {
    QLabel* TTransForm::*Caption;
    const char* CaptionObject;
    const char* CaptionText;
    QLabel* TTransForm::*Value;
    const char* ValueObject;
    const char* Hint;
};

constexpr const char* kRatioHint =
    "Winding ratio |The winding ratio, which defines both the voltage and current ratio of the transformer.";
constexpr const char* kInductanceHint =
    "Transformer inductance |The inductance in Henries of the primay winding. (Yellow text means the this "
    "value has been caclulated.)";
constexpr const char* kEfficiencyHint =
    "Transformer Efficiencey |The relative efficiencey of the transformer to produce power at the speaker "
    "over its own dissipation.";
constexpr const char* kCurrentHint =
    "Winding ratio square |The square of the winding ratio, which defines the impedance ratio of the "
    "transformer.";
constexpr const char* kPrimaryHint =
    "Primary DC Resistance|The DC resistance of the primary winding. (Yellow text means the value has been "
    "calculated.)";

// ---- the drop-down fields shown for "User Defined"
// Steps of a pick list in tenths, so that the texts come out exact.
struct Run {
    int FromTenths;
    int ToTenths;
    int StepTenths;
};
struct FieldRow {
    QComboBox* TTransForm::*Field;
    const char* Object;
    const char* Text;
    std::array<Run, 4> Runs; // unused runs have a zero step
};

QStringList PickList(const FieldRow& row) {
    QStringList items;
    for (const Run& run : row.Runs) {
        if (run.StepTenths == 0)
            continue;
        for (int tenths = run.FromTenths; tenths <= run.ToTenths; tenths += run.StepTenths)
            items << Q(FloatToStr(Extended(tenths) / 10.0L));
    }
    return items;
}
} // namespace

void TTransForm::CreateControls() {
    setWindowTitle(QStringLiteral("Transformer List"));
    setFont(ArialPx(12, true));
    setFixedSize(kClientWidth, kClientHeight);

    RadioGroup1 = new QGroupBox(QStringLiteral("Sort Transformer List"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(kSortPlace);
    SetTag(RadioGroup1, kSortTopic);
    RadioGroup1Items = new QButtonGroup(this);
    RadioGroup1Items->setObjectName(QStringLiteral("RadioGroup1Items"));
    const std::array<const char*, 3> sortItems{"By Name", "By Impedance", "By Max Current"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(sortItems[std::size_t(i)]), RadioGroup1);
        item->setGeometry(10, 18 + 20 * i, 170, 18);
        RadioGroup1Items->addButton(item, i);
    }
    RadioGroup1Items->button(0)->setChecked(true);

    Label9 = new QLabel(QStringLiteral("Transformer Name"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(204, 6, 140, 16);
    SetTag(Label9, kNameTopic);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(204, 24, 296, 22);
    Edit1->setEnabled(false);
    SetTag(Edit1, kNameTopic);

    CreateLists();
    CreateCells();

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setGeometry(kNotePanel);
    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(4, 3, kNotePanel.width() - 8, kNotePanel.height() - 6);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKBtn = new QPushButton(QStringLiteral("Accept"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(512, 8, 88, 30);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    SetTag(OKBtn, kAcceptTopic);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(512, 44, 88, 30);
    CancelBtn->setAutoDefault(false);
    SetTag(CancelBtn, kCancelTopic);

    CreateFigureFields();
}

void TTransForm::CreateLists() {
    const auto makeList = [this](const char* name, const std::array<int, TransformerCount>& order) {
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromUtf8(name));
        list->setGeometry(kListPlace);
        const auto names = TransformerNames();
        for (int position : order)
            list->addItem(Q(names[std::size_t(position)]));
        return list;
    };
    std::array<int, TransformerCount> catalogueOrder{};
    for (int i = 0; i < TransformerCount; ++i)
        catalogueOrder[std::size_t(i)] = i;
    ListBoxImpedance = makeList("ListBoxImpedance", TransformersByImpedance());
    ListBoxCurrent = makeList("ListBoxCurrent", TransformersByCurrent());
    ListBoxName = makeList("ListBoxName", catalogueOrder);
    SetTag(ListBoxName, kListTopic);
    ListBoxImpedance->hide();
    ListBoxCurrent->hide();
}

// The tables name the dialog's private controls, so they stand inside the functions that make them.
void TTransForm::CreateCells() {
    using T = TTransForm;
    // Left column first, top to bottom, then the right column: the order of the value labels.
    static const std::array<CellRow, 8> kCells{{
        {&T::Label101, "Label101", "Impedance", &T::ImpedLbl, "ImpedLbl", kRatioHint},
        {&T::Label102, "Label102", "Turns Ratio", &T::RatioLbl, "RatioLbl", kRatioHint},
        {&T::Label103, "Label103", "Inductance", &T::InductLbl, "InductLbl", kInductanceHint},
        {&T::Label104, "Label104", "Efficiency", &T::PotentLbl, "PotentLbl", kEfficiencyHint},
        {&T::Label105, "Label105", " Wattage", &T::LabelW, "LabelW", kRatioHint},
        {&T::Label106, "Label106", "Max I", &T::ImaxLbl, "ImaxLbl", kCurrentHint},
        {&T::Label107, "Label107", "Prim. DCR", &T::RtLbl, "RtLbl", kPrimaryHint},
        {&T::Label108, "Label108", "Sec. DCR", &T::LabelRsec, "LabelRsec", kEfficiencyHint},
    }};

    Label111 = new QLabel(QStringLiteral("Transformer Specifications"), this);
    Label111->setObjectName(QStringLiteral("Label111"));
    Label111->setGeometry(204, 50, 200, 16);
    SetTag(Label111, kSpecificationsTopic);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(kSpecPanel);

    QPalette valuePalette = palette();
    valuePalette.setColor(QPalette::Window, Qt::black);
    valuePalette.setColor(QPalette::WindowText, CellAqua());

    for (std::size_t i = 0; i < kCells.size(); ++i) {
        const CellRow& row = kCells[i];
        const bool left = i < 4;
        const int top = kRowTop + kRowStep * int(i % 4);
        const int valueX = left ? kLeftValueX : kRightValueX;

        // The frame comes first so the value label lies over it; the label lets the mouse
        // through, so the frame's hint shows over the whole cell.
        const std::string name = "Bevel" + std::to_string(i + 1);
        Bevels[i] = MakeBevel(this, name.c_str(), {valueX - 1, top - 1, kValueWidth + 2, kValueHeight + 2},
                              Q(row.Hint));

        auto* caption = new QLabel(QString::fromUtf8(row.CaptionText), this);
        caption->setObjectName(QString::fromUtf8(row.CaptionObject));
        caption->setGeometry(valueX - 76, top, 72, kValueHeight);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTag(caption, kImpedanceTopic + int(i));
        this->*row.Caption = caption;

        auto* value = new QLabel(this);
        value->setObjectName(QString::fromUtf8(row.ValueObject));
        value->setGeometry(valueX, top, kValueWidth, kValueHeight);
        value->setAlignment(Qt::AlignCenter);
        value->setAutoFillBackground(true);
        value->setPalette(valuePalette);
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        this->*row.Value = value;
    }
}

void TTransForm::CreateFigureFields() {
    using T = TTransForm;
    static const std::array<FieldRow, 8> kFields{{
        {&T::CmbBxI,
         "CmbBxI",
         "4800",
         {{{2000, 50000, 1000}, {55000, 60000, 5000}, {66000, 70000, 4000}, {80000, 200000, 10000}}}},
        {&T::CmbBxTR, "CmbBxTR", "24.5", {{{10, 200, 1}, {205, 300, 5}, {0, 0, 0}, {0, 0, 0}}}},
        {&T::CmbBxH, "CmbBxH", "35", {{{10, 200, 1}, {205, 500, 5}, {0, 0, 0}, {0, 0, 0}}}},
        {&T::CmbBxEff, "CmbBxEff", "92", {{{800, 1000, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
        {&T::CmbBxW, "CmbBxW", "15", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
        {&T::CmbBxImax, "CmbBxImax", "110", {{{100, 5000, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
        {&T::CmbBxPriR, "CmbBxPriR", "455", {{{100, 10000, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
        {&T::CmbBxSecR, "CmbBxSecR", "0.6", {{{1, 20, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
    }};

    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const FieldRow& row = kFields[i];
        auto* field = new QComboBox(this);
        field->setObjectName(QString::fromUtf8(row.Object));
        field->setEditable(true);
        TurnCompletionOff(field);
        ListFollowsText(field);
        field->setInsertPolicy(QComboBox::NoInsert);
        field->addItems(PickList(row));
        field->setEditText(QString::fromUtf8(row.Text));
        field->setGeometry(Bevels[i]->geometry());
        field->hide();
        this->*row.Field = field;
    }
}
