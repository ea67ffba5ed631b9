#include "ui/schematic/schematic_pictures.h"

#include <QPainter>
#include <cmath>

#include "ui/schematic/schematic_symbols.h"

// The drawings use the page's own coordinates, so each part lies under the label the page puts
// beside it; the design box starts at the page point (19, 14).
namespace {

using namespace Symbols;
using Pt = QPointF;

constexpr double kOriginX = 19;
constexpr double kOriginY = 14;

// Shared places. The drawing keeps clear the places where the page writes its values: left of
// the B+ rail's terminal and of the primary, left of the plate lead, beside the grid parts, right
// of the cathode lead, above and below the heater leads right of the tube, under the heater
// transformer and above its mains terminals.
constexpr Pt kTubeCentre{126, 163};
constexpr double kTubeRadius = 29;
constexpr double kGridY = 160;
constexpr double kScreenY = 153;
constexpr double kSuppressorY = 146;
constexpr double kCathodeY = 174;
constexpr double kNodeY = 236;  // the cathode node
constexpr double kLeadAY = 180; // upper heater lead, the filament's right end
constexpr double kLeadBY = 212; // lower heater lead, the filament's left end
constexpr double kLeadMidY = (kLeadAY + kLeadBY) / 2;
constexpr double kFilamentLeftX = 112;
constexpr double kFilamentRightX = 140;
constexpr double kGroundY = 272;  // the cathode resistor's and bypass capacitor's ground
constexpr double kBPlusX = 50;    // the B+ terminal
constexpr double kScreenX = 78;   // the pentode's screen resistor
constexpr double kGridNodeX = 39; // coupling capacitor, grid resistor and stopper meet here
constexpr double kRailX = 268;    // the rectifier's output leads turn here
constexpr double kReservoirX = 250;
constexpr double kBridgeX = 276;
constexpr double kHeaterTransformerX = 316;
constexpr double kRegulatorX = 204;
constexpr double kRegulatorWidth = 40;
constexpr double kRegulatorHeight = 26;
constexpr double kRegulatorOutY = 152; // upper regulator's OUT and IN
constexpr double kRegulator2OutY = 240;
constexpr double kAdjustX = kRegulatorX + kRegulatorWidth / 2;
constexpr double kRegulatorLeadX = kRegulatorX - 6; // the filament leads turn to the regulators here

// The envelope's left and right edges at height y.
double EnvelopeHalfWidth(double y) {
    const double dy = y - kTubeCentre.y();
    return std::sqrt(kTubeRadius * kTubeRadius - dy * dy);
}
double EnvelopeLeft(double y) {
    return kTubeCentre.x() - EnvelopeHalfWidth(y);
}
double EnvelopeBottom(double x) {
    const double dx = x - kTubeCentre.x();
    return kTubeCentre.y() + std::sqrt(kTubeRadius * kTubeRadius - dx * dx);
}

// B+, output transformer and speaker; the pentode's screen is fed from the B+ rail.
void DrawOutput(QPainter& p, bool pentode) {
    Terminal(p, Pt(kBPlusX, 30));
    Wire(p, {Pt(kBPlusX + 2.2, 30), Pt(126, 30), Pt(126, 38)});
    CoilV(p, 126, 38, 96, 8, +1);
    CoreV(p, 135, 36, 98);
    CoilV(p, 148, 38, 96, 8, -1);
    Wire(p, {Pt(148, 38), Pt(212, 38), Pt(212, 61), Pt(222, 61)});
    Wire(p, {Pt(148, 96), Pt(212, 96), Pt(212, 71), Pt(222, 71)});
    Speaker(p, 222, 61, 71);
    if (pentode) {
        Dot(p, Pt(kScreenX, 30));
        Wire(p, {Pt(kScreenX, 30), Pt(kScreenX, 76)});
        ResistorV(p, kScreenX, 76, 110);
        Wire(p, {Pt(kScreenX, 110), Pt(kScreenX, kScreenY), Pt(110, kScreenY)});
        Text(p, Pt(kScreenX - 6, 93), QStringLiteral("Rg2"), Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Input capacitor, grid resistor, grid stopper, and the grid's return: the bias supply or ground.
void DrawGridCircuit(QPainter& p, bool fixedBias) {
    Terminal(p, Pt(kGridNodeX - 12.5, kGridY));
    CapacitorH(p, kGridNodeX - 10.3, kGridNodeX, kGridY);
    Dot(p, Pt(kGridNodeX, kGridY));
    ResistorH(p, kGridNodeX, 70, kGridY);
    Wire(p, {Pt(70, kGridY), Pt(EnvelopeLeft(kGridY), kGridY)});
    if (fixedBias) {
        ResistorV(p, kGridNodeX, kGridY, 216);
        Terminal(p, Pt(kGridNodeX, 218.2));
    } else {
        ResistorV(p, kGridNodeX, kGridY, 224);
        Ground(p, Pt(kGridNodeX, 224));
    }
}

void DrawTube(QPainter& p, bool pentode, bool directHeated) {
    Envelope(p, kTubeCentre, kTubeRadius);
    const double plateY = pentode ? 140 : 141;
    Wire(p, {Pt(126, 96), Pt(126, plateY)});
    Plate(p, 114, 138, plateY);
    GridLine(p, 110, 142, kGridY);
    Wire(p, {Pt(EnvelopeLeft(kGridY), kGridY), Pt(110, kGridY)});
    if (pentode) {
        // The suppressor is tied to the cathode inside; the screen's lead comes in from the left.
        GridLine(p, 110, 142, kSuppressorY);
        Wire(p, {Pt(142, kSuppressorY), Pt(146, kSuppressorY), Pt(146, kCathodeY), Pt(138, kCathodeY)});
        GridLine(p, 110, 142, kScreenY);
    }
    if (directHeated) {
        Filament(p, Pt(kFilamentLeftX, kLeadAY), Pt(126, 168), Pt(kFilamentRightX, kLeadAY));
        Wire(p, {Pt(kFilamentLeftX, kLeadAY), Pt(kFilamentLeftX, kLeadBY)});
    } else {
        Cathode(p, 112, 138, kCathodeY, kNodeY);
        Heater(p, Pt(128, 179), 6, 6);
        Wire(p, {Pt(122, 185), Pt(122, EnvelopeBottom(122))});
        Wire(p, {Pt(134, 185), Pt(134, EnvelopeBottom(134))});
    }
}

// The net name "CT" at the end of a short stub running from `from` toward `side` (-1 left).
void CentreTapStub(QPainter& p, Pt from, int side, double length = 12) {
    const Pt end(from.x() + side * length, from.y());
    Wire(p, {from, end});
    Text(p, Pt(end.x() + side * 2, end.y()), QStringLiteral("CT"),
         (side < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// The cathode's way to ground: the resistor with its bypass capacitor, or straight to ground.
// With a centre-tapped heater the cathode node is the centre tap's net.
void DrawCathodeReturn(QPainter& p, bool fixedBias, bool tubeLeadToNode, bool centreTap) {
    if (!fixedBias) {
        Wire(p, {Pt(97, kNodeY), Pt(135, kNodeY)});
        ResistorV(p, 97, kNodeY, kGroundY);
        Ground(p, Pt(97, kGroundY));
        CapacitorV(p, 135, kNodeY, kGroundY, true);
        Ground(p, Pt(135, kGroundY));
        if (tubeLeadToNode)
            Dot(p, Pt(112, kNodeY));
        if (centreTap) {
            Dot(p, Pt(97, kNodeY));
            CentreTapStub(p, Pt(97, kNodeY), -1, 11);
        }
        return;
    }
    if (tubeLeadToNode)
        Ground(p, Pt(112, kNodeY));
    if (centreTap) {
        CentreTapStub(p, Pt(97, kNodeY), -1, 11);
        Ground(p, Pt(97, kNodeY));
    }
}

// The heater transformer: secondary axis at x, the mains terminals on the right.
void DrawHeaterTransformer(QPainter& p, double x, bool centreTap) {
    CoilV(p, x, kLeadAY, kLeadBY, 4, -1);
    CoreV(p, x + 4, kLeadAY - 4, kLeadBY + 4);
    CoilV(p, x + 11, kLeadAY, kLeadBY, 4, +1);
    Wire(p, {Pt(x + 11, kLeadAY), Pt(x + 23, kLeadAY)});
    Wire(p, {Pt(x + 11, kLeadBY), Pt(x + 23, kLeadBY)});
    Terminal(p, Pt(x + 25.2, kLeadAY));
    Terminal(p, Pt(x + 25.2, kLeadBY));
    if (centreTap) {
        Wire(p, {Pt(x - 4, kLeadMidY), Pt(x - 10, kLeadMidY)});
        Text(p, Pt(x - 13, kLeadMidY - 2), QStringLiteral("CT"), Qt::AlignHCenter | Qt::AlignBottom);
    }
}

// Bridge rectifier on the transformer's secondary; its + and - leave on the left at the leads.
void DrawRectifier(QPainter& p, bool centreTap) {
    Bridge(p, kBridgeX, kLeadAY - 4, 16, kLeadBY - kLeadAY + 8);
    Wire(p, {Pt(kBridgeX + 16, kLeadAY), Pt(kHeaterTransformerX, kLeadAY)});
    Wire(p, {Pt(kBridgeX + 16, kLeadBY), Pt(kHeaterTransformerX, kLeadBY)});
    DrawHeaterTransformer(p, kHeaterTransformerX, centreTap);
}

void DrawAcHeater(QPainter& p) {
    Wire(p, {Pt(kFilamentRightX, kLeadAY), Pt(kHeaterTransformerX, kLeadAY)});
    Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(kHeaterTransformerX, kLeadBY)});
    DrawHeaterTransformer(p, kHeaterTransformerX, true);
}

// Raw DC: the bridge feeds the filament straight; one reservoir across it, or with a centre tap
// one from each lead to the tap.
void DrawRawDcHeater(QPainter& p, bool centreTap) {
    Wire(p, {Pt(kFilamentRightX, kLeadAY), Pt(kBridgeX, kLeadAY)});
    Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(kBridgeX, kLeadBY)});
    Dot(p, Pt(kReservoirX, kLeadAY));
    Dot(p, Pt(kReservoirX, kLeadBY));
    if (centreTap) {
        CapacitorV(p, kReservoirX, kLeadAY, kLeadMidY, true);
        CapacitorV(p, kReservoirX, kLeadMidY, kLeadBY, true);
        Dot(p, Pt(kReservoirX, kLeadMidY));
        CentreTapStub(p, Pt(kReservoirX, kLeadMidY), -1);
    } else {
        CapacitorV(p, kReservoirX, kLeadAY, kLeadBY, true);
    }
    DrawRectifier(p, centreTap);
}

// An adjustable regulator's R1 from its OUT lead to the ADJ pin, drawn under (down +1) or over
// the box, and the junction it makes with the pin.
Pt AdjustResistor(QPainter& p, double pinY, int down) {
    const double junctionY = pinY + down * 7;
    Dot(p, Pt(kRegulatorLeadX, junctionY));
    ResistorH(p, kRegulatorLeadX, kAdjustX, junctionY);
    Wire(p, {Pt(kAdjustX, pinY), Pt(kAdjustX, junctionY)});
    Dot(p, Pt(kAdjustX, junctionY));
    Text(p, Pt((kRegulatorLeadX + kAdjustX) / 2, junctionY + down * 5), QStringLiteral("R1"),
         Qt::AlignHCenter | (down > 0 ? Qt::AlignTop : Qt::AlignBottom));
    return Pt(kAdjustX, junctionY);
}

// R2 from the ADJ junction to the return, named on its right.
void AdjustReturn(QPainter& p, double top, double bottom) {
    ResistorV(p, kAdjustX, top, bottom);
    Text(p, Pt(kAdjustX + 6, (top + bottom) / 2), QStringLiteral("R2"), Qt::AlignLeft | Qt::AlignVCenter);
}

// One regulator from the positive rail, or a positive and a negative one with the centre tap as
// their common; each rail has its reservoir to the return.
void DrawRegulatedHeater(QPainter& p, bool two, bool adjustable) {
    const QString third = adjustable ? QStringLiteral("ADJ") : QStringLiteral("GND");
    const double top1 = kRegulatorOutY - kRegulatorHeight / 2;
    const double pin1 = top1 + kRegulatorHeight;
    const double right = kRegulatorX + kRegulatorWidth;

    // Upper (positive) regulator drives the filament's upper end.
    Regulator(p, kRegulatorX, top1, kRegulatorWidth, kRegulatorHeight, third, true);
    Wire(p, {Pt(kFilamentRightX, kLeadAY), Pt(kRegulatorLeadX, kLeadAY), Pt(kRegulatorLeadX, kRegulatorOutY),
             Pt(kRegulatorX, kRegulatorOutY)});
    Wire(p,
         {Pt(right, kRegulatorOutY), Pt(kRailX, kRegulatorOutY), Pt(kRailX, kLeadAY), Pt(kBridgeX, kLeadAY)});
    Dot(p, Pt(kReservoirX, kRegulatorOutY));

    if (!two) {
        Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(kBridgeX, kLeadBY)});
        CapacitorV(p, kReservoirX, kRegulatorOutY, kLeadBY, true);
        Dot(p, Pt(kReservoirX, kLeadBY));
        if (adjustable)
            AdjustReturn(p, AdjustResistor(p, pin1, +1).y(), kLeadBY);
        else
            Wire(p, {Pt(kAdjustX, pin1), Pt(kAdjustX, kLeadBY)});
        Dot(p, Pt(kAdjustX, kLeadBY));
        DrawRectifier(p, false);
        return;
    }

    // Lower (negative) regulator drives the lower end; both return to the centre tap, and each
    // rail has its reservoir to the tap.
    const double top2 = kRegulator2OutY - kRegulatorHeight / 2;
    Regulator(p, kRegulatorX, top2, kRegulatorWidth, kRegulatorHeight, third, false);
    Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(kRegulatorLeadX, kLeadBY), Pt(kRegulatorLeadX, kRegulator2OutY),
             Pt(kRegulatorX, kRegulator2OutY)});
    Wire(p, {Pt(right, kRegulator2OutY), Pt(kRailX, kRegulator2OutY), Pt(kRailX, kLeadBY),
             Pt(kBridgeX, kLeadBY)});
    Dot(p, Pt(kReservoirX, kRegulator2OutY));
    CapacitorV(p, kReservoirX, kRegulatorOutY, kLeadMidY, true);
    CapacitorV(p, kReservoirX, kLeadMidY, kRegulator2OutY, true);
    Dot(p, Pt(kReservoirX, kLeadMidY));
    if (adjustable) {
        const Pt upper = AdjustResistor(p, pin1, +1);
        const Pt lower = AdjustResistor(p, top2, -1);
        AdjustReturn(p, upper.y(), kLeadMidY);
        AdjustReturn(p, kLeadMidY, lower.y());
    } else {
        Wire(p, {Pt(kAdjustX, pin1), Pt(kAdjustX, top2)});
    }
    Dot(p, Pt(kAdjustX, kLeadMidY));
    Wire(p, {Pt(kAdjustX, kLeadMidY), Pt(kReservoirX, kLeadMidY)});
    Text(p, Pt(kReservoirX + 2.5, kLeadMidY), QStringLiteral("CT"), Qt::AlignLeft | Qt::AlignVCenter);
    DrawRectifier(p, true);
}

} // namespace

