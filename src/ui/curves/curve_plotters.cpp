// The three plotters of the curves page: plate curves, grid curves and the transfer function.
#include "ui/curves/curve_plotters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "model/formatters.h"
#include "model/plot_walks.h"
#include "model/solver.h"
#include "model/tube_law.h"
#include "model/walk_budget.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "ui/curves/curves_grid.h"
#include "ui/curves/curves_labels.h"
#include "ui/curves/curves_page.h"
#include "ui/curves/curves_ui.h"
#include "ui/kit/hints.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlack(0, 0, 0);

constexpr int kPixelLimit = 30000;

// A walk down the grid voltage: from Vg while above End, in steps of Step.
struct TGridWalk {
    Extended& Vg;
    Extended End;
    Extended Step;
};

// After a point of a walk down the grid voltage that ended at the plate voltage it began with,
// having asked the law only at plate voltages up to vp where the tube is cut off down to the
// walk's last point, every later point repeats it: the line runs level to the last point. Takes the walk's
// steps as the walk does and draws that one line; false, with nothing done, when the cut-off cannot be shown.
template <class ToX>
bool RunLevelToEnd(TPlotCanvas& canvas, TWalkBudget& budget, const CircuitState& c, TGridWalk walk,
                   Extended vp, int y, ToX x) {
    Extended last = walk.Vg;
    while (last > walk.End) {
        const Extended next = last - walk.Step;
        if (next == last || !TWalkBudget::InRange(next, -kPlateVoltageRange, kPlateVoltageRange))
            break;
        last = next;
    }
    // Only a positive perveance gives no negative currents, which the walks' tests rely on.
    if (!(c.ModelK > 0) || !CutOffDownTo(c, walk.Vg, last, vp))
        return false;
    const Extended from = walk.Vg;
    while (walk.Vg > walk.End && budget.StepVolts(walk.Vg, walk.Vg - walk.Step, kDrawnPointSteps)) {
    }
    if (walk.Vg != from)
        canvas.LineTo(x(walk.Vg), y);
    return true;
}

int WholeNumber(const QComboBox* box) {
    return static_cast<int>(StrToInt(TextOf(box)));
}

bool AnyZeroText(std::initializer_list<const QComboBox*> boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [](const QComboBox* b) { return IsZeroText(TextOf(b)); });
}

// The idle point in red and, once a swing is solved, its two ends in lime, each marked by lines
// to both axes. xs holds the idle, positive-peak and negative-peak abscissae (plate or grid volts).
template <class ToX, class ToY>
void DrawOperatingPoints(TPlotCanvas& canvas, int bottom, ToX x, ToY y, const std::array<Extended, 3>& xs,
                         const CircuitState& c) {
    const auto point = [&](Extended v, Extended ip) {
        canvas.MoveTo(2, y(ip));
        canvas.LineTo(x(v), y(ip));
        canvas.LineTo(x(v), bottom - 2);
    };
    canvas.SetPen(kRed, 2);
    point(xs[0], c.IpIdle);
    if (c.IpMax > 0) {
        canvas.SetPen(kLime, 2);
        point(xs[1], c.IpMax);
        point(xs[2], c.IpMin);
    }
}

// A polyline on the canvas whose points, where several fall on one column in a row, are drawn as
// the lines from the first of them to the highest, the lowest and the last: upright lines on
// one column, of one pen, paint together just what the line from the lowest to the highest
// paints. Lines of no length, the only ones of a column whose points are all one, are drawn as
// the polyline draws them.
class TColumnPolyline final {
public:
    TColumnPolyline(TPlotCanvas& canvas, bool merge) : Canvas(canvas), Merge(merge) {}
    void LineTo(int x, int y) {
        if (!Merge) {
            Canvas.LineTo(x, y);
            return;
        }
        if (Points > 0 && x == Column) {
            Lowest = std::max(Lowest, y);
            Highest = std::min(Highest, y);
            Last = y;
            ++Points;
            return;
        }
        Flush();
        Canvas.LineTo(x, y);
        Column = x;
        First = Lowest = Highest = Last = y;
        Points = 1;
    }
    ~TColumnPolyline() { Flush(); }
    TColumnPolyline(const TColumnPolyline&) = delete;
    TColumnPolyline& operator=(const TColumnPolyline&) = delete;

private:
    void Flush() {
        if (Points < 2)
            return;
        if (Highest == Lowest) {
            Canvas.LineTo(Column, First);
            return;
        }
        int at = First;
        for (const int y : {Highest, Lowest, Last})
            if (y != at) {
                Canvas.LineTo(Column, y);
                at = y;
            }
    }

    TPlotCanvas& Canvas;
    bool Merge;
    int Column = 0;
    int First = 0, Lowest = 0, Highest = 0, Last = 0;
    long Points = 0;
};

// The curves of one pen, drawn one after another, each a polyline and a label. A curve waits
// until the next one is known: its polyline is left out when the next polyline draws all its
// pixels again (the same points, or an upright line from the same start as long within the
// image), and its label when the next label's box holds its box (a label paints its whole box).
// Either would only be painted over, so the plot ends the same pixel for pixel.
class TCurveQueue final {
public:
    TCurveQueue(TPlotCanvas& canvas, bool skipCovered)
        : Canvas(canvas), SkipCovered(skipCovered), Height(canvas.Height()) {}
    void MoveTo(int x, int y) { Building.Points.assign(1, QPoint(x, y)); }
    void LineTo(int x, int y) { Building.Points.push_back(QPoint(x, y)); }
    // Starts the next curve with the points of its polyline, its start included.
    void Begin(std::vector<QPoint>&& points) { Building.Points = std::move(points); }
    // Ends the curve being built with its label.
    void Label(int x, int y, const QString& text) {
        Building.LabelAt = QPoint(x, y);
        Building.Text = text;
        Building.LabelWidth = SkipCovered ? Canvas.TextWidth(text) : 0;
        Building.HasLabel = true;
        Offer();
    }
    // Ends the curve being built without a label.
    void Unlabelled() {
        Building.HasLabel = false;
        Offer();
    }
    // Draws the curve still waiting, and what an error left of the one being built.
    ~TCurveQueue() {
        Draw(Pending, true, true);
        Building.HasLabel = false;
        Draw(Building, true, false);
    }
    TCurveQueue(const TCurveQueue&) = delete;
    TCurveQueue& operator=(const TCurveQueue&) = delete;

private:
    struct Curve {
        std::vector<QPoint> Points;
        bool HasLabel = false;
        QPoint LabelAt;
        QString Text;
        int LabelWidth = 0;
    };

