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
#include "ui/kit/busy_cursor.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/tag.h"
#include "ui/main/main.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"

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
    connectCombo(CmbBxTube, &TMainForm::CmbBxTubeChange);
    connectCombo(CmbBxTran, &TMainForm::CmbBxTranChange);
    connectCombo(IqCmbBx, &TMainForm::IqCmbBxChange);
    connectCombo(TransformerCmbBx, &TMainForm::TransformerCmbBxChange);
    connectCombo(RloadCmbBx, &TMainForm::RloadCmbBxChange);
    connectCombo(RkCmbBx, &TMainForm::RkCmbBxChange);
    connectCombo(VBCmbBx, &TMainForm::VBCmbBxChange);
    connectCombo(CmbBxVin, &TMainForm::CmbBxVinChange);

    // The spin edit runs its rule whenever its text changes: typed, stepped by its arrows or
    // written by code.
    connect(UnitsSpnEdt, &TSpinEdit::TextChanged, this,
            [this] { RunRule(&TMainForm::UnitsSpnEdtChange, UnitsSpnEdt); });

    // Selecting a radio button or a group's item from code runs its click rule too.
    if (SchematicPage) {
        for (QRadioButton* button : {SchematicPage->RadioButtonCathode, SchematicPage->RadioButtonFixed}) {
            connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
                if (checked)
                    RunRule(&TMainForm::RadioButtonCathodeClick, button);
            });
        }
        for (TRadioGroup* group :
             {SchematicPage->RdGrpACDC, SchematicPage->RdGrpTran, SchematicPage->RdGrpPS})
            connect(group, &TRadioGroup::Click, this,
                    [this, group] { RunRule(&TMainForm::RdGrpACDCClick, group); });
    }

    // Keys of the setup fields and of the window itself. A key the field leaves unused travels
    // on to the window; the window's own handler takes only keys meant for the window.
    QList<QObject*> fields{UnitsSpnEdt, IqCmbBx, RloadCmbBx, TransformerCmbBx, RkCmbBx, VBCmbBx, CmbBxVin};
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
        bool used = false;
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
    if (!Panel2->property("Tag").isValid())
        SetTag(Panel2, 1);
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
    if (TextOf(IqCmbBx) == "0") {
        ShowInformation(
            this, QStringLiteral("There must be some current flow for an SE amplifier to work.\n\n"
                                 "The amount of current will be set to 70% of the tubes's current limit."));
        SetText(IqCmbBx, FloatToStr(c.IMax * 700.0L));
    }
    if (RuleTextIsZero(IqCmbBx))
        return;
    TRuleHourglass hourglass;
    if (const auto rewritten = ExpandSuffixes(TextOf(IqCmbBx), false))
        SetText(IqCmbBx, *rewritten);

    if (SchematicPage->RadioButtonCathode->isChecked() && Sender != RkCmbBx) {
        if (DelayActive) {
            hourglass.LeaveToWaitingRule();
            return;
        }
        if (Sender == IqCmbBx)
            Delay(kTypingWaitMs);
        const Extended rk =
            SolveCathodeResistor(c, TextOf(IqCmbBx), TextOf(TransformerCmbBx), TextOf(VBCmbBx));
        SetText(RkCmbBx, MaskedOrZero("#", rk));
    }

    LabelVpIdle->setText(QString::fromStdString(FormatVolts(c.VpIdle)));
    SetHint(IqCmbBx,
            ValueOf(IqCmbBx) / 1000.0L > c.IMax
                ? QStringLiteral("Current| Current Limit Exceeded!")
                : QStringLiteral("Current per triode|The static or idle current through each triode."));

    MarkIVDynamicsStale(Sender);
    MarkLoadStale(Sender);
    MarkOutputStageStale(Sender);
    SetLabelColour(SlewRateLbl, AquaColour());
    MarkTubeDataStale(Sender);
    SetLabelColour(HeatLbl, FuchsiaColour());
    if (Sender == IqCmbBx) {
        SetShape1Colour(StaleColour());
        SetShape2Colour(StaleColour());
    }
    Disable(Sender);
}

