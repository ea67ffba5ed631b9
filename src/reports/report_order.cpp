#include "reports/report_order.h"

#include <QString>
#include <array>

#include "reports/furniture.h"
#include "reports/report_pack.h"

namespace {

constexpr std::array<const char*, 6> kPellmarkText = {
    "Pellmark is a design program for vacuum tube circuits. It offers 13 circuit",
    "types with 4 variations of each, and works out the AC and DC results and all",
    "part values at once. Four permanent and 52 temporary memory slots let you",
    "compare circuits side by side. Its built-in tube manual shows the plate",
    "curves for the number of paralleled triodes you choose, and draws the load",
    "line with a click of the mouse.",
};

constexpr std::array<const char*, 4> kNumbrelText = {
    "Numbrel is a collection of calculator pages for audio work. It finds the",
    "values of stepped attenuators, speaker cabinet ratios, resistor colour codes",
    "and RIAA networks. Every page solves its values at once, shows them on the",
    "screen and prints them.",
};

constexpr std::array<const char*, 4> kSystemText = {
    "Both programs run under Windows 3.1 or Windows 95. They need at least a 386DX-25",
    "processor and a display that shows 256 colours. Both programs print reports of",
    "their results on any printer that Windows supports, so that every design can",
    "be kept on paper.",
};

constexpr std::array<const char*, 3> kTermsText = {
    "Each program installs from a 3.5\" disk, or a 5.25\" disk on request, and comes",
    "with a manual. Shipping is free; California residents add sales tax. Please",
    "pay by personal check or money order; we take no credit cards or C.O.D. orders.",
};

constexpr const char* kStudentText = "Students qualify for a 20% reduction in price, by enclosing a copy of "
                                     "their student identification card.";

// The address rows of both boxes: the label's baseline, its text, the rule under it.
struct AddressRow {
    double LabelY;
    const char* Label;
    double RuleY;
};
constexpr std::array<AddressRow, 5> kAddressRows = {{
    {7.15, " Name", 7.25},
    {7.4, " Address", 7.5},
    {7.65, " Address", 7.75},
    {7.9, " City", 8},
    {8.15, " State", 8.25},
}};

// The order box's right-hand captions, on their baselines.
struct TotalRow {
    double Y;
    const char* Caption;
};
constexpr std::array<TotalRow, 5> kTotalRows = {{
    {9.2, "Sub Total"},
    {9.45, "Student Discount -20%"},
    {9.7, "Sub Total"},
    {9.95, "Calif. Sales Tax 8%"},
    {10.2, "Total"},
}};

template <std::size_t N> void PrintLines(TBaseReport& Report, const std::array<const char*, N>& lines) {
    for (const char* line : lines) {
        Report.PrintLeftAt(QString::fromUtf8(line), 0.5);
        Report.NewLine();
    }
}

void Line(TBaseReport& Report, double x1, double y1, double x2, double y2) {
    Report.MoveTo(x1, y1);
    Report.LineTo(x2, y2);
}

void PrintProductTexts(TBaseReport& Report) {
    Report.SetFont(QStringLiteral("Times New Roman"), 14);
    Report.YPos = 1.5;
    Report.PrintLeftAt(QStringLiteral("Pellmark"), 0.5);
    Report.SetFont(QStringLiteral("Arial"), 12);
    Report.YPos = 1.75;
    PrintLines(Report, kPellmarkText);

    Report.NewLine();
    Report.SetFont(QStringLiteral("Times New Roman"), 14);
    Report.PrintLeftAt(QStringLiteral("Numbrel"), 0.5);
    Report.NewLine();
    Report.SetFont(QStringLiteral("Arial"), 12);
    PrintLines(Report, kNumbrelText);

    Report.NewLine();
    PrintLines(Report, kSystemText);
    Report.NewLine();
    PrintLines(Report, kTermsText);
    Report.NewLine();
    Report.PrintLeftAt(QString::fromUtf8(kStudentText), 0.5);
}

void PrintBoxCaptions(TBaseReport& Report) {
    Report.Home();
    Report.SetFont(QStringLiteral("Arial"), 18);
    Report.SetBold(true);
    Report.YPos = 6.95;
    Report.PrintLeftAt(QStringLiteral("ORDERED BY:"), 0.5);
    Report.PrintLeftAt(QStringLiteral("SEND TO:"), 4.5);
    Report.YPos = 8.95;
    Report.PrintLeftAt(QStringLiteral("Order:"), 4.5);
}

void DrawBoxes(TBaseReport& Report) {
    Report.SetFont(QStringLiteral("Arial"), 10);
    Report.SetPen(clBlack, TPenStyle::psSolid, -1, TPenMode::pmCopy);
    // Buyer box.
    Line(Report, 0.5, 7, 4, 7);
    Line(Report, 0.5, 7, 0.5, 8.75);
    Line(Report, 4, 7, 4, 8.75);
    Line(Report, 0.5, 8.5, 4, 8.5);
    Line(Report, 0.5, 8.75, 4, 8.75);
    // Order box.
    Report.Rectangle(0.5, 9, 8, 10.25);
    // Shipping box.
    Line(Report, 4.5, 7, 8, 7);
    Line(Report, 4.5, 7, 4.5, 8.5);
    Line(Report, 8, 7, 8, 8.5);
    Line(Report, 4.5, 8.5, 8, 8.5);
}

void PrintAddressRows(TBaseReport& Report) {
    const auto rules = [&](double y) {
        Line(Report, 0.5, y, 4, y);
        Line(Report, 4.5, y, 8, y);
    };
    for (const AddressRow& row : kAddressRows) {
        Report.YPos = row.LabelY;
        Report.PrintLeftAt(QString::fromUtf8(row.Label), 0.5);
        Report.PrintLeftAt(QString::fromUtf8(row.Label), 4.5);
        rules(row.RuleY);
    }
    // "Country" follows straight on from the blanks after "ZIP Code": no tab stops are set.
    const QString zip = QStringLiteral(" ZIP Code") + QString(24, u' ');
    Report.YPos = 8.4;
    Report.PrintLeftAt(zip, 0.5);
    Report.PrintTabbed(QStringLiteral("Country"));
    Report.PrintLeftAt(zip, 4.5);
    Report.PrintTabbed(QStringLiteral("Country"));
    rules(8.5);

    Report.YPos = 8.65;
    Report.PrintLeftAt(QStringLiteral(" Phone  (     )") + QString(17, u' '), 0.5);
}

void PrintOrderBox(TBaseReport& Report) {
    Report.YPos = 9.2;
    Report.PrintLeftAt(QStringLiteral("  ___Pellmark @ $49.00    ___Numbrel @ $49.00    ___3.5\"  ___5.25\""),
                       0.5);
    Report.SetBold(true);
    for (const TotalRow& row : kTotalRows) {
        Report.YPos = row.Y;
        Report.PrintRightAt(QString::fromUtf8(row.Caption), 7);
    }
    for (const double y : {9.25, 9.5, 9.75, 10.0})
        Line(Report, 0.5, y, 8, y);
    Line(Report, 7.1, 9, 7.1, 10.25);
}

} // namespace

void PrintOrderForm(TBaseReport& Report) {
    PrintFurniture(Report, OrderFormFurniture());
    PrintProductTexts(Report);
    PrintBoxCaptions(Report);
    DrawBoxes(Report);
    PrintAddressRows(Report);
    PrintOrderBox(Report);
}
