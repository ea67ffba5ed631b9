// The reports on paper: each report is run on the printer back end into a 1200-dpi PDF, and the
// pages it sent are drawn again on a paint device of the printer's resolution to see where the
// ink of each picture and caption lands.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "model/schematic_index.h"
#include "model/transformer_catalogue.h"
#include "reports/report_circuit.h"
#include "reports/report_pack.h"
#include "reports/report_plate.h"
#include "reports/report_scenario.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/main/main.h"
#include "ui/main/main_report_snapshot.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"

namespace {

using setup_box_test::SetupBoxTest;

constexpr int kDpi = 1200;

// Ink drawn on a sheet of the printer's resolution: its bounding box and how much of it lies in
// and outside a rectangle (device pixels).
struct TInk {
    QRect Box;
    qint64 Inside = 0;
    qint64 Outside = 0;
};

// Draws with paint on a letter sheet at 1200 dpi, one band of an inch at a time (the whole
// sheet at once would take over half a gigabyte), and sorts the ink by the rectangle given in
// inches; one pixel of slack is allowed at its edges.
TInk InkOnSheet(const std::function<void(QPainter&)>& paint, const QRectF& inches, QSizeF paper = {8.5, 11}) {
    const QRect area =
        QRectF(inches.topLeft() * kDpi, inches.bottomRight() * kDpi).toAlignedRect().adjusted(-1, -1, 1, 1);
    const int width = int(paper.width() * kDpi), height = int(paper.height() * kDpi);
    TInk ink;
    QImage band(width, kDpi, QImage::Format_Grayscale8);
    const int dotsPerMeter = int(std::lround(kDpi / 0.0254));
    band.setDotsPerMeterX(dotsPerMeter);
    band.setDotsPerMeterY(dotsPerMeter);
    for (int top = 0; top < height; top += kDpi) {
        band.fill(Qt::white);
        {
            QPainter painter(&band);
            painter.translate(0, -top);
            paint(painter);
        }
        for (int y = 0; y < band.height(); ++y) {
            const uchar* line = band.constScanLine(y);
            for (int x = 0; x < width; ++x) {
                if (line[x] > 160)
                    continue;
                const QPoint at(x, top + y);
                (area.contains(at) ? ink.Inside : ink.Outside) += 1;
                ink.Box |= QRect(at, QSize(1, 1));
            }
        }
    }
    return ink;
}

// The page with only its items of one kind, or only the one item given.
TReportPage Only(const TReportPage& page, const std::function<bool(const TReportItem&)>& keep) {
    TReportPage out;
    for (const TReportItem& item : page.Items)
        if (keep(item))
            out.Items.push_back(item);
    return out;
}

std::vector<const TReportItem*> Pictures(const TReportPage& page) {
    std::vector<const TReportItem*> found;
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Picture)
            found.push_back(&item);
    return found;
}

QRectF Pixels(const QRectF& inches) {
    return QRectF(inches.topLeft() * kDpi, inches.bottomRight() * kDpi);
}

// A run of one report on the printer back end, into a PDF file at the printer's resolution.
struct TPrinted {
    QTemporaryDir Dir;
    QPrinter Pdf{QPrinter::HighResolution};
    TReportPrinter Printer;
    explicit TPrinted(const std::function<void(TBaseReport&)>& layout) {
        Pdf.setOutputFormat(QPrinter::PdfFormat);
        Pdf.setOutputFileName(Dir.filePath("report.pdf"));
        Pdf.setPageSize(QPageSize(QPageSize::Letter));
        Printer.Printer = &Pdf;
        Printer.OnPrint = layout;
        Printer.RunReport();
    }
    const TReportPage& Page() const { return Printer.PagesPlaced().at(0); }
    bool Written() const { return QFile(Dir.filePath("report.pdf")).size() > 0; }
};