void TMainForm::TransformerCmbBxChange(QObject* Sender) {
    if (!NormaliseEntry(TransformerCmbBx, true) || RuleTextIsZero(TransformerCmbBx))
        return;
    SetLabelColour(PotentLbl, FuchsiaColour());
    if (DelayActive)
        return;
    if (Sender == TransformerCmbBx)
        Delay(kTypingWaitMs);
    IqCmbBxChange(Sender);
}

void TMainForm::RloadCmbBxChange(QObject* Sender) {
    if (!NormaliseEntry(RloadCmbBx, true))
        return;
    if (TextOf(RloadCmbBx) == "0") {
        Dialogs().MessageDlg(
            this, QStringLiteral("Sorry, but 0 means shorted; there must be some Rload resistance."),
            MsgKind::Confirmation, MsgButtons::Ok);
        return;
    }
    if (RuleTextIsZero(RloadCmbBx))
        return;
    MarkTransformerStale(Sender);
    IqCmbBxChange(Sender);
}

void TMainForm::RkCmbBxChange(QObject* Sender) {
    if (TextOf(RkCmbBx).empty())
        return;
    TRuleHourglass hourglass;
    if (const auto rewritten = ExpandSuffixes(TextOf(RkCmbBx), true))
        SetText(RkCmbBx, *rewritten);
    if (RuleTextIsZero(RkCmbBx)) {
        if (TextOf(RkCmbBx) != "0")
            return;
        // No resistor: the grid is biased from a fixed supply.
        SchematicPage->RadioButtonFixed->setChecked(true);
        RadioButtonCathodeClick(Sender);
    }
    if (SchematicPage->RadioButtonFixed->isChecked())
        return;
    if (DelayActive) {
        hourglass.LeaveToWaitingRule();
        return;
    }
    if (Sender == RkCmbBx)
        Delay(kTypingWaitMs);
    const Extended iq =
        SolveIdleCurrent(TheCircuit(), TextOf(RkCmbBx), TextOf(VBCmbBx), TextOf(TransformerCmbBx));
    SetText(IqCmbBx, MaskedOrZero("#.#", iq * 1000.0L));
}

void TMainForm::VBCmbBxChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    if (!NormaliseEntry(VBCmbBx, true))
        return;
    if (TextOf(VBCmbBx) == "0") {
        ShowInformation(
            this, QStringLiteral("There must be some B+ voltage for an SE amplifier to work.\n\n"
                                 "The B+ voltage will be set to 70% of the tubes's Plate voltage limit."));
        SetText(VBCmbBx, FloatToStr(c.VMax * 0.7L));
    }
    if (RuleTextIsZero(VBCmbBx))
        return;
    TRuleHourglass hourglass;
    if (ValueOf(VBCmbBx) < 1)
        return;
    if (DelayActive) {
        hourglass.LeaveToWaitingRule();
        return;
    }
    if (Sender == VBCmbBx)
        Delay(kTypingWaitMs);
    IqCmbBxChange(Sender);
    SetHint(VBCmbBx,
            c.VpIdle > c.VMax
                ? QStringLiteral("Voltage from ground to B+ | Maximum Plate Voltage Exceeded!")
                : QStringLiteral("Voltage from ground to B+ |Remember voltage drops accross both the "
                                 "primary winding and the cathode resistor. "));
    SetLabelColour(HeatLbl, AquaColour());
}

