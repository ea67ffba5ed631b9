#include "reports/report_plate.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/solver.h"
#include "model/tube_law.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "reports/furniture.h"
#include "reports/report_pack.h"
#include "reports/report_snapshot.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The plot frame runs from (1, 1.5) to (8, 6.5).
constexpr double kLeft = 1.0, kTop = 1.5, kRight = 8.0, kBottom = 6.5;

// Inch positions of the plot: volts to the right from x 1, milliamperes up from y 6.5. OriginV
// is the voltage at the left edge (0 for plate curves, -GridModeEndV for grid curves).
class TPlotScale {
public:
    TPlotScale(Extended scaleV, Extended scaleI, Extended originV = 0)
        : ScaleV(scaleV), ScaleI(scaleI), OriginV(originV) {}
    double X(Extended volts) const { return static_cast<double>(kLeft + ScaleV * (volts - OriginV)); }
    double Y(Extended milliamps) const { return static_cast<double>(kBottom - ScaleI * milliamps); }

    Extended ScaleV; // inch per volt
    Extended ScaleI; // inch per milliampere
    Extended OriginV;
};

// The four graph settings, read from the setup box in this order.
struct TAxes {
    std::int16_t CurveCount = 0;
    Extended CurveStep = 0;
    std::int16_t AxisEndI = 0;
    std::int16_t AxisEndV = 0;
};

std::int16_t ToInt16(const QString& field) {
    return static_cast<std::int16_t>(StrToInt(field.toStdString()));
}

TAxes ReadAxes(const TPlateReportSnapshot& page) {
    TAxes a;
    a.CurveCount = ToInt16(page.CurveCount);
    a.CurveStep = StrToFloat(page.CurveStep.toStdString());
    a.AxisEndI = ToInt16(page.AxisEndI);
    a.AxisEndV = ToInt16(page.AxisEndV);
    return a;
}

void SetPen(TBaseReport& Report, TColor colour, int width, TPenStyle style = TPenStyle::psSolid) {
    Report.SetPen(colour, style, width, TPenMode::pmCopy);
}

// ---------------------------------------------------------------- axis labels, frame and grid

void PrintAxisLabels(TBaseReport& Report, const TPlateReportSnapshot& page) {
    Report.SetFont(QStringLiteral("Arial"), 8);
    for (std::size_t k = 0; k < page.CurrentLabels.size(); ++k) {
        Report.YPos = 1.53 + static_cast<double>(k);
        Report.PrintRightAt(page.CurrentLabels[k], 0.9);
    }
    Report.YPos = static_cast<double>(6.53L - page.AxisDivFrac);
    Report.PrintRightAt(page.ZeroCurrentLabel, 0.9);

    constexpr std::array<double, 10> kVoltageX = {1.73, 2.45, 3.15, 3.85, 4.55, 5.25, 5.95, 6.65, 7.35, 8.0};
    Report.YPos = 6.7;
    for (std::size_t k = 0; k < page.VoltageLabels.size(); ++k)
        Report.PrintCenterAt(page.VoltageLabels[k], kVoltageX[k]);
}

// Minor current lines: a count and spacing that put a line on every minor division of the axis.
struct TMinorLines {
    int Count;
    double Step;
};

TMinorLines MinorCurrentLines(std::int16_t axisEndI) {
    const auto fifth = static_cast<long>(RoundHalfEven(FDiv(Extended(axisEndI), 5.0L)));
    constexpr std::array<long, 6> kQuarters = {40, 80, 160, 200, 320, 340};
    constexpr std::array<long, 8> kSixths = {30, 60, 90, 120, 180, 240, 300, 360};
    constexpr std::array<long, 9> kSevenths = {70, 140, 210, 280, 350, 420, 490, 560, 630};
    const auto in = [fifth](const auto& list) {
        return std::find(list.begin(), list.end(), fifth) != list.end();
    };
    if (in(kQuarters))
        return {20, 0.25};
    if (in(kSixths))
        return {30, 1.0 / 6};
    if (in(kSevenths))
        return {35, 1.0 / 7};
    return {25, 0.2};
}