    void Offer() {
        if (HavePending) {
            const bool lineCovered = SkipCovered && LineCovers(Building, Pending);
            const bool labelCovered = SkipCovered && LabelCovers(Building, Pending);
            Draw(Pending, !lineCovered, !labelCovered);
        }
        std::swap(Pending, Building);
        HavePending = true;
        Building.Points.clear();
    }
    void Draw(const Curve& c, bool line, bool label) {
        if (!HavePending)
            return;
        if (line && c.Points.size() > 1) {
            Canvas.MoveTo(c.Points.front().x(), c.Points.front().y());
            TColumnPolyline polyline(Canvas, SkipCovered);
            for (size_t k = 1; k < c.Points.size(); ++k)
                polyline.LineTo(c.Points[k].x(), c.Points[k].y());
        }
        if (label && c.HasLabel)
            Canvas.TextOut(c.LabelAt.x(), c.LabelAt.y(), c.Text);
    }
    bool LineCovers(const Curve& next, const Curve& c) const {
        if (c.Points.size() <= 1 || next.Points == c.Points)
            return true; // a lone point draws nothing
        if (c.Points.size() != 2 || next.Points.size() != 2 || next.Points[0] != c.Points[0])
            return false;
        const QPoint from = c.Points[0];
        const QPoint to = c.Points[1];
        const QPoint nextTo = next.Points[1];
        // Upright lines from the same start: the next one reaches at least as far, or as far as
        // the image's edge.
        if (to.x() != from.x() || nextTo.x() != from.x())
            return false;
        return to.y() <= from.y() ? nextTo.y() <= std::max(to.y(), 0)
                                  : nextTo.y() >= std::min(to.y(), Height - 1);
    }
    static bool LabelCovers(const Curve& next, const Curve& c) {
        if (!c.HasLabel)
            return true;
        return next.HasLabel && next.LabelAt.y() == c.LabelAt.y() && next.LabelAt.x() <= c.LabelAt.x() &&
               next.LabelAt.x() + next.LabelWidth >= c.LabelAt.x() + c.LabelWidth;
    }

    TPlotCanvas& Canvas;
    bool SkipCovered;
    int Height;
    Curve Building;
    Curve Pending;
    bool HavePending = false;
};

// Where a plate curve's walk ended: the last plate voltage and its current.
struct TPlateCurveEnd {
    int K;
    Extended Current;
};

// How a plate curve's walk runs: up to the current endI or the plate voltage endV; levelRuns
// lets it leave out the points that provably lie on one row (the plot's axes both rising).
struct TPlateCurveLimits {
    int EndI;
    int EndV;
    bool LevelRuns;
};

// The points k = 0, 1, ... volts of the plate curve at vg, each the law's current or 0, put in points
// until the current passes endI or k reaches endV, each paid for from the budget. Where the
// law's shape bounds every current between two points to one row, the points between are left
// out: the lines between points of one row, the plot's x rising, paint just the level line from
// the first to the last, which is drawn instead. The points left out are paid for all the same,
// so the budget ends the walk where it would have ended it.
template <class ToX, class ToY>
TPlateCurveEnd WalkPlateCurve(std::vector<QPoint>& points, TWalkBudget& budget, const TMilliampModel& milli,
                              Extended vg, TPlateCurveLimits limits, ToX x, ToY y) {
    using Range = TPlateCurveBounds::Range;
    const TPlateCurveBounds bounds(milli.State(), vg);
    PlateCurve curve(milli.State(), vg);
    const auto exactAt = [&](int k) -> Range {
        const Extended current = std::max<Extended>(curve.Current(k), 0);
        return {current, current};
    };
    // Bounds of the currents that probes found, kept for the points the walk then reaches.
    std::array<std::pair<int, Range>, 4> probes;
    probes.fill({-1, {0, 0}});
    size_t nextProbe = 0;
    // The current at k within bounds: of the estimate where the walk may use one, else exact.
    const auto rangeAt = [&](int k) -> Range {
        for (const auto& [at, range] : probes)
            if (at == k)
                return range;
        Range around{0, 0};
        if (limits.LevelRuns && bounds.Around(k, around))
            return around;
        return exactAt(k);
    };
    int stride = 2; // how far the first probe from a point looks ahead
    int wait = 0;   // points to take one by one before the next probe
    int k = 0;
    Extended current = 0;
    for (; budget.Charge(kDrawnPointSteps); ++k) {
        Range at = rangeAt(k);
        int row = y(at.Low);
        // A point whose row, or whether the curve ends there, its bounds leave open is worked
        // out exactly; so is every point the curve ends on.
        if (at.Low != at.High && (y(at.High) != row || at.High > limits.EndI || k >= limits.EndV)) {
            at = exactAt(k);
            row = y(at.Low);
        }
        current = at.High;
        points.emplace_back(x(k), row);
        if (current > limits.EndI || k >= limits.EndV)
            break;
        if (!limits.LevelRuns || wait-- > 0)
            continue;
        // Probes gallop ahead while the row holds and close in on where it ends.
        int last = k;
        Range atLast = at;
        for (int ahead = stride; ahead >= 2;) {
            const long long room =
                std::min<long long>(limits.EndV - 1 - last, budget.StepsLeft(kDrawnPointSteps) - (last - k));
            if (room < 2)
                break;
            const int probe = last + static_cast<int>(std::min<long long>(ahead, room));
            Range atProbe{0, 0};
            try {
                atProbe = rangeAt(probe);
            } catch (const EPlatformError&) {
                break; // the points one by one meet the error where they meet it
            }
            Range between{0, 0};
            if (bounds.Between(last, probe, atLast, atProbe, between) && between.High <= limits.EndI &&
                y(between.Low) == row && y(between.High) == row) {
                last = probe;
                atLast = atProbe;
                ahead = std::min(2 * ahead, 1 << 20);
            } else {
                probes[nextProbe] = {probe, atProbe};
                nextProbe = (nextProbe + 1) % probes.size();
                ahead /= 2;
            }
        }
        // A steep stretch goes on one by one for a while; a level one probes as far again.
        stride = std::max(2, last - k);
        wait = last == k ? 3 : 0;
        if (last > k) {
            budget.Charge(kDrawnPointSteps * (last - k));
            points.emplace_back(x(last), row);
            k = last;
            current = atLast.High;
        }
    }
    return {k, current};
}