// Each picture's ink lies inside its rectangle and nowhere else, and is the ink of its source
// drawn straight into that rectangle of the sheet: the picture fills its rectangle.
void ExpectPicturesOnPaper(const TPrinted& run,
                           const std::vector<std::function<void(QPainter&, const QRectF&)>>& sources) {
    ASSERT_TRUE(run.Written());
    ASSERT_EQ(run.Pdf.resolution(), kDpi);
    const auto pictures = Pictures(run.Page());
    ASSERT_EQ(pictures.size(), sources.size());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        SCOPED_TRACE(k);
        const TReportItem& picture = *pictures[k];
        const TReportPage alone = Only(run.Page(), [&](const TReportItem& i) { return &i == &picture; });
        const TInk printed =
            InkOnSheet([&](QPainter& p) { PaintReportPage(p, alone, run.Pdf.resolution()); }, picture.Rect());
        EXPECT_GT(printed.Inside, 1000);
        EXPECT_EQ(printed.Outside, 0);
        const TInk source =
            InkOnSheet([&](QPainter& p) { sources[k](p, Pixels(picture.Rect())); }, picture.Rect());
        EXPECT_NEAR(printed.Box.left(), source.Box.left(), 2);
        EXPECT_NEAR(printed.Box.right(), source.Box.right(), 2);
        EXPECT_NEAR(printed.Box.top(), source.Box.top(), 2);
        EXPECT_NEAR(printed.Box.bottom(), source.Box.bottom(), 2);
        EXPECT_NEAR(double(printed.Inside), double(source.Inside), 0.02 * double(source.Inside));
    }
}

std::function<void(QPainter&, const QRectF&)> Schematic(SchematicPicture which) {
    return [which](QPainter& p, const QRectF& target) { PaintSchematicPicture(p, target, which); };
}

std::function<void(QPainter&, const QRectF&)> Svg(const QLabel* label) {
    return [resource = label->property("PictureResource").toString()](QPainter& p, const QRectF& target) {
        QSvgRenderer(resource).render(&p, target);
    };
}

} // namespace

TEST(ReportOnPaper, APictureFillsItsRectangleAtEveryResolution) {
    // A picture that inks its whole target: what lands on the sheet is exactly the rectangle.
    const QRectF rect(QPointF(3.5, 1.6), QPointF(8.0, 5.3));
    TPrinted run([&](TBaseReport& r) {
        r.StretchDraw(rect, [](QPainter& p, const QRectF& target) { p.fillRect(target, Qt::black); });
    });
    ASSERT_TRUE(run.Written());
    for (const double dpi : {96.0, 300.0, 1200.0}) {
        SCOPED_TRACE(dpi);
        QImage sheet(int(8.5 * dpi), int(11 * dpi), QImage::Format_Grayscale8);
        sheet.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        sheet.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            PaintReportPage(painter, run.Page(), dpi);
        }
        QRect box;
        for (int y = 0; y < sheet.height(); ++y) {
            const uchar* line = sheet.constScanLine(y);
            for (int x = 0; x < sheet.width(); ++x)
                if (line[x] < 128)
                    box |= QRect(x, y, 1, 1);
        }
        EXPECT_EQ(box, QRectF(rect.topLeft() * dpi, rect.bottomRight() * dpi).toRect());
    }
}

class ReportOnPaperMain : public SetupBoxTest {};

TEST_F(ReportOnPaperMain, CircuitResultsSchematicFillsItsRectangle) {
    for (const bool fixed : {false, true}) {
        (fixed ? Fixed() : Cathode())->click();
        Calculate();
        SchematicPicture shown{};
        for (int k = 1; k <= SchematicPictureCount; ++k)
            if (find_control<TSchematicPage>(Form, "Schematic")
                    ->PictureShowing(static_cast<SchematicPicture>(k)))
                shown = static_cast<SchematicPicture>(k);
        TPrinted run([&](TBaseReport& r) { PrintCircuitReport(r, CircuitReportSnapshot(*Form)); });
        ExpectPicturesOnPaper(run, {Schematic(shown)});
    }
}

TEST_F(ReportOnPaperMain, PlateCurvesTubePicturesFillTheirRectangles) {
    TPrinted run([&](TBaseReport& r) { PrintPlateCurves(r, PlateReportSnapshot(*Form)); });
    ExpectPicturesOnPaper(
        run, {Svg(find_control<QLabel>(Form, "ImageBase")), Svg(find_control<QLabel>(Form, "ImageOutline"))});
}

TEST(ReportOnPaper, ScenarioSchematicsFillTheirSlots) {
    std::array<ScenarioSlot, kScenarioSlotCount> stored{};
    const SchematicPicture chosen[] = {SchematicPictureAt(1), SchematicPictureAt(18)};
    stored[1].Set(ScenarioField::Schematic, QString::fromStdString(SchematicIndexOf(chosen[0])));
    stored[2].Set(ScenarioField::Schematic, QString::fromStdString(SchematicIndexOf(chosen[1])));
    TPrinted run([&](TBaseReport& r) { PrintScenarioReport(r, ScenarioReportSnapshot(stored)); });
    ExpectPicturesOnPaper(run, {Schematic(chosen[0]), Schematic(chosen[1])});
}

