#include "reports/report_circuit.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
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
#include "ui/kit/spin_edit.h"
#include "ui/main/main.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"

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

// A row whose value is the caption of a main-window label as it is shown.
struct CaptionRow {
    const char* Label;
    QLabel* TMainForm::*Caption;
};

constexpr std::array<CaptionRow, 7> kTubeDataRows = {{
    {"Amplification Factor (µ)", &TMainForm::ptmuLbl},
    {"Transconductance (gp)", &TMainForm::Lblgp},
    {"Transconductance (gm)", &TMainForm::LblGm},
    {"Plate Resistance (rp)", &TMainForm::Lblrp},
    {"Max Plate Voltage", &TMainForm::Label59},
    {"Max Plate Current", &TMainForm::Label60},
    {"Max Plate Disipation", &TMainForm::Label39},
}};

constexpr std::array<CaptionRow, 5> kTransformerRows = {{
    {"Heat dissipation", &TMainForm::HeatLbl},
    {"Winding Ratio", &TMainForm::RatioLbl},
    {"Winding Ratio²", &TMainForm::Ratio2Lbl},
    {"Primary nductance", &TMainForm::InductLbl},
    {"Efficiencey", &TMainForm::PotentLbl},
}};

constexpr std::array<CaptionRow, 10> kOutputStageRows = {{
    {"Plate dissipation @ Idle", &TMainForm::platedisLbl},
    {"Average plate dissipation", &TMainForm::platedisLbl2},
    {"Max plate dissipation ratio", &TMainForm::LabelPDisPercent},
    {"Ouptput impedance", &TMainForm::TubeZoLbl},
    {"Gain", &TMainForm::GainLbl},
    {"PSRR", &TMainForm::PSRRLbl},
    {"Rectification", &TMainForm::RectLbl},
    {"Slew rate of input", &TMainForm::SlewRateLbl},
    {"Plate efficiencey", &TMainForm::PlateEffLbl},
    {"Stage efficiencey", &TMainForm::LblTottalEff},
}};

// "Output into Load" after its three rows that name RMS or peak values.
constexpr std::array<CaptionRow, 6> kLoadRows = {{
    {"Output impedance", &TMainForm::SpkrZoLbl},
    {"Damping factor", &TMainForm::DFLbl},
    {"Distortion 2nd", &TMainForm::DistLbl},
    {"2nd harmonic in -dB", &TMainForm::LblDist3rd},
    {"Distortion 3rd", &TMainForm::Label9},
    {"3rd harmonic in -dB", &TMainForm::Label11},
}};

QString Caption(const TMainForm& Main, QLabel* TMainForm::*label) {
    return (Main.*label)->text();
}

template <std::size_t N>
void CaptionRows(TSectionWriter& out, const TMainForm& Main, const std::array<CaptionRow, N>& rows,
                 bool lastEndsReport = false) {
    for (std::size_t k = 0; k < N; ++k)
        out.Row(rows[k].Label, Caption(Main, rows[k].Caption), !(lastEndsReport && k + 1 == N));
}

bool CathodeBias(const TMainForm& Main) {
    return Main.SchematicPage->RadioButtonCathode->isChecked();
}

