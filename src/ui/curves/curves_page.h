#pragma once
// The "Curves" page: the tube's plate curves, grid curves or the stage's transfer function over a
// grid, with the overlays (operating points, load line, limits, cathode-bias line), a floating
// setup box for the axes, a cursor read-out and the monochrome bitmap export.
//
// The plot is drawn into an off-screen image (PlotImage) that the plot area shows; a trigger
// first resets that image to the frame colour and the grid, then draws. Inversion and export
// work on the same image, so they see exactly what the screen shows.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/numbers.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QToolButton;
class TGridPicture;
struct CircuitState;

// What the page needs from the main window. Each control carries its Quick Help topic as its Tag
// (ui/kit/tag.h); the page hands on the Tag of the control concerned.
class ICurvesHost {
public:
    virtual ~ICurvesHost() = default;
    // The page command "Cur&ves": recalculates when SpdBtnIVPoints or SpdBtnLoadLine is down
    // (the calculation redraws the plot), otherwise redraws the plot of the down mode button.
    // The overlay buttons Imax, Wp, Vmax, Rk and every change of the graph setup run it.
    virtual void Curves1Click(QObject* Sender) = 0;
    // The mouse moved over one of the page's buttons (the Quick Help hover).
    virtual void CurvesControlHovered(int tag) = 0;
    // The focus entered one of the setup box's four fields (Quick Help).
    virtual void CurvesFieldEntered(int tag) = 0;
    // A key went down in one of the setup box's four fields (Quick Help, Enter to calculate).
    virtual void CurvesFieldKeyDown(int tag, int key, Qt::KeyboardModifiers shift) = 0;
};

struct TCurvesPageUi;

class TCurvesPage final : public QWidget {
    Q_OBJECT
public:
    explicit TCurvesPage(QWidget* parent = nullptr);
    ~TCurvesPage() override;

    // Without a host the page runs its own redraw in place of the page command.
    void SetHost(ICurvesHost* host) noexcept { Host = host; }

    // The calculation's display step: redraws the plot of the down mode button. The main window
    // calls it only while this page is shown.
    void RedrawSelectedPlot();
    // After the page was scaled: the plot image takes the plot area's new size, and the plot is
    // drawn again at the new scale when the page is in view (else the page command does it).
    void Rescaled(bool shown);
    // The frame Shape1 behind the plot: white when current, StaleColour while a calculation is
    // due. A new colour repaints the plot area, which loses the curves and shows the prompt.
    void SetFrameColour(const QColor& colour);
    QColor FrameColour() const noexcept { return Shape1Colour; }
    // The plot modes' own handlers, which the main window's bias rule runs again for the mode
    // that is down.
    void SpdBtnGridLinesClick(QObject* Sender);
    void SpdBtnPlateLinesClick(QObject* Sender);
    void SpdBtnTrnsfrClick(QObject* Sender);

    // The plot area's pixels as they are on the screen.
    const QImage& PlotImage() const noexcept { return Plot; }

    // The graph settings as the setup box last set them (16-bit values, whole volts or
    // milliamperes), and the fraction of a major current division that one minor division spans.
    struct TGraphSettings {
        int PlateModeEndV;
        int PlateModeStep;
        int GridModeEndV;
        int GridModeStep;
        int EndI;
        Extended AxisDivFrac;
    };
    TGraphSettings GraphSettings() const noexcept {
        return {PlateModeEndV, PlateModeStep, GridModeEndV, GridModeStep, EndI, AxisDivFrac};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Mode buttons and shared handlers.
    void CurveBtns(QObject* Sender);
    void SpdBtnIVPointsClick(QObject* Sender);
    void RdBtnIClick(QObject* Sender);
    void SpdBtnSetupClick(QObject* Sender);
    void CmbBxEndIChange(QObject* Sender);
    void CmbBxEndVChange(QObject* Sender);
    void CmbBxGridVChange(QObject* Sender);
    // The end-voltage and step fields: the text, when within min ... 32767, is the setting of the
    // mode that is down (plateMode for the plate curves, gridMode for the grid curves); the plot
    // is drawn again either way.
    void ModeSettingChange(QObject* Sender, const QComboBox* field, long min, int& plateMode, int& gridMode);
    void CmbBxGridLinesChange(QObject* Sender);
    void Panel1MouseDown(QObject* Sender, int X, int Y);
    void Panel1MouseMove(QObject* Sender, int X, int Y);
    void Panel1MouseUp(QObject* Sender);
    // The cursor read-out, the inversion and the bitmap export of the plot area.
    void PaintBox1MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void PaintBox1Click(QObject* Sender);
    void SpeedButton37Click(QObject* Sender);
    // Axis labelling.
    void SetCurrentAxisLabels();
    void SetPlateVoltageAxisLabels();
    void SetGridVoltageAxisLabels();
    // The plotters; each draws only while its mode button is down.
    void DrawPlateCurves(QObject* Sender);
    void DrawGridCurves(QObject* Sender);
    void DrawTransferCurve(QObject* Sender);
    // Tells the hint line that a plot was cut short (its budget was spent, or some curves lay
    // beyond the physical range), or that the plot after such a one is whole.
    void ReportPlotEnd(bool cutShort);

    // The controls at their designed places (curves_layout.cpp).
    void CreateControls();
    void CreateSetupBox();
    void NameControls();
    void ConnectHandlers();
    void Curves1Click(QObject* Sender);
    // Resets the plot image to what the plot area shows without curves: the frame colour, the
    // prompt and the lines of the grid picture in view.
    void ClearPlotArea();
    TGridPicture* VisibleGrid() const;
    void ShowGrid(TGridPicture* grid);
    bool ForwardToSetupBox(QObject* watched, QEvent* event);

    // Graph settings (16-bit values, whole volts or milliamperes). The plate curves start at
    // 1000 V in steps of 15 V, the grid curves at 300 V in steps of 100 V.
    int PlateModeEndV = 1000;
    int PlateModeStep = 15;
    int GridModeEndV = 300;
    int GridModeStep = 100;
    int EndI = 0;
    // Scales of the last plate-curve or grid-curve plot (48-bit): volts per pixel, pixels per mA.
    Extended XScale = 0;
    Extended YScale = 0;
    // Fraction of a major current division that one minor division spans.
    Extended AxisDivFrac = 0.2L;

    // Setup-box drag state.
    bool SetupPanelDragging = false;
    int DragStartX = 0;
    int DragStartY = 0;

    ICurvesHost* Host = nullptr;
    CircuitState& Circuit;
    QImage Plot;
    QColor Shape1Colour = Qt::white;
    QButtonGroup* ModeGroup = nullptr;
    // True while the page hands a mouse release on to the check box before acting on it.
    bool Forwarding = false;
    // The hint line shows that the last plot was cut short.
    bool CutShortShown = false;

    // The controls (ui/curves/curves_ui.h), for the members and, through UiOf, the main window's side.
    std::unique_ptr<TCurvesPageUi> Ui;
    friend TCurvesPageUi& UiOf(TCurvesPage& page);
    friend const TCurvesPageUi& UiOf(const TCurvesPage& page);
};
