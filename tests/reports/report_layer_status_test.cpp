// The print-status window: a run on each back end, Cancel during a paged run, an error inside a
// layout, and printing to a PDF file in place of a real printer.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/errors.h"
#include "reports/rpform.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"

namespace {
QString StatusText(const TReportForm& form) {
    return find_control<QLabel>(form, "Label1")->text();
}
QPushButton* Button(const TReportForm& form) {
    return find_control<QPushButton>(form, "BitBtn1");
}

// Presses OK once the run has ended, as the user would; records the status then shown.
struct TPressOkWhenEnded {
    QTimer Timer;
    QString Status;
    explicit TPressOkWhenEnded(TReportForm& form) {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this, &form] {
            if (form.isVisible() && Button(form)->text() == "OK") {
                Status = StatusText(form);
                QTest::mouseClick(Button(form), Qt::LeftButton);
            }
        });
        Timer.start();
    }
};

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// The user's press on the Cancel button, once the events are next handled.
void PressCancelSoon(TReportForm& form) {
    QPushButton* button = Button(form);
    QMetaObject::invokeMethod(
        button, [button] { QTest::mouseClick(button, Qt::LeftButton); }, Qt::QueuedConnection);
}

void PagedLayout(TBaseReport& report, int pages) {
    report.OnPrintPage = [pages](TBaseReport& r) {
        r.SetFont("Arial", 12);
        r.PrintXY(1, 2, QStringLiteral("page %1").arg(r.CurrentPage));
        return r.CurrentPage < pages;
    };
}
} // namespace

TEST(ReportStatus, CompletedRecordingShowsTheOutcomeAndWaitsForOk) {
    TReportStream stream;
    TReportForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Print Status");
    EXPECT_EQ(StatusText(form), "Printing Status");
    EXPECT_EQ(Button(form)->text(), "Cancel");
    TReportFiler& filer = form.UseFiler();
    filer.Stream = &stream;
    filer.PaperSize = QSizeF(8.5, 11);
    QStringList seen;
    filer.OnPrintPage = [&](TBaseReport& r) {
        seen << StatusText(form);
        r.PrintXY(1, 2, "x");
        return r.CurrentPage < 2;
    };
    TPressOkWhenEnded ok(form);
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(seen, (QStringList{"Printing Page 1", "Printing Page 2"}));
    EXPECT_EQ(ok.Status, "\nReport Completed!");
    EXPECT_EQ(Button(form)->text(), "OK");
    EXPECT_EQ(stream.Pages.size(), 2u);
}

TEST(ReportStatus, CancelIsSeenAtTheNextPageAndStopsTheRun) {
    TReportStream stream;
    TReportForm form(nullptr);
    TReportFiler& filer = form.UseFiler();
    filer.Stream = &stream;
    bool after = false;
    filer.OnPrintPage = [&](TBaseReport& r) {
        r.PrintXY(1, 2, QStringLiteral("page %1").arg(r.CurrentPage));
        if (r.CurrentPage == 2) // the user presses Cancel while page 2 is laid out
            PressCancelSoon(form);
        return r.CurrentPage < 10;
    };
    filer.OnAfterPrint = [&](TBaseReport&) { after = true; };
    TPressOkWhenEnded ok(form);
    form.exec();
    EXPECT_TRUE(filer.Aborted());
    EXPECT_TRUE(after);
    EXPECT_EQ(ok.Status, "\nReport Canceled!");
    QStringList texts;
    for (const TReportPage& page : stream.Pages)
        texts += page.Texts();
    EXPECT_EQ(texts, (QStringList{"page 1", "page 2"}));
}

TEST(ReportStatus, LayoutErrorEndsTheRunAsCompletedThenShowsTheErrorBox) {
    TDialogRecorder dialogs;
    TReportStream stream;
    TReportForm form(nullptr);
    TReportFiler& filer = form.UseFiler();
    filer.Stream = &stream;
    bool after = false;
    QString statusWhenBoxShown;
    filer.OnPrint = [&](TBaseReport& r) {
        r.PrintXY(1, 2, "drawn");
        throw EConvertError("'abc' is not a valid integer value");
    };
    filer.OnAfterPrint = [&](TBaseReport&) { after = true; };
    TPressOkWhenEnded ok(form);
    form.exec();
    EXPECT_TRUE(after);
    EXPECT_EQ(dialogs.Errors, QStringList{"'abc' is not a valid integer value."});
    EXPECT_EQ(ok.Status, "\nReport Completed!");
    ASSERT_EQ(stream.Pages.size(), 1u);
    EXPECT_EQ(stream.Pages[0].Texts(), QStringList{"drawn"});
}

