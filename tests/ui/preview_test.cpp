// The print preview on a small recording: page buttons, the page label, zoom limits, the two
// edits and printing the recording.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "reports/preview.h"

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

    void Enter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};
} // namespace

TEST_F(PreviewTest, OnePageOpensWithBothPageButtonsDisabled) {
    TPreviewForm& f = Open(1);
    EXPECT_EQ(f.windowTitle(), "Corvane Print Preview");
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f.PageLabel->text(), "Page 1 of 1");
    EXPECT_EQ(f.PageEdit->text(), "1");
    EXPECT_EQ(f.ZoomEdit->text(), "100.0");
    EXPECT_FALSE(f.SBPrevPage->isEnabled());
    EXPECT_FALSE(f.SBNextPage->isEnabled());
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
    EXPECT_TRUE(f.SBNextPage->isEnabled());
    f.SBNextPage->click();
    EXPECT_EQ(f.PageLabel->text(), "Page 2 of 3");
    EXPECT_TRUE(f.SBPrevPage->isEnabled());
    f.SBNextPage->click();
    EXPECT_EQ(f.PageLabel->text(), "Page 3 of 3");
    EXPECT_EQ(f.PageEdit->text(), "3");
    EXPECT_FALSE(f.SBNextPage->isEnabled());
    f.SBPrevPage->click();
    f.SBPrevPage->click();
    EXPECT_EQ(f.FilePreview1.CurrentPage(), 1);
    EXPECT_FALSE(f.SBPrevPage->isEnabled());
    EXPECT_TRUE(f.SBNextPage->isEnabled());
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
        Enter(f.PageEdit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(f.FilePreview1.CurrentPage(), c.Shown) << c.Typed;
        EXPECT_EQ(f.PageEdit->text(), QString::fromLatin1(c.EditAfter)) << c.Typed;
        EXPECT_EQ(f.SBPrevPage->isEnabled(), c.Shown != 1) << c.Typed;
        EXPECT_EQ(f.SBNextPage->isEnabled(), c.Shown != 3) << c.Typed;
    }
}

TEST_F(PreviewTest, ZoomIsKeptBetweenTenAndTwoHundred) {
    TPreviewForm& f = Open(1);
    struct Case {
        const char* Typed;
        const char* EditAfter;
        double Zoom;
    };
    const Case cases[] = {
        {"500", "200.0", 200}, {"5", "10.0", 10}, {"abc", "abc", 10}, {" 150 ", "150.0", 150}, {"", "", 150}};
    for (const Case& c : cases) {
        Enter(f.ZoomEdit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(f.ZoomEdit->text(), QString::fromLatin1(c.EditAfter)) << c.Typed;
        EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), c.Zoom) << c.Typed;
    }
    const int width150 = f.FilePreview1.PageImage().width();
    f.SBZoomOut->click();
    EXPECT_EQ(f.ZoomEdit->text(), "140.0");
    EXPECT_LT(f.FilePreview1.PageImage().width(), width150);

    f.FilePreview1.SetZoomFactor(200);
    f.SBZoomIn->click();
    EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), 200);
    f.FilePreview1.SetZoomFactor(10);
    f.SBZoomOut->click();
    EXPECT_DOUBLE_EQ(f.FilePreview1.ZoomFactor(), 10);
    EXPECT_EQ(f.ZoomEdit->text(), "10.0");
}

TEST_F(PreviewTest, PageWidthAndWholePageFitTheScrollBox) {
    TPreviewForm& f = Open(1);
    f.resize(900, 700);
    QApplication::processEvents();
    const QSize viewport = f.ScrollBox1->viewport()->size();
    f.SBZoomPageWidth->click();
    const QImage& wide = f.FilePreview1.PageImage();
    EXPECT_LE(wide.width(), viewport.width());
    EXPECT_GT(wide.width(), viewport.width() * 0.95);
    f.SBZoomPage->click();
    const QImage& whole = f.FilePreview1.PageImage();
    EXPECT_LE(whole.height(), viewport.height());
    EXPECT_LE(whole.width(), viewport.width());
    EXPECT_GT(whole.height(), viewport.height() * 0.95);
}

TEST_F(PreviewTest, PrintWritesExactlyTheRecordedPagesAndLeavesThePreviewAsItWas) {
    TPreviewForm& f = Open(3);
    f.SBNextPage->click();
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("preview.pdf"));
    f.FilePrinter1.Printer = &pdf;
    f.SBPrint->click();
    f.SBPrint->click(); // may be repeated
    QFile file(dir.filePath("preview.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
    EXPECT_EQ(f.PageLabel->text(), "Page 2 of 3");
    EXPECT_TRUE(f.isVisible());
    f.SBDone->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.FilePreview1.PageImage().isNull());
}
