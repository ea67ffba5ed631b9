#pragma once
// The "WaveForms" page: a simulated oscilloscope of the output stage. It shows the grid drive
// (sine, triangle or square of peak VinPeak about VgIdle) and the plate voltage found on the
// load line, in AC or DC display, reads volts and phase under the cursor, inverts on a click and
// saves the display as a colour bitmap.
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/numbers.h"
#include "ui/scope/scope_display.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
struct CircuitState;

// What the page needs from the main window: the Quick Help and Enter-to-calculate handlers
// that the main window keeps for all its pages. Each control carries its Quick Help topic as its
// Tag (ui/kit/tag.h); the page hands on the Tag of the control concerned.
class IScopeHost {
public:
    virtual ~IScopeHost() = default;
    // The mouse moved over one of the page's buttons (the Quick Help hover).
    virtual void ScopeControlHovered(int tag) = 0;
    // The focus entered one of the page's two lists.
    virtual void ScopeFieldEntered(int tag) = 0;
    // A key went down in one of the page's two lists.
    virtual void ScopeFieldKeyDown(int tag, int key, Qt::KeyboardModifiers shift) = 0;
};

struct TScopePageUi;

class TScopePage final : public QWidget {
    Q_OBJECT
public:
    explicit TScopePage(QWidget* parent = nullptr);
    ~TScopePage() override;

    void SetHost(IScopeHost* host) noexcept { Host = host; }

    // Draws the trace of the chosen waveform: the main window calls it when the page is shown,
    // after a calculation (which sets WaveRecalc first), after Expand and after the reports.
    void Redraw();

    // The display's pixels as they are on the screen (grid and traces).
    const QImage& DisplayImage() const;
    // How often the page has evaluated the tube law since it was created.
    long long TubeLawEvaluations() const noexcept { return Evaluations; }
    // Pixels per volt of the vertical axis and periods of the drive across the display, as the last
    // trace (or the start) set them.
    Extended Scale() const noexcept { return ScopeScale; }
    int Cycles() const noexcept { return ScopeCycles; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The three traces; each starts from the bare grid.
    void DrawSineTrace(QObject* Sender);
    void DrawTriangleTrace(QObject* Sender);
    void DrawSquareTrace(QObject* Sender);
    // Event handlers of the page's controls.
    void SpdBtnSineClick(QObject* Sender);
    void SpdBtnTriClick(QObject* Sender);
    void SpdBtnSqrClick(QObject* Sender);
    void SpdBtnOutputClick(QObject* Sender);
    void CmbBxVperDChange(QObject* Sender);
    void CmbBxFreqChange(QObject* Sender);
    void PaintBox2MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void PaintBox2Click(QObject* Sender);
    void SpeedButton38Click(QObject* Sender);

    enum class Drive { Sine, Triangle };
    struct TraceSetup;

    // The controls at their designed places (scope_layout.cpp).
    void CreateControls();
    void ConnectHandlers();
    // Common first steps of every trace; false when a list holds a zero text.
    bool BeginTrace(TraceSetup& setup);
    void DrawCachedPlateTrace(Drive drive, const TraceSetup& setup);
    void RebuildSampleCache(Drive drive, const TraceSetup& setup);
    Extended CountedPlateCurrent(Extended vg, Extended vp);
    void DrawChosenTrace();

    IScopeHost* Host = nullptr;
    CircuitState& Circuit;
    // Pixels per volt of the vertical axis (48-bit), set by every trace; the read-out uses it.
    Extended ScopeScale = 0;
    // Periods of the drive across the display: 1, 2 or 4.
    int ScopeCycles = 2;
    QButtonGroup* ModeGroup = nullptr;
    QButtonGroup* WaveGroup = nullptr;
    // Pixel rows of the plate trace over half a period, entry k for the sample at x = q + k.
    std::vector<int> ScopeSampleCache;
    long long Evaluations = 0;

    // The controls (ui/scope/scope_ui.h), the page's own.
    std::unique_ptr<TScopePageUi> Ui;
};
