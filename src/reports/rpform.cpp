#include "reports/rpform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <exception>

#include "ui/kit/busy_cursor.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"

#include "reports/report_circuit.h"
#include "reports/report_order.h"
#include "reports/report_plate.h"
#include "reports/report_readme.h"
#include "reports/report_scenario.h"
#include "reports/report_snapshot.h"

namespace {
const char* const kCancelHint = "Press to Cancel Printing| Press to cancel printing report.";

void SetUpComponent(TBaseReport& report, QLabel* status) {
    report.SetStatusLabel(status);
    report.Title = QStringLiteral("Test Report");
    report.Orientation = TOrientation::poPortrait;
    report.MarginLeft = report.MarginRight = report.MarginTop = report.MarginBottom = 0.5;
}
} // namespace

TReportForm::TReportForm(const IReportHost* host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(QStringLiteral("Print Status"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(362, 128);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("StatusBevel"));
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(6, 6, 350, 62);

    Label1 = new QLabel(QStringLiteral("Printing Status"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 346, 58);
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(13);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: black"));

    BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn1->setGeometry(143, 84, 77, 27);
    SetHint(BitBtn1, QString::fromLatin1(kCancelHint));
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { BitBtn1Click(BitBtn1); }); });

    SetUpComponent(TestReportPrinter, Label1);
    SetUpComponent(TestReportFiler, Label1);
}

TReportForm::~TReportForm() = default;

void CentreOnScreen(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    if (const QScreen* screen = parent ? parent->screen() : window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void TReportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(*this);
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

void TReportForm::SetPortrait() {
    TestReportFiler.Orientation = TOrientation::poPortrait;
    TestReportPrinter.Orientation = TOrientation::poPortrait;
}

// ---- layout handlers

void TReportForm::BeforePrintReport2(TBaseReport& Sender) {
    BeforePrintCircuitReport(Sender);
}

void TReportForm::PrintPageReport2(TBaseReport& Sender) {
    if (Host)
        PrintCircuitReport(Sender, Host->CircuitReport());
}

void TReportForm::BeforePrintReport3(TBaseReport& Sender) {
    BeforePrintOrderForm(Sender);
}

void TReportForm::PrintPageReport3(TBaseReport& Sender) {
    PrintOrderForm(Sender);
}

void TReportForm::BeforePrintReport4(TBaseReport& Sender) {
    BeforePrintPlateCurves(Sender);
}

void TReportForm::PrintPageReport4(TBaseReport& Sender) {
    if (Host)
        PrintPlateCurves(Sender, Host->PlateReport());
}

void TReportForm::BeforePrintReport5(TBaseReport& Sender) {
    BeforePrintScenarioReport(Sender);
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
