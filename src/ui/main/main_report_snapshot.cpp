#include "ui/main/main_report_snapshot.h"
#include "ui/curves/curves_ui.h"
#include "ui/schematic/schematic_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVariant>
#include <memory>

#include "model/schematic_index.h"
#include "ui/curves/curves_page.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main.h"
#include "ui/main/main_scenarios.h"
#include "ui/main/main_ui.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"

namespace {

template <std::size_t N>
std::array<QString, N> Captions(const TMainForm& Main, const std::array<QLabel * TMainFormUi::*, N>& labels) {
    std::array<QString, N> texts;
    for (std::size_t k = 0; k < N; ++k)
        texts[k] = (UiOf(Main).*labels[k])->text();
    return texts;
}

// The labels behind each section of the circuit report, in its order.
constexpr std::array<QLabel * TMainFormUi::*, 7> kTubeData = {
    &TMainFormUi::ptmuLbl, &TMainFormUi::Lblgp,   &TMainFormUi::LblGm,   &TMainFormUi::Lblrp,
    &TMainFormUi::Label59, &TMainFormUi::Label60, &TMainFormUi::Label39,
};
constexpr std::array<QLabel * TMainFormUi::*, 5> kTransformer = {
    &TMainFormUi::HeatLbl,   &TMainFormUi::RatioLbl,  &TMainFormUi::Ratio2Lbl,
    &TMainFormUi::InductLbl, &TMainFormUi::PotentLbl,
};
constexpr std::array<QLabel * TMainFormUi::*, 10> kOutputStage = {
    &TMainFormUi::platedisLbl,  &TMainFormUi::platedisLbl2, &TMainFormUi::LabelPDisPercent,
    &TMainFormUi::TubeZoLbl,    &TMainFormUi::GainLbl,      &TMainFormUi::PSRRLbl,
    &TMainFormUi::RectLbl,      &TMainFormUi::SlewRateLbl,  &TMainFormUi::PlateEffLbl,
    &TMainFormUi::LblTottalEff,
};
constexpr std::array<QLabel * TMainFormUi::*, 3> kOutput = {
    &TMainFormUi::OutputLbl,
    &TMainFormUi::SpkrVLbl,
    &TMainFormUi::SpkrILbl,
};
constexpr std::array<QLabel * TMainFormUi::*, 6> kLoad = {
    &TMainFormUi::SpkrZoLbl,  &TMainFormUi::DFLbl,  &TMainFormUi::DistLbl,
    &TMainFormUi::LblDist3rd, &TMainFormUi::Label9, &TMainFormUi::Label11,
};
constexpr std::array<std::array<QLabel * TMainFormUi::*, 5>, 3> kDynamics = {{
    {&TMainFormUi::PeakVlbl, &TMainFormUi::LblVpD1, &TMainFormUi::LabelVpIdle, &TMainFormUi::LblVpD2,
     &TMainFormUi::MinVLbl},
    {&TMainFormUi::VgmaxLbl, &TMainFormUi::LblVgD1, &TMainFormUi::LabelVgIdle, &TMainFormUi::LblVgD2,
     &TMainFormUi::VgMinLbl},
    {&TMainFormUi::MinILbl, &TMainFormUi::LblIpD1, &TMainFormUi::LabelIpIdle, &TMainFormUi::LblIpD2,
     &TMainFormUi::PeakIlbl},
}};

// The schematic labels whose captions print over the picture, in their order of printing.
constexpr std::array<QLabel * TSchematicPageUi::*, 9> kItalicCaptions = {{
    &TSchematicPageUi::LblBPlus,
    &TSchematicPageUi::LblVp,
    &TSchematicPageUi::LblVh,
    &TSchematicPageUi::LblVRk,
    &TSchematicPageUi::LblVh2,
    &TSchematicPageUi::LblVacIn,
    &TSchematicPageUi::LblVacIn2,
    &TSchematicPageUi::LblFilV,
    &TSchematicPageUi::LblFilV2,
}};

constexpr std::array<QLabel * TSchematicPageUi::*, 10> kUprightCaptions = {{
    &TSchematicPageUi::LblInputCap,
    &TSchematicPageUi::LblGridStop,
    &TSchematicPageUi::LblRg,
    &TSchematicPageUi::LblR1,
    &TSchematicPageUi::LblR2,
    &TSchematicPageUi::LblRk,
    &TSchematicPageUi::LblRkCap,
    &TSchematicPageUi::LblRkW,
    &TSchematicPageUi::LblReg,
    &TSchematicPageUi::LblReg2,
}};

constexpr std::array<QLabel * TSchematicPageUi::*, 3> kBoldCaptions = {{
    &TSchematicPageUi::LblRl,
    &TSchematicPageUi::LblTran,
    &TSchematicPageUi::LblTube,
}};

template <std::size_t N>
std::vector<TCaptionBox> CaptionBoxes(const TSchematicPage& page, const QRect& picture,
                                      const std::array<QLabel * TSchematicPageUi::*, N>& labels) {
    std::vector<TCaptionBox> boxes;
    for (QLabel* TSchematicPageUi::*member : labels) {
        const QLabel& label = *(UiOf(page).*member);
        boxes.push_back(
            {label.text(), QRectF(label.geometry()).translated(-picture.topLeft()), label.alignment()});
    }
    return boxes;
}

TPicturePainter SchematicPainter(SchematicPicture picture) {
    return [picture](QPainter& painter, const QRectF& target) {
        PaintSchematicPicture(painter, target, picture);
    };
}

// The tube picture a main-window label shows, drawn from its vector resource; empty when none.
TPicturePainter TubePainter(const QLabel* label) {
    const QString resource = label ? label->property("PictureResource").toString() : QString();
    if (resource.isEmpty())
        return {};
    auto svg = std::make_shared<QSvgRenderer>(resource);
    return [svg](QPainter& painter, const QRectF& target) { svg->render(&painter, target); };
}

} // namespace

