// The tube list dialog: the display and picture tables, the selection and picture handlers, the
// Quick Help hooks, and the "Tube List..." command. Its controls are made in ptubes_layout.cpp.
#include "ui/ptubes/ptubes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QToolButton>
#include <QVariant>

#include "model/circuit_state.h"
#include "model/tube_library.h"
#include "ui/help/help_texts.h"
#include "ui/kit/colours.h"
#include "ui/kit/dialog_show.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

// The pictures are compiled into the UI library, which must register them itself.
static void InitTubePictures() {
    Q_INIT_RESOURCE(tubes);
}

namespace {

// ---- tables

constexpr std::array<TubeDisplayRow, TubeCount> kDisplay{{
    {"2A3", {"4.2", "5.25", "800 ohms", "90 mA", "300 v", "15", "2.5", "2.5", "16.5"}},
    {"6AS7", {"2", "7.1", "280", "200", "250", "13", "6.3", "2.5", "11"}},
    {"6B4", {"4.2", "5.25", "800", "90", "325", "15", "6.3", "1", "16.5"}},
    {"6BL7", {"17", "8.5", "2000", "72", "370", "13.2", "6.3", "0.76", "6"}},
    {"6BQ5", {"17", "8.5", "2000", "72", "370", "13.2", "6.3", "0.76", "10.8"}},
    {"6BX7", {"10", "7.6", "1300", "72", "500", "13.2", "6.3", "1.5", "5"}},
    {"6C33", {"2.8", "28", "80", "500", "400", "60", "6.3", "6.6", "16.5"}},
    {"6CA7", {"11", "11", "1000", "150", "500", "30", "6.3", "1.5", "15.5"}},
    {"6L6GC", {"8", "4.7", "1700", "160", "450", "30", "6.3", "0.9", "10"}},
    {"6V6", {"9.8", "5", "1960", "105", "315", "14", "6.3", "0.45", "9"}},
    {"12B4", {"6.5", "6.3", "1030", "105", "550", "6", "12.6", "0.3", "4.8"}},
    {"45", {"3.5", "2.05", "4600", "36", "275", "8", "2.5", "1.5", "16.5"}},
    {"50", {"3.8", "2.1", "1800", "55", "450", "25", "7.5", "1.25", "7"}},
    {"76", {"13.8", "1.15", "12000", "15", "250", "1.4", "6.3", "0.3", "5"}},
    {"211", {"12", "3.6", "3300", "175", "1250", "100", "10", "3.25", "14.5"}},
    {"300B WE", {"4", "5", "800", "100", "450", "40", "5", "1.2", "15"}},
    {"300B CE", {"4", "5", "800", "100", "450", "40", "5", "1.2", "15"}},
    {"807", {"8", "6", "1330", "120", "475", "25", "6.3", "0.9", "11"}},
    {"845", {"5.3", "3.1", "1700", "120", "1250", "100", "10", "3.25", "13.5"}},
    {"5881", {"8", "4.7", "1700", "160", "450", "25", "6.3", "0.9", "10"}},
    {"6550", {"8", "6", "1300", "175", "450", "40", "6.3", "1.6", "13"}},
    {"7027", {"8", "4.7", "1700", "160", "500", "35", "6.3", "0.9", "10"}},
    {"7189A", {"17", "8.5", "2000", "72", "400", "13", "6.3", "0.76", "10"}},
    {"8417", {"17", "8.5", "2000", "72", "400", "13", "6.3", "1.6", "12"}},
    {"EL34", {"11", "11", "1000", "150", "450", "28", "6.3", "1.5", "11"}},
    {"EL84", {"17", "8.5", "2000", "50", "380", "13", "6.3", "0.76", "10"}},
    {"KT66", {"8", "4.7", "1,700", "160", "450", "30", "6.3", "1.3", "10"}},
    {"KT77", {"11", "11", "1,000", "150", "450", "28", "6.3", "1.5", "9"}},
    {"KT88", {"8", "6", "1300", "175", "450", "40", "6.3", "1.6", "10"}},
    {"KT100", {"9", "16", "650", "230", "650", "46", "6.3", "1.6", "11"}},
    {"SV572-3", {"9.5", "4.5", "2100", "210", "1,000", "125", "6.3", "4", "8"}},
    {"SV572-10", {"9.5", "4.5", "2100", "210", "1,000", "125", "6.3", "4", "5"}},
    {"SV572-30", {"9.5", "4.5", "2,100", "210", "1,000", "125", "6.3", "4", "8"}},
    {"SV811-3", {"3.5", "1.7", "2,000", "160 mA", "800 v", "65 w", "6.3 v", "4 A", "8"}},
    {"SV811-10", {"3.5", "1.7", "2,000", "160 mA", "800 v", "65 w", "6.3 v", "4 A", "8"}},
    {"VV30B", {"3.85", "5.5", "700", "160", "800", "65", "5", "1.2", "15"}},
}};

constexpr std::array<std::string_view, TubeOutlineCount> kOutlines{
    "ImageP_2A3",  "ImageP_300B", "ImageP_6B4",  "ImageP_6BQ5",  "ImageP_6C33",
    "ImageP_6L6",  "ImageP_6V6",  "ImageP_7027", "ImageP_807",   "ImageP_845",
    "ImageP_EL34", "ImageP_KT66", "ImageP_KT88", "ImageP_KT100", "ImageP_SV572"};

constexpr std::array<std::string_view, TubeBaseCount> kBases{
    "ImageB_2A3",  "ImageB_12B4", "ImageB_6AS7", "ImageB_6B4", "ImageB_6BQ5", "Imageb_6C33", "ImageB_6L6",
    "ImageB_7027", "ImageB_807",  "ImageB_8417", "ImageB_845", "ImageB_EL34", "ImageB_KT88"};

struct PicturePair {
    std::string_view Outline;
    std::string_view Base;
};

constexpr std::array<PicturePair, TubeCount> kPictures{{
    {"ImageP_2A3", "ImageB_2A3"},   {"ImageP_6B4", "ImageB_6AS7"},  {"ImageP_6B4", "ImageB_6B4"},
    {"ImageP_6V6", "ImageB_6AS7"},  {"ImageP_6BQ5", "ImageB_6BQ5"}, {"ImageP_6V6", "ImageB_6AS7"},
    {"ImageP_6C33", "Imageb_6C33"}, {"ImageP_EL34", "ImageB_EL34"}, {"ImageP_6L6", "ImageB_6L6"},
    {"ImageP_6V6", "ImageB_6L6"},   {"ImageP_6BQ5", "ImageB_12B4"}, {"ImageP_2A3", "ImageB_2A3"},
    {"ImageP_2A3", "ImageB_2A3"},   {"ImageP_2A3", "ImageB_2A3"},   {"ImageP_845", "ImageB_845"},
    {"ImageP_300B", "ImageB_2A3"},  {"ImageP_300B", "ImageB_2A3"},  {"ImageP_807", "ImageB_807"},
    {"ImageP_845", "ImageB_845"},   {"ImageP_6L6", "ImageB_6L6"},   {"ImageP_7027", "ImageB_KT88"},
    {"ImageP_7027", "ImageB_7027"}, {"ImageP_6BQ5", "ImageB_6BQ5"}, {"ImageP_6L6", "ImageB_8417"},
    {"ImageP_EL34", "ImageB_EL34"}, {"ImageP_6BQ5", "ImageB_6BQ5"}, {"ImageP_KT66", "ImageB_6L6"},
    {"ImageP_KT66", "ImageB_EL34"}, {"ImageP_KT88", "ImageB_KT88"}, {"ImageP_KT100", "ImageB_KT88"},
    {"ImageP_SV572", "ImageB_2A3"}, {"ImageP_SV572", "ImageB_2A3"}, {"ImageP_SV572", "ImageB_2A3"},
    {"ImageP_SV572", "ImageB_2A3"}, {"ImageP_SV572", "ImageB_2A3"}, {"ImageP_300B", "ImageB_2A3"},
}};

constexpr int kDefaultPosition = 15; // "300B WE"

// The Quick Help list while the dialog is active: entry i is topic 100 + i.
constexpr int kTopicBase = 100;

// Labels stretch their picture; rendering it this many times larger keeps it sharp when the
// main window is expanded and in print.
constexpr int kPictureOversample = 4;

// ---- the program-wide pause before a pop-up hint
class THintPauseStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int Pause = 700;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return Pause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// ---- tables

const TubeDisplayRow* TubeDisplayRowAt(int position) {
    return position >= 0 && position < TubeCount ? &kDisplay[std::size_t(position)] : nullptr;
}

std::array<std::string_view, TubeOutlineCount> TubeOutlineNames() {
    return kOutlines;
}
std::array<std::string_view, TubeBaseCount> TubeBaseNames() {
    return kBases;
}

QString TubePictureResource(std::string_view pictureName) {
    return QStringLiteral(":/tubes/") + Q(pictureName) + QStringLiteral(".svg");
}

std::string_view TubeOutlineOf(int position) {
    return position >= 0 && position < TubeCount ? kPictures[std::size_t(position)].Outline
                                                 : std::string_view();
}

std::string_view TubeBaseOf(int position) {
    return position >= 0 && position < TubeCount ? kPictures[std::size_t(position)].Base : std::string_view();
}

QPixmap TubePicturePixmap(std::string_view pictureName) {
    InitTubePictures();
    // Kept as images: they outlive the application object safely.
    static QHash<QString, QImage> rendered;
    const QString resource = TubePictureResource(pictureName);
    auto found = rendered.constFind(resource);
    if (found == rendered.constEnd()) {
        QSvgRenderer renderer(resource);
        const QSize size = renderer.isValid() ? renderer.defaultSize() * kPictureOversample : QSize();
        QImage image;
        if (!size.isEmpty()) {
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
        }
        found = rendered.insert(resource, image);
    }
    return QPixmap::fromImage(*found);
}

void ShowTubePicture(QLabel* label, std::string_view pictureName) {
    if (!label)
        return;
    label->setPixmap(TubePicturePixmap(pictureName));
    label->setProperty("PictureResource", TubePictureResource(pictureName));
}

void ShowDefaultTubePictures(QLabel* outline, QLabel* base) {
    ShowTubePicture(outline, TubeOutlineOf(kDefaultPosition));
    ShowTubePicture(base, TubeBaseOf(kDefaultPosition));
}

void SetHintPause(int milliseconds) {
    if (auto* style = dynamic_cast<THintPauseStyle*>(QApplication::style())) {
        style->Pause = milliseconds;
        return;
    }
    // The proxy wraps a fresh copy of the style in use, so nothing else about it changes.
    auto* style = new THintPauseStyle(QStyleFactory::create(QApplication::style()->name()));
    style->Pause = milliseconds;
    QApplication::setStyle(style);
}

int HintPause() {
    return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

// ---- the dialog

TPowerTubesDlg::TPowerTubesDlg(ITubeListHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Host(host) {
    InitTubePictures();
    setObjectName(QStringLiteral("PowerTubesDlg"));
    setWindowModality(Qt::WindowModal);
    setMouseTracking(true);
    CreateControls();
    ConnectHandlers();
    RunGuarded(this, [this] { FormCreate(); });
}

TPowerTubesDlg::~TPowerTubesDlg() = default;

void TPowerTubesDlg::ConnectHandlers() {
    connect(TubeButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunGuarded(this, [this] { RdGrpTubesClick(RdGrpTubes); });
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inList = [this](QWidget* w) {
            return w && TubeButtons->id(qobject_cast<QAbstractButton*>(w)) >= 0;
        };
        if (inList(now) && !inList(old))
            RunGuarded(this, [this] { RdGrpTubesEnter(RdGrpTubes); });
    });

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        RunGuarded(this, [this] { BitBtn1Click(BitBtn1); });
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    connect(SpdBtnData, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [this] { SpdBtnDataClick(SpdBtnData); }); });
    connect(SpdBtnProfile, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [this] { SpdBtnProfileClick(SpdBtnProfile); }); });
    connect(SpdBtnBase, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [this] { SpdBtnBaseClick(SpdBtnBase); }); });

    // F1 on Accept and Cancel.
    for (QPushButton* button : {BitBtn1, BitBtn2})
        button->installEventFilter(this);

    // Quick Help over the buttons and the data panel.
    DialogHelpRules rules;
    rules.Test = DialogHelpRules::TagTest::First;
    rules.FrameTagForEveryControl = true;
    rules.HideFrameOverOthers = true;
    Help = new TDialogQuickHelp(this, Host, kTopicBase, TubeListHelpTopicNames(), rules);
    QList<QWidget*> hovered{BitBtn1, BitBtn2, SpdBtnData, SpdBtnProfile, SpdBtnBase};
    for (QLabel* label : DataLabels())
        hovered << label;
    Help->Attach(hovered);
}

