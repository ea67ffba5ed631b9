// The 36 step buttons of the setup box: each adds its step to its field, runs the field's rule
// and calculates; held down, it repeats through Timer1.
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTimer>
#include <array>

#include "model/input_rules.h"
#include "platform/convert.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/step_button.h"
#include "ui/kit/tag.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"

namespace {

enum class StepRow { Vin, Iq, VB, Rk, Transformer, Rload };
// The value a button needs before it steps: above the bound, at or above it, or anything.
enum class StepNeeds { Above, AtLeast, Anything };

struct StepSpec {
    StepRow Row;
    int Step;
    StepNeeds Needs;
    int Bound;
    const char* Name;
};

// By Tag (index + 1). The bounds are those the buttons have always had, irregular ones included.
constexpr std::array<StepSpec, 36> kSteps{{
    {StepRow::Vin, 1, StepNeeds::Above, 0, "SpdBtn1"},
    {StepRow::Vin, -1, StepNeeds::Above, 1, "SpeedButton2"},
    {StepRow::Vin, 10, StepNeeds::Above, 0, "SpdBtn3"},
    {StepRow::Vin, -10, StepNeeds::Above, 10, "SpeedButton4"},
    {StepRow::Vin, 100, StepNeeds::Above, 0, "SpdBtn5"},
    {StepRow::Vin, -100, StepNeeds::Above, 101, "SpeedButton6"},
    {StepRow::Iq, 1, StepNeeds::Above, 0, "SpeedButton7"},
    {StepRow::Iq, -1, StepNeeds::Above, 1, "SpeedButton8"},
    {StepRow::Iq, 10, StepNeeds::Above, 0, "SpeedButton9"},
    {StepRow::Iq, -10, StepNeeds::Above, 10, "SpeedButton10"},
    {StepRow::Iq, 100, StepNeeds::Above, 0, "SpeedButton11"},
    {StepRow::Iq, -100, StepNeeds::Above, 100, "SpeedButton12"},
    {StepRow::VB, 1, StepNeeds::Above, 0, "SpeedButton13"},
    {StepRow::VB, -1, StepNeeds::Above, 1, "SpeedButton14"},
    {StepRow::VB, 10, StepNeeds::Above, 0, "SpeedButton15"},
    {StepRow::VB, -10, StepNeeds::Above, 10, "SpeedButton16"},
    {StepRow::VB, 100, StepNeeds::Above, 0, "SpeedButton17"},
    {StepRow::VB, -100, StepNeeds::Above, 100, "SpeedButton18"},
    {StepRow::Rk, 10, StepNeeds::Above, 0, "SpeedButton19"},
    {StepRow::Rk, -10, StepNeeds::Above, 11, "SpeedButton20"},
    {StepRow::Rk, 100, StepNeeds::Anything, 0, "SpeedButton21"},
    {StepRow::Rk, -100, StepNeeds::Above, 101, "SpeedButton22"},
    {StepRow::Rk, 1000, StepNeeds::Above, 0, "SpeedButton23"},
    {StepRow::Rk, -1000, StepNeeds::Above, 1001, "SpeedButton24"},
    {StepRow::Transformer, 1, StepNeeds::AtLeast, 0, "SpeedButton25"},
    {StepRow::Transformer, -1, StepNeeds::Above, 1, "SpeedButton26"},
    {StepRow::Transformer, 10, StepNeeds::AtLeast, 0, "SpeedButton27"},
    {StepRow::Transformer, -10, StepNeeds::Above, 11, "SpeedButton28"},
    {StepRow::Transformer, 100, StepNeeds::AtLeast, 0, "SpeedButton29"},
    {StepRow::Transformer, -100, StepNeeds::Above, 101, "SpeedButton30"},
    {StepRow::Rload, 10, StepNeeds::Above, 1, "SpeedButton31"},
    {StepRow::Rload, -10, StepNeeds::Above, 11, "SpeedButton32"},
    {StepRow::Rload, 100, StepNeeds::Above, 1, "SpeedButton33"},
    {StepRow::Rload, -100, StepNeeds::Above, 101, "SpeedButton34"},
    {StepRow::Rload, 1000, StepNeeds::Above, 1, "SpeedButton35"},
    {StepRow::Rload, -1000, StepNeeds::Above, 1001, "SpeedButton36"},
}};

constexpr int kRepeatDelayMs = 800;
constexpr int kRepeatIntervalMs = 50;
// Left edges of the three columns: the small step at the right, the large one at the left.
constexpr std::array<int, 3> kColumnLeft{59, 45, 31};

bool Allows(const StepSpec& spec, Extended v) {
    switch (spec.Needs) {
    case StepNeeds::Above:
        return v > spec.Bound;
    case StepNeeds::AtLeast:
        return v >= spec.Bound;
    case StepNeeds::Anything:
        return true;
    }
    return false;
}

QString StepHint(int step) {
    const int size = step < 0 ? -step : step;
    const char* sign = step < 0 ? "-" : "+";
    const char* verb = step < 0 ? "Decrease" : "Increase";
    const char* label = size == 1 ? "1" : size == 10 ? "10" : size == 100 ? "100" : "1k";
    const char* units = size == 1     ? "one unit"
                        : size == 10  ? "ten units"
                        : size == 100 ? "one hundred units"
                                      : "one thousand units";
    return QStringLiteral("%1%2| %3 value by %4.")
        .arg(QLatin1String(sign), QLatin1String(label), QLatin1String(verb), QLatin1String(units));
}

} // namespace