// A plate curve as its walk left it, for the drawing: the polyline from its start, and how it
// ended.
struct TWalkedCurve {
    enum class TEnd { Labelled, Unlabelled, Failed };
    std::vector<QPoint> Points;
    TEnd End = TEnd::Labelled;
    QPoint LabelAt;
    Extended Vg = 0; // the grid voltage the label names
};

// The plate curves pass from the thread that walks them to the one that draws them, in the
// order walked; the walk's error, if one ended it, follows the last curve.
class TCurveChannel final {
public:
    void Put(TWalkedCurve&& curve) {
        const std::lock_guard lock(Mutex);
        Curves.push_back(std::move(curve));
        Ready.notify_one();
    }
    void Finish(std::exception_ptr error) {
        const std::lock_guard lock(Mutex);
        Error = std::move(error);
        Done = true;
        Ready.notify_one();
    }
    // Waits for the next curve; false once the walk has ended and every curve has been taken.
    bool Take(TWalkedCurve& curve) {
        std::unique_lock lock(Mutex);
        Ready.wait(lock, [&] { return !Curves.empty() || Done; });
        if (Curves.empty())
            return false;
        curve = std::move(Curves.front());
        Curves.pop_front();
        return true;
    }
    // The walk's error, once every curve has been taken.
    std::exception_ptr TakenError() {
        const std::lock_guard lock(Mutex);
        return Error;
    }
    void Stop() noexcept { Stopping = true; }
    bool Stopped() const noexcept { return Stopping; }

private:
    std::mutex Mutex;
    std::condition_variable Ready;
    std::deque<TWalkedCurve> Curves;
    bool Done = false;
    std::exception_ptr Error;
    std::atomic<bool> Stopping = false;
};

// Ends a walk's thread however the drawing ends: a drawing that fails stops the walk first.
class TJoinOnExit final {
public:
    TJoinOnExit(TCurveChannel& channel, std::thread& walker) : Channel(channel), Walker(walker) {}
    ~TJoinOnExit() {
        Channel.Stop();
        if (Walker.joinable())
            Walker.join();
    }
    TJoinOnExit(const TJoinOnExit&) = delete;
    TJoinOnExit& operator=(const TJoinOnExit&) = delete;

private:
    TCurveChannel& Channel;
    std::thread& Walker;
};

} // namespace

// ---- helpers -----------------------------------------------------------------------------------

bool PlotShortcuts = true;

void SetPlotShortcutsForTests(bool on) noexcept {
    PlotShortcuts = on;
}

bool PointShortcuts = true;

void SetPointShortcutsForTests(bool on) noexcept {
    PointShortcuts = on;
}

void TCurvesPage::ReportPlotEnd(bool cutShort) {
    // A whole plot takes back the message of a cut-short one, and nothing else.
    if (!cutShort && !CutShortShown)
        return;
    CutShortShown = cutShort;
    QStatusTipEvent tip(cutShort ? QStringLiteral("Not every curve could be drawn.") : QString());
    QCoreApplication::sendEvent(Ui->PaintBox1, &tip);
}

TPlotCanvas::TPlotCanvas(QImage& image) : Painter(&image) {
    Painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    // Plain pixels, as the screen font drew them: no grey edges to blacken in the 1-bit export.
    font.setStyleStrategy(QFont::NoAntialias);
    Painter.setFont(font);
    Metrics = QFontMetrics(Painter.font());
    SetPen(kBlack, 1);
}

TPlotCanvas::~TPlotCanvas() {
    DrawWaitingLines();
}

void TPlotCanvas::SetPen(const QColor& colour, int width) {
    DrawWaitingLines();
    Painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Wider pens stroke the lines of one call as one outline, so they draw line by line.
    ThinPen = width <= 1;
}

void TPlotCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (ThinPen) {
        Waiting.emplace_back(At, to);
        if (Waiting.size() >= 4096)
            DrawWaitingLines();
    } else {
        Painter.drawLine(At, to);
    }
    At = to;
}

void TPlotCanvas::DrawWaitingLines() {
    if (Waiting.empty())
        return;
    Painter.drawLines(Waiting.data(), static_cast<int>(Waiting.size()));
    Waiting.clear();
}

int TPlotCanvas::TextWidth(const QString& text) {
    // Plots repeat their label texts many times over (a rounded voltage for many curves).
    const auto known = Widths.constFind(text);
    if (known != Widths.constEnd())
        return *known;
    const int width = Metrics.horizontalAdvance(text);
    Widths.insert(text, width);
    return width;
}

int TPlotCanvas::Height() const {
    return Painter.device()->height();
}

void TPlotCanvas::TextOut(int x, int y, const QString& text) {
    DrawWaitingLines();
    const QPen pen = Painter.pen();
    const QRect box(x, y, TextWidth(text), Metrics.height());
    Painter.fillRect(box, Qt::white);
    Painter.setPen(kBlack);
    Painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    Painter.setPen(pen);
}

TGridVoltageTerms::TGridVoltageTerms(const CircuitState& state, int span) : State(state), Span(span) {
    if (span >= 0)
        Terms.resize(static_cast<size_t>(span) + 1);
}

