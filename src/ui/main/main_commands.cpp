// Page commands, the short and long form with the resize rule, the Expand command, the Options
// menu and the commands that open the program's other windows.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>

#include "reports/rpchoice.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/hints.h"
#include "ui/kit/popup_hints.h"
#include "ui/kit/scale.h"
#include "ui/main/main.h"
#include "ui/main/main_dialogs.h"
#include "ui/main/main_report_snapshot.h"
#include "ui/scenarios/scenarios.h"

namespace {
constexpr int kCurvesPage = 0;
constexpr int kSchematicPage = 1;
constexpr int kWaveFormsPage = 2;
constexpr int kExpandNum = 12068;
constexpr int kShrinkNum = 8285;
constexpr int kScaleDen = 10000;
} // namespace

// ---- page commands

void TMainForm::ShowPage(int page) {
    Notebook1->setCurrentIndex(page);
    if (!LongForm)
        Results1->setEnabled(true);
    Curves1->setEnabled(page != kCurvesPage);
    Schematic1->setEnabled(page != kSchematicPage);
    WaveForms1->setEnabled(page != kWaveFormsPage);
    Notebook1->setVisible(true);
}

void TMainForm::Schematic1Click(QObject*) {
    ShowPage(kSchematicPage);
}

void TMainForm::Curves1Click(QObject* Sender) {
    ShowPage(kCurvesPage);
    if (CurvesPage->SpdBtnIVPoints->isChecked() || CurvesPage->SpdBtnLoadLine->isChecked())
        CalcBtnClick(Sender); // the calculation redraws the plot
    else
        CurvesPage->RedrawSelectedPlot();
}

void TMainForm::DrawChosenTrace() {
    ScopePage->Redraw();
}

void TMainForm::WaveForms1Click(QObject*) {
    ShowPage(kWaveFormsPage);
    DrawChosenTrace();
}

void TMainForm::Results1Click(QObject*) {
    if (LongForm)
        return;
    Curves1->setEnabled(true);
    Schematic1->setEnabled(true);
    WaveForms1->setEnabled(true);
    Results1->setEnabled(false);
    Notebook1->setVisible(false);
}

// ---- window form

int TMainForm::OuterWidth() const {
    return width();
}
int TMainForm::OuterHeight() const {
    return height();
}

int TMainForm::ClientHeight() const {
    const int bar = menuBar()->heightForWidth(width());
    return height() - (bar > 0 ? bar : menuBar()->sizeHint().height());
}

