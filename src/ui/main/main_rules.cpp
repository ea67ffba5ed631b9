// The setup box's input rules: each edit re-solves what depends on it, writes the solved values
// into the other fields, sets the warning hints and marks the results it has made doubtful. No
// rule calculates; Enter and the Calculate button do.
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>

#include "model/formatters.h"
#include "model/input_rules.h"
#include "model/tube_law.h"
#include "platform/convert.h"
#include "ui/curves/curves_page.h"
#include "ui/curves/curves_ui.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/tag.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"
#include "ui/schematic/schematic_ui.h"

namespace {

std::string TextOf(const QComboBox* field) {
    return field->currentText().toStdString();
}
void SetText(QComboBox* field, const std::string& text) {
    field->setEditText(QString::fromStdString(text));
}
Extended ValueOf(const QComboBox* field) {
    return StrToFloat(TextOf(field));
}

// The hourglass of a rule: cleared when the rule ends, except where the rule returns because a
// typing wait runs; the waiting rule clears it when it ends.
class TRuleHourglass {
public:
    TRuleHourglass() { SetBusyCursor(true); }
    ~TRuleHourglass() {
        if (!LeftToWaitingRule)
            SetBusyCursor(false);
    }
    TRuleHourglass(const TRuleHourglass&) = delete;
    TRuleHourglass& operator=(const TRuleHourglass&) = delete;
    void LeaveToWaitingRule() { LeftToWaitingRule = true; }

private:
    bool LeftToWaitingRule = false;
};

// Hands the key presses of the watched controls to one handler; a true answer uses the key up.
class TKeyDownFilter final : public QObject {
public:
    using Handler = std::function<bool(QObject* watched, QKeyEvent* key)>;
    TKeyDownFilter(QObject* parent, Handler handler) : QObject(parent), OnKey(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        return OnKey(watched, static_cast<QKeyEvent*>(event));
    }

private:
    Handler OnKey;
};

constexpr int kTypingWaitMs = 2000;

} // namespace

// ---- connections ----------------------------------------------------------------------------

void TMainForm::RunRule(void (TMainForm::*rule)(QObject*), QObject* sender) {
    RunGuarded(this, [this, rule, sender] { (this->*rule)(sender); });
}

void TMainForm::ConnectFieldRules() {
    // A combo box's text or selection written by code runs nothing: only the user's typing and
    // picks from the list do.
    const auto connectCombo = [this](QComboBox* field, void (TMainForm::*rule)(QObject*)) {
        ConnectUserChange(field, this, [this, field, rule] { RunRule(rule, field); });
    };
    connectCombo(Ui->CmbBxTube, &TMainForm::CmbBxTubeChange);
    connectCombo(Ui->CmbBxTran, &TMainForm::CmbBxTranChange);
    connectCombo(Ui->IqCmbBx, &TMainForm::IqCmbBxChange);
    connectCombo(Ui->TransformerCmbBx, &TMainForm::TransformerCmbBxChange);
    connectCombo(Ui->RloadCmbBx, &TMainForm::RloadCmbBxChange);
    connectCombo(Ui->RkCmbBx, &TMainForm::RkCmbBxChange);
    connectCombo(Ui->VBCmbBx, &TMainForm::VBCmbBxChange);
    connectCombo(Ui->CmbBxVin, &TMainForm::CmbBxVinChange);

    // The spin edit runs its rule whenever its text changes: typed, stepped by its arrows or
    // written by code.
    connect(Ui->UnitsSpnEdt, &TSpinEdit::TextChanged, this,
            [this] { RunRule(&TMainForm::UnitsSpnEdtChange, Ui->UnitsSpnEdt); });

    // Selecting a radio button or a group's item from code runs its click rule too.
    if (Ui->SchematicPage) {
        for (QRadioButton* button :
             {UiOf(*Ui->SchematicPage).RadioButtonCathode, UiOf(*Ui->SchematicPage).RadioButtonFixed}) {
            connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
                if (checked)
                    RunRule(&TMainForm::RadioButtonCathodeClick, button);
            });
        }
        for (TRadioGroup* group : {UiOf(*Ui->SchematicPage).RdGrpACDC, UiOf(*Ui->SchematicPage).RdGrpTran,
                                   UiOf(*Ui->SchematicPage).RdGrpPS})
            connect(group, &TRadioGroup::Click, this,
                    [this, group] { RunRule(&TMainForm::RdGrpACDCClick, group); });
    }

    // Keys of the setup fields and of the window itself. A key the field leaves unused travels
    // on to the window; the window's own handler takes only keys meant for the window.
    QList<QObject*> fields{Ui->UnitsSpnEdt, Ui->IqCmbBx, Ui->RloadCmbBx, Ui->TransformerCmbBx,
                           Ui->RkCmbBx,     Ui->VBCmbBx, Ui->CmbBxVin};
    auto* filter = new TKeyDownFilter(this, [this, fields](QObject* watched, QKeyEvent* key) {
        QObject* sender = watched;
        for (QObject* field : fields)
            if (watched == field || watched->parent() == field)
                sender = field;
        if (sender == this) {
            QWidget* focus = focusWidget();
            if (focus && focus != this)
                return false;
        }
        // A key whose handler failed was used: its error box has shown, and the key must not
        // travel on to the field's parent and run the handler again.
        bool used = true;
        RunGuarded(this, [&] { used = RloadCmbBxKeyDown(sender, key->key(), key->modifiers()); });
        return used;
    });
    for (QObject* field : fields) {
        field->installEventFilter(filter);
        if (auto* edit = field->findChild<QLineEdit*>())
            edit->installEventFilter(filter);
    }
    installEventFilter(filter);
}

