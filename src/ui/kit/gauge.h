#pragma once
// A horizontal bar gauge: a bar of the fore colour over the back colour, filled in proportion
// to Progress between MinValue and MaxValue, with the percentage written in its middle unless
// the text is switched off.
#include <QColor>
#include <QWidget>

class TGauge final : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);

    // Values outside MinValue .. MaxValue are held at the nearer end, as the bar shows them.
    void SetProgress(long long value);
    long long Progress() const noexcept { return Value; }
    void SetMinValue(long long value);
    void SetMaxValue(long long value);
    long long MinValue() const noexcept { return Min; }
    long long MaxValue() const noexcept { return Max; }
    // The filled part of the range in whole percent.
    int PercentDone() const noexcept;

    void SetForeColor(const QColor& colour);
    void SetBackColor(const QColor& colour);
    QColor ForeColor() const { return Fore; }
    QColor BackColor() const { return Back; }
    void SetShowText(bool show);
    bool ShowText() const noexcept { return TextShown; }
    // The text the gauge writes in its middle ("" when the text is off).
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    long long Min = 0;
    long long Max = 100;
    long long Value = 0;
    QColor Fore = Qt::black;
    QColor Back = Qt::white;
    bool TextShown = true;
};
