// The oscilloscope page: the traces of the chosen waveform, its buttons and lists at work, the
// readout under the mouse and the bitmap. Its controls are made in scope_layout.cpp.
#include "ui/scope/scope_page.h"
#include "ui/scope/scope_ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/tube_law.h"
#include "model/walk_budget.h"
#include "platform/convert.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/tag.h"
#include "ui/scope/scope_display.h"
#include "ui/scope/scope_export.h"

namespace {

int Round(Extended x) {
    return static_cast<int>(RoundHalfEven(x));
}

// A line-drawing pen: a current position, moved or drawn to.
class TTracePen {
public:
    TTracePen(QPainter& painter, QRgb colour) : Painter(painter) { Painter.setPen(QPen(QColor(colour), 1)); }
    void MoveTo(int x, int y) { At = QPoint(x, y); }
    void LineTo(int x, int y) {
        const QPoint to(x, y);
        Painter.drawLine(At, to);
        At = to;
    }

private:
    QPainter& Painter;
    QPoint At;
};

// Shows what a trace has drawn so far, also when it stops on an error.
class TShowOnExit {
public:
    explicit TShowOnExit(QWidget* display) : Display(display) {}
    ~TShowOnExit() { Display->update(); }
    TShowOnExit(const TShowOnExit&) = delete;
    TShowOnExit& operator=(const TShowOnExit&) = delete;

private:
    QWidget* Display;
};

} // namespace

// The values every trace computes in its common first steps.
struct TScopePage::TraceSetup {
    int W = 0;
    int H = 0;
    int Mid = 0;
    int FreqPos = 0; // position of the chosen frequency item
    int Quarter = 0; // q: quarter period in whole pixels
    int Half = 0;    // h: half period in whole pixels
    bool DC = false;
};

TScopePage::TScopePage(QWidget* parent)
    : QWidget(parent), Circuit(TheCircuit()), Ui(std::make_unique<TScopePageUi>()) {
    CreateControls();
    ConnectHandlers();
    // Start: square wave, AC, plate only, 200 V per division, "1000".
    ScopeScale = Round48(static_cast<Extended>(Ui->PaintBox2->height()) / (4 * 200));
    ScopeCycles = 2;
    Circuit.WaveRecalc = true;
}

TScopePage::~TScopePage() {
    DisconnectControls(this);
}

void TScopePage::ConnectHandlers() {
    const auto guarded = [this](auto handler, QObject* sender) {
        return [this, handler, sender] { RunGuarded(this, [&] { (this->*handler)(sender); }); };
    };
    connect(Ui->SpdBtnSine, &QToolButton::clicked, this,
            guarded(&TScopePage::SpdBtnSineClick, Ui->SpdBtnSine));
    connect(Ui->SpdBtnTri, &QToolButton::clicked, this, guarded(&TScopePage::SpdBtnTriClick, Ui->SpdBtnTri));
    connect(Ui->SpdBtnSqr, &QToolButton::clicked, this, guarded(&TScopePage::SpdBtnSqrClick, Ui->SpdBtnSqr));
    for (QToolButton* b : {Ui->SpdBtnAC, Ui->SpdBtnDC, Ui->SpdBtnInput, Ui->SpdBtnOutput})
        connect(b, &QToolButton::clicked, this, guarded(&TScopePage::SpdBtnOutputClick, b));
    connect(Ui->SpeedButton38, &QToolButton::clicked, this,
            guarded(&TScopePage::SpeedButton38Click, Ui->SpeedButton38));
    // Only the user's choice runs the list handlers; a selection made by code runs nothing.
    connect(Ui->CmbBxVperD, &QComboBox::activated, this,
            [h = guarded(&TScopePage::CmbBxVperDChange, Ui->CmbBxVperD)](int) { h(); });
    connect(Ui->CmbBxFreq, &QComboBox::activated, this,
            [h = guarded(&TScopePage::CmbBxFreqChange, Ui->CmbBxFreq)](int) { h(); });
    connect(Ui->PaintBox2, &TScopeDisplay::MouseMoved, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) {
                RunGuarded(this, [&] { PaintBox2MouseMove(Ui->PaintBox2, shift, x, y); });
            });
    connect(Ui->PaintBox2, &TScopeDisplay::Clicked, this,
            guarded(&TScopePage::PaintBox2Click, Ui->PaintBox2));
    // The buttons' and lists' mouse and keys.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Ui->SpdBtnAC, Ui->SpdBtnDC, Ui->SpdBtnInput, Ui->SpdBtnOutput, Ui->SpdBtnSine, Ui->SpdBtnSqr,
             Ui->SpdBtnTri, Ui->SpeedButton38, Ui->CmbBxVperD, Ui->CmbBxFreq})
        control->installEventFilter(this);
}