void TMainForm::CmbBxVinChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    std::string text = TextOf(CmbBxVin);
    if (text.empty())
        return;
    // A comma typed for the decimal point becomes the point; the number is read on the next key.
    if (text.back() == ',') {
        text.back() = '.';
        SetText(CmbBxVin, text);
        return;
    }
    if (!NormaliseEntry(CmbBxVin, true) || RuleTextIsZero(CmbBxVin))
        return;
    c.VinPeak = ValueOf(CmbBxVin);
    SetHint(CmbBxVin, c.VinPeak > -c.VgIdle
                          ? QStringLiteral("Input Voltage| Positive Grid Voltage!")
                          : QStringLiteral("Input Voltage| The peak value of the input voltage."));

    // Only the results that depend on the drive level become doubtful.
    MarkIVDynamicsStale(Sender);
    SetLabelColour(LabelVgIdle, AquaColour());
    if (!AddRectification1->isChecked()) {
        SetLabelColour(LabelIpIdle, AquaColour());
        SetLabelColour(LabelVpIdle, AquaColour());
    }
    MarkOutputStageStale(Sender);
    for (QLabel* label : {platedisLbl, RkDisLbl, TubeZoLbl, GainLbl, CkLbl, PSRRLbl})
        SetLabelColour(label, AquaColour());
    MarkLoadStale(Sender);
    SetLabelColour(SpkrZoLbl, AquaColour());
    SetLabelColour(DFLbl, AquaColour());
    if (Sender == CmbBxVin) {
        SetShape1Colour(StaleColour());
        SetShape2Colour(StaleColour());
    }
    Disable(Sender);
}

void TMainForm::UnitsSpnEdtChange(QObject* Sender) {
    CircuitState& c = TheCircuit();
    const auto count = ReadTriodeCount(UnitsSpnEdt->Text().toStdString());
    if (!count)
        return;
    // Writing "1" runs this rule again, which does no harm.
    if (count->RewriteToOne)
        UnitsSpnEdt->SetText(QStringLiteral("1"));
    // A negative count would give the tube a negative perveance: like any text that is no
    // valid count, it counts as one triode.
    const int triodes = std::max(1, count->Value);
    if (triodes > 1) {
        SchematicPage->ShapeUnits->show();
        SchematicPage->LblUnits->setText(QStringLiteral("X ") + UnitsSpnEdt->Text());
    } else {
        SchematicPage->ShapeUnits->hide();
        SchematicPage->LblUnits->setText(QString());
    }
    SetTag(Panel2, RescaleForTriodes(c, triodes, TagOf(Panel2)));

    IqCmbBxChange(Sender);
    SetShape2Colour(StaleColour());
    if (CurvesPage->SpdBtnIVPoints->isChecked() || CurvesPage->SpdBtnLoadLine->isChecked())
        SetShape1Colour(StaleColour());
    if (CurvesPage->SpdBtnGridLines->isChecked() && !Curves1->isEnabled())
        CurvesPage->SpdBtnGridLinesClick(Sender);
    if (CurvesPage->SpdBtnTrnsfr->isChecked())
        CurvesPage->SpdBtnTrnsfrClick(Sender);
    if (CurvesPage->SpdBtnPlateLines->isChecked())
        CurvesPage->SpdBtnPlateLinesClick(Sender);
}

void TMainForm::RadioButtonCathodeClick(QObject* Sender) {
    CircuitState& c = TheCircuit();
    if (Sender == SchematicPage->RadioButtonCathode || Sender == SchematicPage->RadioButtonFixed)
        SetShape2Colour(StaleColour());
    const bool fixed = SchematicPage->RadioButtonFixed->isChecked();
    const long long vb = BPlusForBiasMethod(c, TextOf(IqCmbBx), fixed);
    if (fixed)
        SetText(RkCmbBx, "0");
    RkCmbBx->setEnabled(!fixed);
    SetText(VBCmbBx, IntToStr(vb));
    IqCmbBxChange(Sender);
    SchematicPage->UpdateSchematic();
}

void TMainForm::RdGrpACDCClick(QObject* Sender) {
    // The first pass's schematic update copies the heater switches into the circuit; the second
    // computes B+ with them.
    RadioButtonCathodeClick(Sender);
    RadioButtonCathodeClick(Sender);
    SetShape2Colour(StaleColour());
}

bool TMainForm::RloadCmbBxKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers) {
    const bool enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    if (enter)
        CalcBtnClick(Sender);
    HelpTopic = TagOf(Sender) * 10;
    if (Key == Qt::Key_F1)
        QuickHelp1Click(Sender);
    return enter || Key == Qt::Key_F1;
}