void PrintTextSections(TBaseReport& Report, const TMainForm& Main, const CircuitState& c) {
    TSectionWriter out(Report);
    const bool cathode = CathodeBias(Main);

    out.Heading("Circuit Setup");
    out.Row("Output tube type", Main.CmbBxTubeText() + QStringLiteral(" x ") + Main.UnitsSpnEdt->Text());
    out.Row("Output Transformer", Main.CmbBxTranText());
    out.Row("Bias method", cathode ? QStringLiteral("Cathode") : QStringLiteral("Fixed"));
    out.Row("Plate load resistance", Text(FormatOhms(c.RLoad)));
    out.Row("Plate idle current", Text(FormatAmps(StrToFloat(Main.IqCmbBxText().toStdString()) / 1000)));
    out.Row("B+ voltage", Text(FormatVolts(c.BPlus)));
    out.Row("Peak input voltage", Text(FormatVolts(c.VinPeak)));
    out.Row("Tran. primary resistance", Text(FormatOhms(c.PrimaryDCR)));

    out.Heading("Tube Data");
    CaptionRows(out, Main, kTubeDataRows);
    out.Heading("Transformer Data");
    CaptionRows(out, Main, kTransformerRows);
    out.Heading("Output Stage");
    CaptionRows(out, Main, kOutputStageRows);

    if (cathode) {
        out.Heading("Cathode resistor");
        out.Row("Resistor value", Text(FormatOhms(c.Rk)));
        out.Row("Heat dissipation", Caption(Main, &TMainForm::RkDisLbl));
        out.Row("Bypass capacitor value", Caption(Main, &TMainForm::CkLbl));
    }

    out.Heading("Output into Load");
    const bool rms = Main.OutputinRMS1->isChecked();
    out.Row(rms ? "Power (RMS)" : "Power (peak)", Caption(Main, &TMainForm::OutputLbl));
    out.Row(rms ? "Voltage (RMS)" : "Voltage (peak)", Caption(Main, &TMainForm::SpkrVLbl));
    out.Row(rms ? "Current (RMS)" : "Current (peak)", Caption(Main, &TMainForm::SpkrILbl));
    CaptionRows(out, Main, kLoadRows, true);
}

// ---------------------------------------------------------------- dynamics table

struct DynamicsColumn {
    double X;
    std::array<CaptionRow, 5> Rows;
};

// The label of each row ends at the column's x, its value starts there.
constexpr std::array<DynamicsColumn, 3> kDynamicsColumns = {{
    {4.7,
     {{{"Vp max  =  ", &TMainForm::PeakVlbl},
       {"Delta  =  ", &TMainForm::LblVpD1},
       {"Vp avg  =  ", &TMainForm::LabelVpIdle},
       {"Delta  =  ", &TMainForm::LblVpD2},
       {"Vp min  =  ", &TMainForm::MinVLbl}}}},
    {6.1,
     {{{"Vg max  =  ", &TMainForm::VgmaxLbl},
       {"Delta  =  ", &TMainForm::LblVgD1},
       {"Vg avg  =  ", &TMainForm::LabelVgIdle},
       {"Delta  =  ", &TMainForm::LblVgD2},
       {"Vg min  =  ", &TMainForm::VgMinLbl}}}},
    {7.5,
     {{{"Ip min  =  ", &TMainForm::MinILbl},
       {"Delta  =  ", &TMainForm::LblIpD1},
       {"Ip avg  =  ", &TMainForm::LabelIpIdle},
       {"Delta  =  ", &TMainForm::LblIpD2},
       {"Ip max  =  ", &TMainForm::PeakIlbl}}}},
}};

