// The print preview on a small recording: page buttons, the page label, zoom limits, the two
// edits and printing the recording.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "reports/preview.h"
#include "support/find_control.h"

namespace {
TReportStream Recording(int pages) {
    TReportStream stream;
    TReportFiler filer;
    filer.PaperSize = QSizeF(8.5, 11);
    filer.Stream = &stream;
    filer.OnPrintPage = [pages](TBaseReport& r) {
        r.SetFont("Arial", 24);
        r.PrintXY(1, 2, QStringLiteral("page %1").arg(r.CurrentPage));
        r.Rectangle(1, 3, 7.5, 10);
        return r.CurrentPage < pages;
    };
    filer.RunReport();
    return stream;
}

class PreviewTest : public ::testing::Test {
protected:
    TReportStream Stream;
    std::unique_ptr<TPreviewForm> Form;

    TPreviewForm& Open(int pages) {
        Stream = Recording(pages);
        Form = std::make_unique<TPreviewForm>();
        Form->FilePreview1.Stream = &Stream;
        Form->FilePrinter1.Stream = &Stream;
        Form->show();
        QApplication::processEvents();
        return *Form;
    }

    // The preview's controls, found by name.
    QToolButton* Button(const char* name) const { return find_control<QToolButton>(Form, name); }
    QLineEdit* Edit(const char* name) const { return find_control<QLineEdit>(Form, name); }
    QString PageLabel() const { return find_control<QLabel>(Form, "PageLabel")->text(); }
    QScrollArea* Box() const { return find_control<QScrollArea>(Form, "ScrollBox1"); }
    void Press(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // Types text over the edit's contents and presses Enter.
    void Enter(const char* name, const QString& text) const {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};
} // namespace

TEST_F(PreviewTest, OnePageOpensWithBothPageButtonsDisabled) {
    TPreviewForm& f = Open(1);
    EXPECT_EQ(f.windowTitle(), "Corvane Print Preview");
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(PageLabel(), "Page 1 of 1");
    EXPECT_EQ(Edit("PageEdit")->text(), "1");
    EXPECT_EQ(Edit("ZoomEdit")->text(), "100.0");
    EXPECT_FALSE(Button("SBPrevPage")->isEnabled());
    EXPECT_FALSE(Button("SBNextPage")->isEnabled());
    // The page is drawn: white paper with black ink on it.
    const QImage& image = f.FilePreview1.PageImage();
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 60;
    EXPECT_GT(dark, 0);
}

TEST_F(PreviewTest, PageButtonsFollowThePageShown) {
    TPreviewForm& f = Open(3);
    EXPECT_TRUE(Button("SBNextPage")->isEnabled());
    Press("SBNextPage");
    EXPECT_EQ(PageLabel(), "Page 2 of 3");
    EXPECT_TRUE(Button("SBPrevPage")->isEnabled());
    Press("SBNextPage");
    EXPECT_EQ(PageLabel(), "Page 3 of 3");
    EXPECT_EQ(Edit("PageEdit")->text(), "3");
    EXPECT_FALSE(Button("SBNextPage")->isEnabled());
    Press("SBPrevPage");
    Press("SBPrevPage");
    EXPECT_EQ(f.FilePreview1.CurrentPage(), 1);
    EXPECT_FALSE(Button("SBPrevPage")->isEnabled());
    EXPECT_TRUE(Button("SBNextPage")->isEnabled());
}

TEST_F(PreviewTest, PageEditShowsTheNearestRecordedPage) {
    TPreviewForm& f = Open(3);
    struct Case {
        const char* Typed;
        int Shown;
        const char* EditAfter;
    };
    const Case cases[] = {{"9", 3, "3"}, {"2", 2, "2"}, {"0", 1, "1"}, {"x", 1, "x"}, {"2.5", 1, "2.5"}};
    for (const Case& c : cases) {
        Enter("PageEdit", QString::fromLatin1(c.Typed));
        EXPECT_EQ(f.FilePreview1.CurrentPage(), c.Shown) << c.Typed;
        EXPECT_EQ(Edit("PageEdit")->text(), QString::fromLatin1(c.EditAfter)) << c.Typed;
        EXPECT_EQ(Button("SBPrevPage")->isEnabled(), c.Shown != 1) << c.Typed;
        EXPECT_EQ(Button("SBNextPage")->isEnabled(), c.Shown != 3) << c.Typed;
    }
}

TEST_F(PreviewTest, ZoomIsKeptBetweenTenAndTwoHundred) {
    TPreviewForm& f = Open(1);
    struct Case {
        const char* Typed;
        const char* EditAfter;
        double Zoom;
    };
    const Case cases[] = {{"500", "200.0", 200},   {"5", "10.0", 10},    {"abc", "abc", 10},
                          {" 150 ", "150.0", 150}, {"", "", 150},        {"nan", "nan", 150},
                          {"inf", "inf", 150},     {"-inf", "-inf", 150}};
    for (const Case& c : cases) {
        Enter("ZoomEdit", QString::fromLatin1(c.Typed));
        EXPECT_EQ(Edit("ZoomEdit")->text(), QString::fromLatin1(c.EditAfter)) << c.Typed;
        EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), c.Zoom) << c.Typed;
    }
    const int width150 = f.FilePreview1.PageImage().width();
    Press("SBZoomOut");
    EXPECT_EQ(Edit("ZoomEdit")->text(), "140.0");
    EXPECT_LT(f.FilePreview1.PageImage().width(), width150);

