// The saved circuits dialog: saving and recalling a circuit by name, with its description, and
// the Quick Help hooks. Its controls are made in storage_layout.cpp.
#include "ui/storage/storage.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "ui/help/help_texts.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/fonts.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

constexpr int kMaxNameLength = 255;
constexpr int kTopicBase = 120;
constexpr int kSaveTopic = 127;
constexpr int kRecallTopic = 128;

constexpr const char* kSaveCaption = "Save Circuit Values";
constexpr const char* kRecallCaption = "Recall Circuit Values";

struct ModeTexts {
    const char* Caption;
    const char* Button;
    int ButtonTopic;
    const char* NameCaption;
    const char* Info;
};

constexpr ModeTexts kSaveTexts{
    kSaveCaption, "&Save", kSaveTopic, "New Circuit Name",
    "The present circuit data (variable values, tube type, and output transformer) can be saved to the hard "
    "drive. Just give the circuit data a unique name and a brief description, then press the \"Save\" "
    "button."};
constexpr ModeTexts kRecallTexts{
    kRecallCaption, "&Recall", kRecallTopic, "Previously Saved Circuit Name",
    "The present circuit data (variable values, tube type, and output transformer) can be replaced by a "
    "previously saved set of circuit data. Select the name of the saved circuit data, then press the "
    "\"Recall\" button."};

// The first `count` characters of the text; a character outside the basic plane (two UTF-16
// units) counts as one and is never split.
QString LeftCharacters(const QString& text, int count) {
    qsizetype at = 0;
    for (int n = 0; at < text.size() && n < count; ++n)
        at +=
            text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
    return text.left(at);
}

} // namespace

// ---- the dialog -----------------------------------------------------------------------------

TStorageForm::TStorageForm(IStorageHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName(QStringLiteral("StorageForm"));
    CreateControls();
    ConnectHandlers();
    setMouseTracking(true);
    RunGuarded(this, [this] { FormCreate(this); });
}

TStorageForm::~TStorageForm() = default;

void TStorageForm::ConnectHandlers() {
    // Quick Help over the captions, the list, the fields and the buttons.
    DialogHelpRules rules;
    rules.Test = DialogHelpRules::TagTest::First;
    rules.FrameTagForEveryControl = true;
    Help = new TDialogQuickHelp(this, Host, kTopicBase, StorageHelpTopicNames(), rules);
    Help->Attach(
        {Label3, ListBox, LblCircuitName, EditName, LblCircuitDes, EditDescription, OKBtn, CancelBtn});

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        KeepOpen = false;
        RunGuarded(this, [this] { OKBtnClick(OKBtn); });
        if (!KeepOpen)
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing with the mouse or the arrow keys; a click on the chosen name takes it again.
    connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            RunGuarded(this, [this] { ListBoxClick(ListBox); });
    });
    connect(ListBox, &QListWidget::itemClicked, this,
            [this] { RunGuarded(this, [this] { ListBoxClick(ListBox); }); });
    SetMode(StorageMode::Save);
}

void TStorageForm::SetMode(StorageMode mode) {
    const ModeTexts& texts = mode == StorageMode::Save ? kSaveTexts : kRecallTexts;
    setWindowTitle(QLatin1String(texts.Caption));
    OKBtn->setText(QLatin1String(texts.Button));
    SetTag(OKBtn, texts.ButtonTopic);
    LblCircuitName->setText(QLatin1String(texts.NameCaption));
    LblCircuitName->adjustSize();
    LblInfo->setText(QLatin1String(texts.Info));
}

void TStorageForm::AddSorted(const QString& name) {
    int row = 0;
    while (row < ListBox->count() &&
           QString::compare(ListBox->item(row)->text(), name, Qt::CaseInsensitive) <= 0)
        ++row;
    ListBox->insertItem(row, name);
}

QStringList TStorageForm::ListedNames() const {
    QStringList names;
    for (int row = 0; row < ListBox->count(); ++row)
        names << ListBox->item(row)->text();
    return names;
}

void TStorageForm::FormCreate(QObject*) {
    const TIniFile file(ToStd(Host.CircuitsFile()));
    // A file that is there but cannot be read is no empty list: the dialog says so once it is on
    // the screen, before the user relies on the list.
    if (!file.Readable()) {
        ReadFault = "Unable to read from " + file.FileName();
        return;
    }
    for (const std::string& name : ReadCircuitNames(file))
        AddSorted(Q(name));
}

void TStorageForm::ListBoxClick(QObject*) {
    const QListWidgetItem* item = ListBox->currentItem();
    if (!item)
        return;
    EditName->setText(item->text());
    const TIniFile file(ToStd(Host.CircuitsFile()));
    EditDescription->setText(Q(ReadCircuitDescription(file, ToStd(item->text()))));
}

void TStorageForm::OKBtnClick(QObject*) {
    Confirmed = LeftCharacters(EditName->text(), kMaxNameLength);
    // A name of blanks only is no name either: the file would drop them and keep nothing.
    if (IsBlankCircuitName(ToStd(EditName->text())))
        return;
    // A recall only takes the name; a save writes the circuit under it.
    if (windowTitle() != QLatin1String(kSaveCaption))
        return;
    const std::string name = ToStd(EditName->text());
    if (const auto fault = CircuitNameFault(name)) {
        KeepOpen = true;
        EditName->setFocus(Qt::OtherFocusReason);
        throw EPlatformError(*fault);
    }
    SavedCircuit circuit = Host.CurrentInputs();
    circuit.Description = ToStd(EditDescription->text());
    Host.PrepareCircuitsFolder();
    TIniFile file(ToStd(Host.CircuitsFile()));
    WriteSavedCircuit(file, name, circuit);
}

void TStorageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    OKBtn->setFocus(Qt::OtherFocusReason);
    if (ReadFault.empty())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, fault = std::exchange(ReadFault, std::string())] {
            RunGuarded(this, [&] { throw EInOutError(fault); });
        },
        Qt::QueuedConnection);
}

bool ExecuteStorageForm(TStorageForm& Dialog) {
    Dialog.setWindowModality(Qt::WindowModal);
    return Dialog.exec() == QDialog::Accepted;
}
