#include "reports/rpchoice.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "reports/preview.h"
#include "reports/report_snapshot.h"
#include "reports/rpform.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/printer.h"

namespace {
// Radio buttons that may all be off, as the preselection can leave them.
void SetRadio(QRadioButton* button, bool on) {
    if (button->isChecked() == on)
        return;
    // An exclusive radio button cannot be turned off on its own.
    button->setAutoExclusive(on);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

// The normal cursor again, however the run ended.
struct TCursorBack {
    ~TCursorBack() { SetBusyCursor(false); }
};
} // namespace

bool PrinterInstalled() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return true;
    const QPrinter& printer = SharedPrinter();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

TPrintForm::TPrintForm(const IReportHost* host, QWidget* parent) : QDialog(parent), Host(host) {
    CreateControls();
    ConnectHandlers();
}

TPrintForm::~TPrintForm() = default;

void TPrintForm::ConnectHandlers() {
    auto on = [this](QToolButton* button, void (TPrintForm::*handler)(QObject*)) {
        connect(button, &QToolButton::clicked, this,
                [this, button, handler] { RunGuarded(this, [&] { (this->*handler)(button); }); });
    };
    on(SpeedButton1, &TPrintForm::SpeedButton1Click);
    on(SpeedButton3, &TPrintForm::SpeedButton3Click);
    on(SpeedButton4, &TPrintForm::SpeedButton4Click);
    on(SpeedButton2, &TPrintForm::SpeedButton2Click);
}

void TPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    RunGuarded(this, [this] { FormShow(this); });
}

void TPrintForm::FormShow(QObject*) {
    if (!PrinterInstalled()) {
        Dialogs().MessageDlg(this,
                             QStringLiteral("You must fisrt install a printer in the Windows' \"Default "
                                            "Printer\" dialog box."),
                             MsgKind::Confirmation, MsgButtons::Ok);
        // Closed once the modal loop runs, so exec() does not wait on a hidden window.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (!Host)
        return;
    const TReportPreselection pick = Host->Preselection();
    SetRadio(RdCurves, pick.Curves);
    SetRadio(RdCircuit, pick.Circuit);
}

void TPrintForm::BindEvents(TReportForm& form, TBaseReport& report) const {
    TReportForm* f = &form;
    if (RdCircuit->isChecked()) {
        report.OnBeforePrint = [f](TBaseReport& s) { f->BeforePrintReport2(s); };
        report.OnPrint = [f](TBaseReport& s) { f->PrintPageReport2(s); };
    } else if (RdCurves->isChecked()) {
        report.OnBeforePrint = [f](TBaseReport& s) { f->BeforePrintReport4(s); };
        report.OnPrint = [f](TBaseReport& s) { f->PrintPageReport4(s); };
    } else if (RdOrderForm->isChecked()) {
        report.OnBeforePrint = [f](TBaseReport& s) { f->BeforePrintReport3(s); };
        report.OnPrint = [f](TBaseReport& s) { f->PrintPageReport3(s); };
    } else if (RdReadMe->isChecked()) {
        report.OnBeforePrint = [f](TBaseReport& s) { f->BeforePrintReport6(s); };
        report.OnPrintPage = [f](TBaseReport& s) { return f->PrintPageReport6(s); };
        report.OnAfterPrint = [f](TBaseReport& s) { f->AfterPrintReport6(s); };
    } else if (RdScenario->isChecked()) {
        report.OnBeforePrint = [f](TBaseReport& s) { f->BeforePrintReport5(s); };
        report.OnPrint = [f](TBaseReport& s) { f->PrintPageReport5(s); };
    }
}

void TPrintForm::SpeedButton3Click(QObject*) {
    auto form = std::make_unique<TReportForm>(Host, this);
    TCursorBack cursorBack;
    SetBusyCursor(true);
    BindEvents(*form, form->UsePrinter());
    form->setWindowModality(Qt::WindowModal);
    form->exec();
}

void TPrintForm::SpeedButton1Click(QObject*) {
    auto form = std::make_unique<TReportForm>(Host, this);
    // Destroyed in this order: the stream, then the cursor is restored, then the status window.
    TCursorBack cursorBack;
    SetBusyCursor(true);
    TReportFiler& filer = form->UseFiler();
    auto PreviewStream = std::make_unique<TReportStream>();
    filer.Stream = PreviewStream.get();
    BindEvents(*form, filer);
    form->setWindowModality(Qt::WindowModal);
    form->exec();
    if (!filer.Aborted()) {
        auto preview = std::make_unique<TPreviewForm>(this);
        preview->SetRecording(PreviewStream.get());
        preview->exec();
    }
    filer.Stream = nullptr;
    PreviewStream.reset();
}

void TPrintForm::SpeedButton4Click(QObject*) {
    RunPrinterSetup(this);
}

void TPrintForm::SpeedButton2Click(QObject*) {
    reject();
}
