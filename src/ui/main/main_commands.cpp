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
#include "ui/curves/curves_ui.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/hints.h"
#include "ui/kit/popup_hints.h"
#include "ui/kit/scale.h"
#include "ui/main/main.h"
#include "ui/main/main_dialogs.h"
#include "ui/main/main_report_snapshot.h"
#include "ui/main/main_scenarios.h"
#include "ui/main/main_ui.h"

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
    Ui->Notebook1->setCurrentIndex(page);
    if (!FLongForm)
        Ui->Results1->setEnabled(true);
    Ui->Curves1->setEnabled(page != kCurvesPage);
    Ui->Schematic1->setEnabled(page != kSchematicPage);
    Ui->WaveForms1->setEnabled(page != kWaveFormsPage);
    Ui->Notebook1->setVisible(true);
}

void TMainForm::Schematic1Click(QObject*) {
    ShowPage(kSchematicPage);
}

void TMainForm::Curves1Click(QObject* Sender) {
    ShowPage(kCurvesPage);
    if (UiOf(*Ui->CurvesPage).SpdBtnIVPoints->isChecked() ||
        UiOf(*Ui->CurvesPage).SpdBtnLoadLine->isChecked())
        CalcBtnClick(Sender); // the calculation redraws the plot
    else
        Ui->CurvesPage->RedrawSelectedPlot();
}

void TMainForm::DrawChosenTrace() {
    Ui->ScopePage->Redraw();
}

void TMainForm::WaveForms1Click(QObject*) {
    ShowPage(kWaveFormsPage);
    DrawChosenTrace();
}

void TMainForm::Results1Click(QObject*) {
    if (FLongForm)
        return;
    Ui->Curves1->setEnabled(true);
    Ui->Schematic1->setEnabled(true);
    Ui->WaveForms1->setEnabled(true);
    Ui->Results1->setEnabled(false);
    Ui->Notebook1->setVisible(false);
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
    Ui->BevelTopLine->setGeometry(0, Ui->BevelTopLine->y(), width(), Ui->BevelTopLine->height());
    const int h = Ui->StatusLine->height();
    Ui->StatusLine->setGeometry(0, ClientHeight() - h, width(), h);
    const QRect hint = Ui->LabelHint->geometry();
    Ui->LabelHint->setGeometry(hint.left(), hint.top(), std::max(0, width() - 2 * hint.left()),
                               hint.height());
}

void TMainForm::FormResize() {
    if (InResize || !Ui->Notebook1 || !Ui->StatusLine)
        return;
    InResize = true;
    const int minWidth = Ui->Notebook1->x() + Ui->Notebook1->width() + 8;
    if (OuterWidth() < minWidth)
        resize(minWidth, height());
    const int minHeight = Ui->Notebook1->y() + Ui->Notebook1->height() + FMinHeightExtra;
    if (OuterHeight() < minHeight)
        resize(width(), minHeight);
    if (Ui->Notebook1->height() + Ui->Panel3->height() + Ui->StatusLine->height() <= ClientHeight()) {
        FLongForm = true;
        Ui->Panel3->move(Ui->Panel3->x(), Ui->Notebook1->y() + Ui->Notebook1->height());
        Ui->Notebook1->setVisible(true);
        if (Ui->Notebook1->currentIndex() != kSchematicPage)
            Ui->Schematic1->setEnabled(true);
        if (Ui->Notebook1->currentIndex() != kCurvesPage)
            Ui->Curves1->setEnabled(true);
        Ui->Results1->setEnabled(false);
    } else {
        FLongForm = false;
        Ui->Panel3->move(Ui->Panel3->x(), Ui->BevelTopLine->y() + Ui->BevelTopLine->height());
        Ui->Results1->setEnabled(true);
    }
    PlaceStatusLine();
    InResize = false;
}

void TMainForm::ScaleWindow(int num, int den) {
    ScaleWidgetTree(centralWidget(), num, den);
    SetOuterSize(MulDivRound(OuterWidth(), num, den), MulDivRound(OuterHeight(), num, den));
}

