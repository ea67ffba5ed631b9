#include "reports/furniture.h"

#include <QDate>
#include <QLocale>

#include "reports/report_pack.h"

namespace {
const QString kMaker = QStringLiteral("Keldane\u2122");
const QString kProduct = QStringLiteral("Corvane");
const QString kTimes = QStringLiteral("Times New Roman");
const QString kArial = QStringLiteral("Arial");

TPageFurniture StyleA(const QString& title) {
    TPageFurniture f;
    f.LeftText = kProduct;
    f.RightTitle = title;
    f.FooterBottom = 10.25;
    return f;
}

TPageFurniture StyleB(const QString& left, const QString& title) {
    TPageFurniture f;
    f.Style = TTitleStyle::B;
    f.HeaderTop = 0.7;
    f.HeaderSize = 24;
    f.LeftText = left;
    f.RightTitle = title;
    f.RuleY = 1.1;
    f.RuleWidth = -3;
    f.FooterBottom = 10.5;
    return f;
}
} // namespace

void BeforePrintReport(TBaseReport& Report, double MarginBottom) {
    Report.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    Report.StatusText << QString() << QString();
    Report.MarginTop = 1.25;
    Report.MarginBottom = MarginBottom;
}

TPageFurniture CircuitResultsFurniture(const QString& tubeTitle) {
    TPageFurniture f = StyleA(QStringLiteral("Results"));
    f.TubeTitle = tubeTitle;
    f.ResultsPage = true;
    f.FooterBottom.reset(); // the bottom margin of 0.75 decides
    f.HomeAfter = false;
    return f;
}

TPageFurniture PlateCurvesFurniture(const QString& tubeTitle) {
    return StyleA(tubeTitle);
}

TPageFurniture ScenarioFurniture() {
    TPageFurniture f = StyleA(QStringLiteral("Scenarios"));
    f.HomeAfter = false;
    return f;
}

TPageFurniture OrderFormFurniture() {
    return StyleB(QStringLiteral("Keldane Software"), QStringLiteral("Order Form"));
}

TPageFurniture ReadMeFurniture() {
    return StyleB(kProduct, QStringLiteral("ReadMe.TXT"));
}

void PrintFurniture(TBaseReport& report, const TPageFurniture& f) {
    report.MarginTop = f.HeaderTop;
    report.SetFont(kArial, f.HeaderSize);
    report.Home();
    report.PrintLeftAt(f.LeftText, 0.5);
    if (f.Style == TTitleStyle::A) {
        if (!f.ResultsPage)
            report.SetFont(kArial, f.HeaderSize);
        report.PrintRightAt(f.RightTitle, 8.0);
        if (!f.TubeTitle.isEmpty())
            report.PrintCenterAt(f.TubeTitle, 5.5);
    } else {
        report.SetFont(kTimes, f.HeaderSize);
    }
    report.MarginTop = 1.0;
    report.ClearTabs();
    report.SetPen(clBlack, TPenStyle::psSolid, f.RuleWidth, TPenMode::pmCopy);
    report.MoveTo(0.5, f.RuleY);
    report.LineTo(8.0, f.RuleY);
    if (!f.ResultsPage)
        report.SetUnderline(false);
    if (f.Style == TTitleStyle::B) {
        report.SetItalic(true);
        report.PrintRightAt(f.RightTitle, 8.0);
    }
    report.SetFont(kTimes, 8);
    if (f.FooterBottom)
        report.SetAreaBottom(*f.FooterBottom);
    if (f.Style == TTitleStyle::B) {
        report.PrintJustified(QStringLiteral("Page ") + QString::number(report.CurrentPage), pjRight);
        report.PrintJustified(kMaker, pjCenter);
    } else {
        report.PrintJustified(kMaker, pjRight);
    }
    report.PrintJustified(QStringLiteral("Date ") + ShortDateText(), pjLeft);
    if (f.HomeAfter)
        report.Home();
}

QString TubeTitle(int nTubes, const QString& tubeText) {
    return nTubes > 1 ? QString::number(nTubes) + QStringLiteral(" x ") + tubeText : tubeText;
}

QString ShortDateText() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}