Extended TGridVoltageTerms::Current(int Vg, Extended Vp) {
    if (Vg > 0 || Vg < -Span)
        return ::PlateCurrent(State, Vg, Vp);
    PlateLawTerms& terms = Terms[static_cast<size_t>(Vg + Span)];
    if (!terms.Matches(State, Vg))
        terms.Reset(State, Vg);
    return terms.Current(State, Vp);
}

Extended TMilliampModel::PlateCurrent(Extended Vg, Extended Vp) const {
    return ::PlateCurrent(Scaled, Vg, Vp);
}

TShowOnExit::~TShowOnExit() {
    Area->update();
}

int Pixel(Extended x) {
    // Plots ask for many pixels: well inside the 64-bit range the whole number nearest to x, ties
    // to even, is the one that adding and taking away 2^63 leaves, as the extended sum rounds to
    // whole numbers there (of the magnitude, since the rounding is symmetric).
    if (x > -1e9L && x < 1e9L) {
        constexpr Extended kWhole = 0x1p63L;
        const Extended nearest = x >= 0 ? (x + kWhole) - kWhole : -((-x + kWhole) - kWhole);
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(nearest), -kPixelLimit, kPixelLimit));
    }
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(x), -kPixelLimit, kPixelLimit));
}

long long LinesInRange(int step) noexcept {
    if (step == 0)
        return std::numeric_limits<int>::max();
    return static_cast<long long>(kPlateVoltageRange) / std::abs(step);
}

Extended DissipationStep(Extended span, bool fine) noexcept {
    struct Row {
        Extended upTo, fine, coarse;
    };
    constexpr Row rows[] = {{50, 0.1L, 0.3L},  {100, 0.2L, 0.6L}, {200, 0.5L, 1.5L},
                            {400, 1.0L, 3.0L}, {600, 1.5L, 4.5L}, {800, 2.0L, 6.0L}};
    for (const Row& row : rows)
        if (span <= row.upTo)
            return fine ? row.fine : row.coarse;
    return fine ? 2.5L : 7.5L;
}

// ---- plate curves -----------------------------------------------------------------------------

