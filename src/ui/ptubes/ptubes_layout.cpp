// The tube list dialog's controls at their designed places (pixels at 96 dots per inch): the
// tube choice, the data panel, the buttons with their glyphs and the pictures.
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgWidget>
#include <QToolButton>

#include "model/tube_library.h"
#include "ui/kit/fonts.h"
#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"
#include "ui/ptubes/ptubes.h"

namespace {

// The data panel: name label, its Tag and the hint of the value's frame, one row each.
struct DataRow {
    QLabel* TPowerTubesDlg::*Name;
    const char* NameObject;
    const char* Caption;
    int Tag;
    QLabel* TPowerTubesDlg::*Value;
    const char* ValueObject;
    QFrame* TPowerTubesDlg::*Frame;
    const char* FrameObject;
    const char* Hint;
};

// ---- layout, pixels of the designed window
constexpr int kClientWidth = 614;
constexpr int kClientHeight = 278;
constexpr QRect kListPlace{8, 4, 318, 268};
constexpr QRect kPanelPlace{334, 8, 188, 264};
constexpr int kListColumns = 3;
constexpr int kListRows = 12;
constexpr int kButtonLeft = 530;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 30;
constexpr QSize kOutlineSize{155, 220};
constexpr QSize kBaseSize{153, 153};
QFont DialogFont() {
    return ArialPx(16, true);
}

// ---- glyphs of the buttons, drawn here
enum class Glyph { Accept, Cancel, Data, Profile, Base };

QIcon MakeGlyph(Glyph glyph) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case Glyph::Accept:
        p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(7, 14), QPointF(15, 4)}));
        break;
    case Glyph::Cancel:
        p.setPen(QPen(QColor(192, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(14, 14));
        p.drawLine(QPointF(14, 4), QPointF(4, 14));
        break;
    case Glyph::Data:
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 13, 13));
        for (int y = 6; y <= 12; y += 3)
            p.drawLine(QPointF(5, y + 0.5), QPointF(13, y + 0.5));
        break;
    case Glyph::Profile: {
        QPainterPath glass;
        glass.moveTo(6, 13);
        glass.lineTo(6, 8);
        glass.cubicTo(4, 6, 5, 1.5, 9, 1.5);
        glass.cubicTo(13, 1.5, 14, 6, 12, 8);
        glass.lineTo(12, 13);
        glass.closeSubpath();
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(QColor(200, 230, 240));
        p.drawPath(glass);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(5.5, 13, 7, 3.5));
        break;
    }
    case Glyph::Base:
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        p.setBrush(QColor(230, 200, 120));
        for (const QPointF& pin : {QPointF(9, 4.5), QPointF(13.5, 9), QPointF(9, 13.5), QPointF(4.5, 9)})
            p.drawEllipse(pin, 1.6, 1.6);
        break;
    }
    return QIcon(pixmap);
}
} // namespace

void TPowerTubesDlg::CreateControls() {
    setWindowTitle(QStringLiteral("Power Tube List   [300B WE]"));
    setFont(DialogFont());
    setFixedSize(kClientWidth, kClientHeight);
    setWindowIcon(MakeGlyph(Glyph::Profile));

    RdGrpTubes = new QGroupBox(QStringLiteral("Tube List"), this);
    RdGrpTubes->setObjectName(QStringLiteral("RdGrpTubes"));
    RdGrpTubes->setGeometry(kListPlace);
    SetTag(RdGrpTubes, 115);
    TubeButtons = new QButtonGroup(this);
    TubeButtons->setObjectName(QStringLiteral("TubeButtons"));
    TubeButtons->setExclusive(true);
    // Filled column by column, as a radio group with three columns.
    const auto texts = TubeListTexts();
    const int columnWidth = (kListPlace.width() - 12) / kListColumns;
    for (int i = 0; i < TubeCount; ++i) {
        auto* button = new QRadioButton(Q(texts[std::size_t(i)]), RdGrpTubes);
        button->setObjectName(QStringLiteral("RdGrpTubes_%1").arg(i));
        button->setGeometry(8 + (i / kListRows) * columnWidth, 22 + (i % kListRows) * 20, columnWidth, 20);
        SetTag(button, 115);
        TubeButtons->addButton(button, i);
    }

    CreateDataPanel();
    CreateButtons();
    CreatePictures();
}