void TPowerTubesDlg::FormCreate() {
    SetItemIndex(Host.TubeComboIndex());
    SetHintPause(500);
}

// ---- selection and display

int TPowerTubesDlg::ItemIndex() const {
    return TubeButtons->checkedId();
}

void TPowerTubesDlg::SetItemIndex(int index) {
    if (index >= 0 && index < TubeCount) {
        // Checking a button that is not checked runs the click handler through idToggled.
        TubeButtons->button(index)->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = TubeButtons->checkedButton()) {
        TubeButtons->setExclusive(false);
        checked->setChecked(false);
        TubeButtons->setExclusive(true);
    }
}

std::array<QLabel*, 9> TPowerTubesDlg::ValueLabels() const {
    return {Labelmu, Labelgm, Labelrp, LabelImax, LabelVmax, LabelWmax, LabelVh, LabelIh, LabelCpg};
}

std::array<QLabel*, 10> TPowerTubesDlg::DataLabels() const {
    return {Label9, Label16, Label29, Label30, Label32, Label31, Label34, Label2, Label4, Label3};
}

void TPowerTubesDlg::RdGrpTubesClick(QObject*) {
    if (const TubeDisplayRow* row = TubeDisplayRowAt(ItemIndex())) {
        setWindowTitle(QStringLiteral("Power Tube List   [") + Q(row->CaptionName) + QStringLiteral("]"));
        const auto labels = ValueLabels();
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->setText(Q(row->Values[i]));
    }
    GrpBxUpdate(this);
}

