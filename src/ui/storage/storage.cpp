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
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/tag.h"

namespace {

constexpr int kFormWidth = 471;
constexpr int kFormHeight = 313;
constexpr int kMaxNameLength = 255;
constexpr int kTopicBase = 120;
constexpr int kSaveTopic = 127;
constexpr int kRecallTopic = 128;

constexpr const char* kSaveCaption = "Save Circuit Values";
constexpr const char* kRecallCaption = "Recall Circuit Values";

constexpr std::array<const char*, 9> kHelpTopics = {
    "Previously Saved Circuit Values",
    "Previously Saved Circuit Values List",
    "New Circuit Name",
    "Previously Saved Circuit Name",
    "Circuit Name Edit Box",
    "Circuit Description",
    "Circuit Description Edit Box",
    "Ok Button",
    "Cancel Button",
};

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

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToStd(const QString& text) {
    return text.toStdString();
}

// The first `count` characters of the text; a character outside the basic plane (two UTF-16
// units) counts as one and is never split.
QString LeftCharacters(const QString& text, int count) {
    qsizetype at = 0;
    for (int n = 0; at < text.size() && n < count; ++n)
        at +=
            text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
    return text.left(at);
}

QFont DialogFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A caption label at its place, sized to its text.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top, int tag) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    SetTag(label, tag);
    return label;
}

} // namespace

QString& CircuitName() {
    static QString name;
    return name;
}

// ---- the dialog -----------------------------------------------------------------------------

TStorageForm::TStorageForm(IStorageHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName(QStringLiteral("StorageForm"));
    setFont(DialogFont(11, true));
    CreateControls();
    setFixedSize(kFormWidth, kFormHeight);
    setMouseTracking(true);
    RunGuarded(this, [this] { FormCreate(this); });
}

TStorageForm::~TStorageForm() = default;

void TStorageForm::CreateControls() {
    Label3 = MakeCaption(this, "Label3", QStringLiteral("Previously Saved Circuit Values"), 16, 2, 120);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setGeometry(16, 17, 337, 113);
    SetTag(ListBox, 121);

    LblInfo = new QLabel(this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setGeometry(16, 144, 337, 68);
    LblInfo->setWordWrap(true);
    LblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblInfo->setFont(DialogFont(12, false));

    LblCircuitName = MakeCaption(this, "LblCircuitName", QString(), 16, 220, 122);

    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setGeometry(16, 236, 337, 21);
    SetTag(EditName, 124);

    LblCircuitDes = MakeCaption(this, "LblCircuitDes", QStringLiteral("Circuit Description"), 16, 259, 125);

    EditDescription = new QLineEdit(this);
    EditDescription->setObjectName(QStringLiteral("EditDescription"));
    EditDescription->setGeometry(16, 275, 337, 21);
    SetTag(EditDescription, 126);

    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(368, 16, 89, 27);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(368, 56, 89, 27);
    CancelBtn->setAutoDefault(false);
    SetTag(CancelBtn, 129);

    BevelHelp = new QFrame(this);
    BevelHelp->setObjectName(QStringLiteral("BevelHelp"));
    BevelHelp->setFrameStyle(QFrame::Box | QFrame::Raised);
    BevelHelp->setAttribute(Qt::WA_TransparentForMouseEvents);
    BevelHelp->hide();
    SetTag(BevelHelp, 0);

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

    for (QWidget* control :
         std::initializer_list<QWidget*>{Label3, ListBox, ListBox->viewport(), LblCircuitName, EditName,
                                         LblCircuitDes, EditDescription, OKBtn, CancelBtn}) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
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
    for (const std::string& name : ReadCircuitNames(file))
        AddSorted(FromStd(name));
}

void TStorageForm::ListBoxClick(QObject*) {
    const QListWidgetItem* item = ListBox->currentItem();
    if (!item)
        return;
    EditName->setText(item->text());
    const TIniFile file(ToStd(Host.CircuitsFile()));
    EditDescription->setText(FromStd(ReadCircuitDescription(file, ToStd(item->text()))));
}

void TStorageForm::OKBtnClick(QObject*) {
    // 1.
    CircuitName() = LeftCharacters(EditName->text(), kMaxNameLength);
    // 2. A name of blanks only is no name either: the file would drop them and keep nothing.
    if (IsBlankCircuitName(ToStd(EditName->text())))
        return;
    // 3.
    if (windowTitle() != QLatin1String(kSaveCaption))
        return;
    // 4.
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

void TStorageForm::FormActivate(QObject*) {
    QStringList names;
    for (const char* name : kHelpTopics)
        names << QLatin1String(name);
    Host.SetHelpTopicList(names);
}

void TStorageForm::FormClose(QObject*) {
    Host.FillHelpTopics();
}

bool TStorageForm::IsCaption(const QObject* control) const {
    return control == Label3 || control == LblCircuitName || control == LblCircuitDes;
}

void TStorageForm::Label3MouseMove(QObject* Sender) {
    const int tag = TagOf(Sender);
    if (tag == TagOf(BevelHelp))
        return;
    if (auto* label = qobject_cast<QLabel*>(Sender)) {
        const QRect place = label->geometry();
        BevelHelp->setGeometry(place.left() - 3, place.top() - 1, place.width() + 5, place.height() + 2);
        BevelHelp->show();
        BevelHelp->raise();
    }
    SetTag(BevelHelp, tag);
    Host.SelectHelpTopicEntry(tag - kTopicBase);
    Host.SetHelpTopic(tag * 10);
    Host.RefreshQuickHelp();
}

void TStorageForm::Label3MouseDown(QObject* Sender) {
    PressHelpLabel(Sender, BevelHelp, Host, kTopicBase);
}

void TStorageForm::Label3MouseUp(QObject* Sender) {
    ReleaseHelpLabel(Sender, BevelHelp);
}

void TStorageForm::FormMouseMove(QObject*) {
    BevelHelp->hide();
}

void TStorageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
    OKBtn->setFocus(Qt::OtherFocusReason);
}

bool TStorageForm::event(QEvent* event) {
    // A late activation after the dialog closed must not take the topic list back.
    if (event->type() == QEvent::WindowActivate && isVisible())
        RunGuarded(this, [this] { FormActivate(this); });
    if (event->type() == QEvent::MouseMove) {
        // Only the dialog's own area; the frame lets the pointer through.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!childAt(mouse->position().toPoint()))
            RunGuarded(this, [this] { FormMouseMove(this); });
    }
    return QDialog::event(event);
}

bool TStorageForm::eventFilter(QObject* watched, QEvent* event) {
    QObject* control = watched == ListBox->viewport() ? ListBox : watched;
    switch (event->type()) {
    case QEvent::MouseMove:
        RunGuarded(this, [&] { Label3MouseMove(control); });
        break;
    case QEvent::MouseButtonPress:
        if (IsCaption(control))
            RunGuarded(this, [&] { Label3MouseDown(control); });
        break;
    case QEvent::MouseButtonRelease:
        if (IsCaption(control))
            RunGuarded(this, [&] { Label3MouseUp(control); });
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TStorageForm::done(int result) {
    RunGuarded(this, [this] { FormClose(this); });
    QDialog::done(result);
}

bool ExecuteStorageForm(TStorageForm& Dialog) {
    Dialog.setWindowModality(Qt::WindowModal);
    return Dialog.exec() == QDialog::Accepted;
}
