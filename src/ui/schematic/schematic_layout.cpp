// The schematic page's controls at their designed places (pixels at 96 dots per inch): the
// pictures, the hint areas over their parts, the value labels beside them and the switches.
#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/tag.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"
#include "ui/schematic/schematic_ui.h"

namespace {

enum class LabelGroup { Voltage, Value, Always };

enum class Side { Left, Centre, Right }; // which point of the label's box the anchor is

struct LabelRow {
    const char* Name;
    QLabel* TSchematicPageUi::*Member;
    LabelGroup Group;
    Side Anchor;
    int X; // the anchor's x: the box's left edge, centre or right edge
    int Top;
    const char* LayoutText;
    const char* Hint;
    // The widest texts the label can show; its box holds each of them.
    std::initializer_list<const char*> Widest;
};

// Each label sits in a free place of the drawing beside its part (the pictures keep these places
// clear), in a box that holds the widest text it can show at the normal and the expanded size.
using P = TSchematicPageUi;
const LabelRow kLabels[] = {
    {"LblBPlus",
     &P::LblBPlus,
     LabelGroup::Voltage,
     Side::Centre,
     50,
     15,
     "B+",
     "B+ Voltage| The power supply voltage to the output stage.",
     {"8.88 kv", "-888 v"}},
    {"LblVp",
     &P::LblVp,
     LabelGroup::Voltage,
     Side::Right,
     122,
     108,
     "300 v",
     "Volatage @ Plate| The voltage at the plate.",
     {"-8.88 kv", "-888 v"}},
    {"LblBiasV",
     &P::LblBiasV,
     LabelGroup::Voltage,
     Side::Left,
     46,
     212,
     "-80.03 v",
     "Bias Voltage| The negative voltage required to bias the output tube to the desired idle current.",
     {"-888 v", "-88.8 v", "-80.03 v"}},
    {"LblVRk",
     &P::LblVRk,
     LabelGroup::Voltage,
     Side::Left,
     116,
     219,
     "B+",
     "Volatage @ Cathode| The voltage at the cathode.",
     {"888 v", "88.8 v"}},
    {"LblVh", &P::LblVh, LabelGroup::Voltage, Side::Left, 162, 166, "B+", nullptr, {"-88.8 v", "888 v"}},
    {"LblVh2", &P::LblVh2, LabelGroup::Voltage, Side::Left, 150, 216, "B+", nullptr, {"-88.8 v", "888 v"}},
    {"LblFilV",
     &P::LblFilV,
     LabelGroup::Voltage,
     Side::Centre,
     317,
     222,
     "5vac CT",
     "Secondary Voltage| The heater transformer's secondary RMS AC voltage.",
     {"88 vac CT"}},
    {"LblFilV2",
     &P::LblFilV2,
     LabelGroup::Voltage,
     Side::Centre,
     317,
     222,
     "5 vac Ct",
     "Trans. Voltage| The heater transformer's secondary RMS AC voltage.",
     {"88.8 vac CT"}},
    {"LblVacIn",
     &P::LblVacIn,
     LabelGroup::Voltage,
     Side::Right,
     347,
     160,
     "117vac",
     "Primary Voltage| The heater transformer's primay voltage from the wall outlet.",
     {"117 vac"}},
    {"LblVacIn2",
     &P::LblVacIn2,
     LabelGroup::Voltage,
     Side::Right,
     347,
     160,
     "117 vac",
     "Primary Voltage| The heater transformer's primay voltage from the wall outlet.",
     {"117 vac"}},
    {"LblInputCap",
     &P::LblInputCap,
     LabelGroup::Value,
     Side::Centre,
     34,
     141,
     ".33\u00b5f",
     "Coupling Capacitor| The coupling cap which isolates the grid from the privious stage's plate voltage.",
     {".33\u00b5f"}},
    {"LblGridStop", &P::LblGridStop, LabelGroup::Value, Side::Centre, 55, 141, "1k", nullptr, {"1k"}},
    {"LblRg",
     &P::LblRg,
     LabelGroup::Value,
     Side::Left,
     46,
     184,
     "200k",
     "Grid Resistor| The grid resistor.",
     {"200k"}},
    {"LblRk",
     &P::LblRk,
     LabelGroup::Value,
     Side::Right,
     92,
     243,
     "880",
     "Rk Value| The resistance value of the cathode resistor.",
     {"88.8 K", "888"}},
    {"LblRkW",
     &P::LblRkW,
     LabelGroup::Value,
     Side::Right,
     92,
     255,
     "10w",
     "Rk Wattage| The wattage value of the cathode resistor.",
     {"888. w", "88.0 w"}},
    {"LblRkCap",
     &P::LblRkCap,
     LabelGroup::Value,
     Side::Left,
     145,
     248,
     "\u00b5f",
     "Rk Cap| The value of the cathode resistor's bypass capacitor.",
     {"8.88 K \u00b5f", "8888 \u00b5f"}},
    {"LblR1", &P::LblR1, LabelGroup::Value, Side::Left, 282, 244, "R1=120", nullptr, {"R1=125 ohm"}},
    {"LblR2", &P::LblR2, LabelGroup::Value, Side::Left, 282, 256, "R2=120", nullptr, {"R2=888 ohm"}},
    {"LblTran",
     &P::LblTran,
     LabelGroup::Value,
     Side::Left,
     160,
     18,
     "Tran",
     "Transformer Model| The name of the output transformer.",
     {"Audio Note Trans 410", "User Defined"}},
    {"LblRl",
     &P::LblRl,
     LabelGroup::Value,
     Side::Right,
     122,
     61,
     "5k",
     "Primary Impedance| The output transformer's primary winding's impedance.",
     {"888 ohm", "88.8 k"}},
    {"LblTube",
     &P::LblTube,
     LabelGroup::Value,
     Side::Left,
     156,
     118,
     "300B",
     "Tube Type| The name of the output tube in use.",
     {"SV572-10", "SV811-10", "300B WE"}},
    {"LblReg",
     &P::LblReg,
     LabelGroup::Always,
     Side::Centre,
     224,
     126,
     "LM317",
     nullptr,
     {"LT1084", "LT1085", "LM323", "LM345"}},
    {"LblReg2",
     &P::LblReg2,
     LabelGroup::Always,
     Side::Centre,
     224,
     255,
     "LM337",
     nullptr,
     {"LT1084", "LT1085", "LM323", "LM345"}},
};

// The expanded window is this much larger; its fonts round to whole pixels.
constexpr double kExpandFactor = 1.2068;
constexpr int kLabelPixels = 10;
constexpr int kLabelHeight = 12;

// The box of a label: room for its widest text at the normal size and, measured back in normal
// units, at the expanded size, with a pixel to spare on each side.
QRect LabelBox(const LabelRow& row, const QFont& font) {
    QFont expanded = font;
    expanded.setPixelSize(static_cast<int>(std::lround(kLabelPixels * kExpandFactor)));
    const QFontMetricsF normal(font);
    const QFontMetricsF large(expanded);
    double widest = 0;
    for (const char* text : row.Widest) {
        const QString t = QString::fromUtf8(text);
        widest = std::max({widest, normal.horizontalAdvance(t), large.horizontalAdvance(t) / kExpandFactor});
    }
    const int width = static_cast<int>(std::ceil(widest)) + 2;
    int left = row.X;
    if (row.Anchor == Side::Right)
        left = row.X - width;
    else if (row.Anchor == Side::Centre)
        left = row.X - width / 2;
    return {left, row.Top, width, kLabelHeight};
}

Qt::Alignment AlignmentOf(Side side) {
    switch (side) {
    case Side::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Side::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Side::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Quick Help topics of the switches.
constexpr int kTagBias = 74;
constexpr int kTagACDC = 75;
constexpr int kTagTran = 76;
constexpr int kTagPS = 77;
constexpr int kTagShowV = 78;
constexpr int kTagShowVal = 79;

QFrame* MakeBevel(QWidget* parent, const QRect& geometry) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

void TSchematicPage::CreateControls() {
    resize(499, 300);

    // The frame and its prompt lie under the pictures, which are transparent.
    Ui->Shape2 = new TShape(TShape::Kind::Rectangle, TShape::Fill::Solid, this);
    Ui->Shape2->setGeometry(4, 4, 366, 294);
    Ui->Shape2->SetPenStyle(Qt::NoPen);
    Ui->Bevel17 = MakeBevel(this, QRect(3, 3, 368, 296));
    Ui->Label42 = new QLabel(QStringLiteral("Press \"Calculate\" button to update values"), this);
    QFont promptFont(QStringLiteral("Arial"));
    promptFont.setPixelSize(16);
    promptFont.setBold(true);
    Ui->Label42->setFont(promptFont);
    Ui->Label42->setStyleSheet(QStringLiteral("color: white;"));
    Ui->Label42->setAlignment(Qt::AlignCenter);
    Ui->Label42->setWordWrap(true);
    Ui->Label42->setGeometry(242, 34, 126, 84); // beside the speaker, clear of the drawing

    for (int n = 1; n <= SchematicPictureCount; ++n) {
        auto* picture = new TSchematicPicture(SchematicPictureAt(n), this);
        picture->setGeometry(19, 14, 330, 284);
        picture->hide();
        Pictures[n - 1] = picture;
    }
    Ui->ImageDirACRk = PictureWidget(SchematicPicture::ImageDirACRk);
    Ui->ImageDirAc = PictureWidget(SchematicPicture::ImageDirAc);
    Ui->ImageDirDCRk = PictureWidget(SchematicPicture::ImageDirDCRk);
    Ui->ImageDirDC = PictureWidget(SchematicPicture::ImageDirDC);
    Ui->ImageDDCCT = PictureWidget(SchematicPicture::ImageDDCCT);
    Ui->ImageDDCRkCT = PictureWidget(SchematicPicture::ImageDDCRkCT);
    Ui->ImageD1RgAd = PictureWidget(SchematicPicture::ImageD1RgAd);
    Ui->ImageD1RgAdRk = PictureWidget(SchematicPicture::ImageD1RgAdRk);
    Ui->ImageD1RgFx = PictureWidget(SchematicPicture::ImageD1RgFx);
    Ui->ImageD1RgFxRk = PictureWidget(SchematicPicture::ImageD1RgFxRk);
    Ui->ImageTri = PictureWidget(SchematicPicture::ImageTri);
    Ui->ImageTriRk = PictureWidget(SchematicPicture::ImageTriRk);
    Ui->ImagePent = PictureWidget(SchematicPicture::ImagePent);
    Ui->ImagePentRk = PictureWidget(SchematicPicture::ImagePentRk);
    Ui->ImageD2RgAd = PictureWidget(SchematicPicture::ImageD2RgAd);
    Ui->ImageD2RgAdRk = PictureWidget(SchematicPicture::ImageD2RgAdRk);
    Ui->ImageD2RgFx = PictureWidget(SchematicPicture::ImageD2RgFx);
    Ui->ImageD2RgFxRk = PictureWidget(SchematicPicture::ImageD2RgFxRk);

    // Hint areas over the parts of the picture.
    Ui->Shape3 = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Ui->Shape3->SetPenStyle(Qt::NoPen);
    Ui->Shape3->setGeometry(121, 36, 15, 62);
    SetHint(Ui->Shape3, QStringLiteral("Primary| The output transformer's primary winding."));
    Ui->Shape4 = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Ui->Shape4->SetPenStyle(Qt::NoPen);
    Ui->Shape4->setGeometry(142, 36, 15, 62);
    SetHint(Ui->Shape4, QStringLiteral("Secondary| The output transformer's secondary winding."));
    Ui->Shape5 = new TShape(TShape::Kind::Circle, TShape::Fill::None, this);
    Ui->Shape5->SetPenStyle(Qt::NoPen);
    Ui->Shape5->setGeometry(96, 133, 60, 60);
    SetHint(Ui->Shape5, QStringLiteral("Output Tube| The output tube."));
    Ui->Shape6 = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Ui->Shape6->SetPenStyle(Qt::NoPen);
    Ui->Shape6->setGeometry(43, 154, 24, 12);
    SetHint(Ui->Shape6, QStringLiteral("Grid Stopper| The grid stopper resistor, which neutralizes lead "
                                       "inductance and limits excessive high frequency response."));

    // The paralleled-tube mark, shown by the number-of-triodes rule.
    Ui->ShapeUnits = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Ui->ShapeUnits->SetPenStyle(Qt::DotLine);
    Ui->ShapeUnits->setGeometry(93, 133, 66, 64);
    Ui->ShapeUnits->hide();
    // The rule writes its text without resizing it, so it keeps room for "X 100".
    Ui->LblUnits = new QLabel(this);
    Ui->LblUnits->setGeometry(62, 198, 30, 13);

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(kLabelPixels);
    labelFont.setBold(false);
    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(row.LayoutText), this);
        label->setObjectName(QString::fromLatin1(row.Name));
        label->setFont(labelFont);
        label->setGeometry(LabelBox(row, labelFont));
        label->setAlignment(AlignmentOf(row.Anchor));
        label->setStyleSheet(row.Group == LabelGroup::Voltage ? QStringLiteral("color: blue;")
                                                              : QStringLiteral("color: black;"));
        if (row.Hint != nullptr)
            SetHint(label, QString::fromUtf8(row.Hint));
        (*Ui).*row.Member = label;
    }

    // Static captions get room for the window's bold font and for its scaling.
    Ui->Label44 = new QLabel(QStringLiteral("All voltages are at idle condition"), this);
    Ui->Label44->setGeometry(150, 283, 216, 13);
    Ui->Label44->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Ui->Label44->setStyleSheet(QStringLiteral("color: blue;"));

    // The switches.
    Ui->Bevel50 = MakeBevel(this, QRect(376, 4, 120, 58));
    Ui->Label65 = new QLabel(QStringLiteral(" Tube Bias"), this);
    Ui->Label65->setGeometry(380, 6, 110, 14);
    Ui->RadioButtonCathode = new QRadioButton(QStringLiteral("Catho&de"), this);
    Ui->RadioButtonCathode->setGeometry(384, 22, 108, 18);
    Ui->RadioButtonFixed = new QRadioButton(QStringLiteral("Fi&xed"), this);
    Ui->RadioButtonFixed->setGeometry(384, 40, 108, 18);
    Ui->RadioButtonCathode->setChecked(true);
    SetTag(Ui->RadioButtonCathode, kTagBias);
    SetTag(Ui->RadioButtonFixed, kTagBias);

    Ui->Bevel39 = MakeBevel(this, QRect(376, 66, 120, 182));
    Ui->Label48 = new QLabel(QStringLiteral(" Heater Setup"), this);
    Ui->Label48->setGeometry(380, 68, 110, 14);
    Ui->RdGrpACDC =
        new TRadioGroup(QStringLiteral(" Voltage"), {QStringLiteral("AC"), QStringLiteral("DC")}, 2, this);
    Ui->RdGrpACDC->setGeometry(380, 84, 112, 40);
    SetTag(Ui->RdGrpACDC, kTagACDC);
    Ui->RdGrpTran = new TRadioGroup(QStringLiteral(" Transformer"),
                                    {QStringLiteral("Center Tap"), QStringLiteral("not CT")}, 1, this);
    Ui->RdGrpTran->setGeometry(380, 126, 112, 58);
    SetTag(Ui->RdGrpTran, kTagTran);
    Ui->RdGrpPS = new TRadioGroup(QStringLiteral(" PS Type"),
                                  {QStringLiteral("Ra&w DC"), QStringLiteral("Re&gulated")}, 1, this);
    Ui->RdGrpPS->setGeometry(380, 186, 112, 58);
    SetTag(Ui->RdGrpPS, kTagPS);

    Ui->ChckBxShowV = new QCheckBox(QStringLiteral(" Show Voltages"), this);
    Ui->ChckBxShowV->setGeometry(380, 254, 116, 20);
    SetTag(Ui->ChckBxShowV, kTagShowV);
    Ui->ChckBxShowVal = new QCheckBox(QStringLiteral(" Show Values"), this);
    Ui->ChckBxShowVal->setGeometry(380, 276, 116, 20);
    SetTag(Ui->ChckBxShowVal, kTagShowVal);
    Ui->ChckBxShowV->setChecked(true);
    Ui->ChckBxShowVal->setChecked(true);
    NameControls();
}

void TSchematicPage::NameControls() {
    SetObjectNames({
        {Ui->Shape2, "Shape2"},
        {Ui->Bevel17, "Bevel17"},
        {Ui->Label42, "Label42"},
        {Ui->Label44, "Label44"},
        {Ui->Shape3, "Shape3"},
        {Ui->Shape4, "Shape4"},
        {Ui->Shape5, "Shape5"},
        {Ui->Shape6, "Shape6"},
        {Ui->ShapeUnits, "ShapeUnits"},
        {Ui->LblUnits, "LblUnits"},
        {Ui->Bevel50, "Bevel50"},
        {Ui->Label65, "Label65"},
        {Ui->RadioButtonCathode, "RadioButtonCathode"},
        {Ui->RadioButtonFixed, "RadioButtonFixed"},
        {Ui->Bevel39, "Bevel39"},
        {Ui->Label48, "Label48"},
        {Ui->RdGrpACDC, "RdGrpACDC"},
        {Ui->RdGrpTran, "RdGrpTran"},
        {Ui->RdGrpPS, "RdGrpPS"},
        {Ui->ChckBxShowV, "ChckBxShowV"},
        {Ui->ChckBxShowVal, "ChckBxShowVal"},
    });
    for (TSchematicPicture* picture : Pictures)
        picture->setObjectName(QString::fromLatin1(NameOf(picture->Picture())));
}

bool TSchematicPage::SetValueText(std::string_view name, const QString& text) {
    for (const LabelRow& row : kLabels)
        if (name == row.Name) {
            ((*Ui).*row.Member)->setText(text);
            return true;
        }
    return false;
}
