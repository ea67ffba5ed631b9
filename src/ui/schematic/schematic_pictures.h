#pragma once
// The schematic pictures, drawn in code so they stay sharp at any size and in print. Each is
// drawn into a design box of 330 by 284 units whose parts lie under the page's value labels;
// the background is left untouched.
#include <QRectF>
#include <QWidget>

#include "model/schematic_index.h"

class QPainter;

inline constexpr double SchematicDesignWidth = 330;
inline constexpr double SchematicDesignHeight = 284;

// Draws the picture stretched into target (the report uses this too).
void PaintSchematicPicture(QPainter& painter, const QRectF& target, SchematicPicture picture);

// One picture on the page, stretched to the widget, transparent.
class TSchematicPicture final : public QWidget {
    Q_OBJECT
public:
    TSchematicPicture(SchematicPicture picture, QWidget* parent = nullptr);
    SchematicPicture Picture() const { return Which; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SchematicPicture Which;
};
