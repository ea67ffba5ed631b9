#pragma once
// What the reports print of the windows, handed to them as plain values: the texts as the main
// window shows them, the settings and switches that decide what is drawn, and the pictures as
// paint functions. The main window's side builds these (ui/main/main_report_snapshot); the reports
// never see a window. The circuit's numbers come from the circuit state itself.
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "platform/numbers.h"
#include "reports/report_pack.h"

// A caption printed over the schematic: its text, its box relative to the picture's box on
// screen, and the horizontal alignment that says which edge of the box holds.
struct TCaptionBox {
    QString Text;
    QRectF Box;
    Qt::Alignment Align;
};

// "Amplifier Circuit Results".
struct TCircuitReportSnapshot {
    QString TubeText;        // the tube combo box
    QString Units;           // the number of tubes
    QString TransformerText; // the transformer combo box
    QString IdleCurrentText; // the idle-current combo box, in mA
    bool CathodeBias = false;
    bool OutputRms = false;
    bool Rectification = false;

    // Result captions, each in the order of its section.
    std::array<QString, 7> TubeData;     // µ, gp, gm, rp, max plate voltage, current, dissipation
    std::array<QString, 5> Transformer;  // heat, ratio, ratio², inductance, efficiency
    std::array<QString, 10> OutputStage; // idle and average dissipation ... stage efficiency
    QString CathodeDissipation;
    QString BypassCapacitor;
    std::array<QString, 3> Output; // power, voltage, current into the load
    std::array<QString, 6> Load;   // output impedance ... 3rd harmonic in dB
    // The dynamics table: the Vp, Vg and Ip columns, each from top to bottom.
    std::array<std::array<QString, 5>, 3> Dynamics;

    // The schematic: the pictures shown, the size of their shared box and the captions over it.
    std::vector<TPicturePainter> Pictures;
    QSize PictureSize;
    std::vector<TCaptionBox> ItalicCaptions;
    std::vector<TCaptionBox> UprightCaptions;
    std::vector<TCaptionBox> BoldCaptions;
};

// "Plate IV Curves".
struct TPlateReportSnapshot {
    QString TubeText;
    // The four graph settings as typed: curve count, curve step, current and voltage axis ends.
    QString CurveCount, CurveStep, AxisEndI, AxisEndV;
    // The axis labels of the curves page: current from the top down, then the zero label.
    std::array<QString, 5> CurrentLabels;
    QString ZeroCurrentLabel;
    Extended AxisDivFrac = 0.2L;
    std::array<QString, 10> VoltageLabels; // from the left
    bool PlateCurves = false;              // the plot shows plate curves
    bool GridCurves = false;               // the plot shows grid curves
    bool PositiveGrid = false;
    bool LoadLine = false;
    bool OperatingPoints = false;
    bool VoltageLimit = false;
    bool CurrentLimit = false;
    bool DissipationLimit = false;
    int GridModeEndV = 300;
    int GridModeStep = 100;
    TPicturePainter BasePicture;    // empty when no tube picture is shown
    TPicturePainter OutlinePicture; // likewise
};

// "Scenario Data": one column per slot, the texts exactly as stored.
struct TScenarioReportColumn {
    // Tube, triodes, transformer, bias, input, idle current, B+, Rk, primary DCR, plate load,
    // rectification, RMS values.
    std::array<QString, 12> Variables;
    // Bias voltage, power, voltage, current, output impedance, damping, 2nd, 2nd dB, 3rd, 3rd dB.
    std::array<QString, 10> Results;
    TPicturePainter Picture; // the stored schematic; empty when the slot names none
};
inline constexpr int kScenarioReportColumns = 4;
using TScenarioReportSnapshot = std::array<TScenarioReportColumn, kScenarioReportColumns>;

// Which report the chooser preselects, from the page the main window shows.
struct TReportPreselection {
    bool Curves = false;
    bool Circuit = false;
};

// What the chooser and the print-status window ask of the program. Each snapshot is taken when
// its report lays out its page.
class IReportHost {
public:
    virtual ~IReportHost() = default;
    virtual TReportPreselection Preselection() const = 0;
    virtual TCircuitReportSnapshot CircuitReport() const = 0;
    virtual TPlateReportSnapshot PlateReport() const = 0;
    virtual TScenarioReportSnapshot ScenarioReport() const = 0;
};
