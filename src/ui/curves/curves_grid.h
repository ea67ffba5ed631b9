#pragma once
// The curves page's grid pictures under the plot. The plot area that shows the page's
// off-screen plot image is a plain plot box (ui/kit/plot_box.h).
#include <QWidget>

class QPainter;

// A grid picture: a black frame round the plot, silver minor lines and blue major lines. The
// lines are drawn into the plot image itself (DrawLines), lined up with the plot's pixels; the
// widget shows the frame that lies just outside the plot area.
class TGridPicture final : public QWidget {
    Q_OBJECT
public:
    // minorRowsPerMajor of 4..7 for the curve grids (5 major rows); 5 with majorRows 10 for the
    // transfer function's 50 by 50 grid.
    TGridPicture(QWidget* parent, int minorRowsPerMajor, int majorRows = 5);

    int MinorRowsPerMajor() const noexcept { return RowsPerMajor; }
    int MinorRows() const noexcept { return RowsPerMajor * MajorRows; }
    // Draws the grid lines over a plot of the given size, in plot coordinates.
    void DrawLines(QPainter& painter, QSize plot) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int RowsPerMajor;
    int MajorRows;
};