void TMainForm::SetupInputRules() {
    if (!Ui->Panel2->property("Tag").isValid())
        SetTag(Ui->Panel2, 1);
    CreateStepButtons();
    ConnectFieldRules();
}

// ---- entry texts ----------------------------------------------------------------------------

bool TMainForm::NormaliseEntry(QComboBox* field, bool withMega) {
    if (TextOf(field).empty())
        return false;
    if (const auto rewritten = ExpandSuffixes(TextOf(field), withMega))
        SetText(field, *rewritten);
    return true;
}

bool TMainForm::RuleTextIsZero(QComboBox* field) const {
    return IsZeroText(TextOf(field));
}

// ---- the rules ------------------------------------------------------------------------------

void TMainForm::IqCmbBxChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    c.WaveRecalc = true;
    if (TextOf(Ui->IqCmbBx) == "0") {
        ShowInformation(
            this, QStringLiteral("There must be some current flow for an SE amplifier to work.\n\n"
                                 "The amount of current will be set to 70% of the tubes's current limit."));
        SetText(Ui->IqCmbBx, FloatToStr(c.IMax * 700.0L));
    }
    if (RuleTextIsZero(Ui->IqCmbBx))
        return;
    TRuleHourglass hourglass;
    if (const auto rewritten = ExpandSuffixes(TextOf(Ui->IqCmbBx), false))
        SetText(Ui->IqCmbBx, *rewritten);

    if (UiOf(*Ui->SchematicPage).RadioButtonCathode->isChecked() && Sender != Ui->RkCmbBx) {
        if (FDelayActive) {
            hourglass.LeaveToWaitingRule();
            return;
        }
        if (Sender == Ui->IqCmbBx)
            Delay(kTypingWaitMs);
        const Extended rk =
            SolveCathodeResistor(c, TextOf(Ui->IqCmbBx), TextOf(Ui->TransformerCmbBx), TextOf(Ui->VBCmbBx));
        SetText(Ui->RkCmbBx, MaskedOrZero("#", rk));
    }

    Ui->LabelVpIdle->setText(QString::fromStdString(FormatVolts(c.VpIdle)));
    SetHint(Ui->IqCmbBx,
            ValueOf(Ui->IqCmbBx) / 1000.0L > c.IMax
                ? QStringLiteral("Current| Current Limit Exceeded!")
                : QStringLiteral("Current per triode|The static or idle current through each triode."));

    MarkIVDynamicsStale(Sender);
    MarkLoadStale(Sender);
    MarkOutputStageStale(Sender);
    SetLabelColour(Ui->SlewRateLbl, AquaColour());
    MarkTubeDataStale(Sender);
    SetLabelColour(Ui->HeatLbl, FuchsiaColour());
    if (Sender == Ui->IqCmbBx) {
        SetShape1Colour(StaleColour());
        SetShape2Colour(StaleColour());
    }
    Disable(Sender);
}

