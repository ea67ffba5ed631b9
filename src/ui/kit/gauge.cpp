#include "ui/kit/gauge.h"

#include <QPainter>
#include <algorithm>

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetProgress(long long value) {
    value = std::clamp(value, Min, std::max(Min, Max));
    if (value == Value)
        return;
    Value = value;
    update();
}

void TGauge::SetMinValue(long long value) {
    Min = value;
    SetProgress(Value);
    update();
}

void TGauge::SetMaxValue(long long value) {
    Max = value;
    SetProgress(Value);
    update();
}

int TGauge::PercentDone() const noexcept {
    if (Max <= Min)
        return 0;
    return static_cast<int>((Value - Min) * 100 / (Max - Min));
}

void TGauge::SetForeColor(const QColor& colour) {
    Fore = colour;
    update();
}

void TGauge::SetBackColor(const QColor& colour) {
    Back = colour;
    update();
}

void TGauge::SetShowText(bool show) {
    TextShown = show;
    update();
}

QString TGauge::Text() const {
    return TextShown ? QString::number(PercentDone()) + QLatin1Char('%') : QString();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, Back);
    const int filledWidth = all.width() * PercentDone() / 100;
    const QRect filled(all.left(), all.top(), filledWidth, all.height());
    painter.fillRect(filled, Fore);
    if (!TextShown)
        return;
    // The text takes the back colour over the bar and the fore colour beside it, so it reads
    // wherever the bar ends.
    const QString text = Text();
    painter.setFont(font());
    painter.setPen(Fore);
    painter.drawText(all, Qt::AlignCenter, text);
    painter.setClipRect(filled);
    painter.setPen(Back);
    painter.drawText(all, Qt::AlignCenter, text);
}