void DrawFrameAndGrid(TBaseReport& Report, std::int16_t axisEndI) {
    SetPen(Report, clBlack, -2);
    Report.Rectangle(kLeft, kTop, kRight, kBottom);

    SetPen(Report, clBlack, 5);
    for (int i = 0; i <= 10; ++i) {
        Report.MoveTo(kLeft + 0.7 * i, kTop);
        Report.LineTo(kLeft + 0.7 * i, kBottom);
    }
    for (int i = 0; i <= 5; ++i) {
        Report.MoveTo(kLeft, kTop + i);
        Report.LineTo(kRight, kTop + i);
    }

    SetPen(Report, clBlack, 1);
    for (int i = 0; i <= 50; ++i) {
        Report.MoveTo(kLeft + 0.14 * i, kTop);
        Report.LineTo(kLeft + 0.14 * i, kBottom);
    }
    const TMinorLines minor = MinorCurrentLines(axisEndI);
    for (int i = 0; i <= minor.Count; ++i) {
        Report.MoveTo(kLeft, kTop + minor.Step * i);
        Report.LineTo(kRight, kTop + minor.Step * i);
    }
}

// ---------------------------------------------------------------- plate curves

void DrawPlateCurve(TBaseReport& Report, const CircuitState& milli, const TPlotScale& scale, const TAxes& a,
                    Extended vg) {
    PlateCurve curve(milli, vg);
    Report.MoveTo(kLeft, kBottom);
    long v = 0;
    Extended i = 0;
    bool stopped = false;
    for (; v <= a.AxisEndV; ++v) {
        i = curve.Current(v);
        if (i > 0.98L * a.AxisEndI) {
            stopped = true;
            break;
        }
        Report.LineTo(scale.X(v), scale.Y(std::max(i, 0.0L)));
    }
    const QString label = Text(FormatVolts(vg));
    if (stopped && v < 0.95L * a.AxisEndV)
        Report.PrintXY(static_cast<double>(0.9L + scale.ScaleV * v), 1.45, label);
    else
        Report.PrintXY(7.6, scale.Y(std::max(i, 0.0L)) + 0.25, label);
}

Extended LoadLineAt(const CircuitState& c, Extended V) {
    return c.IpIdle - FDiv(V - c.VpIdle, c.RLoad);
}

void DrawPlateLoadLine(TBaseReport& Report, const CircuitState& c, const TPlotScale& scale, const TAxes& a) {
    if (!(c.VpIdle < a.AxisEndV && 1000 * c.IpIdle < a.AxisEndI))
        return;
    SetPen(Report, clNavy, -2);
    const Extended i0 = 1000 * (c.IpIdle + FDiv(c.VpIdle, c.RLoad));
    if (i0 < a.AxisEndI)
        Report.MoveTo(kLeft, scale.Y(i0));
    else // where the line meets the top edge
        Report.MoveTo(scale.X(c.VpIdle - (a.AxisEndI / 1000.0L - c.IpIdle) * c.RLoad), kTop);
    const Extended v0 = c.VpIdle + c.IpIdle * c.RLoad;
    if (v0 < a.AxisEndV)
        Report.LineTo(scale.X(v0), kBottom);
    else // where the line meets the right edge
        Report.LineTo(kRight, scale.Y(1000 * LoadLineAt(c, a.AxisEndV)));
}

// From the current axis across to the point and down to the voltage axis.
void DrawCrossHair(TBaseReport& Report, const TPlotScale& scale, Extended volts, Extended amps) {
    const double y = scale.Y(1000 * amps);
    Report.MoveTo(kLeft, y);
    Report.LineTo(scale.X(volts), y);
    Report.LineTo(scale.X(volts), kBottom);
}

void DrawDissipationLimit(TBaseReport& Report, const CircuitState& c, const TPlotScale& scale,
                          const TAxes& a) {
    SetPen(Report, clRed, -1, TPenStyle::psDot);
    const Extended v0 = FDiv(c.PMax, a.AxisEndI / 1000.0L);
    if (!(v0 < a.AxisEndV))
        return;
    const long k0 = static_cast<long>(RoundHalfEven(scale.ScaleV * v0 * 100));
    Report.MoveTo(kLeft + k0 / 100.0, kTop);
    // One point per hundredth of an inch up to the right edge.
    for (long k = k0; k <= 700; ++k) {
        const Extended v = FDiv(Extended(k), 100 * scale.ScaleV);
        Report.LineTo(kLeft + k / 100.0, scale.Y(1000 * FDiv(c.PMax, v)));
    }
}

