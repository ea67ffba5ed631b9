#include "reports/rpchoice.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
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
#include "ui/kit/printer.h"

namespace {
struct TChoice {
    const char* Name;
    const char* Caption;
    int Top;
};
constexpr TChoice kChoices[] = {
    {"RdCircuit", "Amplifier Circuit Results", 72}, {"RdOrderForm", "Order Form", 98},
    {"RdCurves", "Plate IV Curves", 124},           {"RdReadMe", "ReadMe File", 150},
    {"RdScenario", "Scenario Data", 176},
};

struct TButton {
    const char* Name;
    const char* Caption;
    int Left;
};
constexpr TButton kButtons[] = {
    {"SpeedButton1", "Pre&view", 16},
    {"SpeedButton3", "&Print", 104},
    {"SpeedButton4", "&Setup", 192},
    {"SpeedButton2", "E&xit", 280},
};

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
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Report Printing Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(372, 250);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    // The decoration: a small page over its shadow.
    auto* shadow = new QFrame(this);
    shadow->setObjectName(QStringLiteral("PageShadow"));
    shadow->setGeometry(22, 22, 70, 90);
    shadow->setStyleSheet(QStringLiteral("background: grey"));
    auto* page = new QLabel(this);
    page->setObjectName(QStringLiteral("PagePicture"));
    page->setGeometry(16, 16, 70, 90);
    page->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    page->setWordWrap(true);
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    page->setFont(small);
    page->setStyleSheet(QStringLiteral("background: white; color: black"));
    page->setText(QStringLiteral("Corvane\n.........\n.........\n.........\n.........\n........."));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(104, 8, 256, 62); // four lines of text
    Label1->setWordWrap(true);
    Label1->setText(
        QStringLiteral("Corvane can print a report  for the current circuit or a copy of the ReadMe "
                       "file or an order form for this or other Keldane products."));

    QRadioButton** radios[] = {&RdCircuit, &RdOrderForm, &RdCurves, &RdReadMe, &RdScenario};
    QFont bold = font;
    bold.setBold(true);
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kChoices[i].Caption), this);
        radio->setObjectName(QString::fromLatin1(kChoices[i].Name));
        radio->setFont(bold);
        radio->setGeometry(120, kChoices[i].Top, 230, 22);
        *radios[i] = radio;
    }
    RdCircuit->setChecked(true);
    RdCircuit->setFocus();

    QToolButton** buttons[] = {&SpeedButton1, &SpeedButton3, &SpeedButton4, &SpeedButton2};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kButtons[i].Name));
        button->setText(QString::fromLatin1(kButtons[i].Caption));
        button->setGeometry(kButtons[i].Left, 208, 80, 28);
        button->setAutoRaise(false);
        *buttons[i] = button;
    }
    auto on = [this](QToolButton* button, void (TPrintForm::*handler)(QObject*)) {
        connect(button, &QToolButton::clicked, this,
                [this, button, handler] { RunGuarded(this, [&] { (this->*handler)(button); }); });
    };
    on(SpeedButton1, &TPrintForm::SpeedButton1Click);
    on(SpeedButton3, &TPrintForm::SpeedButton3Click);
    on(SpeedButton4, &TPrintForm::SpeedButton4Click);
    on(SpeedButton2, &TPrintForm::SpeedButton2Click);
}

TPrintForm::~TPrintForm() = default;

TReportForm* TPrintForm::StatusForm() const {
    return ReportForm;
}

TPreviewForm* TPrintForm::Preview() const {
    return PreviewForm;
}

void TPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(*this);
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
    ReportForm = form.get();
    TCursorBack cursorBack;
    SetBusyCursor(true);
    form->SendToPrinter = 1;
    form->ActiveReport = &form->TestReportPrinter;
    BindEvents(*form, form->TestReportPrinter);
    form->setWindowModality(Qt::WindowModal);
    form->exec();
}

void TPrintForm::SpeedButton1Click(QObject*) {
    auto form = std::make_unique<TReportForm>(Host, this);
    ReportForm = form.get();
    // Destroyed in this order: the stream, then the cursor is restored, then the status window.
    TCursorBack cursorBack;
    SetBusyCursor(true);
    form->SendToPrinter = 0;
    form->ActiveReport = &form->TestReportFiler;
    auto PreviewStream = std::make_unique<TReportStream>();
    form->TestReportFiler.Stream = PreviewStream.get();
    BindEvents(*form, form->TestReportFiler);
    form->setWindowModality(Qt::WindowModal);
    form->exec();
    if (!form->TestReportFiler.Aborted()) {
        auto preview = std::make_unique<TPreviewForm>(this);
        PreviewForm = preview.get();
        preview->FilePrinter1.Stream = PreviewStream.get();
        preview->FilePreview1.Stream = PreviewStream.get();
        preview->exec();
    }
    form->TestReportFiler.Stream = nullptr;
    PreviewStream.reset();
}

void TPrintForm::SpeedButton4Click(QObject*) {
    RunPrinterSetup(this);
}

void TPrintForm::SpeedButton2Click(QObject*) {
    reject();
}