bool TScopePage::eventFilter(QObject* watched, QEvent* event) {
    if (Host) {
        const bool isList = watched == Ui->CmbBxVperD || watched == Ui->CmbBxFreq;
        switch (event->type()) {
        case QEvent::MouseMove:
            if (!isList)
                RunGuarded(this, [&] { Host->ScopeControlHovered(TagOf(watched)); });
            break;
        case QEvent::FocusIn:
            if (isList)
                RunGuarded(this, [&] { Host->ScopeFieldEntered(TagOf(watched)); });
            break;
        case QEvent::KeyPress:
            if (isList) {
                const auto* key = static_cast<QKeyEvent*>(event);
                RunGuarded(this,
                           [&] { Host->ScopeFieldKeyDown(TagOf(watched), key->key(), key->modifiers()); });
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

const QImage& TScopePage::DisplayImage() const {
    return Ui->PaintBox2->Image();
}

void TScopePage::Redraw() {
    DrawChosenTrace();
}

void TScopePage::DrawChosenTrace() {
    if (Ui->SpdBtnSine->isChecked())
        DrawSineTrace(this);
    else if (Ui->SpdBtnSqr->isChecked())
        DrawSquareTrace(this);
    else if (Ui->SpdBtnTri->isChecked())
        DrawTriangleTrace(this);
}

Extended TScopePage::CountedPlateCurrent(Extended vg, Extended vp) {
    ++Evaluations;
    return PlateCurrent(Circuit, vg, vp);
}

bool TScopePage::BeginTrace(TraceSetup& setup) {
    Ui->PaintBox2->ClearToGrid();
    const std::string perDivision = Ui->CmbBxVperD->currentText().toStdString();
    if (IsZeroText(perDivision))
        return false;
    const long n = StrToInt(perDivision);
    if (IsZeroText(Ui->CmbBxFreq->currentText().toStdString()))
        return false;
    setup.FreqPos = Ui->CmbBxFreq->currentIndex();
    ScopeCycles = static_cast<int>(RoundHalfEven(Power(2, setup.FreqPos)));
    setup.W = Ui->PaintBox2->width();
    setup.H = Ui->PaintBox2->height();
    setup.Mid = setup.H / 2;
    setup.Quarter = setup.W / ScopeCycles / 4;
    setup.Half = setup.W / ScopeCycles / 2;
    ScopeScale = Round48(FDiv(setup.H, 4.0L * n));
    setup.DC = Ui->SpdBtnDC->isChecked();
    return true;
}

void TScopePage::RebuildSampleCache(Drive drive, const TraceSetup& s) {
    const CircuitState& c = Circuit;
    const int q = s.Quarter;
    const Extended cycles = ScopeCycles;
    const auto gridAt = [&](int x) -> Extended {
        if (drive == Drive::Sine)
            return c.VgIdle - c.VinPeak * std::sin(2 * std::numbers::pi_v<Extended> * cycles * x / s.W);
        return c.VgIdle - c.VinPeak * FDiv(2.0L * q - x, q);
    };
    const auto loadLine = [&](Extended vp) { return c.IpIdle - FDiv(vp - c.VpIdle, c.RLoad); };
    ScopeSampleCache.assign(2 * q + 1, s.Mid);
    // One budget for the whole rebuild; a stopped search leaves its sample where it got to.
    TWalkBudget budget;
    Extended vp = c.VpIdle;
    for (int x = q; x <= 3 * q; ++x) {
        const Extended vg = gridAt(x);
        while (loadLine(vp) < CountedPlateCurrent(vg, vp) && vp >= 4)
            if (!budget.StepVolts(vp, vp - 1, kTubeLawSteps))
                break;
        // The fine search climbs in tenths; the coarse one in whole volts, so that it too
        // follows the load line above idle.
        const Extended step = c.Fine1 ? 0.1L : 1.0L;
        while (loadLine(vp) > CountedPlateCurrent(vg, vp) && vp <= c.VpMax)
            if (!budget.StepVolts(vp, vp + step, kTubeLawSteps))
                break;
        ScopeSampleCache[x - q] = Round(s.Mid - (vp - c.VpIdle) * ScopeScale);
    }
    Circuit.WaveRecalc = false;
}

void TScopePage::DrawCachedPlateTrace(Drive drive, const TraceSetup& s) {
    const int q = s.Quarter;
    // A cache of another width cannot serve this one.
    if (Circuit.WaveRecalc || ScopeSampleCache.size() != static_cast<size_t>(2 * q + 1))
        RebuildSampleCache(drive, s);
    const int off = s.DC ? Round(ScopeScale * Circuit.VpIdle) : 0;
    QPainter painter(&Ui->PaintBox2->Image());
    TTracePen pen(painter, kScopePlateTrace);
    const auto& cache = ScopeSampleCache;
    pen.MoveTo(0, s.Mid - off);
    for (int c = 0; c <= 2 * s.FreqPos; ++c) {
        const int b = 4 * c * q;
        for (int x = b; x <= b + q; ++x)
            pen.LineTo(x, cache[b + q - x] - off);
        for (int x = b + q; x <= b + 3 * q; ++x)
            pen.LineTo(x, cache[x - b - q] - off);
        for (int x = b + 3 * q; x <= b + 4 * q; ++x)
            pen.LineTo(x, cache[b + 5 * q - x] - off);
    }
}

void TScopePage::DrawSineTrace(QObject*) {
    TShowOnExit show(Ui->PaintBox2);
    TraceSetup s;
    if (!BeginTrace(s))
        return;
    if (Ui->SpdBtnOutput->isChecked())
        DrawCachedPlateTrace(Drive::Sine, s);
    if (Ui->SpdBtnInput->isChecked()) {
        const CircuitState& c = Circuit;
        const Extended g = s.DC ? RoundHalfEven(c.VgIdle) : 0;
        QPainter painter(&Ui->PaintBox2->Image());
        TTracePen pen(painter, kScopeGridTrace);
        pen.MoveTo(0, Round(s.Mid - ScopeScale * g));
        const Extended cycles = ScopeCycles;
        for (int x = 1; x <= s.W; ++x) {
            const Extended drive = c.VinPeak * std::sin(2 * std::numbers::pi_v<Extended> * cycles * x / s.W);
            pen.LineTo(x, s.Mid - Round(ScopeScale * (g - drive)));
        }
    }
}

void TScopePage::DrawTriangleTrace(QObject*) {
    TShowOnExit show(Ui->PaintBox2);
    TraceSetup s;
    if (!BeginTrace(s))
        return;
    if (Ui->SpdBtnOutput->isChecked())
        DrawCachedPlateTrace(Drive::Triangle, s);
    if (Ui->SpdBtnInput->isChecked()) {
        const CircuitState& c = Circuit;
        const Extended g = s.DC ? RoundHalfEven(c.VgIdle) : 0;
        const int q = s.Quarter;
        QPainter painter(&Ui->PaintBox2->Image());
        TTracePen pen(painter, kScopeGridTrace);
        pen.MoveTo(0, Round(s.Mid - ScopeScale * g));
        int x = q;
        for (int i = 0; i < ScopeCycles; ++i) {
            pen.LineTo(x, Round(s.Mid - ScopeScale * (g - c.VinPeak)));
            x += 2 * q;
            pen.LineTo(x, Round(s.Mid - ScopeScale * (g + c.VinPeak)));
            x += q;
            pen.LineTo(x, Round(s.Mid - ScopeScale * g));
            x += q;
        }
    }
}

void TScopePage::DrawSquareTrace(QObject*) {
    TShowOnExit show(Ui->PaintBox2);
    TraceSetup s;
    if (!BeginTrace(s))
        return;
    const CircuitState& c = Circuit;
    QPainter painter(&Ui->PaintBox2->Image());
    const auto row = [&](Extended v) { return Round(s.Mid - v * ScopeScale); };
    const int h = s.Half;
    if (Ui->SpdBtnOutput->isChecked()) {
        const Extended p = s.DC ? 0 : c.VpIdle;
        TTracePen pen(painter, kScopePlateTrace);
        pen.MoveTo(0, row(c.VpIdle - p));
        int x = 0;
        for (int i = 0; i < ScopeCycles; ++i) {
            pen.LineTo(x, row(c.VpMax - p));
            x += h;
            pen.LineTo(x, row(c.VpMax - p));
            pen.LineTo(x, row(c.VpMin - p));
            x += h;
            pen.LineTo(x, row(c.VpMin - p));
        }
    }
    if (Ui->SpdBtnInput->isChecked()) {
        const Extended g = s.DC ? c.VgIdle : 0;
        TTracePen pen(painter, kScopeGridTrace);
        pen.MoveTo(0, row(g));
        int x = 0;
        for (int i = 0; i < ScopeCycles; ++i) {
            pen.LineTo(x, row(g - c.VinPeak));
            x += h;
            pen.LineTo(x, row(g - c.VinPeak));
            pen.LineTo(x, row(g + c.VinPeak));
            x += h;
            pen.LineTo(x, row(g + c.VinPeak));
        }
    }
}

void TScopePage::SpdBtnSineClick(QObject* Sender) {
    Circuit.WaveRecalc = true;
    DrawSineTrace(Sender);
}

void TScopePage::SpdBtnTriClick(QObject* Sender) {
    Circuit.WaveRecalc = true;
    DrawTriangleTrace(Sender);
}

void TScopePage::SpdBtnSqrClick(QObject* Sender) {
    Circuit.WaveRecalc = true;
    DrawSquareTrace(Sender);
}

void TScopePage::SpdBtnOutputClick(QObject*) {
    Circuit.WaveRecalc = true;
    DrawChosenTrace();
}

void TScopePage::CmbBxVperDChange(QObject*) {
    const std::string text = Ui->CmbBxVperD->currentText().toStdString();
    if (IsZeroText(text))
        return;
    const Extended n = StrToInt(text);
    Ui->LabelV1->setText(QString::fromStdString(FormatVolts(2 * n)));
    Ui->LabelV2->setText(QString::fromStdString(FormatVolts(n)));
    Ui->LabelIncV->setText(QString::fromStdString(FormatVolts(n / 5)));
    Ui->LabelV4->setText(QString::fromStdString(FormatVolts(-n)));
    Ui->LabelV5->setText(QString::fromStdString(FormatVolts(-2 * n)));
    Circuit.WaveRecalc = true;
    DrawChosenTrace();
}

void TScopePage::CmbBxFreqChange(QObject*) {
    if (IsZeroText(Ui->CmbBxFreq->currentText().toStdString()))
        return;
    Circuit.WaveRecalc = true;
    DrawChosenTrace();
}

void TScopePage::PaintBox2MouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    const Extended w = Ui->PaintBox2->width();
    const Extended v = FDiv(Ui->PaintBox2->height() / 2.0L - Y, ScopeScale);
    const Extended x = X;
    Extended angle = 0;
    switch (Ui->CmbBxFreq->currentIndex()) {
    case 1:
        angle = x <= w / 2 ? x / w * 720 : (x - w / 2) / w * 720;
        break;
    case 2:
        // The last period's test and its start use two different approximations of 4/3.
        if (x <= w / 4)
            angle = x / w * 1440;
        else if (x <= w / 2)
            angle = (x - w / 4) / w * 1440;
        else if (x <= w / 1.333L)
            angle = (x - w / 2) / w * 1440;
        else
            angle = (x - w / 1.3333L) / w * 1440;
        break;
    default:
        angle = x / w * 360;
        break;
    }
    QString text = v >= 0 ? QStringLiteral("|  V =  ") : QStringLiteral("|  V = ");
    text += QString::fromStdString(FormatVoltsFixed(v));
    text += QStringLiteral("     Phase Angle = ");
    text += QString::fromStdString(FormatNumber(angle));
    text += QChar(0x00BA); // the masculine ordinal sign
    ShowHintNow(Ui->PaintBox2, text);
}

void TScopePage::PaintBox2Click(QObject*) {
    Ui->PaintBox2->Image().invertPixels();
    Ui->PaintBox2->update();
}

void TScopePage::SpeedButton38Click(QObject*) {
    ExportScopePicture(this, Ui->PaintBox2->Image());
}
