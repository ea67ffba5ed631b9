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
#include <map>

#include "reports/preview.h"
#include "support/find_control.h"
#include "ui/kit/printer.h"

namespace {
// The shared printer, which the preview prints on, writes a file while a test runs.
struct TSharedPdf {
    QTemporaryDir Dir;
    QString Path = Dir.filePath("preview.pdf");
    TSharedPdf() { SharedPrinter().setOutputFileName(Path); }
    ~TSharedPdf() { SharedPrinter().setOutputFileName(QString()); }
};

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
        Form->SetRecording(&Stream);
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
    // The page as the scroll box shows it.
    QWidget* PageView() const { return find_control<QWidget>(Form, "PageView"); }
    QImage Page() const { return PageView()->grab().toImage(); }
    int PageWidth() const { return PageView()->width(); }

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
    const QImage image = Page();
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 60;
    EXPECT_GT(dark, 0);
}

TEST_F(PreviewTest, PageButtonsFollowThePageShown) {
    Open(3);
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
    EXPECT_EQ(PageLabel(), "Page 1 of 3");
    EXPECT_EQ(Edit("PageEdit")->text(), "1");
    EXPECT_FALSE(Button("SBPrevPage")->isEnabled());
    EXPECT_TRUE(Button("SBNextPage")->isEnabled());
}

TEST_F(PreviewTest, PageEditShowsTheNearestRecordedPage) {
    Open(3);
    struct Case {
        const char* Typed;
        int Shown;
        const char* EditAfter;
    };
    const Case cases[] = {{"9", 3, "3"}, {"2", 2, "2"}, {"0", 1, "1"}, {"x", 1, "x"}, {"2.5", 1, "2.5"}};
    for (const Case& c : cases) {
        Enter("PageEdit", QString::fromLatin1(c.Typed));
        EXPECT_EQ(PageLabel(), QStringLiteral("Page %1 of 3").arg(c.Shown)) << c.Typed;
        EXPECT_EQ(Edit("PageEdit")->text(), QString::fromLatin1(c.EditAfter)) << c.Typed;
        EXPECT_EQ(Button("SBPrevPage")->isEnabled(), c.Shown != 1) << c.Typed;
        EXPECT_EQ(Button("SBNextPage")->isEnabled(), c.Shown != 3) << c.Typed;
    }
}

TEST_F(PreviewTest, ZoomIsKeptBetweenTenAndTwoHundred) {
    Open(1);
    // The page's width at each zoom the cases reach, measured through the edit.
    std::map<int, int> widthAt;
    for (int zoom : {10, 150, 200}) {
        Enter("ZoomEdit", QString::number(zoom));
        ASSERT_EQ(Edit("ZoomEdit")->text(), QString::number(zoom) + ".0");
        widthAt[zoom] = PageWidth();
    }
    ASSERT_LT(widthAt[10], widthAt[150]);
    ASSERT_LT(widthAt[150], widthAt[200]);
    Enter("ZoomEdit", QStringLiteral("100"));
    // A text that is no zoom leaves the page at the zoom before it.
    struct Case {
        const char* Typed;
        const char* EditAfter;
        int Zoom;
    };
    const Case cases[] = {{"500", "200.0", 200},   {"5", "10.0", 10},    {"abc", "abc", 10},
                          {" 150 ", "150.0", 150}, {"", "", 150},        {"nan", "nan", 150},
                          {"inf", "inf", 150},     {"-inf", "-inf", 150}};
    for (const Case& c : cases) {
        Enter("ZoomEdit", QString::fromLatin1(c.Typed));
        EXPECT_EQ(Edit("ZoomEdit")->text(), QString::fromLatin1(c.EditAfter)) << c.Typed;
        EXPECT_EQ(PageWidth(), widthAt[c.Zoom]) << c.Typed;
    }
    Press("SBZoomOut");
    EXPECT_EQ(Edit("ZoomEdit")->text(), "140.0");
    EXPECT_LT(PageWidth(), widthAt[150]);
    EXPECT_GT(PageWidth(), widthAt[10]);

    Enter("ZoomEdit", QStringLiteral("200"));
    Press("SBZoomIn");
    EXPECT_EQ(PageWidth(), widthAt[200]);
    EXPECT_EQ(Edit("ZoomEdit")->text(), "200.0");
    Enter("ZoomEdit", QStringLiteral("10"));
    Press("SBZoomOut");
    EXPECT_EQ(PageWidth(), widthAt[10]);
    EXPECT_EQ(Edit("ZoomEdit")->text(), "10.0");
}

TEST_F(PreviewTest, PageWidthAndWholePageFitTheScrollBox) {
    TPreviewForm& f = Open(1);
    f.resize(900, 700);
    QApplication::processEvents();
    const QSize viewport = Box()->viewport()->size();
    Press("SBZoomPageWidth");
    const QSize wide = PageView()->size();
    EXPECT_LE(wide.width(), viewport.width());
    EXPECT_GT(wide.width(), viewport.width() * 0.95);
    Press("SBZoomPage");
    const QSize whole = PageView()->size();
    EXPECT_LE(whole.height(), viewport.height());
    EXPECT_LE(whole.width(), viewport.width());
    EXPECT_GT(whole.height(), viewport.height() * 0.95);
}

TEST_F(PreviewTest, PrintWritesExactlyTheRecordedPagesAndLeavesThePreviewAsItWas) {
    TPreviewForm& f = Open(3);
    Press("SBNextPage");
    TSharedPdf pdf;
    Press("SBPrint");
    Press("SBPrint"); // may be repeated
    QFile file(pdf.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
    EXPECT_EQ(PageLabel(), "Page 2 of 3");
    EXPECT_TRUE(f.isVisible());
    Press("SBDone");
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(Page().isNull());
}

TEST_F(PreviewTest, PageWidthLeavesRoomForTheScrollBarItBrings) {
    TPreviewForm& f = Open(1);
    f.setWindowState(Qt::WindowNoState);
    f.resize(900, 500);
    QApplication::processEvents();
    Press("SBZoomPageWidth");
    QApplication::processEvents();
    const QString first = Edit("ZoomEdit")->text();
    const int firstWidth = PageWidth();
    // The page is taller than the box: the vertical bar shows, the page still fits across.
    EXPECT_TRUE(Box()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Box()->horizontalScrollBar()->isVisible());
    const int room = Box()->viewport()->width();
    EXPECT_LE(PageWidth(), room);
    EXPECT_GT(PageWidth(), room - 4);
    // A second press finds nothing to change.
    Press("SBZoomPageWidth");
    QApplication::processEvents();
    EXPECT_EQ(Edit("ZoomEdit")->text(), first);
    EXPECT_EQ(PageWidth(), firstWidth);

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
    Form->SetRecording(&Stream);
    Form->show();
    QApplication::processEvents();
    // The ink across a line at x 4 inch, in pixels of the page image at the zoom.
    double zoom = 100;
    const auto thickness = [&](double y) {
        const QImage image = Page();
        const double ppi = 96 * zoom / 100;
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
        zoom = QString::fromLatin1(c.Zoom).toDouble();
        EXPECT_GE(thickness(2), 1);
        EXPECT_LE(thickness(2), c.Thin);
        EXPECT_NEAR(thickness(4), c.TwoHundred, 1);
        const QImage image = Page();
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
        const double ppi = 96 * zoom / 100;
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
    Form->SetRecording(&Stream);
    Form->show();
    QApplication::processEvents();
    TSharedPdf pdf;
    Press("SBPrint");
    EXPECT_FALSE(QFile::exists(pdf.Path));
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
