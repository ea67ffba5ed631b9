#pragma once
// A plain shape of the page: a filled frame, a transparent hint area or a dotted outline.
#include <QColor>
#include <QWidget>

class TShape final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };
    enum class Fill { Solid, None };

    TShape(Kind kind, Fill fill, QWidget* parent = nullptr);

    QColor BrushColour() const { return Brush; }
    void SetBrushColour(const QColor& colour);
    // Outline: Qt::NoPen for a hint area, Qt::DotLine for the paralleled-tube frame.
    void SetPenStyle(Qt::PenStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind ShapeKind;
    Fill FillKind;
    QColor Brush = Qt::white;
    Qt::PenStyle Pen = Qt::SolidLine;
};