void DrawPlateCurvePlot(TBaseReport& Report, const TPlateReportSnapshot& page, const CircuitState& c,
                        const TAxes& a, const TPlotScale& scale) {
    SetPen(Report, clBlack, -2);
    Report.TextBKMode = TBKMode::bkOpaque;
    Report.YPos = 6.7;
    Report.PrintRightAt(QStringLiteral("0"), 0.9);
    Report.PrintCenterAt(Text(FormatVolts(FDiv(Extended(a.AxisEndV), 50.0L))), 1.15);

    // The plot works in milliamperes: the tube law on a copy with the perveance times 1000.
    CircuitState milli = c;
    milli.ModelK = milli.ModelK * 1000;
    const int first = page.PositiveGrid ? a.CurveCount / 3 : 0;
    for (int i = -first; i < a.CurveCount; ++i)
        DrawPlateCurve(Report, milli, scale, a, -i * a.CurveStep);

    if (page.LoadLine)
        DrawPlateLoadLine(Report, c, scale, a);
    if (page.OperatingPoints) {
        SetPen(Report, clFuchsia, -1);
        DrawCrossHair(Report, scale, c.VpIdle, c.IpIdle);
        if (c.IpMax > 0) {
            SetPen(Report, clGreen, -1);
            DrawCrossHair(Report, scale, c.VpMin, c.IpMax);
            DrawCrossHair(Report, scale, c.VpMax, c.IpMin);
        }
    }
    // The limits are one triode's ratings.
    if (page.VoltageLimit) {
        SetPen(Report, clRed, -2);
        Report.MoveTo(scale.X(c.VMax), kTop);
        Report.LineTo(scale.X(c.VMax), kBottom);
    }
    if (page.CurrentLimit) {
        SetPen(Report, clRed, -2);
        Report.MoveTo(kLeft, scale.Y(1000 * c.IMax));
        Report.LineTo(kRight, scale.Y(1000 * c.IMax));
    }
    if (page.DissipationLimit)
        DrawDissipationLimit(Report, c, scale, a);
}

// ---------------------------------------------------------------- grid curves

// Each walk of the plate voltage is bounded like the solver's walks, so no circuit can hang the
// page; hitting the bound ends the run with the program's message.
template <typename Condition, typename Step> void Walk(Condition condition, Step step) {
    for (long steps = 0; condition(); ++steps) {
        if (steps >= kMaxWalkSteps)
            throw EPlatformError(kWalkBoundText);
        step();
    }
}

// The load line seen from its cut-off end, followed from the zero-grid point down to the left
// edge. The currents are compared in amperes on the circuit itself.
void DrawGridLoadLine(TBaseReport& Report, const CircuitState& c, const TPlotScale& scale, int gridModeEndV) {
    SetPen(Report, clBlack, -2);
    const ZeroGridPoint zero = FindZeroGridPoint(c);
    const auto load = [&c](Extended V) { return FDiv(c.VpMax - V, c.RLoad) + c.IpMin; };
    Extended V = zero.VpMin;
    Extended Vg = 0;
    Report.MoveTo(kRight, scale.Y(1000 * zero.IpMax));
    const Extended gridStep = gridModeEndV <= 100 ? 0.25L : 0.5L;
    while (Vg > -gridModeEndV - 1) {
        Vg -= gridStep;
        Walk([&] { return load(V) > PlateCurrent(c, Vg, V) && V < c.VpMax; }, [&] { V += 1; });
        Walk([&] { return load(V) < PlateCurrent(c, Vg, V); }, [&] { V -= 0.1L; });
        Walk([&] { return load(V) > PlateCurrent(c, Vg, V); }, [&] { V += 0.01L; });
        Report.LineTo(scale.X(Vg), scale.Y(1000 * load(V)));
    }
}

void DrawGridCurvePlot(TBaseReport& Report, const TPlateReportSnapshot& page, const CircuitState& c,
                       const TAxes& a, const TPlotScale& scale) {
    const int endV = page.GridModeEndV;
    if (page.LoadLine)
        DrawGridLoadLine(Report, c, scale, endV);

    SetPen(Report, clBlack, -2);
    Report.TextBKMode = TBKMode::bkOpaque;
    Report.YPos = 6.7;
    Report.PrintCenterAt(Text(FormatVolts(-endV)), kLeft);

    CircuitState milli = c;
    milli.ModelK = milli.ModelK * 1000;
    for (int k = a.CurveCount; k >= 1; --k) {
        const Extended vp = Extended(k) * page.GridModeStep;
        Report.MoveTo(kLeft, kBottom);
        bool stopped = false;
        long vg = -endV;
        for (; vg <= 0; ++vg) {
            const Extended i = PlateCurrent(milli, vg, vp);
            if (i > a.AxisEndI) {
                stopped = true;
                break;
            }
            Report.LineTo(scale.X(vg), scale.Y(i));
        }
        if (stopped)
            Report.PrintXY(static_cast<double>(0.9L + scale.ScaleV * (vg + endV)), 1.45,
                           Text(FormatVolts(vp)));
    }
}

