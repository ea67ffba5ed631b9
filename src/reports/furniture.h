#pragma once
// The furniture every report page carries: the header line (product name at the left, a title at
// the right and, on the results page, the tube title), the rule under it, and the footers on the
// bottom line of the print area (maker, date and, on the paged reports, the page number).
#include <QString>
#include <optional>

class TBaseReport;

// A: results, plate-curves and scenario reports; B: order form and ReadMe (Times New Roman
// italic title printed after the rule).
enum class TTitleStyle { A, B };

struct TPageFurniture {
    TTitleStyle Style = TTitleStyle::A;
    double HeaderTop = 0.5; // top margin while the header prints
    int HeaderSize = 18;    // Arial, points
    QString LeftText;
    QString RightTitle;
    QString TubeTitle;        // centred at 5.5 when not empty (results report)
    bool ResultsPage = false; // keeps the header font for the title and the underline as it is
    double RuleY = 0.83;
    int RuleWidth = -2; // pen width: hundredths of an inch
    std::optional<double> FooterBottom;
    bool HomeAfter = true;
};

// What every report sets before it prints: the run's status text ("Printing Page n" and two lines
// the layout fills) and the print area's margins, 1.25 inches at the top and the report's own at
// the bottom.
void BeforePrintReport(TBaseReport& Report, double MarginBottom);

TPageFurniture CircuitResultsFurniture(const QString& tubeTitle);
TPageFurniture PlateCurvesFurniture(const QString& tubeTitle);
TPageFurniture ScenarioFurniture();
TPageFurniture OrderFormFurniture();
TPageFurniture ReadMeFurniture();

// Prints the furniture on the report's current page.
void PrintFurniture(TBaseReport& report, const TPageFurniture& furniture);

// "2 x 300B" for more than one tube, else the tube field's text alone.
QString TubeTitle(int nTubes, const QString& tubeText);
// Today's date in the system's short date format.
QString ShortDateText();
