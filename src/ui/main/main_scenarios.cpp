// The four scenario slots of the main window: store, recall and the recall commands' hints.
#include "ui/main/main_scenarios.h"
#include "ui/curves/curves_ui.h"
#include "ui/main/main_ui.h"
#include "ui/schematic/schematic_ui.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "model/circuit_state.h"
#include "model/schematic_index.h"
#include "ui/curves/curves_page.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/hints.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main.h"
#include "ui/schematic/schematic_page.h"

namespace {

using F = ScenarioField;

struct SlotMembers {
    QAction* TMainFormUi::*PopupStore;
    QAction* TMainFormUi::*MenuStore;
    QAction* TMainFormUi::*MenuRecall;
    QAction* TMainFormUi::*PopupRecall;
};

constexpr std::array<SlotMembers, kScenarioSlotCount> kSlotMembers{{
    {&TMainFormUi::Scenario1, &TMainFormUi::Scenario11, &TMainFormUi::RecallScenario12,
     &TMainFormUi::RecallScenario1},
    {&TMainFormUi::Scenario2, &TMainFormUi::Scenario21, &TMainFormUi::RecallScenario22,
     &TMainFormUi::RecallScenario2},
    {&TMainFormUi::Scenario3, &TMainFormUi::Scenario31, &TMainFormUi::RecallScenario32,
     &TMainFormUi::RecallScenario3},
    {&TMainFormUi::Scenario4, &TMainFormUi::Scenario41, &TMainFormUi::RecallScenario42,
     &TMainFormUi::RecallScenario4},
}};

// Slot 2 has its own wording.
constexpr const char* kReplaceText =
    "This scenario slot is already loaded with circuit data.\r\nChoosing \"Ok\" will replace the "
    "existing scenario with\r\nthe present circuit data; choosing \"Cancel\" will retain \r\nthe "
    "existng scenario.";
constexpr const char* kReplaceTextSlot2 =
    "This scenario slot is already loaded with circuit data.\r\nChoosing \"Ok\" will replace the "
    "existing scenario with\r\nthe present circuit data; whereas, choosing \"Cancel\" will \r\nretain "
    "the existng scenario.";

QString BoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

const SlotMembers& MembersOf(int slot) {
    return kSlotMembers.at(static_cast<std::size_t>(slot - 1));
}

// Unchecking a radio button runs nothing; an exclusive one refuses to uncheck itself, so its
// exclusivity is lifted for the moment.
class TExclusivityOff final {
public:
    explicit TExclusivityOff(QRadioButton* button) : Button(button), Group(button->group()) {
        if (Group) {
            WasExclusive = Group->exclusive();
            Group->setExclusive(false);
        } else {
            WasExclusive = Button->autoExclusive();
            Button->setAutoExclusive(false);
        }
    }
    ~TExclusivityOff() {
        if (Group)
            Group->setExclusive(WasExclusive);
        else
            Button->setAutoExclusive(WasExclusive);
    }
    TExclusivityOff(const TExclusivityOff&) = delete;
    TExclusivityOff& operator=(const TExclusivityOff&) = delete;

private:
    QRadioButton* Button;
    QButtonGroup* Group;
    bool WasExclusive = true;
};

// Checking a radio button that was not checked runs its click rule (through its toggled
// connection), as a user's click would.
void SetRadioChecked(QRadioButton* button, bool checked) {
    if (checked) {
        button->setChecked(true);
        return;
    }
    if (!button->isChecked())
        return;
    const TExclusivityOff off(button);
    button->setChecked(false);
}

void SelectEntry(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CopyCircuit(TMainForm& form, ScenarioSlot& s) {
    const TCurvesPage& curves = *UiOf(form).CurvesPage;
    s.Set(F::InputVoltage, UiOf(form).CmbBxVin->currentText());
    s.Set(F::IdleCurrent, UiOf(form).IqCmbBx->currentText());
    s.Set(F::BPlus, UiOf(form).VBCmbBx->currentText());
    s.Set(F::CathodeResistor, UiOf(form).RkCmbBx->currentText());
    s.Set(F::PrimaryDCR, UiOf(form).TransformerCmbBx->currentText());
    s.Set(F::PlateLoad, UiOf(form).RloadCmbBx->currentText());
    s.Set(F::Transformer, UiOf(form).CmbBxTran->currentText());
    s.Set(F::Tube, UiOf(form).CmbBxTube->currentText());
    s.Set(F::Triodes, UiOf(form).UnitsSpnEdt->Text());
    s.Set(F::BiasMethod, UiOf(*UiOf(form).SchematicPage).RadioButtonCathode->isChecked()
                             ? QStringLiteral("Cathode")
                             : QStringLiteral("Fixed"));
    s.Set(F::Rectification, BoolText(UiOf(form).AddRectification1->isChecked()));
    s.Set(F::OutputRms, BoolText(UiOf(form).OutputinRMS1->isChecked()));
    s.Set(F::EndCurrent, UiOf(curves).CmbBxEndI->currentText());
    s.Set(F::EndVoltage, UiOf(curves).CmbBxEndV->currentText());
    s.Set(F::GridLines, UiOf(curves).CmbBxGridLines->currentText());
    s.Set(F::GridStep, UiOf(curves).CmbBxGridV->currentText());
    s.Set(F::TransferPlot, BoolText(UiOf(curves).SpdBtnTrnsfr->isChecked()));
    s.Set(F::GridCurvePlot, BoolText(UiOf(curves).SpdBtnPlateLines->isChecked()));
    s.Set(F::PlateCurvePlot, BoolText(UiOf(curves).SpdBtnGridLines->isChecked()));
    s.Set(F::CurrentLimit, BoolText(UiOf(curves).SpdBtnImax->isChecked()));
    s.Set(F::DissipationLimit, BoolText(UiOf(curves).SpdBtnWp->isChecked()));
    s.Set(F::VoltageLimit, BoolText(UiOf(curves).SpdBtnVmax->isChecked()));
    s.Set(F::OperatingPoints, BoolText(UiOf(curves).SpdBtnIVPoints->isChecked()));
    s.Set(F::LoadLine, BoolText(UiOf(curves).SpdBtnLoadLine->isChecked()));
    s.Set(F::PowerOutput, UiOf(form).OutputLbl->text());
    s.Set(F::SpeakerVoltage, UiOf(form).SpkrVLbl->text());
    s.Set(F::SpeakerCurrent, UiOf(form).SpkrILbl->text());
    s.Set(F::OutputImpedance, UiOf(form).SpkrZoLbl->text());
    s.Set(F::DampingFactor, UiOf(form).DFLbl->text());
    s.Set(F::Second, UiOf(form).DistLbl->text());
    s.Set(F::SecondDb, UiOf(form).LblDist3rd->text());
    s.Set(F::Third, UiOf(form).Label9->text());
    s.Set(F::ThirdDb, UiOf(form).Label11->text());
    s.Set(F::BiasVoltage, UiOf(form).LabelVgIdle->text());
    s.Set(F::Schematic, QString::fromStdString(UiOf(form).SchematicPage->SchematicIndexText()));
}

// The recall commands' hint, from the live controls and not cut.
QString Summary(const TMainForm& form, int slot) {
    return QStringLiteral("Scenario %1: Tube = ").arg(slot) + UiOf(form).UnitsSpnEdt->Text() +
           QStringLiteral(" x ") + UiOf(form).CmbBxTube->currentText() + QStringLiteral(", Transformer = ") +
           UiOf(form).CmbBxTran->currentText() + QStringLiteral(", Output = ") + UiOf(form).OutputLbl->text();
}

} // namespace

TScenarioStore& Scenarios(TMainForm& form) {
    if (auto* store = form.findChild<TScenarioStore*>(QString(), Qt::FindDirectChildrenOnly))
        return *store;
    return *new TScenarioStore(&form);
}

ScenarioCommands CommandsOfSlot(const TMainForm& form, int slot) {
    const SlotMembers& m = MembersOf(slot);
    return {UiOf(form).*m.PopupStore, UiOf(form).*m.MenuStore, UiOf(form).*m.MenuRecall,
            UiOf(form).*m.PopupRecall};
}

void StoreScenario(TMainForm& form, int slot, QObject*) {
    const ScenarioCommands commands = CommandsOfSlot(form, slot);
    // A loaded slot is replaced only on the user's word.
    if (commands.PopupStore->isChecked()) {
        const QString text = QString::fromLatin1(slot == 2 ? kReplaceTextSlot2 : kReplaceText);
        if (Dialogs().MessageDlg(&form, text, MsgKind::Confirmation, MsgButtons::OkCancel) ==
            MsgResult::Cancel)
            return;
        form.repaint();
    }
    // The store commands carry a check mark while the slot is loaded.
    for (QAction* store : {commands.PopupStore, commands.MenuStore}) {
        store->setCheckable(true);
        store->setChecked(true);
    }
    CopyCircuit(form, Scenarios(form).Slot(slot));
    // The recall commands open, their hint summing up the stored circuit.
    const QString summary = Summary(form, slot);
    for (QAction* recall : {commands.MenuRecall, commands.PopupRecall}) {
        SetHint(recall, summary);
        recall->setEnabled(true);
    }
}

void RestoreScenario(TMainForm& form, int slot, QObject* Sender) {
    // A copy: the rules below must see the slot as it was when the recall began.
    const ScenarioSlot s = Scenarios(form).Slot(slot);
    TCurvesPage& curves = *UiOf(form).CurvesPage;

    // Written texts of these fields run none of their rules.
    UiOf(form).CmbBxVin->setEditText(s[F::InputVoltage]);
    UiOf(form).IqCmbBx->setEditText(s[F::IdleCurrent]);
    UiOf(form).VBCmbBx->setEditText(s[F::BPlus]);
    UiOf(form).RkCmbBx->setEditText(s[F::CathodeResistor]);
    UiOf(form).TransformerCmbBx->setEditText(s[F::PrimaryDCR]);
    UiOf(form).RloadCmbBx->setEditText(s[F::PlateLoad]);
    SelectEntry(UiOf(form).CmbBxTran, s[F::Transformer]);
    form.CmbBxTranChange(Sender);
    SelectEntry(UiOf(form).CmbBxTube, s[F::Tube]);
    form.CmbBxTubeChange(Sender);
    // The spin edit runs its rule itself when its text changes.
    UiOf(form).UnitsSpnEdt->SetText(s[F::Triodes]);
    // The bias-method rule runs only through the button that becomes checked.
    SetRadioChecked(UiOf(*UiOf(form).SchematicPage).RadioButtonCathode,
                    s[F::BiasMethod] == QLatin1String("Cathode"));
    SetRadioChecked(UiOf(*UiOf(form).SchematicPage).RadioButtonFixed,
                    s[F::BiasMethod] == QLatin1String("Fixed"));
    // Check marks only; the model reads the options from the circuit state.
    const bool rectification = s[F::Rectification] == QLatin1String("true");
    const bool rms = s[F::OutputRms] == QLatin1String("true");
    UiOf(form).AddRectification1->setChecked(rectification);
    UiOf(form).OutputinRMS1->setChecked(rms);
    TheCircuit().AddRectification1 = rectification;
    TheCircuit().OutputinRMS1 = rms;
    // The curve plot's ranges.
    SelectEntry(UiOf(curves).CmbBxEndI, s[F::EndCurrent]);
    UiOf(curves).CmbBxEndV->setEditText(s[F::EndVoltage]);
    UiOf(curves).CmbBxGridLines->setEditText(s[F::GridLines]);
    UiOf(curves).CmbBxGridV->setEditText(s[F::GridStep]);
    // In the exclusive group a button set down raises the others and a down button stays down,
    // so the stored plot ends up selected.
    const std::array<std::pair<QToolButton*, F>, 8> buttons{{
        {UiOf(curves).SpdBtnTrnsfr, F::TransferPlot},
        {UiOf(curves).SpdBtnPlateLines, F::GridCurvePlot},
        {UiOf(curves).SpdBtnGridLines, F::PlateCurvePlot},
        {UiOf(curves).SpdBtnImax, F::CurrentLimit},
        {UiOf(curves).SpdBtnWp, F::DissipationLimit},
        {UiOf(curves).SpdBtnVmax, F::VoltageLimit},
        {UiOf(curves).SpdBtnIVPoints, F::OperatingPoints},
        {UiOf(curves).SpdBtnLoadLine, F::LoadLine},
    }};
    for (const auto& [button, field] : buttons)
        button->setChecked(s[field] == QLatin1String("true"));
}
