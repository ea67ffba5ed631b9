#include "reports/report_circuit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/tube_law.h"
#include "platform/convert.h"
#include "reports/furniture.h"
#include "reports/report_pack.h"
#include "reports/report_snapshot.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// ---------------------------------------------------------------- graph

// The graph's frame: x 4.0 to 8.0 for 0 to AxisV volts, y 9.8 up to 7.3 for 0 to AxisI mA.
class TGraphScale {
public:
    TGraphScale(std::int16_t axisV, std::int16_t axisI) : SX(FDiv(4.0L, axisV)), SY(FDiv(2.5L, axisI)) {}
    double X(Extended volts) const { return static_cast<double>(4.0L + SX * volts); }
    double Y(Extended milliamps) const { return static_cast<double>(9.8L - SY * milliamps); }

private:
    Extended SX; // inch per volt
    Extended SY; // inch per milliampere
};

// The softly limited model current that the grid search works on, at one plate voltage: the
// tube law's current in parallel with ModelL times the zero-grid current. With a positive grid
// it differs from PlateCurrent the way the search's model does.
Extended SoftLimitedCurrent(const CircuitState& s, Extended Vg, Extended Vp) {
    const Extended magnitude = Power(std::fabs(Vg), s.ModelMuExp);
    if (!(s.ModelMu0 > magnitude))
        return 0.0L;
    if (!(FDiv(Vp, FAdd(s.ModelMu0, Power(Vg, s.ModelMuExp))) > -Vg))
        return 0.0L;
    const Extended perveance = FDiv(s.ModelK, Power(10.0L, FDiv(-Vg, s.ModelDecade)));
    const Extended drive = FAdd(Vp, FMul(Vg, FSub(s.ModelMu0, magnitude)));
    const Extended i1 = Round48(FMul(perveance, Power(drive, FSub(s.ModelN0, FDiv(Vg, s.ModelExpSlope)))));
    const Extended i2 = Round48(FMul(FMul(s.ModelL, s.ModelK), Power(Vp, s.ModelN0)));
    return Parallel(i1, i2);
}

enum class GridCurve { Min, Idle, Max };

// One grid curve from 0 volts up, until it leaves the top of the graph, then its label.
void DrawGridCurve(TBaseReport& Report, const CircuitState& milli, const TGraphScale& scale,
                   std::int16_t axisV, std::int16_t axisI, GridCurve which, Extended vg) {
    PlateCurve curve(milli, vg);
    const auto current = [&](Extended v) {
        return which == GridCurve::Min ? SoftLimitedCurrent(milli, vg, v) : curve.Current(v);
    };
    Report.MoveTo(4.0, 8.3);
    long lastV = 0;
    Extended i = 0.0L;
    for (long v = 0; v <= axisV; ++v) {
        i = current(v);
        lastV = v;
        if (i > 0.98L * axisI)
            break;
        Report.LineTo(scale.X(v), scale.Y(std::max(i, 0.0L)));
    }
    const QString label = Text(FormatVolts(vg));
    if (lastV >= 0.95L * axisV) {
        Report.PrintXY(7.6, scale.Y(std::max(i, 0.0L)), label);
        return;
    }
    const double shift = which == GridCurve::Min ? 0.3 : which == GridCurve::Idle ? 0.15 : 0.0;
    Report.PrintXY(scale.X(lastV) - shift, 7.23, label);
}

void DrawLoadLine(TBaseReport& Report, const CircuitState& c, const TGraphScale& scale, std::int16_t axisV,
                  std::int16_t axisI) {
    if (!(c.VpIdle < axisV && 1000 * c.IpIdle < axisI))
        return;
    Report.SetPen(clNavy, TPenStyle::psSolid, -2, TPenMode::pmCopy);
    const Extended i0 = 1000 * (c.IpIdle + FDiv(c.VpIdle, c.RLoad));
    if (i0 < axisI)
        Report.MoveTo(4.0, scale.Y(i0));
    else // where the line meets the top edge
        Report.MoveTo(scale.X(c.VpIdle - (axisI / 1000.0L - c.IpIdle) * c.RLoad), 7.3);
    const Extended v0 = c.VpIdle + c.IpIdle * c.RLoad;
    if (v0 < axisV)
        Report.LineTo(scale.X(v0), 9.8);
    else // where the line meets the right edge
        Report.LineTo(8.0, scale.Y(1000 * (c.IpIdle - FDiv(axisV - c.VpIdle, c.RLoad))));
}