TEST(ReportStatus, PrinterRunWritesEveryPageUnderTheJobTitle) {
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("run.pdf"));
    TReportForm form(nullptr);
    TReportPrinter& printer = form.UsePrinter();
    printer.Printer = &pdf;
    PagedLayout(printer, 3);
    TPressOkWhenEnded ok(form);
    form.exec();
    EXPECT_EQ(ok.Status, "\nReport Completed!");
    EXPECT_EQ(PdfPageCount(dir.filePath("run.pdf")), 3);
    EXPECT_EQ(pdf.docName(), "Test Report");
    EXPECT_FALSE(pdf.fullPage()); // the paper-corner origin lasts only for the run
    ASSERT_EQ(printer.PagesPlaced().size(), 3u);
    EXPECT_EQ(printer.PagesPlaced()[2].Texts(), QStringList{"page 3"});
}

TEST(ReportStatus, ClosingTheWindowDuringARunCancelsItAndKeepsTheOutcome) {
    TReportStream stream;
    TReportForm form(nullptr);
    TReportFiler& filer = form.UseFiler();
    filer.Stream = &stream;
    filer.OnPrintPage = [&](TBaseReport& r) {
        r.PrintXY(1, 2, "x");
        if (r.CurrentPage == 1)
            QMetaObject::invokeMethod(&form, &QDialog::close, Qt::QueuedConnection);
        return r.CurrentPage < 10;
    };
    TPressOkWhenEnded ok(form);
    form.exec();
    EXPECT_TRUE(filer.Aborted());
    EXPECT_EQ(ok.Status, "\nReport Canceled!");
    EXPECT_EQ(stream.Pages.size(), 2u);
}

TEST(ReportStatus, CanceledPrinterRunSendsNothing) {
    // Pressed while page 2 is laid out: neither the printed page 1 nor anything else reaches the
    // file; a file already there from an earlier job stays as it was.
    struct Case {
        const char* What;
        bool FileBefore;
    };
    for (const Case& c : {Case{"new file", false}, Case{"earlier file", true}}) {
        SCOPED_TRACE(c.What);
        QTemporaryDir dir;
        const QString path = dir.filePath("run.pdf");
        if (c.FileBefore) {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        TReportForm form(nullptr);
        TReportPrinter& printer = form.UsePrinter();
        printer.Printer = &pdf;
        printer.OnPrintPage = [&](TBaseReport& r) {
            r.PrintXY(1, 2, QStringLiteral("page %1").arg(r.CurrentPage));
            if (r.CurrentPage == 2)
                PressCancelSoon(form);
            return r.CurrentPage < 5;
        };
        TPressOkWhenEnded ok(form);
        form.exec();
        EXPECT_EQ(ok.Status, "\nReport Canceled!");
        EXPECT_TRUE(printer.Aborted());
        if (c.FileBefore) {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
            EXPECT_EQ(earlier.readAll(), "earlier");
        } else {
            EXPECT_FALSE(QFile::exists(path));
        }
        EXPECT_FALSE(pdf.fullPage());
    }
}

TEST(ReportStatus, CancelIsAnsweredInTheMiddleOfALongText) {
    // One paragraph of some 60 KB laid out in a single call on one long sheet: the press made as
    // the text starts is seen while it is being wrapped, and the rest is not laid out.
    QString paragraph;
    for (int i = 0; paragraph.size() < 60000; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    TMemoBuf memo;
    memo.SetText(paragraph);
    memo.PrintStart = 1.0;
    memo.PrintEnd = 7.5;
    TReportStream stream;
    TReportForm form(nullptr);
    TReportFiler& filer = form.UseFiler();
    filer.Stream = &stream;
    filer.PaperSize = QSizeF(8.5, 1000);
    filer.OnPrint = [&](TBaseReport& r) {
        r.SetFont("Times New Roman", 10);
        r.YPos = 1.5;
        PressCancelSoon(form);
        r.PrintMemo(memo, 100000);
    };
    TPressOkWhenEnded ok(form);
    form.exec();
    EXPECT_EQ(ok.Status, "\nReport Canceled!");
    ASSERT_EQ(stream.Pages.size(), 1u);
    const qsizetype printed = stream.Pages[0].Items.size();
    EXPECT_GT(printed, 0);
    EXPECT_LT(printed, 100); // of some 600 lines
    EXPECT_FALSE(memo.IsEmpty());
}

TEST(ReportStatus, PrinterRunEndedByAnErrorPrintsWhatWasLaidOut) {
    TDialogRecorder dialogs;
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("run.pdf"));
    TReportForm form(nullptr);
    TReportPrinter& printer = form.UsePrinter();
    printer.Printer = &pdf;
    printer.OnPrintPage = [&](TBaseReport& r) {
        r.PrintXY(1, 2, QStringLiteral("page %1").arg(r.CurrentPage));
        if (r.CurrentPage == 2)
            throw EMathError(kZeroDivideText);
        return true;
    };
    TPressOkWhenEnded ok(form);
    form.exec();
    EXPECT_EQ(ok.Status, "\nReport Completed!");
    EXPECT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(PdfPageCount(dir.filePath("run.pdf")), 2);
}