void TCurvesPage::DrawPlateCurves(QObject*) {
    if (!Ui->SpdBtnGridLines->isChecked() ||
        AnyZeroText({Ui->CmbBxGridLines, Ui->CmbBxGridV, Ui->CmbBxEndI, Ui->CmbBxEndV}))
        return;
    const TShowOnExit show(Ui->PaintBox1);
    ClearPlotArea();
    Ui->Image2->hide();
    Ui->CmbBxEndV->setEditText(QString::number(PlateModeEndV));
    Ui->CmbBxGridV->setEditText(QString::number(PlateModeStep));
    for (QComboBox* box : {Ui->CmbBxEndI, Ui->CmbBxEndV, Ui->CmbBxGridLines, Ui->CmbBxGridV})
        box->setEnabled(true);
    SetCaption(Ui->lblLines, QStringLiteral("# Grid lines"));
    SetHint(
        Ui->CmbBxGridLines,
        QStringLiteral("Number of grid lines displayed| Enter the number of grid lines to be displayed."));
    SetHint(
        Ui->CmbBxGridV,
        QStringLiteral("Grid voltage increments| Enter the size of the grid voltage increment per step."));
    MoveLabelLeft(Ui->Lbl0V, TagOf(Ui->Lbl0V));
    Ui->LblZero->show();
    SetHint(Ui->ShapeV, QStringLiteral("|Plate Voltage"));
    SetHint(Ui->ShapeI, QStringLiteral("|Plate Current"));
    Ui->Panel1->resize(Ui->Panel1->width(), Ui->Bevel27->y() - 1);
    Ui->ChkBxPosVg->setEnabled(true);

    SetCurrentAxisLabels();
    SetPlateVoltageAxisLabels();
    for (QLabel* label : {Ui->LabelA, Ui->LabelB, Ui->LabelC, Ui->LabelD, Ui->LabelE})
        SetCaption(label, QString());

    const int n = WholeNumber(Ui->CmbBxGridLines);
    PlateModeStep = WholeNumber(Ui->CmbBxGridV);
    const int e = WholeNumber(Ui->CmbBxEndI);
    PlateModeEndV = WholeNumber(Ui->CmbBxEndV);
    const int W = Ui->PaintBox1->width();
    const int H = Ui->PaintBox1->height();
    XScale = Round48(FDiv(PlateModeEndV, W));
    YScale = Round48(FDiv(H, e));

    ClearPlotArea();
    const CircuitState& c = Circuit;
    const TMilliampModel milli(c);
    TPlotCanvas canvas(Plot);
    // One budget for the whole plot: a spent budget ends the drawing where it has got to.
    TWalkBudget budget;
    const auto x = [&](Extended v) { return Pixel(FDiv(v, XScale)); };
    const auto yA = [&](Extended i) { return Pixel(H - 1000 * i * YScale); };
    const auto ymA = [&](Extended i) { return Pixel(H - i * YScale); };

    if (Ui->SpdBtnIVPoints->isChecked())
        DrawOperatingPoints(canvas, H, x, yA, {c.VpIdle, c.VpMin, c.VpMax}, c);
    if (Ui->SpdBtnLoadLine->isChecked()) {
        canvas.SetPen(kNavy, 2);
        canvas.MoveTo(0, yA(c.IpIdle + FDiv(c.VpIdle, c.RLoad)));
        canvas.LineTo(x(c.VpIdle + c.IpIdle * c.RLoad), H);
    }
    if (Ui->SpdBtnVmax->isChecked()) {
        canvas.SetPen(kRed, 2);
        canvas.MoveTo(x(c.VMax), 2);
        canvas.LineTo(x(c.VMax), H);
        canvas.SetPen(kRed, 1);
    }
    if (Ui->SpdBtnImax->isChecked()) {
        canvas.SetPen(kRed, 2);
        const int y = H - Pixel(1000 * c.IMax * c.NTubes * YScale);
        canvas.MoveTo(2, y);
        canvas.LineTo(W, y);
        canvas.SetPen(kRed, 1);
    }
    if (Ui->SpdBtnWp->isChecked()) {
        canvas.SetPen(kRed, 1);
        const Extended p = c.PMax * c.NTubes;
        const Extended vt = FDiv(p, e / 1000.0L);
        // The hyperbola I = P / V enters the plot at the top, at plate voltage vt.
        if (PlateModeEndV > vt) {
            const int p0 = Pixel(FDiv(vt, XScale));
            canvas.MoveTo(p0, 0);
            for (int col = p0 + 1; col <= W; ++col)
                canvas.LineTo(col, yA(FDiv(p, XScale * col)));
        }
    }
    if (Ui->SpdBtnRk->isChecked() && c.Rk > 0) {
        canvas.SetPen(kMaroon, 2);
        canvas.MoveTo(0, H);
        const Extended rk = FDiv(c.Rk, c.NTubes);
        const Extended d = e / 2000.0L;
        Extended vg = 0;
        TColumnPolyline line(canvas, PlotShortcuts);
        for (int k = PlateModeEndV / 500; k <= PlateModeEndV && budget.Charge(kDrawnPointSteps); ++k) {
            // Lower the bias until the cathode current it implies meets the tube's current; the
            // walk only asks which side of that current the tube's is on.
            while (1000 * (-vg) / rk < PlateCurrentAt(milli.State(), vg, k))
                if (!budget.StepVolts(vg, vg - d, kTubeLawSteps))
                    break;
            const Extended i = std::max<Extended>(milli.PlateCurrent(vg, k), 0);
            line.LineTo(x(k), ymA(i));
            vg += 0.1L;
        }
    }

    canvas.SetPen(kBlack, 1);
    const int first = Ui->ChkBxPosVg->isChecked() ? n / 3 : 0;
    // A curve whose current stays under half a pixel lies wholly on the row below the plot, its
    // label too (at the right edge, below the plot): it changes no pixel. The bound is a little
    // under half a pixel, so the rounding of the law cannot put a point on the bottom row.
    const bool skipUnseen = PlotShortcuts && e > 0 && PlateModeEndV > 0;
    const Extended unseen = FDiv(0.4L, YScale);
    // However many grid lines are typed, the curves share the plot's budget; no curve is drawn
    // for a grid voltage beyond the physical range.
    const long long reach = LinesInRange(PlateModeStep);
    const long long top = std::min<long long>(first, reach);
    const long long bottom = std::max<long long>(-static_cast<long long>(n), -reach);
    bool cutShort = top < first || bottom > -static_cast<long long>(n);
    // The curves are walked on a thread of their own, one after another as the budget pays for
    // them, while this one labels and draws those walked so far: the walk only works with the
    // tube law, reading the circuit and the plot's scales, which nothing changes while this runs.
    TCurveChannel channel;
    const auto walk = [&] {
        std::exception_ptr error;
        try {
            TCutOffDown cutOffDown(milli.State(), static_cast<Extended>(bottom) * PlateModeStep);
            for (long long i = top; i >= bottom && !channel.Stopped(); --i) {
                const Extended vg = static_cast<Extended>(i) * PlateModeStep;
                if (!TWalkBudget::InRange(vg, -kPlateVoltageRange, kPlateVoltageRange)) {
                    cutShort = true;
                    continue;
                }
                if (skipUnseen && PlateCurveStaysAtMost(milli.State(), vg, 0, PlateModeEndV, unseen)) {
                    if (!budget.Charge(2 * kTubeLawSteps))
                        break;
                    // Once the tube is cut off up to the end voltage, so it is at every lower line.
                    if (PlateModeStep > 0 && cutOffDown.At(vg, PlateModeEndV))
                        break;
                    continue;
                }
                TWalkedCurve curve;
                curve.Points.emplace_back(0, H);
                TPlateCurveEnd end{0, 0};
                try {
                    end = WalkPlateCurve(curve.Points, budget, milli, vg,
                                         {e, PlateModeEndV, skipUnseen && PointShortcuts && XScale > 0}, x,
                                         ymA);
                } catch (...) {
                    // What the walk drew before its error is drawn all the same.
                    curve.End = TWalkedCurve::TEnd::Failed;
                    channel.Put(std::move(curve));
                    throw;
                }
                if (!budget.Charge(kDrawnLabelSteps)) {
                    curve.End = TWalkedCurve::TEnd::Unlabelled;
                    channel.Put(std::move(curve));
                    break;
                }
                // A curve that leaves the top early is labelled where it leaves, the others at the
                // right.
                curve.Vg = vg;
                curve.LabelAt = end.K < 0.93L * PlateModeEndV ? QPoint(x(end.K) - 3, 1)
                                                              : QPoint(W - 25, ymA(end.Current) + 10);
                channel.Put(std::move(curve));
            }
        } catch (...) {
            error = std::current_exception();
        }
        channel.Finish(std::move(error));
    };
    {
        std::thread walker(walk);
        const TJoinOnExit join(channel, walker);
        TCurveQueue curves(canvas, PlotShortcuts);
        TWalkedCurve curve;
        while (channel.Take(curve)) {
            curves.Begin(std::move(curve.Points));
            if (curve.End == TWalkedCurve::TEnd::Labelled)
                curves.Label(curve.LabelAt.x(), curve.LabelAt.y(), Q(FormatNumber(curve.Vg)));
            else if (curve.End == TWalkedCurve::TEnd::Unlabelled)
                curves.Unlabelled();
        }
        if (const std::exception_ptr error = channel.TakenError())
            std::rethrow_exception(error);
    }
    ReportPlotEnd(cutShort || budget.Exhausted());
}

// ---- grid curves ------------------------------------------------------------------------------

