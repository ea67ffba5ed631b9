#include "reports/rpform.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <exception>

#include "reports/furniture.h"
#include "reports/report_circuit.h"
#include "reports/report_order.h"
#include "reports/report_plate.h"
#include "reports/report_readme.h"
#include "reports/report_scenario.h"
#include "reports/report_snapshot.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"

namespace {
void SetUpComponent(TBaseReport& report, QLabel* status) {
    report.SetStatusLabel(status);
    report.Title = QStringLiteral("Test Report");
    report.Orientation = TOrientation::poPortrait;
    report.MarginLeft = report.MarginRight = report.MarginTop = report.MarginBottom = 0.5;
}
} // namespace

TReportForm::TReportForm(const IReportHost* host, QWidget* parent) : QDialog(parent), Host(host) {
    CreateControls();
    ConnectHandlers();
    SetUpComponent(TestReportPrinter, Label1);
    SetUpComponent(TestReportFiler, Label1);
}

TReportForm::~TReportForm() = default;

void TReportForm::ConnectHandlers() {
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { BitBtn1Click(BitBtn1); }); });
}

TReportPrinter& TReportForm::UsePrinter() {
    SendToPrinter = 1;
    ActiveReport = &TestReportPrinter;
    return TestReportPrinter;
}

TReportFiler& TReportForm::UseFiler() {
    SendToPrinter = 0;
    ActiveReport = &TestReportFiler;
    return TestReportFiler;
}

void TReportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    // The run starts once the modal window is up and its loop runs.
    if (!Started)
        QTimer::singleShot(0, this, [this] { FormActivate(this); });
}

void TReportForm::FormActivate(QObject*) {
    if (Started)
        return;
    Started = true;
    ActiveReport = SendToPrinter == 1 ? static_cast<TBaseReport*>(&TestReportPrinter) : &TestReportFiler;
    std::exception_ptr error;
    try {
        ActiveReport->RunReport();
    } catch (...) {
        error = std::current_exception();
    }
    Ended = true;
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    SetBusyCursor(false);
    ActiveReport->StatusFormat = ActiveReport->Aborted() ? QStringLiteral("\rReport Canceled!")
                                                         : QStringLiteral("\rReport Completed!");
    ActiveReport->UpdateStatus();
    if (error)
        RunGuarded(this, [&] { std::rethrow_exception(error); });
}

void TReportForm::BitBtn1Click(QObject*) {
    if (!Ended) {
        if (ActiveReport)
            ActiveReport->Abort();
        return;
    }
    accept();
}

void TReportForm::reject() {
    // Closing while the report runs cancels it; the window stays for the outcome.
    if (Started && !Ended) {
        if (ActiveReport)
            ActiveReport->Abort();
        return;
    }
    QDialog::reject();
}

void TReportForm::closeEvent(QCloseEvent* event) {
    if (Started && !Ended) {
        if (ActiveReport)
            ActiveReport->Abort();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

MsgResult TReportForm::AskReadMe(const QString& text, MsgButtons buttons) {
    return Dialogs().MessageDlg(this, text, MsgKind::Confirmation, buttons);
}

QString TReportForm::ChooseReadMeFile(const QString& caption, const QString& fileName,
                                      const QString& filter) {
    return Dialogs().OpenFileName(this, caption, fileName, filter);
}

void TReportForm::SetPortrait() {
    TestReportFiler.Orientation = TOrientation::poPortrait;
    TestReportPrinter.Orientation = TOrientation::poPortrait;
}

// ---- layout handlers

void TReportForm::BeforePrintReport2(TBaseReport& Sender) {
    BeforePrintReport(Sender, kCircuitReportMarginBottom);
}

void TReportForm::PrintPageReport2(TBaseReport& Sender) {
    if (Host)
        PrintCircuitReport(Sender, Host->CircuitReport());
}

void TReportForm::BeforePrintReport3(TBaseReport& Sender) {
    BeforePrintReport(Sender, kOrderFormMarginBottom);
}

void TReportForm::PrintPageReport3(TBaseReport& Sender) {
    PrintOrderForm(Sender);
}

void TReportForm::BeforePrintReport4(TBaseReport& Sender) {
    BeforePrintReport(Sender, kPlateCurvesMarginBottom);
}

void TReportForm::PrintPageReport4(TBaseReport& Sender) {
    if (Host)
        PrintPlateCurves(Sender, Host->PlateReport());
}

void TReportForm::BeforePrintReport5(TBaseReport& Sender) {
    BeforePrintReport(Sender, kScenarioReportMarginBottom);
}

void TReportForm::PrintPageReport5(TBaseReport& Sender) {
    if (Host)
        PrintScenarioReport(Sender, Host->ScenarioReport());
}

void TReportForm::BeforePrintReport6(TBaseReport& Sender) {
    BeforePrintReadMe(*this, Sender);
}

bool TReportForm::PrintPageReport6(TBaseReport& Sender) {
    return PrintPageReadMe(*this, Sender);
}

void TReportForm::AfterPrintReport6(TBaseReport& Sender) {
    AfterPrintReadMe(*this, Sender);
}
