#pragma once
// Drawing helpers of the curves page's plotters.
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QLine>
#include <QPainter>
#include <QString>
#include <algorithm>

#include <vector>

#include "model/circuit_state.h"
#include "model/tube_law.h"

class QImage;
class QWidget;

// A canvas pen on the plot image: a current position, moved or drawn to,
// and text drawn at a top-left point on an opaque white background.
//
// The lines of a pen one pixel wide are handed to the painter together, as they come, before
// anything else is drawn: the painter draws each such line on its own, so the pixels are those
// of drawing them one by one, at a fraction of the cost per line.
class TPlotCanvas final {
public:
    explicit TPlotCanvas(QImage& image);
    ~TPlotCanvas();
    TPlotCanvas(const TPlotCanvas&) = delete;
    TPlotCanvas& operator=(const TPlotCanvas&) = delete;
    void SetPen(const QColor& colour, int width);
    void MoveTo(int x, int y) noexcept { At = QPoint(x, y); }
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString& text);
    // The width of the box TextOut paints for text.
    int TextWidth(const QString& text);
    // The height of the image drawn on.
    int Height() const;

private:
    void DrawWaitingLines();

    QPainter Painter;
    QFontMetrics Metrics{QFont()};
    QHash<QString, int> Widths; // of the texts measured so far

    QPoint At;
    bool ThinPen = false;
    std::vector<QLine> Waiting; // lines of the thin pen not yet drawn
};

// The tube law in milliamperes: a copy of the circuit whose perveance is scaled by 1000. The
// circuit itself is never touched, so it is the same after a plot however the plot ends.
class TMilliampModel final {
public:
    explicit TMilliampModel(const CircuitState& circuit) : Scaled(circuit) { Scaled.ModelK *= 1000; }
    Extended PlateCurrent(Extended Vg, Extended Vp) const;
    const CircuitState& State() const noexcept { return Scaled; }

private:
    CircuitState Scaled;
};

// PlateCurrent at the whole grid voltages -span ... 0 that the grid curves walk, each grid
// voltage's terms of the law worked out once for all the curves. The results are exactly those
// of PlateCurrent. Holds a reference to the state, whose model constants must not change.
class TGridVoltageTerms final {
public:
    TGridVoltageTerms(const CircuitState& state, int span);
    Extended Current(int Vg, Extended Vp);

private:
    const CircuitState& State;
    int Span;
    std::vector<PlateLawTerms> Terms;
};

// Shows what a plot has drawn so far when it ends, also when an error ends it.
class TShowOnExit final {
public:
    explicit TShowOnExit(QWidget* area) : Area(area) {}
    ~TShowOnExit();
    TShowOnExit(const TShowOnExit&) = delete;
    TShowOnExit& operator=(const TShowOnExit&) = delete;

private:
    QWidget* Area;
};

// The plotters leave out what changes no pixel (curves wholly below the plot, labels drawn over
// by later ones). Tests turn this off to compare with the drawing of every point.
extern bool PlotShortcuts;
void SetPlotShortcutsForTests(bool on) noexcept;
// Of those, the ones that leave out points and labels while paying the budget for them, so
// that a plot ends where the drawing of every point ends it, also when its budget cuts it
// short. Tests turn these off alone to compare such plots.
extern bool PointShortcuts;
void SetPointShortcutsForTests(bool on) noexcept;

// A pixel coordinate: the nearest whole pixel, halves to even, kept within a range the
// painter draws safely.
int Pixel(Extended x);

// How many curves, counted from 0 V in steps of step volts, lie within the physical range of
// plate and grid voltages.
long long LinesInRange(int step) noexcept;

// The grid-voltage step of the grid curves' dissipation curve for an axis span.
Extended DissipationStep(Extended span, bool fine) noexcept;

// Where a fine walk `while (pred(v)) v += step;` from start stops, found by galloping and halving
// rather than step by step. pred must turn false once and stay false as v grows (a falling load
// line meeting a rising plate curve). At most maxSteps steps are taken. hint carries the last
// walk's length from one point of a curve to the next, where it changes little.
template <class Pred>
Extended WalkUpWhile(Extended start, Extended step, long maxSteps, long& hint, Pred pred) {
    const auto at = [&](long k) { return start + step * k; };
    if (!pred(start)) {
        hint = 0;
        return start;
    }
    long lo = 0; // pred holds at lo and fails at hi
    long hi = std::clamp(hint, 1L, maxSteps);
    if (pred(at(hi))) {
        for (long d = 1;; d *= 2) {
            lo = hi;
            if (lo >= maxSteps)
                return at(maxSteps);
            hi = std::min(lo + d, maxSteps);
            if (!pred(at(hi)))
                break;
        }
    } else {
        for (long d = 1; hi - lo > 1; d *= 2) {
            const long probe = std::max(hi - d, 0L);
            if (probe == 0 || pred(at(probe))) {
                lo = probe;
                break;
            }
            hi = probe;
        }
    }
    while (hi - lo > 1) {
        const long mid = lo + (hi - lo) / 2;
        (pred(at(mid)) ? lo : hi) = mid;
    }
    hint = hi;
    return at(hi);
}
