#include "ui/schematic_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <utility>

#include "model/formatters.h"
#include "platform/convert.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/tag.h"
#include "ui/schematic_pictures.h"
#include "ui/schematic_radio_group.h"
#include "ui/schematic_shape.h"

namespace {

enum class LabelGroup { Voltage, Value, Always };

struct LabelRow {
    const char* Name;
    QLabel* TSchematicPage::*Member;
    LabelGroup Group;
    int Left;
    int Top;
    const char* LayoutText;
    const char* Hint;
};

using P = TSchematicPage;
constexpr LabelRow kLabels[] = {
    {"LblBPlus", &P::LblBPlus, LabelGroup::Voltage, 88, 16, "B+",
     "B+ Voltage| The power supply voltage to the output stage."},
    {"LblVp", &P::LblVp, LabelGroup::Voltage, 90, 114, "300 v",
     "Volatage @ Plate| The voltage at the plate."},
    {"LblBiasV", &P::LblBiasV, LabelGroup::Voltage, 33, 228, "-80.03 v",
     "Bias Voltage| The negative voltage required to bias the output tube to the desired idle current."},
    {"LblVRk", &P::LblVRk, LabelGroup::Voltage, 118, 224, "B+",
     "Volatage @ Cathode| The voltage at the cathode."},
    {"LblVh", &P::LblVh, LabelGroup::Voltage, 150, 168, "B+", nullptr},
    {"LblVh2", &P::LblVh2, LabelGroup::Voltage, 150, 216, "B+", nullptr},
    {"LblFilV", &P::LblFilV, LabelGroup::Voltage, 303, 220, "5vac CT",
     "Secondary Voltage| The heater transformer's secondary RMS AC voltage."},
    {"LblFilV2", &P::LblFilV2, LabelGroup::Voltage, 218, 222, "5 vac Ct",
     "Trans. Voltage| The heater transformer's secondary RMS AC voltage."},
    {"LblVacIn", &P::LblVacIn, LabelGroup::Voltage, 330, 192, "117vac",
     "Primary Voltage| The heater transformer's primay voltage from the wall outlet."},
    {"LblVacIn2", &P::LblVacIn2, LabelGroup::Voltage, 248, 191, "117 vac",
     "Primary Voltage| The heater transformer's primay voltage from the wall outlet."},
    {"LblInputCap", &P::LblInputCap, LabelGroup::Value, 16, 135, ".33\u00b5f",
     "Coupling Capacitor| The coupling cap which isolates the grid from the privious stage's plate voltage."},
    {"LblGridStop", &P::LblGridStop, LabelGroup::Value, 61, 139, "1k", nullptr},
    {"LblRg", &P::LblRg, LabelGroup::Value, 40, 176, "200k", "Grid Resistor| The grid resistor."},
    {"LblRk", &P::LblRk, LabelGroup::Value, 105, 246, "880",
     "Rk Value| The resistance value of the cathode resistor."},
    {"LblRkW", &P::LblRkW, LabelGroup::Value, 101, 258, "10w",
     "Rk Wattage| The wattage value of the cathode resistor."},
    {"LblRkCap", &P::LblRkCap, LabelGroup::Value, 144, 245, "\u00b5f",
     "Rk Cap| The value of the cathode resistor's bypass capacitor."},
    {"LblR1", &P::LblR1, LabelGroup::Value, 311, 244, "R1=120", nullptr},
    {"LblR2", &P::LblR2, LabelGroup::Value, 311, 256, "R2=120", nullptr},
    {"LblTran", &P::LblTran, LabelGroup::Value, 148, 23, "Tran",
     "Transformer Model| The name of the output transformer."},
    {"LblRl", &P::LblRl, LabelGroup::Value, 102, 62, "5k",
     "Primary Impedance| The output transformer's primary winding's impedance."},
    {"LblTube", &P::LblTube, LabelGroup::Value, 130, 121, "300B",
     "Tube Type| The name of the output tube in use."},
    {"LblReg", &P::LblReg, LabelGroup::Always, 209, 141, "LM317", nullptr},
    {"LblReg2", &P::LblReg2, LabelGroup::Always, 209, 241, "LM337", nullptr},
};

// The show-voltages and show-values boxes set these, in this order.
constexpr QLabel* TSchematicPage::*kVoltageLabels[] = {
    &P::LblBiasV, &P::LblVp,   &P::LblBPlus, &P::LblVh,    &P::LblVh2,
    &P::LblVRk,   &P::LblFilV, &P::LblFilV2, &P::LblVacIn, &P::LblVacIn2,
};
constexpr QLabel* TSchematicPage::*kValueLabels[] = {
    &P::LblInputCap, &P::LblGridStop, &P::LblRg,   &P::LblRk, &P::LblRkW,  &P::LblRkCap,
    &P::LblR1,       &P::LblR2,       &P::LblTran, &P::LblRl, &P::LblTube,
};

// Quick Help topics of the switches.
constexpr int kTagBias = 74;
constexpr int kTagACDC = 75;
constexpr int kTagTran = 76;
constexpr int kTagPS = 77;
constexpr int kTagShowV = 78;
constexpr int kTagShowVal = 79;

constexpr const char* kMains = "117 vac";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Labels size themselves to their text, so an emptied label stays in place with nothing shown.
void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
void SetText(QLabel* label, const std::string& text) {
    SetText(label, Q(text));
}
void Clear(QLabel* label) {
    SetText(label, QString());
}

Extended FieldValue(const QString& text) {
    return StrToFloat(text.toStdString());
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QFrame* MakeBevel(QWidget* parent, const QRect& geometry) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

std::string CathodeResistorWattage(Extended power) {
    const long long rounded = RoundHalfEven(power);
    if (rounded <= 0)
        return "1w";
    if (rounded == 1)
        return "2w";
    if (rounded <= 3)
        return "5w";
    if (rounded <= 7)
        return "10w";
    if (rounded <= 15)
        return "20w";
    if (rounded <= 20)
        return "25w";
    return FormatWatts(static_cast<Extended>(RoundHalfEven(FMul(1.5L, power)) + 5));
}

TSchematicPage::TSchematicPage(QWidget* parent) : QWidget(parent) {
    CreateControls();
}

TSchematicPage::~TSchematicPage() = default;

void TSchematicPage::SetHost(ISchematicHost* host) {
    Host = host;
}

void TSchematicPage::CreateControls() {
    resize(499, 300);

    // The frame and its prompt lie under the pictures, which are transparent.
    Shape2 = new TShape(TShape::Kind::Rectangle, TShape::Fill::Solid, this);
    Shape2->setGeometry(4, 4, 366, 294);
    Shape2->SetPenStyle(Qt::NoPen);
    Bevel17 = MakeBevel(this, QRect(3, 3, 368, 296));
    Label42 = new QLabel(QStringLiteral("Press \"Calculate\" button to update values"), this);
    QFont promptFont(QStringLiteral("Arial"));
    promptFont.setPixelSize(16);
    promptFont.setBold(true);
    Label42->setFont(promptFont);
    Label42->setStyleSheet(QStringLiteral("color: white;"));
    Label42->setAlignment(Qt::AlignCenter);
    Label42->setWordWrap(true);
    Label42->setGeometry(200, 40, 160, 60);

    for (int n = 1; n <= SchematicPictureCount; ++n) {
        auto* picture = new TSchematicPicture(SchematicPictureAt(n), this);
        picture->setGeometry(19, 14, 330, 284);
        picture->hide();
        Pictures[n - 1] = picture;
    }
    ImageDirACRk = PictureWidget(SchematicPicture::ImageDirACRk);
    ImageDirAc = PictureWidget(SchematicPicture::ImageDirAc);
    ImageDirDCRk = PictureWidget(SchematicPicture::ImageDirDCRk);
    ImageDirDC = PictureWidget(SchematicPicture::ImageDirDC);
    ImageDDCCT = PictureWidget(SchematicPicture::ImageDDCCT);
    ImageDDCRkCT = PictureWidget(SchematicPicture::ImageDDCRkCT);
    ImageD1RgAd = PictureWidget(SchematicPicture::ImageD1RgAd);
    ImageD1RgAdRk = PictureWidget(SchematicPicture::ImageD1RgAdRk);
    ImageD1RgFx = PictureWidget(SchematicPicture::ImageD1RgFx);
    ImageD1RgFxRk = PictureWidget(SchematicPicture::ImageD1RgFxRk);
    ImageTri = PictureWidget(SchematicPicture::ImageTri);
    ImageTriRk = PictureWidget(SchematicPicture::ImageTriRk);
    ImagePent = PictureWidget(SchematicPicture::ImagePent);
    ImagePentRk = PictureWidget(SchematicPicture::ImagePentRk);
    ImageD2RgAd = PictureWidget(SchematicPicture::ImageD2RgAd);
    ImageD2RgAdRk = PictureWidget(SchematicPicture::ImageD2RgAdRk);
    ImageD2RgFx = PictureWidget(SchematicPicture::ImageD2RgFx);
    ImageD2RgFxRk = PictureWidget(SchematicPicture::ImageD2RgFxRk);

    // Hint areas over the parts of the picture.
    Shape3 = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Shape3->SetPenStyle(Qt::NoPen);
    Shape3->setGeometry(121, 36, 15, 62);
    SetHint(Shape3, QStringLiteral("Primary| The output transformer's primary winding."));
    Shape4 = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Shape4->SetPenStyle(Qt::NoPen);
    Shape4->setGeometry(142, 36, 15, 62);
    SetHint(Shape4, QStringLiteral("Secondary| The output transformer's secondary winding."));
    Shape5 = new TShape(TShape::Kind::Circle, TShape::Fill::None, this);
    Shape5->SetPenStyle(Qt::NoPen);
    Shape5->setGeometry(96, 133, 60, 60);
    SetHint(Shape5, QStringLiteral("Output Tube| The output tube."));
    Shape6 = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    Shape6->SetPenStyle(Qt::NoPen);
    Shape6->setGeometry(56, 151, 30, 12);
    SetHint(Shape6, QStringLiteral("Grid Stopper| The grid stopper resistor, which neutralizes lead "
                                   "inductance and limits excessive high frequency response."));

    // The paralleled-tube mark, shown by the number-of-triodes rule.
    ShapeUnits = new TShape(TShape::Kind::Rectangle, TShape::Fill::None, this);
    ShapeUnits->SetPenStyle(Qt::DotLine);
    ShapeUnits->setGeometry(93, 133, 66, 64);
    ShapeUnits->hide();
    // The rule writes its text without resizing it, so it keeps room for "X 100".
    LblUnits = new QLabel(this);
    LblUnits->setGeometry(66, 184, 30, 13);

    QFont voltageFont(QStringLiteral("Arial"));
    voltageFont.setPixelSize(10);
    voltageFont.setBold(false);
    QFont valueFont = voltageFont;
    for (const LabelRow& row : kLabels) {
        QLabel* label = MakeLabel(this, QString::fromUtf8(row.LayoutText), row.Left, row.Top);
        if (row.Group == LabelGroup::Voltage) {
            label->setFont(voltageFont);
            label->setStyleSheet(QStringLiteral("color: blue;"));
        } else {
            label->setFont(valueFont);
            label->setStyleSheet(QStringLiteral("color: black;"));
        }
        label->adjustSize();
        if (row.Hint != nullptr)
            SetHint(label, QString::fromUtf8(row.Hint));
        this->*row.Member = label;
    }

    // Static captions get room for the window's bold font and for its scaling.
    Label44 = new QLabel(QStringLiteral("All voltages are at idle condition"), this);
    Label44->setGeometry(150, 283, 216, 13);
    Label44->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label44->setStyleSheet(QStringLiteral("color: blue;"));

    // The switches.
    Bevel50 = MakeBevel(this, QRect(376, 4, 120, 58));
    Label65 = new QLabel(QStringLiteral(" Tube Bias"), this);
    Label65->setGeometry(380, 6, 110, 14);
    RadioButtonCathode = new QRadioButton(QStringLiteral("Catho&de"), this);
    RadioButtonCathode->setGeometry(384, 22, 108, 18);
    RadioButtonFixed = new QRadioButton(QStringLiteral("Fi&xed"), this);
    RadioButtonFixed->setGeometry(384, 40, 108, 18);
    RadioButtonCathode->setChecked(true);
    SetTag(RadioButtonCathode, kTagBias);
    SetTag(RadioButtonFixed, kTagBias);

    Bevel39 = MakeBevel(this, QRect(376, 66, 120, 182));
    Label48 = new QLabel(QStringLiteral(" Heater Setup"), this);
    Label48->setGeometry(380, 68, 110, 14);
    RdGrpACDC =
        new TRadioGroup(QStringLiteral(" Voltage"), {QStringLiteral("AC"), QStringLiteral("DC")}, 2, this);
    RdGrpACDC->setGeometry(380, 84, 112, 40);
    SetTag(RdGrpACDC, kTagACDC);
    RdGrpTran = new TRadioGroup(QStringLiteral(" Transformer"),
                                {QStringLiteral("Center Tap"), QStringLiteral("not CT")}, 1, this);
    RdGrpTran->setGeometry(380, 126, 112, 58);
    SetTag(RdGrpTran, kTagTran);
    RdGrpPS = new TRadioGroup(QStringLiteral(" PS Type"),
                              {QStringLiteral("Ra&w DC"), QStringLiteral("Re&gulated")}, 1, this);
    RdGrpPS->setGeometry(380, 186, 112, 58);
    SetTag(RdGrpPS, kTagPS);

    ChckBxShowV = new QCheckBox(QStringLiteral(" Show Voltages"), this);
    ChckBxShowV->setGeometry(380, 254, 116, 20);
    SetTag(ChckBxShowV, kTagShowV);
    ChckBxShowVal = new QCheckBox(QStringLiteral(" Show Values"), this);
    ChckBxShowVal->setGeometry(380, 276, 116, 20);
    SetTag(ChckBxShowVal, kTagShowVal);
    ChckBxShowV->setChecked(true);
    ChckBxShowVal->setChecked(true);
    connect(ChckBxShowV, &QCheckBox::toggled, this,
            [this] { RunGuarded(this, [this] { ChckBxShowVClick(ChckBxShowV); }); });
    connect(ChckBxShowVal, &QCheckBox::toggled, this,
            [this] { RunGuarded(this, [this] { ChckBxShowValClick(ChckBxShowVal); }); });
    NameControls();
    ChckBxShowV->installEventFilter(this);
    ChckBxShowVal->installEventFilter(this);
}

void TSchematicPage::NameControls() {
    const std::pair<QObject*, const char*> names[] = {
        {Shape2, "Shape2"},
        {Bevel17, "Bevel17"},
        {Label42, "Label42"},
        {Label44, "Label44"},
        {Shape3, "Shape3"},
        {Shape4, "Shape4"},
        {Shape5, "Shape5"},
        {Shape6, "Shape6"},
        {ShapeUnits, "ShapeUnits"},
        {LblUnits, "LblUnits"},
        {Bevel50, "Bevel50"},
        {Label65, "Label65"},
        {RadioButtonCathode, "RadioButtonCathode"},
        {RadioButtonFixed, "RadioButtonFixed"},
        {Bevel39, "Bevel39"},
        {Label48, "Label48"},
        {RdGrpACDC, "RdGrpACDC"},
        {RdGrpTran, "RdGrpTran"},
        {RdGrpPS, "RdGrpPS"},
        {ChckBxShowV, "ChckBxShowV"},
        {ChckBxShowVal, "ChckBxShowVal"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
    for (TSchematicPicture* picture : Pictures)
        picture->setObjectName(QString::fromLatin1(NameOf(picture->Picture())));
}

void TSchematicPage::UpdateSchematic() {
    if (Host == nullptr)
        return;
    CircuitState& c = TheCircuit();
    const bool wasCenterTapped = c.HeaterCT;

    // 1. The idle current per tube, read afresh.
    const Extended iq = FDiv(FieldValue(Host->IqCmbBxText()), 1000.0L);

    // 2. Grid bias. Half the heater voltage lifts the grid only when a directly heated tube's
    // filament is returned at one end.
    if (!c.FixedBias)
        Clear(LblBiasV);
    else if (wasCenterTapped || !c.DirectHeated)
        SetText(LblBiasV, Host->LabelVgIdleCaption());
    else
        SetText(LblBiasV, FormatVolts(FAdd(c.VgIdle, FDiv(c.HeaterV, 2.0L))));

    // 3. Cathode voltage.
    const Extended cathodeV = FMul(iq, c.Rk);
    SetText(LblVRk, FormatVolts(cathodeV));

    // 4. Cathode resistor, its bypass capacitor and wattage.
    if (c.Rk > 0 && !c.FixedBias) {
        SetText(LblRk, FormatNumber(c.Rk));
        SetText(LblRkCap, Host->CkLblCaption());
        SetText(LblRkW, CathodeResistorWattage(FMul(FMul(iq, iq), c.Rk)));
    } else {
        Clear(LblRkCap);
        Clear(LblRk);
        Clear(LblRkW);
        SetText(LblVRk, QStringLiteral("0 v"));
    }

    // 5. to 8. The load, plate voltage, names and B+.
    SetText(LblRl, FormatOhms(FieldValue(Host->RloadCmbBxText())));
    SetText(LblVp, FormatVolts(FSub(c.BPlus, FMul(FMul(iq, c.PrimaryDCR), static_cast<Extended>(c.NTubes)))));
    SetText(LblTran, Host->CmbBxTranText());
    SetText(LblTube, Host->CmbBxTubeText());
    SetText(LblBPlus, FormatVolts(c.BPlus));

    // 9. Heater flags from the switches.
    c.HeaterCT = RdGrpTran->ItemIndex() == 0;
    c.HeaterAC = RdGrpACDC->ItemIndex() == 0;
    c.HeaterDC = RdGrpACDC->ItemIndex() == 1;
    c.Regulated = RdGrpPS->ItemIndex() == 1 && c.HeaterDC;

    // 10. and 11. The picture; with none to show the index keeps its number.
    const std::optional<SchematicPicture> chosen = ChooseSchematicPicture(c);
    for (TSchematicPicture* picture : Pictures)
        picture->setVisible(chosen && picture->Picture() == *chosen);
    if (chosen)
        SchematicIndexText() = SchematicIndexOf(*chosen);

    // 12. and 13.
    RdGrpPS->setEnabled(c.HeaterDC && c.DirectHeated);
    RdGrpACDC->setEnabled(c.DirectHeated);
    RdGrpTran->setEnabled(c.DirectHeated);
    Clear(LblReg);
    Clear(LblReg2);

    // 14. An indirectly heated tube shows no heater supply.
    if (!c.DirectHeated) {
        for (QLabel* label : {LblR1, LblR2, LblVacIn, LblVacIn2, LblVh, LblVh2, LblFilV, LblFilV2})
            Clear(label);
        return;
    }

    const std::string tapSuffix = c.HeaterCT ? "ac CT" : "ac";
    if (c.Regulated) {
        // 15. Regulated DC supply.
        Clear(LblR1);
        Clear(LblR2);
        const bool oneAdjustable = ImageD1RgAd->isVisibleTo(this) || ImageD1RgAdRk->isVisibleTo(this);
        const bool twoAdjustable = ImageD2RgAd->isVisibleTo(this) || ImageD2RgAdRk->isVisibleTo(this);
        if (oneAdjustable || twoAdjustable) {
            const Extended outputV = twoAdjustable ? FDiv(c.HeaterV, 2.0L) : c.HeaterV;
            SetText(LblR1, QStringLiteral("R1=125 ohm"));
            SetText(LblR2, "R2=" + FormatOhms(FDiv(FSub(outputV, 1.25L), 0.01L)));
        }
        SetText(LblFilV,
                FormatVolts(static_cast<Extended>(RoundHalfEven(FDiv(FAdd(c.HeaterV, 7.0L), 1.414L)))) +
                    tapSuffix);
        Clear(LblFilV2);
        if (c.HeaterCT && c.HeaterV == 2.5L) {
            SetText(LblReg, QStringLiteral("LT1084"));
            SetText(LblReg2, QStringLiteral("LT1085"));
        } else if (c.HeaterCT && c.HeaterV == 10.0L) {
            SetText(LblReg, QStringLiteral("LM323"));
            SetText(LblReg2, QStringLiteral("LM345"));
        }
    } else if (c.HeaterDC) {
        // 16. Raw DC supply.
        for (QLabel* label : {LblR1, LblR2, LblReg, LblReg2})
            Clear(label);
        SetText(LblFilV2, FormatVolts(FDiv(FAdd(c.HeaterV, 2.0L), 1.414L)) + tapSuffix);
        Clear(LblFilV);
    }

    // 17. Heater-end voltages of both DC supplies, lifted by the cathode voltage with cathode bias.
    if (c.HeaterDC) {
        const Extended lift = c.FixedBias ? 0.0L : cathodeV;
        const Extended halfV = FDiv(c.HeaterV, 2.0L);
        if (c.HeaterCT) {
            SetText(LblVh, FormatVolts(FAdd(lift, halfV)));
            SetText(LblVh2, FormatVolts(FSub(lift, halfV)));
        } else {
            SetText(LblVh, FormatVolts(FAdd(lift, c.HeaterV)));
            Clear(LblVh2);
        }
        SetText(LblVRk, FormatVolts(lift));
    }

    // 18. An AC heater needs the centre tap. Selecting it runs the heater switches' rule, which
    // runs this routine again; that inner run finds the tap set and leaves the switch alone.
    if (c.HeaterAC) {
        RdGrpTran->SetItemIndex(0);
        RdGrpTran->setEnabled(false);
        for (QLabel* label : {LblR1, LblR2, LblVh, LblVh2, LblFilV})
            Clear(label);
        SetText(LblFilV2, FormatVolts(c.HeaterV) + "ac CT");
        Clear(LblVacIn);
    } else {
        RdGrpTran->setEnabled(true);
    }

    // 19. Mains.
    if (c.Regulated) {
        SetText(LblVacIn, QString::fromLatin1(kMains));
        Clear(LblVacIn2);
    } else {
        SetText(LblVacIn2, QString::fromLatin1(kMains));
        Clear(LblVacIn);
    }
}

void TSchematicPage::ShowSchematicVoltages() {
    const bool show = ChckBxShowV->isChecked();
    for (QLabel* TSchematicPage::*member : kVoltageLabels)
        (this->*member)->setVisible(show);
}

void TSchematicPage::ShowSchematicValues() {
    const bool show = ChckBxShowVal->isChecked();
    for (QLabel* TSchematicPage::*member : kValueLabels)
        (this->*member)->setVisible(show);
}

void TSchematicPage::SetFrameColour(const QColor& colour) {
    Shape2->SetBrushColour(colour);
}

QColor TSchematicPage::FrameColour() const {
    return Shape2->BrushColour();
}

std::optional<SchematicPicture> TSchematicPage::ShownPicture() const {
    for (const TSchematicPicture* picture : Pictures)
        if (!picture->isHidden())
            return picture->Picture();
    return std::nullopt;
}

TSchematicPicture* TSchematicPage::PictureWidget(SchematicPicture picture) const {
    return Pictures[static_cast<int>(picture) - 1];
}

void TSchematicPage::ChckBxShowVClick(QObject*) {
    ShowSchematicVoltages();
}

void TSchematicPage::ChckBxShowValClick(QObject*) {
    ShowSchematicValues();
}

bool TSchematicPage::ChckBxShowVKeyDown(QObject* Sender, int Key) {
    auto* box = qobject_cast<QCheckBox*>(Sender);
    if (box == nullptr || (Key != Qt::Key_Return && Key != Qt::Key_Enter))
        return false;
    // Setting the tick runs the box's click handler, as a click would.
    box->setChecked(!box->isChecked());
    return true;
}

bool TSchematicPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == ChckBxShowV || watched == ChckBxShowVal)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool used = false;
        RunGuarded(this, [&] {
            used = watched == ChckBxShowV ? ChckBxShowVKeyDown(watched, key)
                                          : ChckBxShowValKeyDown(watched, key);
        });
        if (used)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
