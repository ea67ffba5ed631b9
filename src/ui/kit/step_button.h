#pragma once
// The small arrow speed button of the setup box (13 by 12 pixels as designed): no caption, a 7 by 7 glyph,
// never takes the focus. It reports the press and the release of any mouse button (the hold
// that drives auto-repeat) and, like every button, clicks on a left release over itself; the
// release is reported before the click.
#include <QAbstractButton>
#include <QPixmap>

class TStepButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 12;
    static constexpr int kGlyphSize = 7;

    explicit TStepButton(QWidget* parent = nullptr);

    void SetGlyph(const QPixmap& glyph);
    const QPixmap& Glyph() const { return GlyphPixmap; }

    QSize sizeHint() const override;

    // The two arrow pictures, drawn in code.
    static QPixmap UpArrowGlyph();
    static QPixmap DownArrowGlyph();

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap GlyphPixmap;
};