void TMainForm::CreateStepButtons() {
    const std::array<QComboBox*, 6> rowFields{Ui->CmbBxVin, Ui->IqCmbBx,          Ui->VBCmbBx,
                                              Ui->RkCmbBx,  Ui->TransformerCmbBx, Ui->RloadCmbBx};
    const std::array<TStepButton**, 36> members{
        &Ui->SpdBtn1,       &Ui->SpeedButton2,  &Ui->SpdBtn3,       &Ui->SpeedButton4,  &Ui->SpdBtn5,
        &Ui->SpeedButton6,  &Ui->SpeedButton7,  &Ui->SpeedButton8,  &Ui->SpeedButton9,  &Ui->SpeedButton10,
        &Ui->SpeedButton11, &Ui->SpeedButton12, &Ui->SpeedButton13, &Ui->SpeedButton14, &Ui->SpeedButton15,
        &Ui->SpeedButton16, &Ui->SpeedButton17, &Ui->SpeedButton18, &Ui->SpeedButton19, &Ui->SpeedButton20,
        &Ui->SpeedButton21, &Ui->SpeedButton22, &Ui->SpeedButton23, &Ui->SpeedButton24, &Ui->SpeedButton25,
        &Ui->SpeedButton26, &Ui->SpeedButton27, &Ui->SpeedButton28, &Ui->SpeedButton29, &Ui->SpeedButton30,
        &Ui->SpeedButton31, &Ui->SpeedButton32, &Ui->SpeedButton33, &Ui->SpeedButton34, &Ui->SpeedButton35,
        &Ui->SpeedButton36};

    for (int i = 0; i < 36; ++i) {
        const StepSpec& spec = kSteps[i];
        auto* button = new TStepButton(Ui->Panel2);
        button->setObjectName(QLatin1String(spec.Name));
        SetTag(button, i + 1);
        SetHint(button, StepHint(spec.Step));
        const QComboBox* field = rowFields[static_cast<int>(spec.Row)];
        const bool down = (i % 2) == 1;
        button->move(kColumnLeft[(i % 6) / 2], field->y() - 1 + (down ? TStepButton::kHeight : 0));
        // The transformer's rows start locked, like their fields; the transformer choice unlocks them.
        if (spec.Row == StepRow::Transformer || spec.Row == StepRow::Rload)
            button->setEnabled(false);
        *members[i] = button;

        // Every button's click is one step of its own Tag.
        const int tag = i + 1;
        connect(button, &TStepButton::clicked, this,
                [this, button, tag] { RunGuarded(this, [&] { StepField(tag, button); }); });
        connect(button, &TStepButton::MouseDown, this, [this, button](Qt::MouseButton b) {
            RunGuarded(this, [&] { SpdBtn1MouseDown(button, b); });
        });
        connect(button, &TStepButton::MouseUp, this,
                [this, button](Qt::MouseButton b) { RunGuarded(this, [&] { SpdBtn1MouseUp(button, b); }); });
    }
    // Only the first pair carries its picture in the layout; the glyph setup copies them.
    Ui->SpdBtn1->SetGlyph(TStepButton::UpArrowGlyph());
    Ui->SpeedButton2->SetGlyph(TStepButton::DownArrowGlyph());

    Ui->Timer1 = new QTimer(this);
    Ui->Timer1->setObjectName(QStringLiteral("Timer1"));
    SetTag(Ui->Timer1, 0);
    connect(Ui->Timer1, &QTimer::timeout, this,
            [this] { RunGuarded(this, [this] { Timer1Timer(Ui->Timer1); }); });
}

