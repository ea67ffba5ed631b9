#pragma once
// The report chooser: pick one of the five reports and print it, preview it, open the printer
// set-up or leave. Created afresh by the main window's "Reports..." command and shown modally:
//     TMainReportHost host(*this);
//     TPrintForm chooser(&host, this);
//     chooser.exec();
#include <QDialog>

class IReportHost;
class QLabel;
class QRadioButton;
class QToolButton;
class TBaseReport;
class TReportForm;

class TPrintForm final : public QDialog {
    Q_OBJECT
public:
    // host: decides the preselection and gives what the reports print (may be nullptr in tests).
    explicit TPrintForm(const IReportHost* host, QWidget* parent = nullptr);
    ~TPrintForm() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls, named (rpchoice_layout.cpp), and their handlers.
    void CreateControls();
    void ConnectHandlers();
    void FormShow(QObject* Sender);
    void SpeedButton1Click(QObject* Sender); // Preview
    void SpeedButton3Click(QObject* Sender); // Print
    void SpeedButton4Click(QObject* Sender); // Setup
    void SpeedButton2Click(QObject* Sender); // Exit

    // Sets the events of report by the first checked choice.
    void BindEvents(TReportForm& form, TBaseReport& report) const;

    QRadioButton* RdCircuit = nullptr;
    QRadioButton* RdOrderForm = nullptr;
    QRadioButton* RdCurves = nullptr;
    QRadioButton* RdReadMe = nullptr;
    QRadioButton* RdScenario = nullptr;
    QToolButton* SpeedButton1 = nullptr; // Preview
    QToolButton* SpeedButton3 = nullptr; // Print
    QToolButton* SpeedButton4 = nullptr; // Setup
    QToolButton* SpeedButton2 = nullptr; // Exit
    QLabel* Label1 = nullptr;            // the explaining text

    const IReportHost* Host;
};

// Whether a report can be printed: a printer is installed, or the shared printer writes a file.
bool PrinterInstalled();
