#include "ui/schematic_pictures.h"

#include <QPainter>
#include <cmath>

#include "ui/schematic_symbols.h"

// The drawings use the page's own coordinates, so each part lies under the label the page puts
// beside it; the design box starts at the page point (19, 14).
namespace {

using namespace Symbols;
using Pt = QPointF;

constexpr double kOriginX = 19;
constexpr double kOriginY = 14;

// Shared places.
constexpr Pt kTubeCentre{126, 163};
constexpr double kTubeRadius = 29;
constexpr double kGridY = 160;
constexpr double kCathodeY = 174;
constexpr double kNodeY = 220;  // the cathode node
constexpr double kLeadAY = 184; // upper heater lead
constexpr double kLeadBY = 208; // lower heater lead
constexpr double kFilamentLeftX = 112;
constexpr double kFilamentRightX = 140;

// The envelope's left edge at height y.
double EnvelopeLeft(double y) {
    const double dy = y - kTubeCentre.y();
    return kTubeCentre.x() - std::sqrt(kTubeRadius * kTubeRadius - dy * dy);
}
double EnvelopeBottom(double x) {
    const double dx = x - kTubeCentre.x();
    return kTubeCentre.y() + std::sqrt(kTubeRadius * kTubeRadius - dx * dx);
}

// B+, output transformer and speaker.
void DrawOutput(QPainter& p) {
    Terminal(p, Pt(100, 30));
    Wire(p, {Pt(102.2, 30), Pt(126, 30), Pt(126, 38)});
    CoilV(p, 126, 38, 96, 8, +1);
    CoreV(p, 135, 36, 98);
    CoilV(p, 148, 38, 96, 8, -1);
    Wire(p, {Pt(148, 38), Pt(160, 38), Pt(160, 61), Pt(170, 61)});
    Wire(p, {Pt(148, 96), Pt(160, 96), Pt(160, 71), Pt(170, 71)});
    Speaker(p, 170, 61, 71);
}

// Input capacitor, grid resistor, grid stopper, and the grid's return: the bias supply or ground.
void DrawGridCircuit(QPainter& p, bool fixedBias) {
    Terminal(p, Pt(22.5, kGridY));
    CapacitorH(p, 24.7, 35, kGridY);
    Dot(p, Pt(35, kGridY));
    ResistorH(p, 35, EnvelopeLeft(kGridY), kGridY);
    if (fixedBias) {
        ResistorV(p, 35, kGridY, 216);
        Terminal(p, Pt(35, 218.2));
    } else {
        ResistorV(p, 35, kGridY, 224);
        Ground(p, Pt(35, 224));
    }
}

void DrawTriode(QPainter& p, bool pentode, bool directHeated) {
    Envelope(p, kTubeCentre, kTubeRadius);
    const double plateY = pentode ? 140 : 141;
    Wire(p, {Pt(126, 96), Pt(126, plateY)});
    Plate(p, 114, 138, plateY);
    GridLine(p, 110, 142, kGridY);
    Wire(p, {Pt(EnvelopeLeft(kGridY), kGridY), Pt(110, kGridY)});
    if (pentode) {
        // Suppressor tied to the cathode inside; the screen is fed from B+ through its resistor.
        GridLine(p, 110, 142, 146);
        Wire(p, {Pt(142, 146), Pt(146, 146), Pt(146, kCathodeY), Pt(138, kCathodeY)});
        GridLine(p, 110, 142, 153);
        Wire(p, {Pt(110, 153), Pt(88, 153), Pt(88, 106)});
        ResistorV(p, 88, 40, 106);
        Wire(p, {Pt(88, 40), Pt(88, 30), Pt(97.8, 30)});
        Text(p, Pt(71, 76), QStringLiteral("Rg2"));
    }
    if (directHeated) {
        Filament(p, Pt(kFilamentLeftX, 180), Pt(126, 168), Pt(kFilamentRightX, 180));
        Wire(p, {Pt(kFilamentRightX, 180), Pt(kFilamentRightX, kLeadAY)});
        Wire(p, {Pt(kFilamentLeftX, 180), Pt(kFilamentLeftX, kLeadBY)});
    } else {
        Cathode(p, 112, 138, kCathodeY, kNodeY);
        Heater(p, Pt(128, 179), 6, 6);
        Wire(p, {Pt(122, 185), Pt(122, EnvelopeBottom(122))});
        Wire(p, {Pt(134, 185), Pt(134, EnvelopeBottom(134))});
    }
}

// The cathode's way to ground: the resistor with its bypass capacitor, or straight to ground.
// With a centre-tapped heater the cathode node is the centre tap's net.
void DrawCathodeReturn(QPainter& p, bool fixedBias, bool tubeLeadToNode, bool centreTap) {
    if (!fixedBias) {
        Wire(p, {Pt(97, kNodeY), Pt(135, kNodeY)});
        ResistorV(p, 97, kNodeY, 268);
        Ground(p, Pt(97, 268));
        CapacitorV(p, 135, kNodeY, 268, true);
        Ground(p, Pt(135, 268));
        if (tubeLeadToNode)
            Dot(p, Pt(112, kNodeY));
        if (centreTap) {
            Wire(p, {Pt(97, kNodeY), Pt(86, kNodeY)});
            Dot(p, Pt(97, kNodeY));
            Text(p, Pt(76, kNodeY + 2.5), QStringLiteral("CT"));
        }
        return;
    }
    if (tubeLeadToNode) {
        Wire(p, {Pt(112, kNodeY), Pt(112, 222)});
        Ground(p, Pt(112, 222));
    }
    if (centreTap) {
        Wire(p, {Pt(90, 216), Pt(97, 216), Pt(97, 222)});
        Ground(p, Pt(97, 222));
        Text(p, Pt(80, 218.5), QStringLiteral("CT"));
    }
}

// The heater transformer: secondary axis at x, mains on the right.
void DrawHeaterTransformer(QPainter& p, double x, bool centreTap) {
    CoilV(p, x, kLeadAY, kLeadBY, 4, -1);
    CoreV(p, x + 4, 178, 214);
    CoilV(p, x + 11, kLeadAY, kLeadBY, 4, +1);
    Wire(p, {Pt(x + 11, kLeadAY), Pt(x + 27, kLeadAY)});
    Wire(p, {Pt(x + 11, kLeadBY), Pt(x + 27, kLeadBY)});
    Terminal(p, Pt(x + 29.2, kLeadAY));
    Terminal(p, Pt(x + 29.2, kLeadBY));
    if (centreTap) {
        const double mid = (kLeadAY + kLeadBY) / 2;
        Wire(p, {Pt(x, mid), Pt(x - 12, mid)});
        Text(p, Pt(x - 14, mid - 2.5), QStringLiteral("CT"));
    }
}

void DrawAcHeater(QPainter& p) {
    Wire(p, {Pt(kFilamentRightX, kLeadAY), Pt(214, kLeadAY)});
    Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(214, kLeadBY)});
    DrawHeaterTransformer(p, 214, true);
}