// From the current axis across to the point and down to the voltage axis.
void DrawCrossHair(TBaseReport& Report, const TGraphScale& scale, Extended volts, Extended amps) {
    const double y = scale.Y(1000 * amps);
    Report.MoveTo(4.0, y);
    Report.LineTo(scale.X(volts), y);
    Report.LineTo(scale.X(volts), 9.8);
}

void DrawGraph(TBaseReport& Report, const CircuitState& c) {
    // 16-bit axis ends. The scales come first: an axis of 0 ends the run before anything is drawn.
    const auto axisV = static_cast<std::int16_t>(RoundHalfEven(1.5L * c.VpMax));
    const auto axisI = static_cast<std::int16_t>(RoundHalfEven(1100 * c.IpMax));
    const TGraphScale scale(axisV, axisI);

    Report.SetPen(clBlack, TPenStyle::psSolid, -2, TPenMode::pmCopy);
    Report.Rectangle(4.0, 7.3, 8.0, 9.81);
    Report.SetFont(QStringLiteral("Arial"), 8);
    Report.SetPen(clBlack, TPenStyle::psSolid, -1, TPenMode::pmCopy);

    Report.PrintXY(scale.X(c.VpMax) + 0.05, 10.0, Text(FormatVolts(c.VpMax)));
    Report.PrintXY(scale.X(c.VpIdle) - 0.13, 10.0, Text(FormatVolts(c.VpIdle)));
    Report.PrintXY(scale.X(c.VpMin) - 0.3, 10.0, Text(FormatVolts(c.VpMin)));
    Report.PrintXY(3.9, 9.9, QStringLiteral("0"));
    for (const Extended amps : {c.IpMax, c.IpIdle, c.IpMin})
        Report.PrintXY(3.5, scale.Y(1000 * amps) + 0.05, Text(FormatAmps(amps)));

    // The graph works in milliamperes: the tube law on a copy with the perveance times 1000.
    CircuitState milli = c;
    milli.ModelK = milli.ModelK * 1000;
    DrawGridCurve(Report, milli, scale, axisV, axisI, GridCurve::Min, c.VgMin);
    DrawGridCurve(Report, milli, scale, axisV, axisI, GridCurve::Idle, c.VgIdle);
    DrawGridCurve(Report, milli, scale, axisV, axisI, GridCurve::Max, c.VgMax);

    DrawLoadLine(Report, c, scale, axisV, axisI);
    Report.SetPen(clFuchsia, TPenStyle::psSolid, -1, TPenMode::pmCopy);
    DrawCrossHair(Report, scale, c.VpIdle, c.IpIdle);
    if (c.IpMax > 0) {
        Report.SetPen(clGreen, TPenStyle::psSolid, -1, TPenMode::pmCopy);
        DrawCrossHair(Report, scale, c.VpMin, c.IpMax);
        DrawCrossHair(Report, scale, c.VpMax, c.IpMin);
    }
}

// ---------------------------------------------------------------- text sections

// Headings and rows of the left half, one below the other.
class TSectionWriter {
public:
    explicit TSectionWriter(TBaseReport& report) : Report(report) { Report.YPos = 1.15; }

    void Heading(const char* text) {
        if (!First) {
            Report.SetFont(QStringLiteral("Arial"), 10);
            Report.NewLine();
        }
        First = false;
        Report.SetFont(QStringLiteral("Arial"), 12);
        Report.SetBold(true);
        Report.PrintLeftAt(QString::fromUtf8(text), 0.5);
        Report.NewLine();
    }

    void Row(const char* label, const QString& value, bool newLine = true) {
        Report.SetFont(QStringLiteral("Arial"), 10);
        Report.PrintLeftAt(QString::fromUtf8(label), 0.75);
        Report.PrintLeftAt(value, 2.5);
        if (newLine)
            Report.NewLine();
    }

private:
    TBaseReport& Report;
    bool First = true;
};

