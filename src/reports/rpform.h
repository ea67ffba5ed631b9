#pragma once
// The print-status window: owns the two report components (one printing directly, one recording
// into the caller's stream), hosts the layout handlers of the five reports, runs the chosen one
// when it is shown and offers Cancel while the run lasts, OK afterwards.
//
// Layout hook: TReportForm's handlers (BeforePrintReport2, PrintPageReport2, ...) forward to the
// functions below (the circuit and order layouts are declared at the end of this header, the
// others in their own headers); each report's own file defines them:
//   report_circuit.{h,cpp}: BeforePrintCircuitReport, PrintCircuitReport
//   report_order.{h,cpp}:   BeforePrintOrderForm, PrintOrderForm
//   report_readme.{h,cpp}:  BeforePrintReadMe, PrintPageReadMe, AfterPrintReadMe
//   report_plate.{h,cpp}:   BeforePrintPlateCurves, PrintPlateCurves
//   report_scenario.{h,cpp}: BeforePrintScenarioReport, PrintScenarioReport
#include <QDialog>
#include <cstdint>
#include <memory>

#include "reports/report_pack.h"
#include "reports/report_readme.h"

class IReportHost;
class QLabel;
class QPushButton;
struct TCircuitReportSnapshot;

class TReportForm final : public QDialog, public IReadMeRun {
    Q_OBJECT
public:
    // host: what the layouts print of the program's windows (may be nullptr in tests, when the
    // circuit, plate-curve and scenario reports print nothing).
    explicit TReportForm(const IReportHost* host, QWidget* parent = nullptr);
    ~TReportForm() override;

    TReportPrinter TestReportPrinter;
    TReportFiler TestReportFiler;

    std::uint8_t SendToPrinter = 1; // 1: TestReportPrinter, 0: TestReportFiler
    TBaseReport* ActiveReport = nullptr;

    // Whether the run has ended and the button offers OK.
    bool OkKind() const { return Ended; }

    // Layout handlers, bound by the chooser.
    void BeforePrintReport2(TBaseReport& Sender);
    void PrintPageReport2(TBaseReport& Sender);
    void BeforePrintReport3(TBaseReport& Sender);
    void PrintPageReport3(TBaseReport& Sender);
    void BeforePrintReport4(TBaseReport& Sender);
    void PrintPageReport4(TBaseReport& Sender);
    void BeforePrintReport5(TBaseReport& Sender);
    void PrintPageReport5(TBaseReport& Sender);
    void BeforePrintReport6(TBaseReport& Sender);
    bool PrintPageReport6(TBaseReport& Sender);
    void AfterPrintReport6(TBaseReport& Sender);

    void reject() override;

    QWidget* ReadMeDialogParent() override { return this; }
    void SetPortrait() override;
    std::unique_ptr<TMemoBuf>& ReadMeBuffer() override { return ReadMeBuf; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs the report (once, on the first showing).
    void FormActivate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

    QLabel* Label1 = nullptr;       // status label of both components
    QPushButton* BitBtn1 = nullptr; // Cancel while running, then OK
    // The ReadMe report's buffer, from its before-print to its after-print handler.
    std::unique_ptr<TMemoBuf> ReadMeBuf;

    const IReportHost* Host;
    bool Started = false;
    bool Ended = false;
};

// Moves a window that is being shown to the middle of its screen (the chooser and the status
// window are centred on the screen, not on their parent).
void CentreOnScreen(QWidget& window);

// ---- layouts, defined in the reports' own files
// "Amplifier Circuit Results": status text and margins; the whole page in one call.
void BeforePrintCircuitReport(TBaseReport& Report);
void PrintCircuitReport(TBaseReport& Report, const TCircuitReportSnapshot& Main);
// "Order Form".
void BeforePrintOrderForm(TBaseReport& Report);
void PrintOrderForm(TBaseReport& Report);
// "ReadMe File" (report_readme.h): the buffer is ReadMeBuf; the open dialog's parent is the
// status window.