void TCurvesPage::DrawGridCurves(QObject*) {
    if (!Ui->SpdBtnPlateLines->isChecked())
        return;
    Ui->CmbBxEndV->setEditText(QString::number(GridModeEndV));
    Ui->CmbBxGridV->setEditText(QString::number(GridModeStep));
    if (AnyZeroText({Ui->CmbBxGridLines, Ui->CmbBxGridV, Ui->CmbBxEndI, Ui->CmbBxEndV}))
        return;
    const TShowOnExit show(Ui->PaintBox1);
    for (QComboBox* box : {Ui->CmbBxEndI, Ui->CmbBxEndV, Ui->CmbBxGridLines, Ui->CmbBxGridV})
        box->setEnabled(true);
    Ui->LblZero->hide();
    MoveLabelLeft(Ui->Lbl0V, Ui->PaintBox1->x() - Ui->Lbl0V->width() / 2);
    SetHint(Ui->ShapeV, QStringLiteral("|Grid Voltage"));
    SetHint(Ui->ShapeI, QStringLiteral("|Plate Current"));

    const int n = WholeNumber(Ui->CmbBxGridLines);
    GridModeStep = WholeNumber(Ui->CmbBxGridV);
    EndI = WholeNumber(Ui->CmbBxEndI);
    GridModeEndV = WholeNumber(Ui->CmbBxEndV);
    const int W = Ui->PaintBox1->width();
    const int H = Ui->PaintBox1->height();
    XScale = Round48(FDiv(GridModeEndV, W));
    YScale = Round48(FDiv(H, EndI));

    SetCurrentAxisLabels();
    Ui->Image2->hide();
    for (QLabel* label : {Ui->LabelA, Ui->LabelB, Ui->LabelC, Ui->LabelD, Ui->LabelE})
        SetCaption(label, QString());
    SetGridVoltageAxisLabels();
    ClearPlotArea();
    SetCaption(Ui->lblLines, QStringLiteral("# Plate Lines"));
    SetHint(
        Ui->CmbBxGridLines,
        QStringLiteral("Number of plate lines displayed| Enter the number of plate lines to be displayed."));
    SetHint(
        Ui->CmbBxGridV,
        QStringLiteral("Plate voltage increments| Enter the size of the Plate voltage increment per step."));
    Ui->Panel1->resize(Ui->Panel1->width(), Ui->Bevel27->y() - 1);
    Ui->ChkBxPosVg->setEnabled(false);

    const CircuitState& c = Circuit;
    const TMilliampModel milli(c);
    // Every curve and the voltage limit walk the same whole grid voltages.
    TGridVoltageTerms gridTerms(milli.State(), GridModeEndV);
    TPlotCanvas canvas(Plot);
    // One budget for the whole plot: a spent budget ends the drawing where it has got to.
    TWalkBudget budget;
    const Extended span = GridModeEndV;
    const auto x = [&](Extended vg) { return Pixel(FDiv(vg + span, XScale)); };
    const auto yA = [&](Extended i) { return Pixel(H - 1000 * i * YScale); };
    const auto ymA = [&](Extended i) { return Pixel(H - i * YScale); };
    const auto amps = [&](Extended vg, Extended vp) { return PlateCurrentAt(c, vg, vp); };
    // Points without current lie below the plot only while the current axis points up.
    const bool skipCutOff = PlotShortcuts && EndI > 0;

    if (Ui->SpdBtnWp->isChecked()) {
        canvas.SetPen(kRed, 1);
        const Extended p = c.PMax * c.NTubes;
        Extended vp = FDiv(p, EndI / 1000.0L);
        Extended vg = GridVoltage(c, EndI / 1000.0L, vp);
        canvas.MoveTo(x(vg), 0);
        const Extended step = DissipationStep(std::fabs(span), c.Fine1);
        const Extended vpLimit = std::fabs(span) * c.ModelMu0;
        Extended highest = vp;
        const auto ampsAt = [&](Extended v) {
            highest = std::max(highest, v);
            return amps(vg, v);
        };
        while (vg > -span - 1 && budget.StepVolts(vg, vg - step, kDrawnPointSteps)) {
            const Extended start = vp;
            highest = vp;
            while (FDiv(p, vp) > ampsAt(vp) && vp < vpLimit)
                if (!budget.StepVolts(vp, vp + 1, kTubeLawSteps))
                    break;
            while (FDiv(p, vp) < ampsAt(vp))
                if (!budget.StepVolts(vp, vp - 0.1L, kTubeLawSteps))
                    break;
            canvas.LineTo(x(vg), yA(FDiv(p, vp)));
            if (skipCutOff && vp == start && !budget.Exhausted() &&
                RunLevelToEnd(canvas, budget, c, {vg, -span - 1, step}, highest, yA(FDiv(p, vp)), x))
                break;
        }
    }
    if (Ui->SpdBtnVmax->isChecked()) {
        canvas.SetPen(kRed, 2);
        canvas.MoveTo(-20, H + 45);
        int vg = -GridModeEndV;
        // The cut-off part of the curve lies on a row below the plot.
        if (skipCutOff) {
            const int reach = CutOffReach(milli.State(), vg, c.VMax);
            if (reach >= vg) {
                canvas.MoveTo(x(reach), ymA(-1));
                vg = reach + 1;
            }
        }
        for (; vg <= 0 && budget.Charge(kDrawnPointSteps); ++vg) {
            Extended i = gridTerms.Current(vg, c.VMax);
            if (i == 0)
                i = -1;
            if (i > 1.1L * EndI)
                break;
            canvas.LineTo(x(vg), ymA(i));
        }
    }
    if (Ui->SpdBtnRk->isChecked() && c.Rk > 0) {
        canvas.SetPen(kMaroon, 2);
        canvas.MoveTo(W, H);
        canvas.LineTo(0, Pixel(H - FDiv(1000 * span, FDiv(c.Rk, c.NTubes)) * YScale));
    }
    if (Ui->SpdBtnImax->isChecked()) {
        canvas.SetPen(kRed, 2);
        const int y = H - Pixel(1000 * c.IMax * c.NTubes * YScale);
        canvas.MoveTo(2, y);
        canvas.LineTo(W, y);
        canvas.SetPen(kRed, 1);
    }
    if (Ui->SpdBtnIVPoints->isChecked())
        DrawOperatingPoints(canvas, H, x, yA, {c.VgIdle, c.VgMin, c.VgMax}, c);
    if (Ui->SpdBtnLoadLine->isChecked()) {
        // The zero-grid point for this plot alone; the solved VpMin, IpMax and VgMin stay.
        const ZeroGridPoint zero = FindZeroGridPoint(c, budget);
        canvas.SetPen(kNavy, 2);
        Extended vp = zero.VpMin;
        Extended vg = 0;
        canvas.MoveTo(W, yA(zero.IpMax));
        const auto load = [&](Extended v) { return c.IpMin + FDiv(c.VpMax - v, c.RLoad); };
        const Extended step = std::fabs(span) <= 100 ? 0.25L : 0.5L;
        long walk = 1;
        // The highest plate voltage at which a point's walks asked the law for the current.
        Extended highest = vp;
        const auto ampsAt = [&](Extended v) {
            highest = std::max(highest, v);
            return amps(vg, v);
        };
        while (vg > -span - 1 && budget.StepVolts(vg, vg - step, kDrawnPointSteps)) {
            const Extended start = vp;
            highest = vp;
            while (load(vp) > ampsAt(vp) && vp < c.VpMax)
                if (!budget.StepVolts(vp, vp + 1, kTubeLawSteps))
                    break;
            while (load(vp) < ampsAt(vp))
                if (!budget.StepVolts(vp, vp - 0.1L, kTubeLawSteps))
                    break;
            // Past cut-off this last walk can run for hundreds of volts in 0.01 V steps: it is
            // found by halving, up to the edge of the plate-voltage range, each evaluation paid
            // for from the budget.
            const Extended room = std::floor((kPlateVoltageRange - vp) / 0.01L);
            if (room >= 1)
                vp = WalkUpWhile(
                    vp, 0.01L, static_cast<long>(std::min<Extended>(room, 2 * kPlateVoltageRange / 0.01L)),
                    walk, [&](Extended v) { return budget.Charge(kTubeLawSteps) && load(v) > ampsAt(v); });
            canvas.LineTo(x(vg), yA(load(vp)));
            // A point that ends where it started, having met no current, repeats at every lower
            // grid voltage where the tube stays cut off up to the highest plate voltage it tried:
            // the halving finds the same end whatever its hint, since the load line falls.
            if (skipCutOff && vp == start && !budget.Exhausted() &&
                RunLevelToEnd(canvas, budget, c, {vg, -span - 1, step}, highest, yA(load(vp)), x))
                break;
        }
    }

    canvas.SetPen(kBlack, 1);
    // No curve is drawn for a plate voltage beyond the physical range.
    const long long top = std::min<long long>(n, LinesInRange(GridModeStep));
    const bool cutShort = top < n;
    {
        TCurveQueue curves(canvas, PlotShortcuts);
        for (long long j = top; j >= 1; --j) {
            const Extended vp = static_cast<Extended>(j) * GridModeStep;
            curves.MoveTo(-20, H);
            int vg = -GridModeEndV;
            // The cut-off part of the curve lies on the row below the plot.
            if (skipCutOff) {
                const int reach = CutOffReach(milli.State(), vg, vp);
                if (reach >= vg) {
                    curves.MoveTo(x(reach), H);
                    vg = reach + 1;
                }
            }
            for (; vg <= 0 && budget.Charge(kDrawnPointSteps); ++vg) {
                const Extended i = gridTerms.Current(vg, vp);
                if (i > 1.1L * EndI)
                    break;
                curves.LineTo(x(vg), ymA(i));
            }
            if (!budget.Charge(kDrawnLabelSteps)) {
                curves.Unlabelled();
                break;
            }
            // A curve that stays on the plot up to 0 V has its label just beyond the right edge.
            curves.Label(x(std::min(vg, 0)) + 1, 3, Q(FormatVolts(vp)));
        }
    }
    ReportPlotEnd(cutShort || budget.Exhausted());
}