void TMainForm::TransformerCmbBxChange(QObject* Sender) {
    if (!NormaliseEntry(Ui->TransformerCmbBx, true) || RuleTextIsZero(Ui->TransformerCmbBx))
        return;
    SetLabelColour(Ui->PotentLbl, FuchsiaColour());
    if (FDelayActive)
        return;
    if (Sender == Ui->TransformerCmbBx)
        Delay(kTypingWaitMs);
    IqCmbBxChange(Sender);
}

void TMainForm::RloadCmbBxChange(QObject* Sender) {
    if (!NormaliseEntry(Ui->RloadCmbBx, true))
        return;
    if (TextOf(Ui->RloadCmbBx) == "0") {
        Dialogs().MessageDlg(
            this, QStringLiteral("Sorry, but 0 means shorted; there must be some Rload resistance."),
            MsgKind::Confirmation, MsgButtons::Ok);
        return;
    }
    if (RuleTextIsZero(Ui->RloadCmbBx))
        return;
    MarkTransformerStale(Sender);
    IqCmbBxChange(Sender);
}

void TMainForm::RkCmbBxChange(QObject* Sender) {
    if (TextOf(Ui->RkCmbBx).empty())
        return;
    TRuleHourglass hourglass;
    if (const auto rewritten = ExpandSuffixes(TextOf(Ui->RkCmbBx), true))
        SetText(Ui->RkCmbBx, *rewritten);
    if (RuleTextIsZero(Ui->RkCmbBx)) {
        if (TextOf(Ui->RkCmbBx) != "0")
            return;
        // No resistor: the grid is biased from a fixed supply.
        UiOf(*Ui->SchematicPage).RadioButtonFixed->setChecked(true);
        RadioButtonCathodeClick(Sender);
    }
    if (UiOf(*Ui->SchematicPage).RadioButtonFixed->isChecked())
        return;
    if (FDelayActive) {
        hourglass.LeaveToWaitingRule();
        return;
    }
    if (Sender == Ui->RkCmbBx)
        Delay(kTypingWaitMs);
    const Extended iq = SolveIdleCurrent(TheCircuit(), TextOf(Ui->RkCmbBx), TextOf(Ui->VBCmbBx),
                                         TextOf(Ui->TransformerCmbBx));
    SetText(Ui->IqCmbBx, MaskedOrZero("#.#", iq * 1000.0L));
}

void TMainForm::VBCmbBxChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    if (!NormaliseEntry(Ui->VBCmbBx, true))
        return;
    if (TextOf(Ui->VBCmbBx) == "0") {
        ShowInformation(
            this, QStringLiteral("There must be some B+ voltage for an SE amplifier to work.\n\n"
                                 "The B+ voltage will be set to 70% of the tubes's Plate voltage limit."));
        SetText(Ui->VBCmbBx, FloatToStr(c.VMax * 0.7L));
    }
    if (RuleTextIsZero(Ui->VBCmbBx))
        return;
    TRuleHourglass hourglass;
    if (ValueOf(Ui->VBCmbBx) < 1)
        return;
    if (FDelayActive) {
        hourglass.LeaveToWaitingRule();
        return;
    }
    if (Sender == Ui->VBCmbBx)
        Delay(kTypingWaitMs);
    IqCmbBxChange(Sender);
    SetHint(Ui->VBCmbBx,
            c.VpIdle > c.VMax
                ? QStringLiteral("Voltage from ground to B+ | Maximum Plate Voltage Exceeded!")
                : QStringLiteral("Voltage from ground to B+ |Remember voltage drops accross both the "
                                 "primary winding and the cathode resistor. "));
    SetLabelColour(Ui->HeatLbl, AquaColour());
}

