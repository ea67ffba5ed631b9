// The calculation's display steps and the main window's side of the tube and transformer
// changes.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <optional>

#include "model/derived_results.h"
#include "model/transformer_catalogue.h"
#include "model/tube_library.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/step_button.h"
#include "ui/kit/strings.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"

namespace {

// Writes the derived results into the panel's labels.
class TLabelSink final : public IResultSink {
public:
    explicit TLabelSink(TMainForm& form) : Form(form) {}
    void SetText(std::string_view labelName, const std::string& text) override {
        Form.SetResultText(labelName, Q(text));
    }
    void MarkRed(std::string_view labelName) override { Form.SetResultColour(labelName, LimitColour()); }

private:
    TMainForm& Form;
};

} // namespace

SetupTexts TMainForm::ReadSetupTexts() const {
    SetupTexts texts;
    texts.Units = Ui->UnitsSpnEdt->Text().toStdString();
    texts.Iq = Ui->IqCmbBx->currentText().toStdString();
    texts.Transformer = Ui->TransformerCmbBx->currentText().toStdString();
    texts.Rload = Ui->RloadCmbBx->currentText().toStdString();
    texts.Rk = Ui->RkCmbBx->currentText().toStdString();
    texts.VB = Ui->VBCmbBx->currentText().toStdString();
    texts.Vin = Ui->CmbBxVin->currentText().toStdString();
    return texts;
}

void TMainForm::CalcBtnClick(QObject*) {
    CircuitState& circuit = TheCircuit();
    const SetupTexts texts = ReadSetupTexts();
    std::optional<TBusyCursor> busy;
    const CalcResult result = Calculate(circuit, texts, [&busy] { busy.emplace(); });
    if (result.outcome == CalcResult::Outcome::ZeroLoad)
        Ui->RloadCmbBx->setEditText(Q(result.NewLoadText));
    if (result.outcome != CalcResult::Outcome::Done)
        return;

    // Display, in this order.
    SetShape1Colour(CurrentFrameColour());
    if (!Ui->Curves1->isEnabled())
        Ui->CurvesPage->RedrawSelectedPlot();
    circuit.WaveRecalc = true;
    if (!Ui->WaveForms1->isEnabled())
        Ui->ScopePage->Redraw();
    ColourAllResults(this, AquaColour());
    TLabelSink sink(*this);
    ShowResults(circuit, texts, sink);
    Ui->SchematicPage->UpdateSchematic();
    SetShape2Colour(CurrentFrameColour());
    Ui->Reports1->setEnabled(true);
    Ui->SaveScenario1->menuAction()->setEnabled(true);
    Ui->AddtoScenarios1->menuAction()->setEnabled(true);
}

void TMainForm::CmbBxTubeChange(QObject*) {
    CircuitState& circuit = TheCircuit();
    circuit.TubeName =
        Ui->CmbBxTube->currentIndex() < 0 ? std::string() : Ui->CmbBxTube->currentText().toStdString();
    // The tube list dialog follows the main window's tube and hands over its pictures.
    if (PowerTubesDlg)
        PowerTubesDlg->FollowMainTube(Ui->CmbBxTube->currentIndex());
    LoadTubeModel(circuit);
    LoadTubeRatings(circuit, Ui->CmbBxTube->currentIndex());
    // The cap compares with IpIdle as the state holds it (all triodes after a calculation).
    if (const auto text = IdleCurrentCapText(circuit, circuit.IpIdle))
        Ui->IqCmbBx->setEditText(Q(*text));
    RunIdleCurrentRule(this);
    const TubeDataTexts labels = TubeDataLabelTexts(circuit);
    Ui->ptmuLbl->setText(Q(labels.ptmuLbl));
    Ui->LblGm->setText(Q(labels.LblGm));
    Ui->Lblrp->setText(Q(labels.Lblrp));
    Ui->Label60->setText(Q(labels.Label60));
    Ui->Label59->setText(Q(labels.Label59));
    Ui->Label39->setText(Q(labels.Label39));
    SetShape1Colour(StaleColour());
    SetShape2Colour(StaleColour());
    if (!Ui->Curves1->isEnabled())
        Ui->CurvesPage->RedrawSelectedPlot();
}

std::vector<QWidget*> TMainForm::TransformerLockControls() const {
    std::vector<QWidget*> controls;
    for (int tag = 25; tag <= 36; ++tag)
        if (QWidget* button = StepButton(tag))
            controls.push_back(button);
    controls.push_back(Ui->TransformerCmbBx);
    controls.push_back(Ui->RloadCmbBx);
    return controls;
}

void TMainForm::SetTransformer(int Index) {
    const std::vector<QWidget*> lock = TransformerLockControls();
    for (QWidget* control : lock)
        control->setEnabled(false);
    const TransformerApplication applied = SetTransformerFigures(TheCircuit(), Index);
    if (applied.Unlocked)
        for (QWidget* control : lock)
            control->setEnabled(true);
    if (applied.WritesFields) {
        // Written from code: neither field's rule runs.
        Ui->TransformerCmbBx->setEditText(Q(applied.PrimaryDCRText));
        Ui->RloadCmbBx->setEditText(Q(applied.LoadText));
    }
}

void TMainForm::CmbBxTranChange(QObject* Sender) {
    SetTransformer(Ui->CmbBxTran->currentIndex());
    MarkTransformerStale(Sender);
    RunIdleCurrentRule(Sender);
    SetShape1Colour(StaleColour());
    SetShape2Colour(StaleColour());
}
