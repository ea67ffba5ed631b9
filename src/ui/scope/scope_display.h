#pragma once
// The oscilloscope's screen: an off-screen image that the traces are drawn into and that
// paintEvent shows, and the grid picture that lies beneath it.
#include <QImage>
#include <QWidget>

#include "ui/kit/plot_box.h"

class QPainter;

// Colours of the scope grid.
inline constexpr QRgb kScopeMinorLine = qRgb(97, 97, 97);
inline constexpr QRgb kScopeMajorLine = qRgb(128, 128, 128);
inline constexpr QRgb kScopeCentreLine = qRgb(0, 194, 0);
inline constexpr QRgb kScopePlateTrace = qRgb(255, 255, 0);
inline constexpr QRgb kScopeGridTrace = qRgb(0, 255, 255);

// Draws the black grid of 40 by 20 minor cells into area: dark grey minor lines, grey major
// lines every fifth, green centre lines at area.width() div 2 and area.height() div 2.
void DrawScopeGrid(QPainter& painter, const QRect& area);

// The grid picture (ImageWave): the black grid stretched over the part of the picture that the
// display covers, the frame around it left to the page's background.
class TScopeGrid final : public QWidget {
public:
    explicit TScopeGrid(QWidget* parent = nullptr);
    // The display lying over the picture (a sibling); the grid is stretched over the part of
    // the picture it covers, wherever scaling has put the two.
    void SetScreen(const QWidget* screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QWidget* Screen = nullptr;
};

// The display (PaintBox2): a plot box over the display's own image. Draws nothing on its own: the
// owner paints into Image() and calls update(). A resize clears the image to the bare grid: what
// was drawn before is gone.
class TScopeDisplay final : public TPlotBox {
    Q_OBJECT
public:
    explicit TScopeDisplay(QWidget* parent = nullptr);

    // Sets the image to the bare grid at the display's present size.
    void ClearToGrid();
    QImage& Image() noexcept { return Picture; }
    const QImage& Image() const noexcept { return Picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage Picture;
};