namespace {
// The ink of a sheet region at 1200 dpi as a mask of dark pixels.
std::vector<char> InkMask(const std::function<void(QPainter&)>& paint, const QRect& region) {
    QImage image(region.size(), QImage::Format_Grayscale8);
    const int dotsPerMeter = int(std::lround(kDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-region.topLeft());
        paint(painter);
    }
    std::vector<char> mask(std::size_t(region.width()) * std::size_t(region.height()));
    for (int y = 0; y < region.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < region.width(); ++x)
            mask[std::size_t(y) * std::size_t(region.width()) + std::size_t(x)] = line[x] <= 160;
    }
    return mask;
}
} // namespace

// The mask grown by reach pixels in every direction (a square), row by row and then column by
// column.
std::vector<char> Grown(const std::vector<char>& mask, const QSize& size, int reach) {
    const int w = size.width(), h = size.height();
    const auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    std::vector<char> rows(mask.size()), out(mask.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask[at(x, y)])
                for (int d = std::max(0, x - reach); d <= std::min(w - 1, x + reach); ++d)
                    rows[at(d, y)] = true;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (rows[at(x, y)])
                for (int d = std::max(0, y - reach); d <= std::min(h - 1, y + reach); ++d)
                    out[at(x, d)] = true;
    return out;
}

QString WidestTransformerName() {
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSize(8);
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    QString widest;
    for (const std::string_view name : TransformerNames()) {
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

TEST_F(ReportOnPaperMain, SchematicCaptionsStayClearOfTheDrawing) {
    struct Case {
        const char* What;
        bool Fixed;
        QString Transformer; // empty: as the calculation wrote it
        QString Rk;
    };
    const Case cases[] = {
        {"cathode bias", false, {}, {}},
        {"fixed bias", true, {}, {}},
        {"long texts", false, WidestTransformerName(), QStringLiteral("22.6 K")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        (c.Fixed ? Fixed() : Cathode())->click();
        Calculate();
        if (!c.Transformer.isEmpty())
            find_control<QLabel>(Form, "LblTran")->setText(c.Transformer);
        if (!c.Rk.isEmpty())
            find_control<QLabel>(Form, "LblRk")->setText(c.Rk);
        TPrinted run([&](TBaseReport& r) { PrintCircuitReport(r, CircuitReportSnapshot(*Form)); });
        const auto pictures = Pictures(run.Page());
        ASSERT_EQ(pictures.size(), 1u);
        const QRectF rect = pictures[0]->Rect();
        const QRect region = Pixels(rect.adjusted(-0.5, -0.3, 0.3, 0.3)).toAlignedRect();
        const auto drawing = InkMask(
            [&](QPainter& p) {
                PaintReportPage(p, Only(run.Page(), [&](const TReportItem& i) { return &i == pictures[0]; }),
                                kDpi);
            },
            region);
        // Not even within half a hundredth of an inch of a stroke.
        const auto near = Grown(drawing, region.size(), 6);
        int captions = 0;
        for (const TReportItem& item : run.Page().Items) {
            // The captions are the Arial 8 texts over the picture.
            if (item.What != TReportItem::Kind::Text || item.Font.Size != 8 || item.Text.isEmpty() ||
                !rect.adjusted(-0.2, 0, 0, 0).contains(item.At))
                continue;
            ++captions;
            // The text's own neighbourhood of the sheet, compared with the drawing there.
            const QRect box = Pixels(QRectF(item.At.x() - 0.05, item.At.y() - 0.15, item.Width + 0.1, 0.22))
                                  .toAlignedRect()
                                  .intersected(region);
            const auto text = InkMask(
                [&](QPainter& p) {
                    PaintReportPage(p, Only(run.Page(), [&](const TReportItem& i) { return &i == &item; }),
                                    kDpi);
                },
                box);
            int touching = 0;
            for (int y = 0; y < box.height(); ++y)
                for (int x = 0; x < box.width(); ++x)
                    touching += text[std::size_t(y * box.width() + x)] &&
                                near[std::size_t((box.top() - region.top() + y) * region.width() +
                                                 (box.left() - region.left() + x))];
            EXPECT_EQ(touching, 0) << item.Text.toStdString();
        }
        EXPECT_GE(captions, 10);
    }
}