// The table names the dialog's private controls, so it stands inside the function that makes them.
void TPowerTubesDlg::CreateDataPanel() {
    using D = TPowerTubesDlg;
    static const std::array<DataRow, 9> kDataRows{{
        {&D::Label16, "Label16", "µ", 101, &D::Labelmu, "Labelmu", &D::Bevel31, "Bevel31",
         "mu or amplification factor|  The mu or amplification factor of the tube under test."},
        {&D::Label29, "Label29", "gm", 102, &D::Labelgm, "Labelgm", &D::Bevel32, "Bevel32",
         "Transconductance|  The transconductance of the tube under test."},
        {&D::Label30, "Label30", "rp", 103, &D::Labelrp, "Labelrp", &D::Bevel33, "Bevel33",
         "Plate resistance|  The plate resistance of the tube under test."},
        {&D::Label32, "Label32", "Imax", 104, &D::LabelImax, "LabelImax", &D::Bevel35, "Bevel35",
         "Maximum cathode current|  The maximum idle cathode current of the tube under test."},
        {&D::Label31, "Label31", "Vmax", 105, &D::LabelVmax, "LabelVmax", &D::Bevel36, "Bevel36",
         "maximum plate voltage|  The maximum plate voltage of the tube under test."},
        {&D::Label34, "Label34", " Wmax", 106, &D::LabelWmax, "LabelWmax", &D::Bevel37, "Bevel37",
         "maximum plate wattage|  The maximum plate wattage of the tube under test."},
        {&D::Label2, "Label2", "Vh", 107, &D::LabelVh, "LabelVh", &D::Bevel4, "Bevel4", nullptr},
        {&D::Label4, "Label4", "Ih", 108, &D::LabelIh, "LabelIh", &D::Bevel5, "Bevel5", nullptr},
        {&D::Label3, "Label3", "Cpg", 109, &D::LabelCpg, "LabelCpg", &D::Bevel6, "Bevel6", nullptr},
    }};

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(kPanelPlace);

    const int left = kPanelPlace.left();
    Label9 = new QLabel(QStringLiteral("Tube Data"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(left + 50, kPanelPlace.top() + 6, 88, 20);
    Label9->setAlignment(Qt::AlignCenter);
    SetTag(Label9, 100);

    QFont valueFont = DialogFont();
    valueFont.setPixelSize(14);
    QPalette valuePalette = palette();
    valuePalette.setColor(QPalette::Window, Qt::black);
    valuePalette.setColor(QPalette::WindowText, QColor(0, 255, 255));

    int top = kPanelPlace.top() + 32;
    for (const DataRow& row : kDataRows) {
        QLabel* name = new QLabel(QString::fromUtf8(row.Caption), this);
        name->setObjectName(QString::fromUtf8(row.NameObject));
        name->setGeometry(left + 6, top, 88, 20);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTag(name, row.Tag);
        this->*row.Name = name;

        // The value sits in its frame, so hovering the value shows the frame's hint.
        QFrame* frame = MakeBevel(this, row.FrameObject, {left + 100, top - 1, 73, 22}, Q(row.Hint));
        this->*row.Frame = frame;

        auto* value = new QLabel(frame);
        value->setObjectName(QString::fromUtf8(row.ValueObject));
        value->setGeometry(1, 1, 71, 20);
        value->setAlignment(Qt::AlignCenter);
        value->setAutoFillBackground(true);
        value->setPalette(valuePalette);
        value->setFont(valueFont);
        this->*row.Value = value;
        top += 25;
    }
}

void TPowerTubesDlg::CreateButtons() {
    const auto makeButton = [this](const char* name, const char* caption, int tag, int top, Glyph glyph) {
        auto* button = new QPushButton(MakeGlyph(glyph), QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromUtf8(name));
        button->setGeometry(kButtonLeft, top, kButtonWidth, kButtonHeight);
        SetTag(button, tag);
        return button;
    };
    BitBtn1 = makeButton("BitBtn1", "Accept", 110, 8, Glyph::Accept);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = makeButton("BitBtn2", "Cancel", 111, 44, Glyph::Cancel);
    BitBtn2->setAutoDefault(false);

    const auto makeSpeed = [this](const char* name, const char* caption, int tag, int top, Glyph glyph) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(name));
        button->setText(QString::fromUtf8(caption));
        button->setIcon(MakeGlyph(glyph));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setGeometry(kButtonLeft, top, kButtonWidth, kButtonHeight);
        SetTag(button, tag);
        return button;
    };
    SpdBtnData = makeSpeed("SpdBtnData", "&Data", 112, 128, Glyph::Data);
    SpdBtnProfile = makeSpeed("SpdBtnProfile", "&Profile", 113, 164, Glyph::Profile);
    SpdBtnBase = makeSpeed("SpdBtnBase", "&Base", 114, 200, Glyph::Base);
    DisplayButtons = new QButtonGroup(this);
    DisplayButtons->setObjectName(QStringLiteral("DisplayButtons"));
    DisplayButtons->setExclusive(true);
    for (QToolButton* button : {SpdBtnData, SpdBtnProfile, SpdBtnBase})
        DisplayButtons->addButton(button);
    SpdBtnData->setChecked(true);
}

void TPowerTubesDlg::CreatePictures() {
    GrpBx1 = new QGroupBox(this);
    GrpBx1->setObjectName(QStringLiteral("GrpBx1"));
    GrpBx1->setGeometry(kPanelPlace);
    SetTag(GrpBx1, 116);
    // Opaque, so it covers the data panel (the glass of the outlines is translucent).
    GrpBx1->setAutoFillBackground(true);
    GrpBx1->hide();
    std::size_t slot = 0;
    const auto add = [&](std::string_view name, QSize size, int top) {
        auto* picture = new QSvgWidget(TubePictureResource(name), GrpBx1);
        picture->setObjectName(Q(name));
        picture->setGeometry((kPanelPlace.width() - size.width()) / 2, top, size.width(), size.height());
        picture->hide();
        Pictures[slot++] = picture;
    };
    for (std::string_view name : TubeOutlineNames())
        add(name, kOutlineSize, 34);
    for (std::string_view name : TubeBaseNames())
        add(name, kBaseSize, 66);
}
