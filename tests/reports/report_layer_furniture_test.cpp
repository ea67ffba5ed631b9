// Page furniture of the five reports: header texts and fonts, the rule, the footers on the bottom
// line of the print area, and the page numbers of the paged reports.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "reports/furniture.h"
#include "reports/report_pack.h"

namespace {
constexpr double kEps = 1e-9;
const QString kMaker = QStringLiteral("Keldane\u2122");

struct TFurnitureCase {
    const char* Report;
    TPageFurniture Furniture;
    double BottomMargin;
    QString Left, Right;
    TReportFont LeftFont, RightFont;
    double RuleY;
    int RuleWidth;
    double FooterBottom;
    bool PageNumber;
};

double Descent(const TReportFont& font) {
    TReportFiler probe;
    probe.SetFont(font.Name, font.Size);
    return probe.FontDescent();
}

TReportStream RunFurniture(const TPageFurniture& f, double bottomMargin, int pages,
                           double* yAfter = nullptr) {
    TReportStream stream;
    TReportFiler filer;
    filer.PaperSize = QSizeF(8.5, 11);
    filer.Stream = &stream;
    filer.MarginBottom = bottomMargin;
    filer.OnPrintPage = [&](TBaseReport& r) {
        PrintFurniture(r, f);
        if (yAfter)
            *yAfter = r.YPos;
        return r.CurrentPage < pages;
    };
    filer.RunReport();
    return stream;
}
} // namespace

TEST(ReportFurniture, HeaderRuleAndFootersOfEachReport) {
    const TReportFont arial18{"Arial", 18}, arial24{"Arial", 24};
    const TReportFont times24i{"Times New Roman", 24, false, true, false};
    const TFurnitureCase cases[] = {
        {"results", CircuitResultsFurniture("2 x 300B"), 0.75, "Corvane", "Results", arial18, arial18, 0.83,
         -2, 10.25, false},
        {"plate curves", PlateCurvesFurniture("300B"), 0.5, "Corvane", "300B", arial18, arial18, 0.83, -2,
         10.25, false},
        {"scenarios", ScenarioFurniture(), 0.5, "Corvane", "Scenarios", arial18, arial18, 0.83, -2, 10.25,
         false},
        {"order form", OrderFormFurniture(), 0.5, "Keldane Software", "Order Form", arial24, times24i, 1.1,
         -3, 10.5, true},
        {"readme", ReadMeFurniture(), 0.5, "Corvane", "ReadMe.TXT", arial24, times24i, 1.1, -3, 10.5, true},
    };
    for (const TFurnitureCase& c : cases) {
        SCOPED_TRACE(c.Report);
        const TReportStream s = RunFurniture(c.Furniture, c.BottomMargin, 1);
        const TReportPage& page = s.Pages.at(0);
        const TReportItem* left = page.FindText(c.Left);
        const TReportItem* right = page.FindText(c.Right);
        ASSERT_TRUE(left && right);
        // The header stands on line 1 below its top margin.
        const double header = c.Furniture.HeaderTop + c.LeftFont.Size / 60.0 - Descent(c.LeftFont);
        EXPECT_NEAR(left->At.y(), header, kEps);
        EXPECT_NEAR(left->At.x(), 0.5, kEps);
        EXPECT_EQ(left->Font, c.LeftFont);
        EXPECT_NEAR(right->At.y(), header, kEps);
        EXPECT_NEAR(right->At.x() + right->Width, 8.0, kEps);
        EXPECT_EQ(right->Font, c.RightFont);

        const auto rule = std::find_if(page.Items.begin(), page.Items.end(), [](const TReportItem& i) {
            return i.What == TReportItem::Kind::Line;
        });
        ASSERT_NE(rule, page.Items.end());
        EXPECT_EQ(rule->At, QPointF(0.5, c.RuleY));
        EXPECT_EQ(rule->To, QPointF(8.0, c.RuleY));
        EXPECT_EQ(rule->Pen, (TReportPen{clBlack, TPenStyle::psSolid, c.RuleWidth, TPenMode::pmCopy}));

        const TReportFont footer{"Times New Roman", 8};
        const double baseline = c.FooterBottom - Descent(footer);
        const TReportItem* maker = page.FindText(kMaker);
        const TReportItem* date = page.FindText("Date " + ShortDateText());
        ASSERT_TRUE(maker && date);
        EXPECT_EQ(maker->Font, footer);
        EXPECT_NEAR(maker->At.y(), baseline, kEps);
        EXPECT_NEAR(date->At.y(), baseline, kEps);
        EXPECT_NEAR(date->At.x(), 0.5, kEps);
        const TReportItem* number = page.FindText("Page 1");
        EXPECT_EQ(number != nullptr, c.PageNumber);
        if (c.PageNumber) {
            EXPECT_NEAR(number->At.x() + number->Width, 8.0, kEps);
            EXPECT_NEAR(number->At.y(), baseline, kEps);
            EXPECT_NEAR(maker->At.x() + maker->Width / 2, 4.25, kEps);
        } else {
            EXPECT_NEAR(maker->At.x() + maker->Width, 8.0, kEps);
        }
    }
}

TEST(ReportFurniture, ResultsPageCentresTheTubeTitleAndLeavesThePositionForItsBody) {
    double yAfter = 0;
    const TReportStream s = RunFurniture(CircuitResultsFurniture("2 x 300B"), 0.75, 1, &yAfter);
    const TReportItem* tube = s.Pages.at(0).FindText("2 x 300B");
    ASSERT_TRUE(tube);
    EXPECT_NEAR(tube->At.x() + tube->Width / 2, 5.5, kEps);
    EXPECT_EQ(tube->Font, (TReportFont{"Arial", 18}));
    // No Home after the footers: the body starts from the footer line until it sets YPos.
    EXPECT_NEAR(yAfter, 10.25 - Descent(TReportFont{"Times New Roman", 8}), kEps);

    // The other reports go Home in the footer font below the top margin of 1.0.
    RunFurniture(OrderFormFurniture(), 0.5, 1, &yAfter);
    EXPECT_NEAR(yAfter, 1.0 + 8 / 60.0 - Descent(TReportFont{"Times New Roman", 8}), kEps);
}

TEST(ReportFurniture, PagedReportsNumberEveryPage) {
    const TReportStream s = RunFurniture(ReadMeFurniture(), 0.5, 3);
    ASSERT_EQ(s.Pages.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s.Pages[std::size_t(i)].FindText(QStringLiteral("Page %1").arg(i + 1))) << i;
}

TEST(ReportFurniture, TubeTitleShowsTheCountOnlyForSeveralTubes) {
    EXPECT_EQ(TubeTitle(1, "300B"), "300B");
    EXPECT_EQ(TubeTitle(2, "300B"), "2 x 300B");
    EXPECT_EQ(TubeTitle(4, "2A3"), "4 x 2A3");
}