void DrawRawDcHeater(QPainter& p, bool centreTap) {
    Wire(p, {Pt(kFilamentRightX, kLeadAY), Pt(180, kLeadAY)});
    Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(180, kLeadBY)});
    CapacitorV(p, 164, kLeadAY, kLeadBY, true);
    Dot(p, Pt(164, kLeadAY));
    Dot(p, Pt(164, kLeadBY));
    Bridge(p, 180, 180, 16, 32);
    Wire(p, {Pt(196, kLeadAY), Pt(214, kLeadAY)});
    Wire(p, {Pt(196, kLeadBY), Pt(214, kLeadBY)});
    DrawHeaterTransformer(p, 214, centreTap);
}

// One or two regulators fed from a bridge and reservoir capacitor.
void DrawRegulatedHeater(QPainter& p, bool two, bool adjustable) {
    const QString third = adjustable ? QStringLiteral("ADJ") : QStringLiteral("GND");
    const double mid = (kLeadAY + kLeadBY) / 2;

    // Rectifier and reservoir.
    DrawHeaterTransformer(p, 296, two);
    Bridge(p, 262, 180, 16, 32);
    Wire(p, {Pt(278, kLeadAY), Pt(296, kLeadAY)});
    Wire(p, {Pt(278, kLeadBY), Pt(296, kLeadBY)});
    Wire(p, {Pt(262, kLeadAY), Pt(246, kLeadAY), Pt(246, 164), Pt(234, 164)});
    CapacitorV(p, 251, kLeadAY, kLeadBY, true);
    Dot(p, Pt(251, kLeadAY));
    Dot(p, Pt(251, kLeadBY));

    // Upper (positive) regulator drives the filament's upper end.
    Regulator(p, 200, 155, 34, 18, third, true);
    Wire(p, {Pt(kFilamentRightX, kLeadAY), Pt(146, kLeadAY), Pt(146, 164), Pt(200, 164)});

    if (!two) {
        Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(262, kLeadBY)});
        if (adjustable) {
            Dot(p, Pt(184, 164));
            ResistorV(p, 184, 164, 182);
            Wire(p, {Pt(184, 182), Pt(217, 182)});
            Wire(p, {Pt(217, 173), Pt(217, 182)});
            Dot(p, Pt(217, 182));
            ResistorV(p, 217, 182, kLeadBY);
            Text(p, Pt(189, 179), QStringLiteral("R1"));
            Text(p, Pt(221, 198), QStringLiteral("R2"));
        } else {
            Wire(p, {Pt(217, 173), Pt(217, kLeadBY)});
        }
        Dot(p, Pt(217, kLeadBY));
        return;
    }

    // Lower (negative) regulator drives the lower end; both return to the centre tap.
    Wire(p, {Pt(262, kLeadBY), Pt(246, kLeadBY), Pt(246, 230), Pt(234, 230)});
    Regulator(p, 200, 221, 34, 18, third, false);
    Wire(p, {Pt(kFilamentLeftX, kLeadBY), Pt(146, kLeadBY), Pt(146, 230), Pt(200, 230)});
    if (adjustable) {
        Dot(p, Pt(184, 164));
        ResistorV(p, 184, 164, 182);
        Wire(p, {Pt(184, 182), Pt(217, 182)});
        Wire(p, {Pt(217, 173), Pt(217, 182)});
        Dot(p, Pt(217, 182));
        ResistorV(p, 217, 182, mid);
        Dot(p, Pt(184, 230));
        ResistorV(p, 184, 212, 230);
        Wire(p, {Pt(184, 212), Pt(217, 212)});
        Wire(p, {Pt(217, 221), Pt(217, 212)});
        Dot(p, Pt(217, 212));
        ResistorV(p, 217, mid, 212);
        Text(p, Pt(189, 179), QStringLiteral("R1"));
        Text(p, Pt(221, 191), QStringLiteral("R2"));
        Text(p, Pt(189, 219), QStringLiteral("R1"));
        Text(p, Pt(221, 207), QStringLiteral("R2"));
    } else {
        Wire(p, {Pt(217, 173), Pt(217, 221)});
    }
    Dot(p, Pt(217, mid));
    Wire(p, {Pt(217, mid), Pt(228, mid)});
    Text(p, Pt(230, mid + 2.5), QStringLiteral("CT"));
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
    DrawOutput(painter);
    DrawGridCircuit(painter, traits.FixedBias);
    DrawTriode(painter, traits.Tube == SchematicTube::Pentode, direct);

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
