// The circuit evaluation dialog: the evaluation on showing, the fault list and "Make it so".
// Its controls are made in evaluate_layout.cpp.
#include "ui/evaluate/evaluate.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <memory>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "ui/help/help_texts.h"
#include "ui/kit/gauge.h"
#include "ui/kit/guard.h"
#include "ui/kit/scale.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

constexpr int kExpandNum = 125;
constexpr int kScaleDen = 100;

QColor GaugeOver() {
    return QColor(255, 0, 0);
}

} // namespace

TEvaluationForm::TEvaluationForm(IEvaluationHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName(QStringLiteral("EvaluationForm"));
    CreateControls();
    ConnectHandlers();
}

TEvaluationForm::~TEvaluationForm() = default;

void TEvaluationForm::ConnectHandlers() {
    // After the selection has moved (the current row changes before it).
    connect(ListBox1, &QListWidget::itemSelectionChanged, this,
            [this] { RunGuarded(this, [this] { ListBox1Click(ListBox1); }); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { OKBtnClick(OKBtn); }); });
    connect(MakeItSoBtn2, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { MakeItSoBtn2Click(MakeItSoBtn2); }); });
}

// ---- evaluation

void TEvaluationForm::ShowUse(TGauge* gauge, QLabel* overLabel, Extended percent) {
    const GaugeReading reading = GaugeFor(percent);
    gauge->SetProgress(reading.Progress);
    if (!reading.Over)
        return;
    gauge->SetForeColor(GaugeOver());
    gauge->SetShowText(false);
    overLabel->setText(QString::fromStdString(reading.OverText));
    overLabel->show();
}

void TEvaluationForm::Found(EvaluationError code) {
    const EvaluationRule& rule = RuleOf(code);
    ListBox1->addItem(Q(rule.Title));
    Flags.Set(code);
    Description = std::string(rule.Description);
    Remedy = std::string(rule.Remedy);
    SolErr();
}

void TEvaluationForm::SolErr() {
    for (std::string& slot : Descriptions)
        if (slot.empty()) {
            slot = Description;
            break;
        }
    for (std::string& slot : Remedies)
        if (slot.empty()) {
            slot = Remedy;
            break;
        }
}

void TEvaluationForm::FormShow(QObject*) {
    const CircuitState& c = TheCircuit();
    // An expanded main window has an expanded dialog.
    if (Host.IsExpanded()) {
        ScaleWidgetTree(this, kExpandNum, kScaleDen);
        setFixedSize(MulDivRound(width(), kExpandNum, kScaleDen),
                     MulDivRound(height(), kExpandNum, kScaleDen));
    }
    // Nothing of an earlier evaluation stays.
    Descriptions.fill({});
    Remedies.fill({});
    lblError->clear();
    LabelSolution->clear();
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
    }
    if (PositiveGridRule(c))
        Found(EvaluationError::PositiveGrid);
    // The idle current of one tube, and its share of the tube's maximum.
    Label34->setText(QString::fromStdString(FormatAmps(FDiv(c.IpIdle, c.NTubes))));
    const Extended pctI = CurrentUse(c);
    ShowUse(GaugeI, LblImax, pctI);
    if (LoadTooLowRule(c))
        Found(EvaluationError::LoadTooLow);
    if (LoadTooHighRule(c))
        Found(EvaluationError::LoadTooHigh);
    if (const auto fault = CurrentRule(pctI)) {
        Found(*fault);
        if (*fault == EvaluationError::NegativeCurrent) {
            GaugeI->SetProgress(0);
            GaugeI->SetForeColor(GaugeOver());
        }
    }
    // The idle plate voltage, and its share of the maximum.
    Label30->setText(QString::fromStdString(FormatVolts(c.VpIdle)));
    const Extended pctV = VoltageUse(c);
    ShowUse(GaugeV, LblVmax, pctV);
    if (const auto fault = VoltageRule(pctV))
        Found(*fault);
    // The plate dissipation, and its share of the maximum.
    Lbla1->setText(Host.PlateDissipationText());
    const Extended pctW = DissipationUse(c);
    ShowUse(GaugeW, LblWmax, pctW);
    if (const auto fault = DissipationRule(pctW))
        Found(*fault);
    if (!Flags.Any()) {
        lblError->setText(QStringLiteral("Everything seems OK."));
        return;
    }
    {
        // Selecting from code runs no click handler; the click is called here.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    ListBox1Click(ListBox1);
}

void TEvaluationForm::ListBox1Click(QObject*) {
    constexpr int kShownSlots = 5;
    for (int row = 0; row < kShownSlots && row < ListBox1->count(); ++row) {
        if (!ListBox1->item(row)->isSelected())
            continue;
        lblError->setText(QString::fromStdString(Descriptions[static_cast<std::size_t>(row)]));
        LabelSolution->setText(QString::fromStdString(Remedies[static_cast<std::size_t>(row)]));
        return;
    }
}

// ---- remedies

void TEvaluationForm::MakeItSoBtn2Click(QObject*) {
    CircuitState& c = TheCircuit();
    // The current of one triode and B+, moved by the remedies of the rating faults.
    ApplyRatingRemedies(c, Flags);
    Host.SetIqCmbBxText(QString::fromStdString(RemedyCurrentText(c)));
    Host.SetVBCmbBxText(QString::fromStdString(RemedyBPlusText(c)));
    Host.IqCmbBxChange(MakeItSoBtn2);
    // Whatever was found: the drive reduction also cures a positive grid swing. A drive that would
    // read "0" leaves the field as it is.
    if (const auto vin = ReduceDrive(c))
        Host.SetCmbBxVinText(QString::fromStdString(*vin));
    // Only a load fault changes the load field. RLoad holds the field's value plus the primary's
    // resistance (or whatever a later rule left there), so writing it back without a remedy would
    // add that resistance at every press.
    if (HasLoadFault(Flags)) {
        Host.SelectUserDefinedTransformer();
        ApplyLoadRemedy(c);
        Host.SetRloadCmbBxText(QString::fromStdString(RemedyLoadText(c)));
    }
    RestoreAllTriodeCurrent(c);
    // Nothing is recalculated; the user presses Calculate.
    close();
}

void TEvaluationForm::OKBtnClick(QObject*) {
    close();
}

// ---- events

bool TEvaluationForm::event(QEvent* event) {
    // The hint line belongs to the main window; status tips stop at a window's edge in Qt.
    if (event->type() == QEvent::StatusTip) {
        Host.ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TEvaluationForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunGuarded(this, [this] { FormShow(this); });
}

TDialogQuickHelp* AttachEvaluationQuickHelp(TEvaluationForm& form, IQuickHelpHost& host) {
    DialogHelpRules rules;
    rules.Test = DialogHelpRules::TagTest::None;
    rules.BackgroundClearsTag = true;
    rules.SelectFirstOnClose = true;
    auto* help =
        new TDialogQuickHelp(&form, host, TEvaluationForm::kTubeUseData, EvaluationHelpTopicNames(), rules);
    QList<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>())
        if (const int tag = TagOf(child);
            tag >= TEvaluationForm::kTubeUseData && tag <= TEvaluationForm::kMakeItSo)
            controls << child;
    help->Attach(controls);
    return help;
}
