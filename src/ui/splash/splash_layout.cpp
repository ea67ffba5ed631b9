// The splash window's layout: 541 by 322 pixels in the middle of the screen, the picture
// filling it, the version at its foot and the hourglass over it.
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSvgRenderer>

#include "ui/splash/splash.h"

namespace {
constexpr int kWidth = 541;
constexpr int kHeight = 322;
} // namespace

void TSplashForm::CreateControls() {
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::WaitCursor);
    Picture = new QSvgRenderer(QStringLiteral(":/pictures/splash.svg"), this);
    LabelVersion = new QLabel(QStringLiteral("V 1.01"), this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    LabelVersion->setFont(font);
    LabelVersion->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    LabelVersion->setAlignment(Qt::AlignCenter);
    LabelVersion->setGeometry(0, kHeight - 24, kWidth, 18);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