TStepButton* TMainForm::StepButton(int tag) const {
    if (tag < 1 || tag > 36 || !Ui->Panel2)
        return nullptr;
    return Ui->Panel2->findChild<TStepButton*>(QLatin1String(kSteps[tag - 1].Name),
                                               Qt::FindDirectChildrenOnly);
}

void TMainForm::SetupStepButtonGlyphs() {
    for (int tag = 3; tag <= 36; ++tag)
        if (TStepButton* button = StepButton(tag))
            button->SetGlyph((tag % 2 ? Ui->SpdBtn1 : Ui->SpeedButton2)->Glyph());
}

bool TMainForm::StepField(int tag, QObject* Sender) {
    const StepSpec& spec = kSteps[tag - 1];
    const std::array<QComboBox*, 6> rowFields{Ui->CmbBxVin, Ui->IqCmbBx,          Ui->VBCmbBx,
                                              Ui->RkCmbBx,  Ui->TransformerCmbBx, Ui->RloadCmbBx};
    QComboBox* field = rowFields[static_cast<int>(spec.Row)];
    const auto value = [field] { return StrToFloat(field->currentText().toStdString()); };

    if (!Allows(spec, value()))
        return false;
    field->setEditText(QString::fromStdString(FloatToStr(value() + spec.Step)));
    // The sender is the button or the timer, never the field, so no rule waits for typing.
    switch (spec.Row) {
    case StepRow::Vin:
        CmbBxVinChange(Sender);
        break;
    case StepRow::Iq:
        IqCmbBxChange(Sender);
        break;
    case StepRow::VB:
        VBCmbBxChange(Sender);
        break;
    case StepRow::Rk:
        RkCmbBxChange(Sender);
        break;
    case StepRow::Transformer:
        TransformerCmbBxChange(Sender);
        break;
    case StepRow::Rload:
        break;
    }
    CalcBtnClick(Sender);
    return true;
}

void TMainForm::SpdBtn1MouseDown(QObject* Sender, Qt::MouseButton) {
    Ui->Timer1->setInterval(ScaledMs(kRepeatDelayMs));
    Ui->Timer1->start();
    SetTag(Ui->Timer1, TagOf(Sender));
    StepHeld = true;
}

void TMainForm::SpdBtn1MouseUp(QObject*, Qt::MouseButton) {
    Ui->Timer1->stop();
    StepHeld = false;
}

void TMainForm::Timer1Timer(QObject* Sender) {
    Ui->Timer1->setInterval(ScaledMs(kRepeatIntervalMs));
    const int tag = TagOf(Ui->Timer1);
    if (tag < 1 || tag > 36)
        return;
    // No tick while the step runs: a long calculation is not followed by a pile of ticks, and
    // an error box cannot be raised again behind itself.
    Ui->Timer1->stop();
    try {
        StepField(tag, Sender);
    } catch (...) {
        // The first failure ends the repeat, and the release that follows adds no further step.
        StepHeld = false;
        if (TStepButton* button = StepButton(tag))
            button->setDown(false);
        throw;
    }
    if (StepHeld)
        Ui->Timer1->start();
}
