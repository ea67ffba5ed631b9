#pragma once
// Circuit symbols for the schematic pictures, drawn with the painter's current transform.
// Coordinates are in design units; leads start and end exactly at the given points so wires
// drawn between the same points join without gaps.
#include <QPointF>
#include <QString>
#include <Qt>
#include <initializer_list>

class QPainter;

namespace Symbols {

// Sets the pen and font all symbols use.
void Begin(QPainter& p);

// A wire through the points, in order.
void Wire(QPainter& p, std::initializer_list<QPointF> points);
// A junction of three or more wires.
void Dot(QPainter& p, QPointF at);
// An open terminal circle.
void Terminal(QPainter& p, QPointF at);
void Ground(QPainter& p, QPointF top);
// A net or part name in the drawing's small but readable type, placed against the anchor point
// as the alignment says (Qt::AlignRight: the text ends at the point; vertically centred on it).
void Text(QPainter& p, QPointF anchor, const QString& text, Qt::Alignment align);
inline constexpr double TextSize = 9;

// Resistors and capacitors between two points on one axis; the body sits in the middle.
void ResistorV(QPainter& p, double x, double top, double bottom);
void ResistorH(QPainter& p, double left, double right, double y);
void CapacitorH(QPainter& p, double left, double right, double y);
// Polarised (bypass and reservoir capacitors) with "+" beside the top plate, on the right.
void CapacitorV(QPainter& p, double x, double top, double bottom, bool polarised);

// A winding along x between top and bottom: bumps toward side (-1 left, +1 right).
void CoilV(QPainter& p, double x, double top, double bottom, int bumps, int side);
// The iron core: two parallel lines starting at x.
void CoreV(QPainter& p, double x, double top, double bottom);
// A loudspeaker whose two leads enter on the left at the given heights.
void Speaker(QPainter& p, double left, double topLead, double bottomLead);

// Tube parts.
void Envelope(QPainter& p, QPointF centre, double radius);
void Plate(QPainter& p, double left, double right, double y);
void GridLine(QPainter& p, double left, double right, double y);
// Indirectly heated cathode: a bar with the lead leaving its left end downward to leadBottom.
void Cathode(QPainter& p, double left, double right, double y, double leadBottom);
// The heater of an indirectly heated cathode, a small inverted V.
void Heater(QPainter& p, QPointF apex, double halfWidth, double height);
// A directly heated filament, an inverted V from left to right through apex.
void Filament(QPainter& p, QPointF left, QPointF apex, QPointF right);

// A three-pin regulator: box with IN on the right, OUT on the left and the third pin
// (GND or ADJ) at the top or bottom middle; pins leave at the middle of each side.
void Regulator(QPainter& p, double left, double top, double width, double height, const QString& thirdPin,
               bool thirdPinAtBottom);
// A bridge rectifier block: "+" and "-" on the left at top and bottom, "~" on the right.
void Bridge(QPainter& p, double left, double top, double width, double height);

} // namespace Symbols