constexpr std::array<const char*, 7> kTubeDataRows = {
    "Amplification Factor (µ)", "Transconductance (gp)", "Transconductance (gm)", "Plate Resistance (rp)",
    "Max Plate Voltage",        "Max Plate Current",     "Max Plate Disipation",
};

constexpr std::array<const char*, 5> kTransformerRows = {
    "Heat dissipation", "Winding Ratio", "Winding Ratio²", "Primary nductance", "Efficiencey",
};

constexpr std::array<const char*, 10> kOutputStageRows = {
    "Plate dissipation @ Idle",
    "Average plate dissipation",
    "Max plate dissipation ratio",
    "Ouptput impedance",
    "Gain",
    "PSRR",
    "Rectification",
    "Slew rate of input",
    "Plate efficiencey",
    "Stage efficiencey",
};

// "Output into Load" after its three rows that name RMS or peak values.
constexpr std::array<const char*, 6> kLoadRows = {
    "Output impedance",    "Damping factor", "Distortion 2nd",
    "2nd harmonic in -dB", "Distortion 3rd", "3rd harmonic in -dB",
};

template <std::size_t N>
void CaptionRows(TSectionWriter& out, const std::array<const char*, N>& labels,
                 const std::array<QString, N>& values, bool lastEndsReport = false) {
    for (std::size_t k = 0; k < N; ++k)
        out.Row(labels[k], values[k], !(lastEndsReport && k + 1 == N));
}

void PrintTextSections(TBaseReport& Report, const TCircuitReportSnapshot& Main, const CircuitState& c) {
    TSectionWriter out(Report);
    const bool cathode = Main.CathodeBias;

    out.Heading("Circuit Setup");
    out.Row("Output tube type", Main.TubeText + QStringLiteral(" x ") + Main.Units);
    out.Row("Output Transformer", Main.TransformerText);
    out.Row("Bias method", cathode ? QStringLiteral("Cathode") : QStringLiteral("Fixed"));
    out.Row("Plate load resistance", Text(FormatOhms(c.RLoad)));
    out.Row("Plate idle current", Text(FormatAmps(StrToFloat(Main.IdleCurrentText.toStdString()) / 1000)));
    out.Row("B+ voltage", Text(FormatVolts(c.BPlus)));
    out.Row("Peak input voltage", Text(FormatVolts(c.VinPeak)));
    out.Row("Tran. primary resistance", Text(FormatOhms(c.PrimaryDCR)));

    out.Heading("Tube Data");
    CaptionRows(out, kTubeDataRows, Main.TubeData);
    out.Heading("Transformer Data");
    CaptionRows(out, kTransformerRows, Main.Transformer);
    out.Heading("Output Stage");
    CaptionRows(out, kOutputStageRows, Main.OutputStage);

    if (cathode) {
        out.Heading("Cathode resistor");
        out.Row("Resistor value", Text(FormatOhms(c.Rk)));
        out.Row("Heat dissipation", Main.CathodeDissipation);
        out.Row("Bypass capacitor value", Main.BypassCapacitor);
    }

    out.Heading("Output into Load");
    const bool rms = Main.OutputRms;
    out.Row(rms ? "Power (RMS)" : "Power (peak)", Main.Output[0]);
    out.Row(rms ? "Voltage (RMS)" : "Voltage (peak)", Main.Output[1]);
    out.Row(rms ? "Current (RMS)" : "Current (peak)", Main.Output[2]);
    CaptionRows(out, kLoadRows, Main.Load, true);
}

// ---------------------------------------------------------------- dynamics table

struct DynamicsColumn {
    double X;
    std::array<const char*, 5> Labels;
};

// The label of each row ends at the column's x, its value starts there.
constexpr std::array<DynamicsColumn, 3> kDynamicsColumns = {{
    {4.7, {"Vp max  =  ", "Delta  =  ", "Vp avg  =  ", "Delta  =  ", "Vp min  =  "}},
    {6.1, {"Vg max  =  ", "Delta  =  ", "Vg avg  =  ", "Delta  =  ", "Vg min  =  "}},
    {7.5, {"Ip min  =  ", "Delta  =  ", "Ip avg  =  ", "Delta  =  ", "Ip max  =  "}},
}};