TCircuitReportSnapshot CircuitReportSnapshot(const TMainForm& Main) {
    TCircuitReportSnapshot s;
    s.TubeText = Main.CmbBxTubeText();
    s.Units = UiOf(Main).UnitsSpnEdt->Text();
    s.TransformerText = Main.CmbBxTranText();
    s.IdleCurrentText = Main.IqCmbBxText();
    const TSchematicPage& page = *UiOf(Main).SchematicPage;
    s.CathodeBias = UiOf(page).RadioButtonCathode->isChecked();
    s.OutputRms = UiOf(Main).OutputinRMS1->isChecked();
    s.Rectification = UiOf(Main).AddRectification1->isChecked();

    s.TubeData = Captions(Main, kTubeData);
    s.Transformer = Captions(Main, kTransformer);
    s.OutputStage = Captions(Main, kOutputStage);
    s.CathodeDissipation = UiOf(Main).RkDisLbl->text();
    s.BypassCapacitor = UiOf(Main).CkLbl->text();
    s.Output = Captions(Main, kOutput);
    s.Load = Captions(Main, kLoad);
    for (std::size_t k = 0; k < kDynamics.size(); ++k)
        s.Dynamics[k] = Captions(Main, kDynamics[k]);

    // Every picture shares one box on the page.
    const QRect pictureBox = page.PictureBox();
    for (int k = 1; k <= SchematicPictureCount; ++k)
        if (const auto picture = static_cast<SchematicPicture>(k); page.PictureShowing(picture))
            s.Pictures.push_back(SchematicPainter(picture));
    s.PictureSize = pictureBox.size();
    s.ItalicCaptions = CaptionBoxes(page, pictureBox, kItalicCaptions);
    s.UprightCaptions = CaptionBoxes(page, pictureBox, kUprightCaptions);
    s.BoldCaptions = CaptionBoxes(page, pictureBox, kBoldCaptions);
    return s;
}