void TMainForm::ExpandCorvane1Click(QObject*) {
    Ui->ExpandCorvane1->setChecked(!Ui->ExpandCorvane1->isChecked());
    if (Ui->ExpandCorvane1->isChecked()) {
        FExpanded = true;
        ScaleWindow(kExpandNum, kScaleDen);
        FormResize();
        SetHint(Ui->ExpandCorvane1, QStringLiteral("|Unchececk to return Corvane to its normal size."));
    } else {
        FExpanded = false;
        ScaleWindow(kShrinkNum, kScaleDen);
        // The resize rule brings the window up to the minimum size of the short form.
        SetOuterSize(100, 100);
        FormResize();
        SetHint(Ui->ExpandCorvane1, QStringLiteral("|Check to expand the size of Corvane."));
    }
    // The curves are drawn anew at the new size and scale, when they are in view.
    Ui->CurvesPage->Rescaled(CurvesPageShowing());
    TheCircuit().WaveRecalc = true;
    if (!Ui->WaveForms1->isEnabled())
        DrawChosenTrace();
}

// ---- options

void TMainForm::AddRectification1Click(QObject* Sender) {
    Ui->AddRectification1->setChecked(!Ui->AddRectification1->isChecked());
    TheCircuit().AddRectification1 = Ui->AddRectification1->isChecked();
    CalcBtnClick(Sender);
}

void TMainForm::SetOutputCaptions() {
    const bool rms = Ui->OutputinRMS1->isChecked();
    Ui->Label27->setText(rms ? QStringLiteral("W rms") : QStringLiteral("W pk"));
    Ui->Label35->setText(rms ? QStringLiteral("V rms") : QStringLiteral("V pk"));
    Ui->Label36->setText(rms ? QStringLiteral("I rms") : QStringLiteral("I pk"));
    const QString kind = rms ? QStringLiteral("RMS") : QStringLiteral("peak");
    SetHint(Ui->Bevel11,
            QStringLiteral("Output watts|The amount of %1 watts developed into the speaker.").arg(kind));
    SetHint(
        Ui->Bevel12,
        QStringLiteral("Output voltage|The %1 voltage developed at the speaker at full output.").arg(kind));
    SetHint(
        Ui->Bevel13,
        QStringLiteral("Output current|The %1 current developed at the speaker at full output.").arg(kind));
}

void TMainForm::OutputinRMS1Click(QObject* Sender) {
    Ui->OutputinRMS1->setChecked(!Ui->OutputinRMS1->isChecked());
    TheCircuit().OutputinRMS1 = Ui->OutputinRMS1->isChecked();
    SetOutputCaptions();
    CalcBtnClick(Sender);
}

void TMainForm::Fine1Click(QObject* Sender) {
    // One command for both items: both marks flip, whichever was chosen.
    Ui->Fine1->setChecked(!Ui->Fine1->isChecked());
    Ui->Coarse1->setChecked(!Ui->Coarse1->isChecked());
    TheCircuit().Fine1 = Ui->Fine1->isChecked();
    CalcBtnClick(Sender);
}

void TMainForm::ShowHints1Click(QObject*) {
    Ui->ShowHints1->setChecked(!Ui->ShowHints1->isChecked());
    SetPopupHintsEnabled(Ui->ShowHints1->isChecked());
}

void TMainForm::SetHintColour(const QColor& colour) {
    HintColour = colour;
    QPalette palette = Ui->LabelHint->palette();
    palette.setColor(QPalette::WindowText, colour);
    Ui->LabelHint->setPalette(palette);
}

QColor TMainForm::HintLineColour() const {
    return HintColour;
}

void TMainForm::ModifyHintLineFont1Click(QObject*) {
    QFont font = Ui->LabelHint->font();
    QColor colour = HintColour;
    if (!Dialogs().ChooseFont(this, font, colour))
        return;
    Ui->LabelHint->setFont(font);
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
