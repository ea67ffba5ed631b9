#include "reports/report_scenario.h"

#include <QRectF>
#include <QString>

#include "reports/furniture.h"
#include "reports/report_pack.h"
#include "reports/report_snapshot.h"

namespace {

constexpr std::array<const char*, 12> kVariableLabels = {
    "Tube Type",         "Number of Tubes",       "Transformer",
    "Bias Method",       "Input Voltage",         "Idle Current",
    "B+ Voltage",        "Cathode Resistor",      "Primary Resistance",
    "Primary Impedance", "Include Rectification", "RMS Values",
};

constexpr std::array<const char*, 10> kResultLabels = {
    "Bias Voltage",   "Power output",   "Voltage output", "Current output", "Output Impedance",
    "Damping Factor", "2nd Distortion", "2nd dB",         "3rd Distortion", "3rd dB",
};

constexpr double kVariablesY = 1.3, kResultsY = 3.6;

double ColumnX(int slot) {
    return 2 + 1.5 * (slot - 1);
}

struct TSlotBox {
    QRectF Picture;
    QRectF Frame;
    double CaptionX, CaptionY;
};

const std::array<TSlotBox, kScenarioReportColumns>& SlotBoxes() {
    static const std::array<TSlotBox, kScenarioReportColumns> boxes = {{
        {TBaseReport::CreateRect(1, 5.25, 3.6, 7.5), TBaseReport::CreateRect(0.5, 5.25, 4, 7.5), 3.1, 5.5},
        {TBaseReport::CreateRect(4.9, 5.25, 7.5, 7.5), TBaseReport::CreateRect(4.5, 5.25, 8, 7.5), 7.1, 5.5},
        {TBaseReport::CreateRect(1, 7.75, 3.6, 10), TBaseReport::CreateRect(0.5, 7.75, 4, 10), 3.1, 8},
        {TBaseReport::CreateRect(4.9, 7.75, 7.5, 10), TBaseReport::CreateRect(4.5, 7.75, 8, 10), 7.1, 8},
    }};
    return boxes;
}

QString SlotHeading(int slot) {
    return QStringLiteral("Scenario %1").arg(slot);
}

void PrintHeadings(TBaseReport& Report, double y, const QString& first) {
    Report.YPos = y;
    Report.PrintLeftAt(first, 0.5);
    for (int k = 1; k <= kScenarioReportColumns; ++k)
        Report.PrintLeftAt(SlotHeading(k), ColumnX(k));
}

template <std::size_t N>
void PrintLabels(TBaseReport& Report, double y, const std::array<const char*, N>& labels) {
    Report.YPos = y;
    for (const char* label : labels) {
        Report.PrintLeftAt(QString::fromLatin1(label), 0.5);
        Report.NewLine();
    }
}

template <std::size_t N>
void PrintColumn(TBaseReport& Report, double x, double y, const std::array<QString, N>& texts) {
    Report.YPos = y;
    for (const QString& text : texts) {
        Report.PrintLeftAt(text, x);
        Report.NewLine();
    }
}

} // namespace

void PrintScenarioReport(TBaseReport& Report, const TScenarioReportSnapshot& Slots) {
    PrintFurniture(Report, ScenarioFurniture());

    Report.SetFont(QStringLiteral("Arial"), 11);
    Report.SetBold(true);
    PrintHeadings(Report, 1.1, QStringLiteral("Variables"));
    PrintHeadings(Report, 3.4, QStringLiteral("Results"));

    Report.SetFont(QStringLiteral("Arial"), 10);
    PrintLabels(Report, kVariablesY, kVariableLabels);
    PrintLabels(Report, kResultsY, kResultLabels);

    // Every column prints, loaded or not: an empty slot gives empty texts.
    for (int k = 1; k <= kScenarioReportColumns; ++k) {
        const TScenarioReportColumn& slot = Slots[static_cast<std::size_t>(k - 1)];
        Report.SetFont(QStringLiteral("Arial"), 10);
        PrintColumn(Report, ColumnX(k), kVariablesY, slot.Variables);
        PrintColumn(Report, ColumnX(k), kResultsY, slot.Results);
    }

    const auto& boxes = SlotBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (Slots[k].Picture)
            Report.StretchDraw(boxes[k].Picture, Slots[k].Picture);
    }

    Report.SetPen(clBlack, TPenStyle::psSolid, 1, TPenMode::pmCopy);
    for (const TSlotBox& box : boxes)
        Report.Rectangle(box.Frame.left(), box.Frame.top(), box.Frame.right(), box.Frame.bottom());

    Report.SetBold(true);
    for (std::size_t k = 0; k < boxes.size(); ++k)
        Report.PrintXY(boxes[k].CaptionX, boxes[k].CaptionY, SlotHeading(static_cast<int>(k) + 1));
}
