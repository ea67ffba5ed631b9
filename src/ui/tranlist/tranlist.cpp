// The transformer list dialog: the selection handlers that apply each entry at once, the Quick
// Help hooks, and the "Transformer List..." command. Its controls are made in tranlist_layout.cpp.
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
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <memory>

#include "model/circuit_state.h"
#include "model/transformer_list.h"
#include "ui/help/help_texts.h"
#include "ui/kit/colours.h"
#include "ui/kit/dialog_show.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

QColor CellYellow() {
    return QColor(255, 255, 0);
}

constexpr int kNameLimit = 255; // characters of the "User Defined" name

} // namespace

// ---- the dialog

TTransForm::TTransForm(ITransformerListHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Host(host) {
    setObjectName(QStringLiteral("TransForm"));
    setWindowModality(Qt::WindowModal);
    setMouseTracking(true);
    CreateControls();
    ConnectHandlers();
    RunGuarded(this, [this] { FormCreate(); });
}

TTransForm::~TTransForm() = default;

void TTransForm::ConnectHandlers() {
    // Quick Help over the captions, the lists, the name and the buttons.
    DialogHelpRules rules;
    rules.Test = DialogHelpRules::TagTest::AfterFraming;
    Help = new TDialogQuickHelp(this, Host, kTopicBase, TransformerHelpTopicNames(), rules);
    Help->Attach({Label9, Label111, Label101, Label102, Label103, Label104, Label105, Label106, Label107,
                  Label108, ListBoxName, Edit1, OKBtn, CancelBtn});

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
    RunDialogShow(
        *this, *event, [this] { FormShow(this); }, OKBtn);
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
