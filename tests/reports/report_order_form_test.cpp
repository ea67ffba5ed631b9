// The order form laid out on the recording back end.
#include <gtest/gtest.h>

#include <QLineF>
#include <algorithm>
#include <vector>

#include "reports/furniture.h"
#include "reports/report_order.h"
#include "reports/report_pack.h"

namespace {

constexpr double kEps = 1e-6;

std::vector<TReportPage> RunOrderForm() {
    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    filer.PaperSize = QSizeF(8.5, 11);
    filer.OnBeforePrint = [](TBaseReport& r) { BeforePrintReport(r, kOrderFormMarginBottom); };
    filer.OnPrint = [](TBaseReport& r) { PrintOrderForm(r); };
    filer.RunReport();
    return stream.Pages;
}

const TReportItem& Find(const TReportPage& page, const char* text) {
    const TReportItem* item = page.FindText(QString::fromUtf8(text));
    if (!item)
        throw std::runtime_error(std::string("missing text: ") + text);
    return *item;
}

TEST(OrderForm, OnePageWithItsFurniture) {
    const auto pages = RunOrderForm();
    ASSERT_EQ(pages.size(), 1u);
    const TReportPage& page = pages[0];
    EXPECT_NE(page.FindText(QStringLiteral("Keldane Software")), nullptr);
    EXPECT_NE(page.FindText(QStringLiteral("Order Form")), nullptr);
    EXPECT_NE(page.FindText(QStringLiteral("Page 1")), nullptr);
    // Every text stays between the margins.
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Text) {
            EXPECT_GE(item.At.x(), 0.5 - kEps) << item.Text.toStdString();
            EXPECT_LE(item.At.x() + item.Width, 8.0 + kEps) << item.Text.toStdString();
        }
}

TEST(OrderForm, TextsOnTheirBaselines) {
    const auto pages = RunOrderForm();
    ASSERT_EQ(pages.size(), 1u);
    const TReportPage& page = pages[0];
    // Lines of Arial 12 are 0.2 inch, the Times New Roman 14 heading line 14/60 inch.
    const double numbrel = 1.75 + 6 * 0.2 + 0.2;
    const double students = numbrel + 14 / 60.0 + 4 * 0.2 + 0.2 + 4 * 0.2 + 0.2 + 3 * 0.2 + 0.2;
    struct Placed {
        const char* text;
        double x;
        double y;
        TReportFont font;
    };
    const TReportFont tnr14{QStringLiteral("Times New Roman"), 14};
    const TReportFont heading{QStringLiteral("Arial"), 18, true};
    const Placed placed[] = {
        {"Pellmark", 0.5, 1.5, tnr14},
        {"Numbrel", 0.5, numbrel, tnr14},
        {"Students qualify for a 20% reduction in price, by enclosing a copy of their student identification "
         "card.",
         0.5, students, TReportFont{QStringLiteral("Arial"), 12}},
        {"ORDERED BY:", 0.5, 6.95, heading},
        {"SEND TO:", 4.5, 6.95, heading},
        {"Order:", 4.5, 8.95, heading},
        {" Name", 0.5, 7.15, TReportFont{}},
        {" City", 0.5, 7.9, TReportFont{}},
        {"  ___Pellmark @ $49.00    ___Numbrel @ $49.00    ___3.5\"  ___5.25\"", 0.5, 9.2, TReportFont{}},
    };
    for (const Placed& p : placed) {
        const TReportItem& item = Find(page, p.text);
        EXPECT_NEAR(item.At.x(), p.x, kEps) << p.text;
        EXPECT_NEAR(item.At.y(), p.y, kEps) << p.text;
        EXPECT_EQ(item.Font, p.font) << p.text;
    }
    // The first Arial 12 line of each paragraph follows its heading's line.
    const QStringList texts = page.Texts();
    const qsizetype pellmark = texts.indexOf(QStringLiteral("Pellmark"));
    const TReportItem& firstLine = Find(page, texts[pellmark + 1].toUtf8().constData());
    EXPECT_NEAR(firstLine.At.y(), 1.75, kEps);
    EXPECT_EQ(texts.indexOf(QStringLiteral("Numbrel")), pellmark + 7);

    // Both boxes carry each address label.
    for (const char* label : {" Name", " Address", " City", " State"}) {
        const QString text = QString::fromUtf8(label);
        std::vector<double> xs;
        for (const TReportItem& item : page.Items)
            if (item.What == TReportItem::Kind::Text && item.Text == text)
                xs.push_back(item.At.x());
        const std::size_t expected = text == QStringLiteral(" Address") ? 4 : 2;
        EXPECT_EQ(xs.size(), expected) << label;
        EXPECT_EQ(std::count_if(xs.begin(), xs.end(), [](double x) { return std::abs(x - 4.5) < kEps; }),
                  static_cast<long>(expected / 2))
            << label;
    }

    // "Country" runs on straight after the blanks that follow "ZIP Code", in both boxes.
    int countries = 0;
    const TReportItem* previous = nullptr;
    for (const TReportItem& item : page.Items) {
        if (item.What != TReportItem::Kind::Text)
            continue;
        if (item.Text == QStringLiteral("Country")) {
            ASSERT_NE(previous, nullptr);
            EXPECT_EQ(previous->Text, QStringLiteral(" ZIP Code") + QString(24, u' '));
            EXPECT_NEAR(item.At.x(), previous->At.x() + previous->Width, kEps);
            EXPECT_NEAR(item.At.y(), 8.4, kEps);
            ++countries;
        }
        previous = &item;
    }
    EXPECT_EQ(countries, 2);
    const TReportItem* phone = page.FindText(QStringLiteral(" Phone  (     )") + QString(17, u' '));
    ASSERT_NE(phone, nullptr);
    EXPECT_NEAR(phone->At.x(), 0.5, kEps);
    EXPECT_NEAR(phone->At.y(), 8.65, kEps);

    // The totals end at x 7, bold.
    const struct {
        const char* text;
        double y;
    } totals[] = {{"Student Discount -20%", 9.45}, {"Calif. Sales Tax 8%", 9.95}, {"Total", 10.2}};
    for (const auto& t : totals) {
        const TReportItem& item = Find(page, t.text);
        EXPECT_NEAR(item.At.x() + item.Width, 7.0, kEps) << t.text;
        EXPECT_NEAR(item.At.y(), t.y, kEps) << t.text;
        EXPECT_TRUE(item.Font.Bold) << t.text;
    }
    int subTotals = 0;
    for (const TReportItem& item : page.Items)
        if (item.What == TReportItem::Kind::Text && item.Text == QStringLiteral("Sub Total")) {
            EXPECT_NEAR(item.At.x() + item.Width, 7.0, kEps);
            ++subTotals;
        }
    EXPECT_EQ(subTotals, 2);
}

