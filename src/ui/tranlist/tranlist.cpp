// The transformer list dialog: its controls, the selection handlers that apply each entry at
// once, the Quick Help hooks, and the "Transformer List..." command.
#include "ui/tranlist/tranlist.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <memory>

#include "model/circuit_state.h"
#include "model/transformer_list.h"
#include "platform/convert.h"
#include "ui/help/help_texts.h"
#include "ui/kit/colours.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/fonts.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

QColor CellAqua() {
    return QColor(0, 255, 255);
}
QColor CellYellow() {
    return QColor(255, 255, 0);
}

constexpr int kNameLimit = 255; // characters of the "User Defined" name

// ---- Quick Help: a control's Tag T is entry T - 130 of the dialog's topic list, topic T x 10.
constexpr int kTopicBase = 130;
enum Topic : int {
    kSortTopic = 130,
    kNameTopic = 131,
    kListTopic = 132,
    kSpecificationsTopic = 133,
    kImpedanceTopic = 134, // then one per caption label up to 141
    kAcceptTopic = 142,
    kCancelTopic = 143,
};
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

using T = TTransForm;
// Left column first, top to bottom, then the right column: the order of the value labels.
const std::array<CellRow, 8> kCells{{
    {&T::Label101, "Label101", "Impedance", &T::ImpedLbl, "ImpedLbl", kRatioHint},
    {&T::Label102, "Label102", "Turns Ratio", &T::RatioLbl, "RatioLbl", kRatioHint},
    {&T::Label103, "Label103", "Inductance", &T::InductLbl, "InductLbl", kInductanceHint},
    {&T::Label104, "Label104", "Efficiency", &T::PotentLbl, "PotentLbl", kEfficiencyHint},
    {&T::Label105, "Label105", " Wattage", &T::LabelW, "LabelW", kRatioHint},
    {&T::Label106, "Label106", "Max I", &T::ImaxLbl, "ImaxLbl", kCurrentHint},
    {&T::Label107, "Label107", "Prim. DCR", &T::RtLbl, "RtLbl", kPrimaryHint},
    {&T::Label108, "Label108", "Sec. DCR", &T::LabelRsec, "LabelRsec", kEfficiencyHint},
}};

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

