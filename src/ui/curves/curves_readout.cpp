// The curves page's cursor read-out, inversion and bitmap export.
#include <QRadioButton>
#include <QToolButton>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/tube_law.h"
#include "ui/curves/curves_grid.h"
#include "ui/curves/curves_page.h"
#include "ui/curves/curves_ui.h"
#include "ui/kit/bitmap_export.h"
#include "ui/kit/hints.h"
#include "ui/kit/save_dialog.h"

namespace {

enum class ReadoutMode { PlateCurves, GridCurves, Transfer };

struct CursorPoint {
    Extended Vp = 0;
    Extended Vg = 0;
    Extended Ip = 0;
    Extended Shown = 0; // the value after "Vg = ": the grid voltage, or the input in transfer mode
};

} // namespace

void TCurvesPage::PaintBox1MouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    const ReadoutMode mode = Ui->SpdBtnGridLines->isChecked()    ? ReadoutMode::PlateCurves
                             : Ui->SpdBtnPlateLines->isChecked() ? ReadoutMode::GridCurves
                                                                 : ReadoutMode::Transfer;
    // Until a plate-curve or grid-curve plot has set the scales there is nothing to read.
    if (mode != ReadoutMode::Transfer && (XScale == 0 || YScale == 0))
        return;
    const CircuitState& c = Circuit;
    const Extended W = Ui->PaintBox1->width();
    const Extended H = Ui->PaintBox1->height();
    std::string text = "|  Vp = ";
    try {
        CursorPoint p;
        switch (mode) {
        case ReadoutMode::PlateCurves:
            p.Ip = (H - Y) / YScale / 1000;
            p.Vp = XScale * X;
            p.Vg = GridVoltage(c, p.Ip, p.Vp);
            p.Shown = p.Vg;
            break;
        case ReadoutMode::GridCurves:
            p.Ip = (H - Y) / YScale / 1000;
            p.Vg = XScale * X - GridModeEndV;
            p.Vp = PlateVoltage(c, p.Vg, p.Ip);
            p.Shown = p.Vg;
            break;
        case ReadoutMode::Transfer: {
            const Extended vin = -c.VinPeak + (X / W) * 2 * c.VinPeak;
            p.Vg = c.VgIdle + vin;
            p.Shown = vin;
            if (Ui->RdBtnI->isChecked()) {
                p.Ip = c.IpMax - (Y / H) * (c.IpMax - c.IpMin);
                p.Vp = PlateVoltage(c, p.Vg, p.Ip);
            } else {
                p.Vp = c.VpMax - (Y / H) * (c.VpMax - c.VpMin);
                p.Ip = PlateCurrent(c, p.Vg, p.Vp);
            }
            break;
        }
        }
        // Small-signal figures by differences of one volt either side; they are the read-out's
        // alone and leave the circuit's MuDyn, Gm and Rp as the calculation set them.
        const Extended mu = Checked((PlateVoltage(c, p.Vg - 1, p.Ip) - PlateVoltage(c, p.Vg + 1, p.Ip)) / 2);
        const Extended gm = Checked((PlateCurrent(c, p.Vg + 1, p.Vp) - PlateCurrent(c, p.Vg - 1, p.Vp)) / 2);
        // Where both neighbours are cut off gm is 0: rp is left empty rather than dividing by it.
        const bool hasRp = gm != 0;
        const Extended rp = hasRp ? FDiv(mu, gm) : 0;
        const bool plate = mode == ReadoutMode::PlateCurves;

        text += FormatVoltsFixed(static_cast<Extended>(RoundHalfEven(p.Vp)));
        text += "    Vg = ";
        text += FormatVoltsFixed(p.Shown);
        text += "    Ip = ";
        text += FormatAmpsFixed(p.Ip);
        text += "     P = ";
        text += plate ? FormatWatts(p.Ip * p.Vp) : FormatNumberFixed(p.Ip * p.Vp);
        text += plate ? "    gm = " : " w    gm = ";
        text += FormatNumberFixed(1000 * gm);
        text += " ma/v    mu = ";
        text += FormatNumberFixed(mu);
        text += "    rp = ";
        if (hasRp)
            text += plate ? FormatOhmsFixed(rp) : FormatOhms(rp);
    } catch (const EPlatformError&) {
        // A mouse move never brings up an error box; the hint keeps the last read-out.
        return;
    }
    ShowHintNow(Ui->PaintBox1, QString::fromStdString(text));
}

void TCurvesPage::PaintBox1Click(QObject*) {
    Plot.invertPixels();
    Ui->PaintBox1->update();
}

void TCurvesPage::SpeedButton37Click(QObject*) {
    if (!SaveDialog1().Execute(this))
        return;
    SaveMonochromeBmp(Plot, SaveDialog1().FileName);
}