void TMainForm::SetOuterSize(int width, int height) {
    resize(width, height);
    // A hidden window gets its resize event only when shown; the rule runs at once all the same.
    FormResize();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::PlaceStatusLine() {
    // The top line and the status line span the window, whatever its width.
    BevelTopLine->setGeometry(0, BevelTopLine->y(), width(), BevelTopLine->height());
    const int h = StatusLine->height();
    StatusLine->setGeometry(0, ClientHeight() - h, width(), h);
    const QRect hint = LabelHint->geometry();
    LabelHint->setGeometry(hint.left(), hint.top(), std::max(0, width() - 2 * hint.left()), hint.height());
}

void TMainForm::FormResize() {
    if (InResize || !Notebook1 || !StatusLine)
        return;
    InResize = true;
    const int minWidth = Notebook1->x() + Notebook1->width() + 8;
    if (OuterWidth() < minWidth)
        resize(minWidth, height());
    const int minHeight = Notebook1->y() + Notebook1->height() + MinHeightExtra;
    if (OuterHeight() < minHeight)
        resize(width(), minHeight);
    if (Notebook1->height() + Panel3->height() + StatusLine->height() <= ClientHeight()) {
        LongForm = true;
        Panel3->move(Panel3->x(), Notebook1->y() + Notebook1->height());
        Notebook1->setVisible(true);
        if (Notebook1->currentIndex() != kSchematicPage)
            Schematic1->setEnabled(true);
        if (Notebook1->currentIndex() != kCurvesPage)
            Curves1->setEnabled(true);
        Results1->setEnabled(false);
    } else {
        LongForm = false;
        Panel3->move(Panel3->x(), BevelTopLine->y() + BevelTopLine->height());
        Results1->setEnabled(true);
    }
    PlaceStatusLine();
    InResize = false;
}

void TMainForm::ScaleWindow(int num, int den) {
    ScaleWidgetTree(centralWidget(), num, den);
    SetOuterSize(MulDivRound(OuterWidth(), num, den), MulDivRound(OuterHeight(), num, den));
}

void TMainForm::ExpandCorvane1Click(QObject*) {
    ExpandCorvane1->setChecked(!ExpandCorvane1->isChecked());
    if (ExpandCorvane1->isChecked()) {
        Expanded = true;
        ScaleWindow(kExpandNum, kScaleDen);
        FormResize();
        SetHint(ExpandCorvane1, QStringLiteral("|Unchececk to return Corvane to its normal size."));
    } else {
        Expanded = false;
        ScaleWindow(kShrinkNum, kScaleDen);
        // The resize rule brings the window up to the minimum size of the short form.
        SetOuterSize(100, 100);
        FormResize();
        SetHint(ExpandCorvane1, QStringLiteral("|Check to expand the size of Corvane."));
    }
    // The curves are drawn anew at the new size and scale, when they are in view.
    CurvesPage->Rescaled(CurvesPageShowing());
    TheCircuit().WaveRecalc = true;
    if (!WaveForms1->isEnabled())
        DrawChosenTrace();
}

// ---- options

void TMainForm::AddRectification1Click(QObject* Sender) {
    AddRectification1->setChecked(!AddRectification1->isChecked());
    TheCircuit().AddRectification1 = AddRectification1->isChecked();
    CalcBtnClick(Sender);
}

void TMainForm::SetOutputCaptions() {
    const bool rms = OutputinRMS1->isChecked();
    Label27->setText(rms ? QStringLiteral("W rms") : QStringLiteral("W pk"));
    Label35->setText(rms ? QStringLiteral("V rms") : QStringLiteral("V pk"));
    Label36->setText(rms ? QStringLiteral("I rms") : QStringLiteral("I pk"));
    const QString kind = rms ? QStringLiteral("RMS") : QStringLiteral("peak");
    SetHint(Bevel11,
            QStringLiteral("Output watts|The amount of %1 watts developed into the speaker.").arg(kind));
    SetHint(
        Bevel12,
        QStringLiteral("Output voltage|The %1 voltage developed at the speaker at full output.").arg(kind));
    SetHint(
        Bevel13,
        QStringLiteral("Output current|The %1 current developed at the speaker at full output.").arg(kind));
}

void TMainForm::OutputinRMS1Click(QObject* Sender) {
    OutputinRMS1->setChecked(!OutputinRMS1->isChecked());
    TheCircuit().OutputinRMS1 = OutputinRMS1->isChecked();
    SetOutputCaptions();
    CalcBtnClick(Sender);
}

void TMainForm::Fine1Click(QObject* Sender) {
    // One command for both items: both marks flip, whichever was chosen.
    Fine1->setChecked(!Fine1->isChecked());
    Coarse1->setChecked(!Coarse1->isChecked());
    TheCircuit().Fine1 = Fine1->isChecked();
    CalcBtnClick(Sender);
}

void TMainForm::ShowHints1Click(QObject*) {
    ShowHints1->setChecked(!ShowHints1->isChecked());
    SetPopupHintsEnabled(ShowHints1->isChecked());
}

void TMainForm::SetHintColour(const QColor& colour) {
    HintColour = colour;
    QPalette palette = LabelHint->palette();
    palette.setColor(QPalette::WindowText, colour);
    LabelHint->setPalette(palette);
}

QColor TMainForm::HintLineColour() const {
    return HintColour;
}

void TMainForm::ModifyHintLineFont1Click(QObject*) {
    QFont font = LabelHint->font();
    QColor colour = HintColour;
    if (!Dialogs().ChooseFont(this, font, colour))
        return;
    LabelHint->setFont(font);
    SetHintColour(colour);
}

// ---- dialog commands

void TMainForm::CircuitEvaluation1Click(QObject*) {
    RunEvaluationCommand(*this);
}

void TMainForm::Tubelist1Click(QObject*) {
    if (PowerTubesDlg)
        RunTubeListCommand(*PowerTubesDlg, *this);
}

// Commands that open the program's other windows.
void TMainForm::Reports1Click(QObject*) {
    // A new chooser each time: nothing of an earlier opening survives.
    TMainReportHost host(*this);
    TPrintForm chooser(&host, this);
    chooser.setWindowModality(Qt::WindowModal);
    chooser.exec();
}
void TMainForm::RecallCircuit1Click(QObject*) {
    RunStorageCommand(*this, StorageMode::Recall);
}
void TMainForm::SaveCircuit1Click(QObject*) {
    RunStorageCommand(*this, StorageMode::Save);
}
void TMainForm::TransformerList1Click(QObject* Sender) {
    RunTransformerListCommand(*this, Sender);
}
void TMainForm::StoreScenarioClick(QObject* Sender, int slot) {
    StoreScenario(*this, slot, Sender);
}
void TMainForm::RecallScenarioClick(QObject* Sender, int slot) {
    RestoreScenario(*this, slot, Sender);
}
void TMainForm::ReviewScenarios1Click(QObject*) {
    RunScenarioViewer(*this);
}