TEST(OrderForm, BoxesAndRules) {
    const auto pages = RunOrderForm();
    ASSERT_EQ(pages.size(), 1u);
    const TReportPage& page = pages[0];
    std::vector<QLineF> lines;
    std::vector<QRectF> rectangles;
    for (const TReportItem& item : page.Items) {
        if (item.What == TReportItem::Kind::Line && item.At.y() > 2) { // below the header rule
            EXPECT_EQ(item.Pen, (TReportPen{clBlack, TPenStyle::psSolid, -1, TPenMode::pmCopy}));
            lines.emplace_back(item.At, item.To);
        } else if (item.What == TReportItem::Kind::Rectangle) {
            EXPECT_EQ(item.Pen.Width, -1);
            rectangles.push_back(item.Rect());
        }
    }
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0], QRectF(QPointF(0.5, 9), QPointF(8, 10.25)));

    const auto has = [&](double x1, double y1, double x2, double y2) {
        const QLineF wanted(x1, y1, x2, y2);
        return std::any_of(lines.begin(), lines.end(), [&](const QLineF& l) {
            return (l.p1() - wanted.p1()).manhattanLength() < kEps &&
                   (l.p2() - wanted.p2()).manhattanLength() < kEps;
        });
    };
    const struct {
        double x1, y1, x2, y2;
    } expected[] = {
        // Buyer box, down to the phone row; shipping box, down to the ZIP row.
        {0.5, 7, 4, 7},
        {0.5, 7, 0.5, 8.75},
        {4, 7, 4, 8.75},
        {0.5, 8.75, 4, 8.75},
        {4.5, 7, 8, 7},
        {4.5, 7, 4.5, 8.5},
        {8, 7, 8, 8.5},
        // Rules under the address rows, in both boxes.
        {0.5, 7.25, 4, 7.25},
        {4.5, 7.25, 8, 7.25},
        {0.5, 8, 4, 8},
        {4.5, 8, 8, 8},
        {0.5, 8.5, 4, 8.5},
        {4.5, 8.5, 8, 8.5},
        // The order box's rows and its amount column.
        {0.5, 9.25, 8, 9.25},
        {0.5, 10, 8, 10},
        {7.1, 9, 7.1, 10.25},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(has(e.x1, e.y1, e.x2, e.y2)) << e.x1 << "," << e.y1 << " - " << e.x2 << "," << e.y2;
    EXPECT_FALSE(has(4.5, 8.75, 8, 8.75)) << "the shipping box has no phone row";
}

} // namespace