    Enter("ZoomEdit", QStringLiteral("200"));
    Press("SBZoomIn");
    EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), 200);
    EXPECT_EQ(Edit("ZoomEdit")->text(), "200.0");
    Enter("ZoomEdit", QStringLiteral("10"));
    Press("SBZoomOut");
    EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), 10);
    EXPECT_EQ(Edit("ZoomEdit")->text(), "10.0");
}

TEST_F(PreviewTest, PageWidthAndWholePageFitTheScrollBox) {
    TPreviewForm& f = Open(1);
    f.resize(900, 700);
    QApplication::processEvents();
    const QSize viewport = Box()->viewport()->size();
    Press("SBZoomPageWidth");
    const QImage& wide = f.FilePreview1.PageImage();
    EXPECT_LE(wide.width(), viewport.width());
    EXPECT_GT(wide.width(), viewport.width() * 0.95);
    Press("SBZoomPage");
    const QImage& whole = f.FilePreview1.PageImage();
    EXPECT_LE(whole.height(), viewport.height());
    EXPECT_LE(whole.width(), viewport.width());
    EXPECT_GT(whole.height(), viewport.height() * 0.95);
}

TEST_F(PreviewTest, PrintWritesExactlyTheRecordedPagesAndLeavesThePreviewAsItWas) {
    TPreviewForm& f = Open(3);
    Press("SBNextPage");
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("preview.pdf"));
    f.FilePrinter1.Printer = &pdf;
    Press("SBPrint");
    Press("SBPrint"); // may be repeated
    QFile file(dir.filePath("preview.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
    EXPECT_EQ(PageLabel(), "Page 2 of 3");
    EXPECT_TRUE(f.isVisible());
    Press("SBDone");
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.FilePreview1.PageImage().isNull());
}

TEST_F(PreviewTest, PageWidthLeavesRoomForTheScrollBarItBrings) {
    TPreviewForm& f = Open(1);
    f.setWindowState(Qt::WindowNoState);
    f.resize(900, 500);
    QApplication::processEvents();
    Press("SBZoomPageWidth");
    QApplication::processEvents();
    const double first = f.FilePreview1.ZoomFactor();
    // The page is taller than the box: the vertical bar shows, the page still fits across.
    EXPECT_TRUE(Box()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Box()->horizontalScrollBar()->isVisible());
    const int room = Box()->viewport()->width();
    EXPECT_LE(f.FilePreview1.PageImage().width(), room);
    EXPECT_GT(f.FilePreview1.PageImage().width(), room - 4);
    // A second press finds nothing to change.
    Press("SBZoomPageWidth");
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), first);
    EXPECT_EQ(Edit("ZoomEdit")->text(), QString::number(first, 'f', 1));

    Press("SBZoomPage");
    QApplication::processEvents();
    EXPECT_FALSE(Box()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Box()->horizontalScrollBar()->isVisible());
}

