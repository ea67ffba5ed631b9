#pragma once
// The print-status window: owns the two report components (one printing directly, one recording
// into the caller's stream), hosts the layout handlers of the five reports, runs the chosen one
// when it is shown and offers Cancel while the run lasts, OK afterwards.
//
// Layout hook: TReportForm's handlers (BeforePrintReport2, PrintPageReport2, ...) forward to the
// reports' own files: BeforePrintReport (furniture.h) with each report's bottom margin, and
//   report_circuit.{h,cpp}:  PrintCircuitReport
//   report_order.{h,cpp}:    PrintOrderForm
//   report_readme.{h,cpp}:   BeforePrintReadMe, PrintPageReadMe, AfterPrintReadMe
//   report_plate.{h,cpp}:    PrintPlateCurves
//   report_scenario.{h,cpp}: PrintScenarioReport
#include <QDialog>
#include <cstdint>
#include <memory>

#include "reports/report_pack.h"
#include "reports/report_readme.h"

class IReportHost;
class QLabel;
class QPushButton;

class TReportForm final : public QDialog, public IReadMeRun {
    Q_OBJECT
public:
    // host: what the layouts print of the program's windows (may be nullptr in tests, when the
    // circuit, plate-curve and scenario reports print nothing).
    explicit TReportForm(const IReportHost* host, QWidget* parent = nullptr);
    ~TReportForm() override;

    // The component the run uses, chosen before the window is shown: the printer prints
    // directly, the filer records into its stream. Each returns its component, for the caller to
    // bind the chosen report's layout to (and to give the filer its stream).
    TReportPrinter& UsePrinter();
    TReportFiler& UseFiler();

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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls, named (rpform_layout.cpp), and their handlers.
    void CreateControls();
    void ConnectHandlers();
    // Runs the report (once, on the first showing).
    void FormActivate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

    // What the ReadMe layout asks of its run; reached through IReadMeRun only.
    MsgResult AskReadMe(const QString& text, MsgButtons buttons) override;
    QString ChooseReadMeFile(const QString& caption, const QString& fileName, const QString& filter) override;
    void SetPortrait() override;
    std::unique_ptr<TMemoBuf>& ReadMeBuffer() override { return ReadMeBuf; }

    TReportPrinter TestReportPrinter;
    TReportFiler TestReportFiler;
    std::uint8_t SendToPrinter = 1; // 1: TestReportPrinter, 0: TestReportFiler
    TBaseReport* ActiveReport = nullptr;

    QLabel* Label1 = nullptr;       // status label of both components
    QPushButton* BitBtn1 = nullptr; // Cancel while running, then OK
    // The ReadMe report's buffer, from its before-print to its after-print handler.
    std::unique_ptr<TMemoBuf> ReadMeBuf;

    const IReportHost* Host;
    bool Started = false;
    bool Ended = false;
};