const std::array<FieldRow, 8> kFields{{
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

// ---- the dialog

TTransForm::TTransForm(ITransformerListHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Host(host) {
    setObjectName(QStringLiteral("TransForm"));
    setWindowTitle(QStringLiteral("Transformer List"));
    setWindowModality(Qt::WindowModal);
    setFont(ArialPx(12, true));
    setFixedSize(kClientWidth, kClientHeight);
    setMouseTracking(true);
    CreateControls();
    ConnectHandlers();
    RunGuarded(this, [this] { FormCreate(); });
}

TTransForm::~TTransForm() = default;

void TTransForm::CreateControls() {
    RadioGroup1 = new QGroupBox(QStringLiteral("Sort Transformer List"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(kSortPlace);
    SetTag(RadioGroup1, kSortTopic);
    RadioGroup1Items = new QButtonGroup(this);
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

    DialogHelpRules rules;
    rules.Test = DialogHelpRules::TagTest::AfterFraming;
    Help = new TDialogQuickHelp(this, Host, kTopicBase, TransformerHelpTopicNames(), rules);
    BevelHelp = Help->BevelHelp;
    Help->Attach({Label9, Label111, Label101, Label102, Label103, Label104, Label105, Label106, Label107,
                  Label108, ListBoxName, Edit1, OKBtn, CancelBtn});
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

void TTransForm::CreateCells() {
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
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const FieldRow& row = kFields[i];
        auto* field = new QComboBox(this);
        field->setObjectName(QString::fromUtf8(row.Object));
        field->setEditable(true);
        TurnCompletionOff(field);
        field->setInsertPolicy(QComboBox::NoInsert);
        field->addItems(PickList(row));
        field->setEditText(QString::fromUtf8(row.Text));
        field->setGeometry(Bevels[i]->geometry());
        field->hide();
        this->*row.Field = field;
    }
}

void TTransForm::ConnectHandlers() {
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunGuarded(this, [this] { RadioGroup1Click(RadioGroup1); });
    });
    ConnectListClick(ListBoxName, &TTransForm::ListBoxNameClick);
    ConnectListClick(ListBoxImpedance, &TTransForm::ListBoxImpedanceClick);
    ConnectListClick(ListBoxCurrent, &TTransForm::ListBoxCurrentClick);
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { RunGuarded(this, [this] { Edit1Change(Edit1); }); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || !isAncestorOf(now))
            return;
        const auto inSort = [this](QWidget* w) { return w && RadioGroup1->isAncestorOf(w); };
        if (inSort(now)) {
            if (!inSort(old))
                RunGuarded(this, [this] { RadioGroup1Enter(RadioGroup1); });
            return;
        }
        QObject* control = ControlOf(now);
        if (control == ListBoxName || control == Edit1) {
            RunGuarded(this, [&] { RadioGroup1Enter(control); });
            return;
        }
        for (QComboBox* field : FigureFields())
            if (control == field)
                RunGuarded(this, [&] { CmbBxIEnter(field); });
    });

    // The keys of the name and the list.
    Edit1->installEventFilter(this);
    ListBoxName->installEventFilter(this);
    // Typing reaches a drop-down field or, when it holds the focus itself, its line edit.
    for (QComboBox* field : FigureFields()) {
        field->installEventFilter(this);
        field->lineEdit()->installEventFilter(this);
    }
}

void TTransForm::ConnectListClick(QListWidget* list, void (TTransForm::*handler)(QObject*)) {
    const std::size_t slot = list == ListBoxName ? 0 : list == ListBoxImpedance ? 1 : 2;
    list->viewport()->installEventFilter(this);
    // Rows selected from code are set with the list's signals blocked, so a row change here is
    // the user's (mouse or keys).
    connect(list, &QListWidget::currentRowChanged, this, [this, list, handler](int row) {
        if (row >= 0)
            RunGuarded(this, [&] { (this->*handler)(list); });
    });
    connect(list, &QListWidget::clicked, this, [this, list, handler, slot](const QModelIndex& index) {
        if (index.row() == RowAtPress[slot])
            RunGuarded(this, [&] { (this->*handler)(list); });
    });
}

void TTransForm::FormCreate() {
    {
        const QSignalBlocker quiet(ListBoxName);
        ListBoxName->setCurrentRow(Host.TransformerComboIndex());
    }
    // The frames fit the value labels of each column.
    const QRect left = ImpedLbl->geometry();
    const QRect right = LabelW->geometry();
    for (std::size_t i = 0; i < Bevels.size(); ++i) {
        const int x = (i < 4 ? left.left() : right.left()) - 1;
        Bevels[i]->setGeometry(x, Bevels[i]->y(), left.width() + 2, left.height() + 2);
    }
}

// ---- selection and display

std::array<QLabel*, 8> TTransForm::ValueLabels() const {
    return {ImpedLbl, RatioLbl, InductLbl, PotentLbl, LabelW, ImaxLbl, RtLbl, LabelRsec};
}

std::array<QLabel*, 8> TTransForm::CaptionLabels() const {
    return {Label101, Label102, Label103, Label104, Label105, Label106, Label107, Label108};
}

std::array<QComboBox*, 8> TTransForm::FigureFields() const {
    return {CmbBxI, CmbBxTR, CmbBxH, CmbBxEff, CmbBxW, CmbBxImax, CmbBxPriR, CmbBxSecR};
}

void TTransForm::SelectByText(QListWidget* list, const QString& text) {
    int row = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}

void TTransForm::ListBoxNameClick(QObject* Sender) {
    const int index = ListBoxName->currentRow();
    Host.SetTransformer(index);
    ShownIndex = static_cast<std::int16_t>(index);
    // The entry's values, yellow where the catalogue derives them.
    const CircuitState& state = TheCircuit();
    const auto values = ValueLabels();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TransformerCell cell = TransformerCells[i];
        SetLabelColour(values[i], TransformerCellDerived(index, cell) ? CellYellow() : CellAqua());
        values[i]->setText(Q(TransformerCellText(state, cell)));
    }
    // Without a selection (a saved circuit with a position outside the catalogue) the entry
    // has no name: it shows as an unnamed catalogue entry rather than failing.
    const QListWidgetItem* item = ListBoxName->currentItem();
    const QString name = item ? item->text() : QString();
    // "User Defined" opens its figure fields and its name.
    const bool user = index == UserDefinedTransformer;
    for (QComboBox* field : FigureFields()) {
        field->setVisible(user);
        if (user)
            field->raise();
    }
    Edit1->setEnabled(user);
    Edit1->setText(user ? Host.UserTransformerName() : name);
    for (QLabel* caption : CaptionLabels()) {
        QFont font = caption->font();
        font.setBold(user);
        caption->setFont(font);
    }
    Label2->setText(Q(TransformerDescription(Edit1->text().toStdString(), state)));
    // The sorted lists follow the entry, except the one the click came from.
    if (Sender != ListBoxCurrent)
        SelectByText(ListBoxCurrent, name);
    if (Sender != ListBoxImpedance)
        SelectByText(ListBoxImpedance, name);
}

void TTransForm::ListBoxImpedanceClick(QObject* Sender) {
    if (const QListWidgetItem* item = ListBoxImpedance->currentItem()) {
        SelectByText(ListBoxName, item->text());
        ListBoxNameClick(Sender);
    }
}

void TTransForm::ListBoxCurrentClick(QObject* Sender) {
    if (const QListWidgetItem* item = ListBoxCurrent->currentItem()) {
        SelectByText(ListBoxName, item->text());
        ListBoxNameClick(Sender);
    }
}