TEST_F(PreviewTest, ThePageLooksLikeThePaperInBlackAndWhite) {
    // Lines of a printer of 1200 dpi: 5 printer pixels are 0.004 inch, two hundredths stay two
    // hundredths; colours and a coloured picture come out in greys.
    Stream = TReportStream{};
    TReportFiler filer;
    filer.PaperSize = QSizeF(8.5, 11);
    filer.DevicePixelsPerInch = 1200;
    filer.Stream = &Stream;
    filer.OnPrint = [](TBaseReport& r) {
        r.SetPen(clNavy, TPenStyle::psSolid, 5, TPenMode::pmCopy);
        r.MoveTo(1, 2);
        r.LineTo(7, 2);
        r.SetPen(clFuchsia, TPenStyle::psSolid, -2, TPenMode::pmCopy);
        r.MoveTo(1, 4);
        r.LineTo(7, 4);
        r.StretchDraw(TBaseReport::CreateRect(1, 6, 3, 8),
                      [](QPainter& p, const QRectF& target) { p.fillRect(target, QColor(255, 0, 0)); });
        r.SetFont("Arial", 10);
        r.PrintXY(1, 10, QStringLiteral("Number of parallel triodes = 1 Amplification Factor (mu) = 4.4"));
    };
    filer.RunReport();
    Form = std::make_unique<TPreviewForm>();
    Form->FilePreview1.Stream = &Stream;
    Form->show();
    QApplication::processEvents();
    // The ink across a line at x 4 inch, in pixels of the page image at the zoom.
    const auto thickness = [&](double y) {
        const QImage& image = Form->FilePreview1.PageImage();
        const double ppi = 96 * Form->FilePreview1.ZoomFactor() / 100;
        const double margin = 8.5 * ppi * 0.025;
        const int x = int(margin + 4 * ppi), around = int(margin + y * ppi);
        int dark = 0;
        for (int row = around - 10; row <= around + 10; ++row)
            dark += qGray(image.pixel(x, row)) < 200;
        return dark;
    };
    struct Case {
        const char* Zoom;
        int Thin;       // the 5-pixel pen, at most
        int TwoHundred; // the 0.02-inch pen, about
    };
    for (const Case& c : {Case{"100", 2, 2}, Case{"200", 2, 4}}) {
        SCOPED_TRACE(c.Zoom);
        Enter("ZoomEdit", QString::fromLatin1(c.Zoom));
        EXPECT_GE(thickness(2), 1);
        EXPECT_LE(thickness(2), c.Thin);
        EXPECT_NEAR(thickness(4), c.TwoHundred, 1);
        const QImage& image = Form->FilePreview1.PageImage();
        int coloured = 0, picture = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
                picture += qGray(p) < 128;
            }
        EXPECT_EQ(coloured, 0);
        EXPECT_GT(picture, 100);
        // A text keeps its width on paper: its ink ends where the layout measured it to end.
        const double ppi = 96 * Form->FilePreview1.ZoomFactor() / 100;
        const double margin = 8.5 * ppi * 0.025;
        const auto inkEnd = [&](double fromX, double toX) {
            int end = -1;
            for (int x = int(margin + fromX * ppi); x < int(margin + toX * ppi); ++x)
                for (int y = int(margin + 9.8 * ppi); y <= int(margin + 10.02 * ppi); ++y)
                    if (qGray(image.pixel(x, y)) < 128)
                        end = x;
            return (end - margin) / ppi;
        };
        const TReportItem& longText = Stream.Pages[0].Items.back();
        EXPECT_NEAR(inkEnd(0.5, 7.5), longText.At.x() + longText.Width, 0.03);
    }
}

TEST_F(PreviewTest, ARecordingWithoutPagesPrintsNothing) {
    Stream = TReportStream{};
    Form = std::make_unique<TPreviewForm>();
    Form->FilePreview1.Stream = &Stream;
    Form->FilePrinter1.Stream = &Stream;
    Form->show();
    QApplication::processEvents();
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("none.pdf"));
    Form->FilePrinter1.Printer = &pdf;
    Press("SBPrint");
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    EXPECT_FALSE(Button("SBNextPage")->isEnabled());
}

TEST_F(PreviewTest, AnEntryLeftOpenEndsQuietlyWhenTheWindowGoes) {
    // The edits lose the focus while the window is torn down; that must not end their entries.
    Open(2);
    for (QLineEdit* edit : {Edit("ZoomEdit"), Edit("PageEdit")}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("2"));
    }
    Form.reset();
    SUCCEED();
}
