// The circuit evaluation dialog's controls at their designed places (pixels at 96 dots per
// inch): the three values, the three gauges, the fault list with its texts, and the buttons.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "model/circuit_state.h"
#include "ui/evaluate/evaluate.h"
#include "ui/kit/gauge.h"
#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

constexpr int kFormWidth = 540;
constexpr int kFormHeight = 358;

// The fault list's column: wide enough for the longest title with the item's own margins and
// the frame, grown to the left where the designed width is short, never into the column beside it.
QRect ErrorListPlace(const QListWidget* list) {
    constexpr int kLeft = 8;
    constexpr int kWidth = 204;
    constexpr int kColumnRight = 215; // the descriptions start at 216
    int text = 0;
    for (int code = static_cast<int>(EvaluationError::ExcessPlateVoltage);
         code <= static_cast<int>(EvaluationError::LoadTooLow); ++code) {
        const std::string_view title = RuleOf(static_cast<EvaluationError>(code)).Title;
        text = std::max(text, list->fontMetrics().horizontalAdvance(Q(title)));
    }
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int width = std::max(kWidth, text + margins + 2 * list->frameWidth() + 6);
    const int left = std::max(0, std::min(kLeft, kColumnRight - width));
    return {left, 134, width, 178};
}

QColor GaugeFore() {
    return QColor(0, 255, 255);
}
QColor GaugeBack() {
    return QColor(0, 0, 0);
}
TGauge* MakeGauge(QWidget* parent, const char* name, QRect place, int tag) {
    auto* gauge = new TGauge(parent);
    gauge->setObjectName(QLatin1String(name));
    gauge->setGeometry(place);
    gauge->SetForeColor(GaugeFore());
    gauge->SetBackColor(GaugeBack());
    SetTag(gauge, tag);
    return gauge;
}

// The percentage shown over a full gauge; the mouse passes through it to the frame.
QLabel* MakeOverLabel(QWidget* parent, const char* name, QRect place, int tag) {
    QLabel* label = MakeLabel(parent, name, QString(), place, tag);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->hide();
    return label;
}

} // namespace