TPlateReportSnapshot PlateReportSnapshot(const TMainForm& Main) {
    const TCurvesPage& page = *UiOf(Main).CurvesPage;
    TPlateReportSnapshot s;
    s.TubeText = Main.CmbBxTubeText();
    s.CurveCount = UiOf(page).CmbBxGridLines->currentText();
    s.CurveStep = UiOf(page).CmbBxGridV->currentText();
    s.AxisEndI = UiOf(page).CmbBxEndI->currentText();
    s.AxisEndV = UiOf(page).CmbBxEndV->currentText();
    const std::array<const QLabel*, 5> current = {UiOf(page).Lbl5I, UiOf(page).Lbl4I, UiOf(page).Lbl3I,
                                                  UiOf(page).Lbl2I, UiOf(page).Lbl1I};
    for (std::size_t k = 0; k < current.size(); ++k)
        s.CurrentLabels[k] = current[k]->text();
    s.ZeroCurrentLabel = UiOf(page).Lbl0I->text();
    const TCurvesPage::TGraphSettings settings = page.GraphSettings();
    s.AxisDivFrac = settings.AxisDivFrac;
    const std::array<const QLabel*, 10> voltage = {
        UiOf(page).Lbl1V, UiOf(page).Lbl2V, UiOf(page).Lbl3V, UiOf(page).Lbl4V, UiOf(page).Lbl5V,
        UiOf(page).Lbl6V, UiOf(page).Lbl7V, UiOf(page).Lbl8V, UiOf(page).Lbl9V, UiOf(page).Lbl10V};
    for (std::size_t k = 0; k < voltage.size(); ++k)
        s.VoltageLabels[k] = voltage[k]->text();
    s.PlateCurves = UiOf(page).SpdBtnGridLines->isChecked();
    s.GridCurves = UiOf(page).SpdBtnPlateLines->isChecked();
    s.PositiveGrid = UiOf(page).ChkBxPosVg->isChecked();
    s.LoadLine = UiOf(page).SpdBtnLoadLine->isChecked();
    s.OperatingPoints = UiOf(page).SpdBtnIVPoints->isChecked();
    s.VoltageLimit = UiOf(page).SpdBtnVmax->isChecked();
    s.CurrentLimit = UiOf(page).SpdBtnImax->isChecked();
    s.DissipationLimit = UiOf(page).SpdBtnWp->isChecked();
    s.GridModeEndV = settings.GridModeEndV;
    s.GridModeStep = settings.GridModeStep;
    s.BasePicture = TubePainter(UiOf(Main).ImageBase);
    s.OutlinePicture = TubePainter(UiOf(Main).ImageOutline);
    return s;
}

TScenarioReportSnapshot ScenarioReportSnapshot(const std::array<ScenarioSlot, kScenarioSlotCount>& Slots) {
    using F = ScenarioField;
    static constexpr std::array<F, 12> kVariables = {
        F::Tube,  F::Triodes,         F::Transformer, F::BiasMethod, F::InputVoltage,  F::IdleCurrent,
        F::BPlus, F::CathodeResistor, F::PrimaryDCR,  F::PlateLoad,  F::Rectification, F::OutputRms,
    };
    static constexpr std::array<F, 10> kResults = {
        F::BiasVoltage,   F::PowerOutput, F::SpeakerVoltage, F::SpeakerCurrent, F::OutputImpedance,
        F::DampingFactor, F::Second,      F::SecondDb,       F::Third,          F::ThirdDb,
    };
    static_assert(kScenarioSlotCount == kScenarioReportColumns);
    TScenarioReportSnapshot columns;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const ScenarioSlot& slot = Slots[k];
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            columns[k].Variables[i] = slot[kVariables[i]];
        for (std::size_t i = 0; i < kResults.size(); ++i)
            columns[k].Results[i] = slot[kResults[i]];
        if (const auto picture = SchematicPictureFromIndex(slot[F::Schematic].toStdString()))
            columns[k].Picture = SchematicPainter(*picture);
    }
    return columns;
}

TScenarioReportSnapshot ScenarioReportSnapshot(TMainForm& Main) {
    return ScenarioReportSnapshot(Scenarios(Main).All());
}

TReportPreselection TMainReportHost::Preselection() const {
    return {UiOf(Main).Results1->isEnabled(), UiOf(Main).Curves1->isEnabled()};
}