void PrintDynamicsTable(TBaseReport& Report, const TMainForm& Main) {
    Report.YPos = 6.0;
    Report.SetFont(QStringLiteral("Arial"), 12);
    Report.SetBold(true);
    Report.PrintLeftAt(QStringLiteral("IV Dynamics: "), 3.5);
    Report.SetFont(QStringLiteral("Arial"), 10);
    Report.PrintTabbedLine(Main.AddRectification1->isChecked()
                               ? QStringLiteral("Rectification Effect Included")
                               : QStringLiteral("Rectification Effect Excluded"));
    for (const DynamicsColumn& column : kDynamicsColumns) {
        Report.YPos = 6.2;
        Report.SetFont(QStringLiteral("Arial"), 10);
        for (const CaptionRow& row : column.Rows) {
            Report.PrintRightAt(QString::fromUtf8(row.Label), column.X);
            Report.PrintLeftAt(Caption(Main, row.Caption), column.X);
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

// The schematic labels whose captions print over the picture, in their order of printing.
constexpr std::array<QLabel * TSchematicPage::*, 9> kItalicCaptions = {{
    &TSchematicPage::LblBPlus,
    &TSchematicPage::LblVp,
    &TSchematicPage::LblVh,
    &TSchematicPage::LblVRk,
    &TSchematicPage::LblVh2,
    &TSchematicPage::LblVacIn,
    &TSchematicPage::LblVacIn2,
    &TSchematicPage::LblFilV,
    &TSchematicPage::LblFilV2,
}};

constexpr std::array<QLabel * TSchematicPage::*, 10> kUprightCaptions = {{
    &TSchematicPage::LblInputCap,
    &TSchematicPage::LblGridStop,
    &TSchematicPage::LblRg,
    &TSchematicPage::LblR1,
    &TSchematicPage::LblR2,
    &TSchematicPage::LblRk,
    &TSchematicPage::LblRkCap,
    &TSchematicPage::LblRkW,
    &TSchematicPage::LblReg,
    &TSchematicPage::LblReg2,
}};

constexpr std::array<QLabel * TSchematicPage::*, 3> kBoldCaptions = {{
    &TSchematicPage::LblRl,
    &TSchematicPage::LblTran,
    &TSchematicPage::LblTube,
}};

// Each caption prints where its label stands over the picture on screen, mapped into the printed
// rectangle: the page keeps every label in a free place beside its part, for its widest text, so
// the caption clears the drawing on paper too. The label's alignment says which edge holds.
template <std::size_t N>
void PrintCaptions(TBaseReport& Report, const TSchematicPage& page, const QRect& picture,
                   const std::array<QLabel * TSchematicPage::*, N>& captions) {
    const double sx = (kSchematicRight - kSchematicLeft) / picture.width();
    const double sy = (kSchematicBottom - kSchematicTop) / picture.height();
    for (QLabel* TSchematicPage::*member : captions) {
        const QLabel& label = *(page.*member);
        const QRectF box = QRectF(label.geometry()).translated(-picture.topLeft());
        Report.YPos = kSchematicTop + box.center().y() * sy + kBaselineBelowMiddle;
        const Qt::Alignment align = label.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignRight)
            Report.PrintRightAt(label.text(), kSchematicLeft + box.right() * sx);
        else if (align & Qt::AlignHCenter)
            Report.PrintCenterAt(label.text(), kSchematicLeft + box.center().x() * sx);
        else
            Report.PrintLeftAt(label.text(), kSchematicLeft + box.left() * sx);
    }
}

void PrintSchematic(TBaseReport& Report, const TMainForm& Main) {
    const TSchematicPage& page = *Main.SchematicPage;
    // Every picture shares one box on the page; the visible one's stands for them all.
    QRect pictureBox = page.PictureWidget(SchematicPicture(1))->geometry();
    for (int k = 1; k <= SchematicPictureCount; ++k) {
        const auto picture = static_cast<SchematicPicture>(k);
        if (page.PictureWidget(picture)->isHidden())
            continue;
        pictureBox = page.PictureWidget(picture)->geometry();
        Report.StretchDraw(
            TBaseReport::CreateRect(kSchematicLeft, kSchematicTop, kSchematicRight, kSchematicBottom),
            [picture](QPainter& painter, const QRectF& target) {
                PaintSchematicPicture(painter, target, picture);
            });
    }
    Report.SetFont(QStringLiteral("Arial"), 8);
    Report.SetItalic(true);
    PrintCaptions(Report, page, pictureBox, kItalicCaptions);
    Report.SetFont(QStringLiteral("Arial"), 8);
    Report.SetItalic(false);
    PrintCaptions(Report, page, pictureBox, kUprightCaptions);
    Report.SetBold(true);
    PrintCaptions(Report, page, pictureBox, kBoldCaptions);
}

} // namespace

void BeforePrintCircuitReport(TBaseReport& Report) {
    Report.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    Report.StatusText << QString() << QString();
    Report.MarginTop = 1.25;
    Report.MarginBottom = 0.75;
}

void PrintCircuitReport(TBaseReport& Report, const TMainForm& Main) {
    PrintCircuitReport(Report, Main, TheCircuit());
}

void PrintCircuitReport(TBaseReport& Report, const TMainForm& Main, const CircuitState& Circuit) {
    DrawGraph(Report, Circuit);
    PrintFurniture(Report, CircuitResultsFurniture(TubeTitle(Circuit.NTubes, Main.CmbBxTubeText())));
    PrintTextSections(Report, Main, Circuit);
    PrintDynamicsTable(Report, Main);
    PrintSchematic(Report, Main);
}