void TMainForm::CmbBxVinChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    std::string text = TextOf(Ui->CmbBxVin);
    if (text.empty())
        return;
    // A comma typed for the decimal point becomes the point; the number is read on the next key.
    if (text.back() == ',') {
        text.back() = '.';
        SetText(Ui->CmbBxVin, text);
        return;
    }
    if (!NormaliseEntry(Ui->CmbBxVin, true) || RuleTextIsZero(Ui->CmbBxVin))
        return;
    c.VinPeak = ValueOf(Ui->CmbBxVin);
    SetHint(Ui->CmbBxVin, c.VinPeak > -c.VgIdle
                              ? QStringLiteral("Input Voltage| Positive Grid Voltage!")
                              : QStringLiteral("Input Voltage| The peak value of the input voltage."));

    // Only the results that depend on the drive level become doubtful.
    MarkIVDynamicsStale(Sender);
    SetLabelColour(Ui->LabelVgIdle, AquaColour());
    if (!Ui->AddRectification1->isChecked()) {
        SetLabelColour(Ui->LabelIpIdle, AquaColour());
        SetLabelColour(Ui->LabelVpIdle, AquaColour());
    }
    MarkOutputStageStale(Sender);
    for (QLabel* label : {Ui->platedisLbl, Ui->RkDisLbl, Ui->TubeZoLbl, Ui->GainLbl, Ui->CkLbl, Ui->PSRRLbl})
        SetLabelColour(label, AquaColour());
    MarkLoadStale(Sender);
    SetLabelColour(Ui->SpkrZoLbl, AquaColour());
    SetLabelColour(Ui->DFLbl, AquaColour());
    if (Sender == Ui->CmbBxVin) {
        SetShape1Colour(StaleColour());
        SetShape2Colour(StaleColour());
    }
    Disable(Sender);
}

void TMainForm::UnitsSpnEdtChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    const auto count = ReadTriodeCount(Ui->UnitsSpnEdt->Text().toStdString());
    if (!count)
        return;
    // A negative count would give the tube a negative perveance: like any text that is no
    // valid count, it counts as one triode, and the field shows the one triode it counts (else
    // the calculation would take the typed count's magnitude). Writing "1" runs this rule again,
    // which does no harm.
    if (count->RewriteToOne || count->Value < 1)
        Ui->UnitsSpnEdt->SetText(QStringLiteral("1"));
    const int triodes = std::max(1, count->Value);
    if (triodes > 1) {
        UiOf(*Ui->SchematicPage).ShapeUnits->show();
        UiOf(*Ui->SchematicPage).LblUnits->setText(QStringLiteral("X ") + Ui->UnitsSpnEdt->Text());
    } else {
        UiOf(*Ui->SchematicPage).ShapeUnits->hide();
        UiOf(*Ui->SchematicPage).LblUnits->setText(QString());
    }
    SetTag(Ui->Panel2, RescaleForTriodes(c, triodes, TagOf(Ui->Panel2)));

    IqCmbBxChange(Sender);
    SetShape2Colour(StaleColour());
    if (UiOf(*Ui->CurvesPage).SpdBtnIVPoints->isChecked() ||
        UiOf(*Ui->CurvesPage).SpdBtnLoadLine->isChecked())
        SetShape1Colour(StaleColour());
    if (UiOf(*Ui->CurvesPage).SpdBtnGridLines->isChecked() && !Ui->Curves1->isEnabled())
        Ui->CurvesPage->SpdBtnGridLinesClick(Sender);
    if (UiOf(*Ui->CurvesPage).SpdBtnTrnsfr->isChecked())
        Ui->CurvesPage->SpdBtnTrnsfrClick(Sender);
    if (UiOf(*Ui->CurvesPage).SpdBtnPlateLines->isChecked())
        Ui->CurvesPage->SpdBtnPlateLinesClick(Sender);
}

void TMainForm::RadioButtonCathodeClick(QObject* Sender) {
    CircuitState& c = TheCircuit();
    if (Sender == UiOf(*Ui->SchematicPage).RadioButtonCathode ||
        Sender == UiOf(*Ui->SchematicPage).RadioButtonFixed)
        SetShape2Colour(StaleColour());
    const bool fixed = UiOf(*Ui->SchematicPage).RadioButtonFixed->isChecked();
    const long long vb = BPlusForBiasMethod(c, TextOf(Ui->IqCmbBx), fixed);
    if (fixed)
        SetText(Ui->RkCmbBx, "0");
    Ui->RkCmbBx->setEnabled(!fixed);
    SetText(Ui->VBCmbBx, IntToStr(vb));
    IqCmbBxChange(Sender);
    Ui->SchematicPage->UpdateSchematic();
}

void TMainForm::RdGrpACDCClick(QObject* Sender) {
    // The first pass's schematic update copies the heater switches into the circuit; the second
    // computes B+ with them.
    RadioButtonCathodeClick(Sender);
    RadioButtonCathodeClick(Sender);
    SetShape2Colour(StaleColour());
}

bool TMainForm::RloadCmbBxKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers) {
    PageFieldKeyDown(TagOf(Sender), Key);
    return Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_F1;
}