void TEvaluationForm::CreateControls() {
    setWindowTitle(QStringLiteral("SE Amplifier Circuit Evaluation"));
    Label9 = MakeLabel(this, "Label9", QStringLiteral("Tube Use Data"), {8, 6, 140, 16}, kTubeUseData);
    QFont bold = Label9->font();
    bold.setBold(true);
    Label9->setFont(bold);

    // The three values, each in its frame; a frame's hint covers the captions in it.
    Bevel7 = MakeBevel(this, "Bevel7", {8, 26, 204, 24},
                       QStringLiteral("Plate Current|  The amount of plate current through the tube in this "
                                      "curcuit."),
                       kIdleCurrent);
    Label31 = MakeLabel(Bevel7, "Label31", QStringLiteral("I tube"), {4, 4, 60, 16}, kIdleCurrent);
    Label34 = MakeLabel(Bevel7, "Label34", QString(), {70, 4, 128, 16}, kIdleCurrent);
    Bevel14 =
        MakeBevel(this, "Bevel14", {8, 54, 204, 24},
                  QStringLiteral("Plate Voltage|  The amount of voltage on  each plate."), kPlateVoltage);
    Label27 = MakeLabel(Bevel14, "Label27", QStringLiteral("V tube"), {4, 4, 60, 16}, kPlateVoltage);
    Label30 = MakeLabel(Bevel14, "Label30", QString(), {70, 4, 128, 16}, kPlateVoltage);
    Bevel27 =
        MakeBevel(this, "Bevel27", {8, 82, 204, 24},
                  QStringLiteral("Plate Dissipation|  The amount of heat that each plate must dissipate."),
                  kPlateDissipation);
    Lbla = MakeLabel(Bevel27, "Lbla", QStringLiteral("Plate dis."), {4, 4, 60, 16}, kPlateDissipation);
    Lbla1 = MakeLabel(Bevel27, "Lbla1", QString(), {70, 4, 128, 16}, kPlateDissipation);

    // The three uses on gauges.
    Bevel4 =
        MakeBevel(this, "Bevel4", {216, 26, 316, 24},
                  QStringLiteral("Plate Current Pecentage|  The percentage of plate current relative to the "
                                 "tube maximum."),
                  kPctCurrent);
    Label6 = MakeLabel(Bevel4, "Label6", QStringLiteral("% I max"), {4, 4, 56, 16}, kPctCurrent);
    GaugeI = MakeGauge(Bevel4, "GaugeI", {66, 4, 244, 16}, kPctCurrent);
    LblImax = MakeOverLabel(Bevel4, "LblImax", {66, 4, 244, 16}, kPctCurrent);
    Bevel3 =
        MakeBevel(this, "Bevel3", {216, 54, 316, 24},
                  QStringLiteral("Plate Voltage Pecentage|  The percentage of plate voltage relative to the "
                                 "tube maximum."),
                  kPctVoltage);
    Label4 = MakeLabel(Bevel3, "Label4", QStringLiteral("% V max"), {4, 4, 56, 16}, kPctVoltage);
    GaugeV = MakeGauge(Bevel3, "GaugeV", {66, 4, 244, 16}, kPctVoltage);
    LblVmax = MakeOverLabel(Bevel3, "LblVmax", {66, 4, 244, 16}, kPctVoltage);
    Bevel2 = MakeBevel(this, "Bevel2", {216, 82, 316, 24},
                       QStringLiteral("Plate Dissipation Pecentage|  The percentage of plate dissipation "
                                      "relative to the tube maximum."),
                       kPctWattage);
    Label2 = MakeLabel(Bevel2, "Label2", QStringLiteral("% W max"), {4, 4, 56, 16}, kPctWattage);
    GaugeW = MakeGauge(Bevel2, "GaugeW", {66, 4, 244, 16}, kPctWattage);
    LblWmax = MakeOverLabel(Bevel2, "LblWmax", {66, 4, 244, 16}, kPctWattage);

    // The faults.
    Label10 = MakeLabel(this, "Label10", QStringLiteral("Errors"), {8, 116, 204, 16}, kErrors);
    Label10->setFont(bold);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(ErrorListPlace(ListBox1));
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->addItem(QStringLiteral("No Errors"));
    SetHint(ListBox1, QStringLiteral("Tube Use Errors"));
    SetTag(ListBox1, kErrorList);

    Label1 =
        MakeLabel(this, "Label1", QStringLiteral("Error Descriptions"), {216, 116, 316, 16}, kDescriptions);
    Label1->setFont(bold);
    lblError = MakeLabel(this, "lblError", QString(), {216, 134, 316, 90}, kDescriptions);
    lblError->setWordWrap(true);
    lblError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8 = MakeLabel(this, "Label8", QStringLiteral("Remedies"), {216, 228, 316, 16}, kRemedies);
    Label8->setFont(bold);
    LabelSolution = MakeLabel(this, "LabelSolution", QString(), {216, 246, 316, 66}, kRemedies);
    LabelSolution->setWordWrap(true);
    LabelSolution->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKBtn = new QPushButton(QStringLiteral("&Done"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(350, 322, 86, 28);
    OKBtn->setDefault(true);
    SetHint(OKBtn, QStringLiteral("Press to Exit| Press to close Circuit Evaluation."));
    SetTag(OKBtn, kDone);

    MakeItSoBtn2 = new QPushButton(QStringLiteral("&Make it so"), this);
    MakeItSoBtn2->setObjectName(QStringLiteral("MakeItSoBtn2"));
    MakeItSoBtn2->setGeometry(446, 322, 86, 28);
    SetHint(MakeItSoBtn2,
            QStringLiteral("Press to auto load values|  Press to have Pellmark auto load values "
                           "based on the tube selected and Vkp voltage."));
    SetTag(MakeItSoBtn2, kMakeItSo);
    setFixedSize(kFormWidth, kFormHeight);
}