// ---- transfer function ------------------------------------------------------------------------

void TCurvesPage::DrawTransferCurve(QObject*) {
    if (!Ui->SpdBtnTrnsfr->isChecked())
        return;
    const TShowOnExit show(Ui->PaintBox1);
    ShowGrid(Ui->Image2);
    for (QComboBox* box : {Ui->CmbBxEndI, Ui->CmbBxEndV, Ui->CmbBxGridLines, Ui->CmbBxGridV})
        box->setEnabled(false);
    Ui->LblZero->hide();
    MoveLabelLeft(Ui->Lbl0V, Ui->PaintBox1->x() - Ui->Lbl0V->width() / 2);
    const int W = Ui->PaintBox1->width();
    const int H = Ui->PaintBox1->height();
    Ui->Lbl0I->move(Ui->Lbl0I->x(), Ui->PaintBox1->y() + H - 1 - Ui->Lbl0I->height() / 2);
    SetHint(Ui->ShapeV, QStringLiteral("|Grid Voltage"));
    ClearPlotArea();
    Ui->Panel1->resize(Ui->Panel1->width(), Ui->RdBtnV->y() + Ui->RdBtnV->height() + 4);
    Ui->ChkBxPosVg->setEnabled(false);

    const CircuitState& c = Circuit;
    const bool current = Ui->RdBtnI->isChecked();
    QLabel* vertical[] = {Ui->Lbl5I, Ui->LabelA, Ui->Lbl4I, Ui->LabelB, Ui->Lbl3I, Ui->LabelC,
                          Ui->Lbl2I, Ui->LabelD, Ui->Lbl1I, Ui->LabelE, Ui->Lbl0I};
    SetHint(Ui->ShapeI, current ? QStringLiteral("|Plate Current") : QStringLiteral("|Plate Voltage"));
    for (int k = 0; k <= 10; ++k) {
        const Extended f = (10 - k) / 10.0L;
        SetCaption(vertical[k], current ? Q(FormatAmps(c.IpMin + f * (c.IpMax - c.IpMin)))
                                        : Q(FormatVolts(c.VpMin + f * (c.VpMax - c.VpMin))));
    }
    QLabel* horizontal[] = {Ui->Lbl0V, Ui->Lbl1V, Ui->Lbl2V, Ui->Lbl3V, Ui->Lbl4V, Ui->Lbl5V,
                            Ui->Lbl6V, Ui->Lbl7V, Ui->Lbl8V, Ui->Lbl9V, Ui->Lbl10V};
    for (int k = 0; k <= 4; ++k)
        SetCaption(horizontal[k], Q(FormatVolts(-c.VinPeak * (5 - k) / 5.0L)));
    SetCaption(Ui->Lbl5V, QStringLiteral("  0v  "));
    for (int k = 6; k <= 10; ++k)
        SetCaption(horizontal[k], QStringLiteral("+") + Q(FormatVolts(c.VinPeak * (k - 5) / 5.0L)));

    TPlotCanvas canvas(Plot);
    // One budget for the whole plot: a spent budget ends the drawing where it has got to. Its
    // size is some tens of milliseconds of the plot's own steps, which the plot of any solved
    // swing stays within: the plate-current plot carries its search from point to point, the
    // plate-voltage plot starts every point's search afresh (and its steps cost more).
    TWalkBudget budget(!PlotShortcuts ? kWalkBudget : current ? kWalkBudget / 2 : kWalkBudget / 5);
    const auto x = [&](Extended vg) { return Pixel(FDiv((vg - c.VgMax) * W, c.VgMin - c.VgMax)); };
    const Extended s = std::fabs(c.VgMax - c.VgMin) <= 100 ? 0.5L : 1.0L;

    if (current) {
        canvas.SetPen(kRed, 1);
        canvas.MoveTo(0, H);
        canvas.LineTo(W, 0);
        canvas.SetPen(kBlack, 2);
        Extended vp = c.VpMin;
        Extended vg = c.VgMin;
        const auto load = [&](Extended v) { return c.IpMin + FDiv(c.VpMax - v, c.RLoad); };
        // Once the tube is shown to be cut off from the grid voltage reached down to the walk's
        // end, at every plate voltage up to cutOffUpTo, the law gives no current there: the
        // walks compare the load line with 0, as the law's order itself does.
        bool cutOff = false;
        Extended cutOffUpTo = 0;
        // The point's plate curve, its grid voltage's terms of the law kept for its walks.
        std::optional<PlateCurve> curve;
        const auto underLoad = [&](Extended v) {
            const Extended l = load(v);
            return cutOff && v <= cutOffUpTo ? l > 0 : curve->Order(v, l) < 0;
        };
        const auto overLoad = [&](Extended v) {
            const Extended l = load(v);
            return cutOff && v <= cutOffUpTo ? l < 0 : curve->Order(v, l) > 0;
        };
        TColumnPolyline line(canvas, PlotShortcuts);
        const Extended lowest = std::max(c.VgMax - 1 - s, -kPlateVoltageRange);
        while (vg > c.VgMax - 1 && budget.StepVolts(vg, vg - s, kDrawnPointSteps)) {
            curve.emplace(c, vg);
            // The highest plate voltage at which the walks asked the law.
            Extended highest = vp;
            const auto stepVolts = [&](Extended next) {
                const bool stepped = budget.StepVolts(vp, next, kTubeLawSteps);
                highest = std::max(highest, vp);
                return stepped;
            };
            // The walks only ask which side of the load line the plate curve is on.
            while (underLoad(vp) && vp < c.VpMax)
                if (!stepVolts(vp + 1))
                    break;
            if (c.Fine1) {
                while (overLoad(vp))
                    if (!stepVolts(vp - 0.1L))
                        break;
                while (underLoad(vp))
                    if (!stepVolts(vp + 0.01L))
                        break;
            }
            line.LineTo(x(vg), Pixel(FDiv((c.IpMax - load(vp)) * H, c.IpMax - c.IpMin)));
            if (PlotShortcuts && !cutOff && c.ModelK > 0) {
                // Room above the plate voltages asked so far, for the walks of the later points.
                const Extended upTo = highest + 1;
                cutOff = CutOffDownTo(c, vg, lowest, upTo) && LawDefinedDownTo(c, lowest);
                cutOffUpTo = upTo;
            }
        }
    } else {
        canvas.SetPen(kGreen, 1);
        canvas.MoveTo(0, 0);
        canvas.LineTo(W, H - 1);
        canvas.SetPen(kBlack, 1);
        canvas.MoveTo(0, 0);
        TColumnPolyline line(canvas, PlotShortcuts);
        Extended vg = c.VgMax;
        const auto load = [&](Extended i) { return c.VpMax - (i - c.IpMin) * c.RLoad; };
        // The walked current is that of all paralleled triodes.
        const Extended range = kTriodeCurrentRange * std::abs(c.NTubes);
        const auto stepCurrent = [&](Extended& i, Extended di) {
            return budget.Step(i, i + di, -range, range, kTubeLawSteps);
        };
        // The first walk climbs the load line to where it meets the plate curve; where the
        // plate voltage rises with the current it can only meet it once, and is found by halving.
        const bool halve = PlotShortcuts && c.RLoad > 0 && c.IpMin >= 0;
        while (c.VgMin > vg && budget.StepVolts(vg, vg + s, kDrawnPointSteps)) {
            Extended i = c.IpMin;
            if (halve && PlateVoltageRises(c, vg))
                i = WalkWhile(i, 0.001L, -range, range, [&](Extended v) {
                    return budget.Charge(kTubeLawSteps) && load(v) > PlateVoltageAt(c, vg, v) && v < c.IpMax;
                });
            else
                while (load(i) > PlateVoltageAt(c, vg, i) && i < c.IpMax)
                    if (!stepCurrent(i, 0.001L))
                        break;
            while (load(i) < PlateVoltageAt(c, vg, i))
                if (!stepCurrent(i, -0.0001L))
                    break;
            while (load(i) > PlateVoltageAt(c, vg, i))
                if (!stepCurrent(i, 0.00001L))
                    break;
            line.LineTo(x(vg), Pixel(FDiv((c.VpMax - load(i)) * H, c.VpMax - c.VpMin)));
        }
    }
    ReportPlotEnd(budget.Exhausted());
}
