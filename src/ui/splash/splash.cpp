// The splash window's behaviour: the busy cursor while it is up, painting the picture, and the
// hold before the main window shows. Its controls are made in splash_layout.cpp.
#include "ui/splash/splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <chrono>
#include <thread>

#include "ui/kit/busy_cursor.h"
#include "ui/kit/fonts.h"
#include "ui/kit/timing.h"

// The pictures are compiled into the UI library, which must register them itself.
static void InitPictures() {
    Q_INIT_RESOURCE(main);
}

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The picture and the font names the window uses must be known before it is built.
    InitPictures();
    InstallFontSubstitutions();
    CreateControls();
    FormCreate();
}

TSplashForm::~TSplashForm() {
    FormClose();
}

void TSplashForm::FormCreate() {
    SetBusyCursor(true);
}

void TSplashForm::FormClose() {
    if (Closed)
        return;
    Closed = true;
    SetBusyCursor(false);
}

void TSplashForm::ShowNow() {
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (Picture->isValid())
        Picture->render(&painter, QRectF(rect()));
    else
        painter.fillRect(rect(), QColor(20, 20, 40));
}

void TSplashForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void SplashHold() {
    using Clock = std::chrono::steady_clock;
    // A steady clock neither wraps nor changes sign, so the hold always ends within 2 seconds.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
    const long long seconds = now.count() / 1000;
    const long long remaining = (seconds + 2) * 1000 - now.count();
    std::this_thread::sleep_for(std::chrono::milliseconds(ScaledMs(static_cast<int>(remaining))));
}
