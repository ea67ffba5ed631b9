#pragma once
// The paint box of a plot: it shows an off-screen image that its owner draws into, under a
// cross-hair cursor, and reports the mouse to its owner.
#include <QImage>
#include <QWidget>

class TPlotBox : public QWidget {
    Q_OBJECT
public:
    // The box shows image, which must live as long as the box. The image is read at each paint,
    // so the owner draws into it and calls update().
    TPlotBox(QWidget* parent, const QImage& image);

signals:
    // Every move over the box, also while a button is held.
    void MouseMoved(Qt::KeyboardModifiers shift, int x, int y);
    // A left press and release inside the box.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage& Shown;
    bool Pressed = false;
};