// ---------------------------------------------------------------- data block and pictures

class TDataBlock {
public:
    explicit TDataBlock(TBaseReport& report) : Report(report) { Report.YPos = 7.25; }

    void Heading(const QString& text) {
        if (!First)
            Report.NewLine(); // the blank line after the group before
        First = false;
        Report.SetFont(QStringLiteral("Arial"), 12);
        Report.SetBold(true);
        Report.PrintLeftAt(text, 0.75);
        Report.NewLine();
    }

    void Row(const char* label, const std::string& value) { Row(label, Text(value)); }
    void Row(const char* label, const QString& value) {
        Report.SetFont(QStringLiteral("Arial"), 10);
        Report.PrintRightAt(QString::fromUtf8(label), 3.0);
        Report.PrintLeftAt(value, 3.0);
        Report.NewLine();
    }

    void End() { Report.NewLine(); }

private:
    TBaseReport& Report;
    bool First = true;
};

void PrintDataBlock(TBaseReport& Report, const TPlateReportSnapshot& page, const CircuitState& c) {
    TDataBlock out(Report);
    out.Heading(QStringLiteral("Characteristics @ ") + Text(FormatVolts(c.VpIdle)) + QStringLiteral(" & ") +
                Text(FormatAmps(c.IpIdle)));
    out.Row("Number of parallel triodes = ", QString::number(c.NTubes));
    out.Row("Amplification Factor (µ) = ", FormatNumber(c.ModelMu0));
    out.Row("Plate Resistance (rp) = ", FormatOhms(c.Rp));
    out.Row("Transconductance (gm) = ", FormatAmps(c.Gm));

    out.Heading(QStringLiteral("Maximum Ratings per ") + page.TubeText);
    out.Row("Plate Voltage (Vmax) = ", FormatVolts(c.VMax));
    out.Row("Plate Current (Imax) = ", FormatAmps(c.IMax));
    out.Row("Plate Disipation (Wmax) = ", FormatWatts(c.PMax));

    out.Heading(QStringLiteral("Circuit Operating Points"));
    out.Row("Plate Load Resistance = ", FormatOhms(c.RLoad));
    out.Row("Plate Voltage = ", FormatVolts(c.VpIdle));
    out.Row("Plate Current = ", FormatAmps(c.IpIdle));
    out.Row("Plate Dissipation@Idle = ", FormatWatts(FMul(c.IpIdle, c.VpIdle)));
    out.End();
}

// A tube picture the main window shows; the drawing is kept with the page and drawn on each
// device it goes to.
void DrawTubePicture(TBaseReport& Report, const TPicturePainter& picture, const QRectF& rect) {
    if (picture)
        Report.StretchDraw(rect, picture);
}

} // namespace

void PrintPlateCurves(TBaseReport& Report, const TPlateReportSnapshot& Page) {
    PrintPlateCurves(Report, Page, TheCircuit());
}

void PrintPlateCurves(TBaseReport& Report, const TPlateReportSnapshot& page, const CircuitState& Circuit) {
    const CircuitState& c = Circuit;
    PrintFurniture(Report, PlateCurvesFurniture(TubeTitle(c.NTubes, page.TubeText)));

    // An axis end of 0 or a text that is no number ends the run here, after the furniture.
    const TAxes a = ReadAxes(page);
    const Extended scaleV = FDiv(7.0L, Extended(a.AxisEndV));
    const Extended scaleI = FDiv(5.0L, Extended(a.AxisEndI));

    PrintAxisLabels(Report, page);
    DrawFrameAndGrid(Report, a.AxisEndI);

    if (page.PlateCurves)
        DrawPlateCurvePlot(Report, page, c, a, TPlotScale(scaleV, scaleI));
    else if (page.GridCurves)
        DrawGridCurvePlot(Report, page, c, a,
                          TPlotScale(FDiv(7.0L, Extended(page.GridModeEndV)), scaleI, -page.GridModeEndV));
    // The transfer function has no plot on this page.

    PrintDataBlock(Report, page, c);
    DrawTubePicture(Report, page.BasePicture, TBaseReport::CreateRect(4, 8, 5.53, 9.53));
    DrawTubePicture(Report, page.OutlinePicture, TBaseReport::CreateRect(6, 7.5, 7.55, 9.7));
}