void TPowerTubesDlg::GrpBxUpdate(QObject*) {
    const bool profile = SpdBtnProfile->isChecked();
    const bool base = SpdBtnBase->isChecked();
    if (!profile && !base) {
        GrpBx1->hide();
        return;
    }
    GrpBx1->show();
    GrpBx1->raise();
    for (QSvgWidget* picture : Pictures)
        picture->hide();
    const int position = ItemIndex();
    if (profile) {
        GrpBx1->setTitle(QStringLiteral(" Profile"));
        if (QSvgWidget* picture = Picture(TubeOutlineOf(position)))
            picture->show();
    }
    if (base) {
        GrpBx1->setTitle(QStringLiteral(" Base"));
        if (QSvgWidget* picture = Picture(TubeBaseOf(position)))
            picture->show();
    }
}

void TPowerTubesDlg::SpdBtnDataClick(QObject*) {
    SpdBtnData->setChecked(true);
    GrpBx1->hide();
}

void TPowerTubesDlg::SpdBtnProfileClick(QObject*) {
    SpdBtnProfile->setChecked(true);
    GrpBxUpdate(this);
}

void TPowerTubesDlg::SpdBtnBaseClick(QObject*) {
    SpdBtnBase->setChecked(true);
    GrpBxUpdate(this);
}