int TTransForm::SortIndex() const {
    return RadioGroup1Items->checkedId();
}

void TTransForm::SetSortIndex(int index) {
    if (QAbstractButton* item = RadioGroup1Items->button(index))
        item->setChecked(true);
}

QListWidget* TTransForm::FrontList() const {
    for (QListWidget* list : {ListBoxName, ListBoxImpedance, ListBoxCurrent})
        if (!list->isHidden())
            return list;
    return nullptr;
}

void TTransForm::RadioGroup1Click(QObject*) {
    const std::array<QListWidget*, 3> lists{ListBoxName, ListBoxImpedance, ListBoxCurrent};
    const int front = SortIndex();
    if (front < 0 || front > 2)
        return;
    // Only the front list shows, so the keys and the mouse reach no list behind it.
    for (int i = 0; i < 3; ++i)
        lists[std::size_t(i)]->setVisible(i == front);
    lists[std::size_t(front)]->raise();
}

void TTransForm::Edit1Change(QObject*) {
    if (ListBoxName->currentRow() == UserDefinedTransformer)
        Host.SetUserTransformerName(Edit1->text().left(kNameLimit));
}

// ---- life and Quick Help

void TTransForm::FormShow(QObject*) {
    ListBoxNameClick(this);
}

void TTransForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    RunGuarded(this, [this] { FormShow(this); });
    OKBtn->setFocus(Qt::OtherFocusReason);
}

void TTransForm::FormActivate(QObject* Sender) {
    Help->FormActivate(Sender);
}

void TTransForm::FormClose(QObject* Sender) {
    Help->FormClose(Sender);
}

bool TTransForm::event(QEvent* event) {
    // The hint line belongs to the main window; status tips stop at a window's edge in Qt.
    if (event->type() == QEvent::StatusTip) {
        Host.ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

QObject* TTransForm::ControlOf(QObject* watched) const {
    for (QListWidget* list : {ListBoxName, ListBoxImpedance, ListBoxCurrent})
        if (watched == list->viewport())
            return list;
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()))
            return combo;
    return watched;
}

bool TTransForm::IsKeyControl(const QObject* control) const {
    if (control == Edit1 || control == ListBoxName)
        return true;
    for (const QComboBox* field : FigureFields())
        if (field == control)
            return true;
    return false;
}

bool TTransForm::eventFilter(QObject* watched, QEvent* event) {
    QObject* control = ControlOf(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        for (std::size_t slot = 0; auto* list : {ListBoxName, ListBoxImpedance, ListBoxCurrent}) {
            if (control == list)
                RowAtPress[slot] = list->currentRow();
            ++slot;
        }
        break;
    case QEvent::KeyPress:
        // The list's keys reach the list itself, not its viewport; a drop-down field's line edit
        // counts only while it has the focus, else the key is its field's.
        if (IsKeyControl(control) && (watched == control || watched == QApplication::focusWidget()))
            RunGuarded(this, [&] { Edit1KeyDown(control, static_cast<QKeyEvent*>(event)->key()); });
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TTransForm::Label101MouseMove(QObject* Sender) {
    Help->LabelMouseMove(Sender);
}

void TTransForm::Label101MouseDown(QObject* Sender) {
    Help->LabelMouseDown(Sender);
}

void TTransForm::Label101MouseUp(QObject* Sender) {
    Help->LabelMouseUp(Sender);
}

void TTransForm::RadioGroup1Enter(QObject* Sender) {
    Help->ShowTopic(TagOf(Sender));
}

void TTransForm::CmbBxIEnter(QObject*) {
    // The drop-down fields have no topic of their own: no entry of the list either.
    Host.SelectHelpTopicEntry(-1);
    Host.SetHelpTopic(0);
    Host.RefreshQuickHelp();
}

void TTransForm::Edit1KeyDown(QObject*, int Key) {
    if (Key == Qt::Key_F1)
        Host.ShowQuickHelp();
    Host.SetHelpTopic(kNameTopic * 10);
    Host.RefreshQuickHelp();
}

void TTransForm::FormMouseMove(QObject* Sender) {
    Help->FormMouseMove(Sender);
}

// ---- the command

bool ExecuteTransformerList(TTransForm& Dialog) {
    return Dialog.exec() == QDialog::Accepted;
}

void RunTransformerListCommand(ITransformerListHost& Host, QWidget* Owner, QObject* Sender) {
    const TransformerSetting before = Host.CurrentTransformerSetting();
    bool accepted = false;
    int shown = 0;
    {
        const auto dialog = std::make_unique<TTransForm>(Host, Owner);
        accepted = ExecuteTransformerList(*dialog);
        shown = dialog->TransformerIndex();
    }
    if (accepted)
        Host.SetTransformerComboIndex(shown);
    else
        // The change below applies the transformer chosen before once more: a catalogue entry
        // brings its own figures and texts, "User Defined" keeps these.
        Host.RestoreTransformerSetting(before);
    Host.CmbBxTranChange(Sender);
}