void PrintDynamicsTable(TBaseReport& Report, const TCircuitReportSnapshot& Main) {
    Report.YPos = 6.0;
    Report.SetFont(QStringLiteral("Arial"), 12);
    Report.SetBold(true);
    Report.PrintLeftAt(QStringLiteral("IV Dynamics: "), 3.5);
    Report.SetFont(QStringLiteral("Arial"), 10);
    Report.PrintTabbedLine(Main.Rectification ? QStringLiteral("Rectification Effect Included")
                                              : QStringLiteral("Rectification Effect Excluded"));
    for (std::size_t col = 0; col < kDynamicsColumns.size(); ++col) {
        const DynamicsColumn& column = kDynamicsColumns[col];
        Report.YPos = 6.2;
        Report.SetFont(QStringLiteral("Arial"), 10);
        for (std::size_t row = 0; row < column.Labels.size(); ++row) {
            Report.PrintRightAt(QString::fromUtf8(column.Labels[row]), column.X);
            Report.PrintLeftAt(Main.Dynamics[col][row], column.X);
            Report.NewLine();
        }
    }
}

// ---------------------------------------------------------------- schematic

// The printed picture's rectangle, in inches.
constexpr double kSchematicLeft = 3.5;
constexpr double kSchematicTop = 1.6;
constexpr double kSchematicRight = 8.0;
constexpr double kSchematicBottom = 5.3;
// From the middle of a caption's box down to the baseline of Arial 8: half its cap height.
constexpr double kBaselineBelowMiddle = 0.04;

// Each caption prints where its label stands over the picture on screen, mapped into the printed
// rectangle: the page keeps every label in a free place beside its part, for its widest text, so
// the caption clears the drawing on paper too. The label's alignment says which edge holds.
void PrintCaptions(TBaseReport& Report, const QSize& picture, const std::vector<TCaptionBox>& captions) {
    const double sx = (kSchematicRight - kSchematicLeft) / picture.width();
    const double sy = (kSchematicBottom - kSchematicTop) / picture.height();
    for (const TCaptionBox& caption : captions) {
        const QRectF& box = caption.Box;
        Report.YPos = kSchematicTop + box.center().y() * sy + kBaselineBelowMiddle;
        const Qt::Alignment align = caption.Align & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignRight)
            Report.PrintRightAt(caption.Text, kSchematicLeft + box.right() * sx);
        else if (align & Qt::AlignHCenter)
            Report.PrintCenterAt(caption.Text, kSchematicLeft + box.center().x() * sx);
        else
            Report.PrintLeftAt(caption.Text, kSchematicLeft + box.left() * sx);
    }
}

void PrintSchematic(TBaseReport& Report, const TCircuitReportSnapshot& Main) {
    for (const TPicturePainter& picture : Main.Pictures)
        Report.StretchDraw(
            TBaseReport::CreateRect(kSchematicLeft, kSchematicTop, kSchematicRight, kSchematicBottom),
            picture);
    Report.SetFont(QStringLiteral("Arial"), 8);
    Report.SetItalic(true);
    PrintCaptions(Report, Main.PictureSize, Main.ItalicCaptions);
    Report.SetFont(QStringLiteral("Arial"), 8);
    Report.SetItalic(false);
    PrintCaptions(Report, Main.PictureSize, Main.UprightCaptions);
    Report.SetBold(true);
    PrintCaptions(Report, Main.PictureSize, Main.BoldCaptions);
}

} // namespace

void PrintCircuitReport(TBaseReport& Report, const TCircuitReportSnapshot& Main) {
    PrintCircuitReport(Report, Main, TheCircuit());
}

void PrintCircuitReport(TBaseReport& Report, const TCircuitReportSnapshot& Main,
                        const CircuitState& Circuit) {
    DrawGraph(Report, Circuit);
    PrintFurniture(Report, CircuitResultsFurniture(TubeTitle(Circuit.NTubes, Main.TubeText)));
    PrintTextSections(Report, Main, Circuit);
    PrintDynamicsTable(Report, Main);
    PrintSchematic(Report, Main);
}