void TPowerTubesDlg::BitBtn1Click(QObject*) {
    const int position = ItemIndex();
    if (position < 0 || position >= TubeCount)
        return;
    Host.ShowTubePictures(TubeOutlineOf(position), TubeBaseOf(position));
}

void TPowerTubesDlg::FollowMainTube(int index) {
    SetItemIndex(index);
    BitBtn1Click(this);
}

QSvgWidget* TPowerTubesDlg::Picture(std::string_view name) const {
    if (name.empty())
        return nullptr;
    const QString wanted = Q(name);
    for (QSvgWidget* picture : Pictures)
        if (picture->objectName() == wanted)
            return picture;
    return nullptr;
}

// ---- life and Quick Help

void TPowerTubesDlg::FormShow(QObject*) {
    RdGrpTubesClick(this);
}

void TPowerTubesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunDialogShow(
        *this, *event, [this] { FormShow(this); }, BitBtn1);
}

bool TPowerTubesDlg::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && QApplication::focusWidget() == nullptr) {
        bool used = false;
        RunGuarded(this, [&] { used = FormKeyDown(this, static_cast<QKeyEvent*>(event)->key()); });
        if (used)
            return true;
    }
    return QDialog::event(event);
}

bool TPowerTubesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == BitBtn1 || watched == BitBtn2)) {
        bool used = false;
        RunGuarded(this, [&] { used = FormKeyDown(watched, static_cast<QKeyEvent*>(event)->key()); });
        if (used)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TPowerTubesDlg::FormKeyDown(QObject* Sender, int Key) {
    if (Key != Qt::Key_F1)
        return false;
    if (Sender == BitBtn1)
        Host.SetHelpTopic(1100);
    if (Sender == BitBtn2)
        Host.SetHelpTopic(1110);
    Host.ShowQuickHelp();
    return true;
}

void TPowerTubesDlg::RdGrpTubesEnter(QObject*) {
    Help->ShowTopic(TagOf(RdGrpTubes));
    Help->HideFrame();
}

// ---- the command

bool ExecuteTubeList(TPowerTubesDlg& Dialog) {
    return Dialog.exec() == QDialog::Accepted;
}

void RunTubeListCommand(TPowerTubesDlg& Dialog, ITubeListHost& Host) {
    if (!ExecuteTubeList(Dialog))
        return;
    // The accepted tube becomes the circuit's. The combo box follows without its change
    // handler; the tube change below runs it.
    const int position = Dialog.ItemIndex();
    const auto texts = TubeListTexts();
    TheCircuit().TubeName =
        position >= 0 && position < TubeCount ? std::string(texts[std::size_t(position)]) : std::string();
    Host.SetTubeComboIndex(position);
    Host.CmbBxTubeChange(Dialog.parent());
    Host.TubeListUpdateSchematic();
    // A curve overlay drawn for the old tube is stale.
    if (Host.CurveOverlayDown())
        Host.SetShape1Colour(StaleColour());
    if (Host.CurvesPageShowing())
        Host.RedrawCurvePlot();
}
