#pragma once
// The splash window shown while the main window is built: no border, on top, centred, the
// picture filling its 541 by 322 client area, the version at its foot, hourglass over it.
#include <QWidget>

class QLabel;
class QSvgRenderer;

class TSplashForm final : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
    ~TSplashForm() override;

    // Paints the window at once, before the main window's creation keeps the program busy.
    void ShowNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's size, place, picture and version label, named (splash_layout.cpp).
    void CreateControls();
    void FormCreate();
    void FormClose();

    QSvgRenderer* Picture = nullptr;
    bool Closed = false;

    // ---- controls, each named as its member
    QLabel* LabelVersion = nullptr;
};

// The splash hold: waits, handling no events, until the whole-second count of a steady clock
// has grown by 2 (between 1 and 2 seconds; tests shorten it through the timing scale).
void SplashHold();
