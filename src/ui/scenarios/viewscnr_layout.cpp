// The scenario viewer's controls: the grid of the four slots filling the window, at its designed
// size, centred on the screen.
#include <QScreen>
#include <QVBoxLayout>

#include "ui/scenarios/viewscnr.h"

namespace {

constexpr int kFormWidth = 596;
constexpr int kFormHeight = 352;
constexpr int kFormFontHeight = 13;
constexpr int kGridFontHeight = 11;

} // namespace

void TViewScnForm::CreateControls() {
    setWindowTitle(QStringLiteral("Scenarios Viewer"));
    QFont formFont = font();
    formFont.setPixelSize(kFormFontHeight);
    setFont(formFont);

    StrGrd = new TStringGrid(kColCount, kRowCount, this);
    StrGrd->setObjectName(QStringLiteral("StrGrd"));
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPixelSize(kGridFontHeight);
    StrGrd->setFont(gridFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StrGrd);

    resize(kFormWidth, kFormHeight);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