void PaintSchematicPicture(QPainter& painter, const QRectF& target, SchematicPicture picture) {
    const SchematicPictureTraits traits = TraitsOf(picture);
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / SchematicDesignWidth, target.height() / SchematicDesignHeight);
    painter.translate(-kOriginX, -kOriginY);
    Begin(painter);

    const bool direct = traits.Tube == SchematicTube::DirectHeated;
    const bool pentode = traits.Tube == SchematicTube::Pentode;
    DrawOutput(painter, pentode);
    DrawGridCircuit(painter, traits.FixedBias);
    DrawTube(painter, pentode, direct);

    bool centreTap = false;
    switch (traits.Heater) {
    case SchematicHeater::Indirect:
        break;
    case SchematicHeater::AcCenterTap:
        centreTap = true;
        DrawAcHeater(painter);
        break;
    case SchematicHeater::RawDc:
        DrawRawDcHeater(painter, false);
        break;
    case SchematicHeater::RawDcCT:
        centreTap = true;
        DrawRawDcHeater(painter, true);
        break;
    case SchematicHeater::OneRegAdj:
        DrawRegulatedHeater(painter, false, true);
        break;
    case SchematicHeater::OneRegFixed:
        DrawRegulatedHeater(painter, false, false);
        break;
    case SchematicHeater::TwoRegAdj:
        centreTap = true;
        DrawRegulatedHeater(painter, true, true);
        break;
    case SchematicHeater::TwoRegFixed:
        centreTap = true;
        DrawRegulatedHeater(painter, true, false);
        break;
    }
    // The cathode (or the filament's lower end without a centre tap) returns through the node.
    const bool tubeLeadToNode = !direct || !centreTap;
    if (direct && !centreTap) {
        Dot(painter, Pt(kFilamentLeftX, kLeadBY));
        Wire(painter, {Pt(kFilamentLeftX, kLeadBY), Pt(kFilamentLeftX, kNodeY)});
    }
    DrawCathodeReturn(painter, traits.FixedBias, tubeLeadToNode, centreTap);
    painter.restore();
}

TSchematicPicture::TSchematicPicture(SchematicPicture picture, QWidget* parent)
    : QWidget(parent), Which(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSchematicPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSchematicPicture(painter, QRectF(rect()), Which);
}
