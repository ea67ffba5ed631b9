#pragma once
// The eighteen schematic pictures, their stable numbers and the choice of the one to show.
//
// A picture's number is what the schematic page keeps as its index text, what a scenario
// stores and what the scenario report turns back into a picture. The numbers never change: they
// are the picture's row in the choice order below, 1 to 18.
#include <optional>
#include <string>

#include "model/circuit_state.h"

enum class SchematicPicture : int {
    ImageDirACRk = 1,
    ImageDirAc = 2,
    ImageDirDCRk = 3,
    ImageDirDC = 4,
    ImageDDCCT = 5,
    ImageDDCRkCT = 6,
    ImageD1RgAd = 7,
    ImageD1RgAdRk = 8,
    ImageD1RgFx = 9,
    ImageD1RgFxRk = 10,
    ImageTri = 11,
    ImageTriRk = 12,
    ImagePent = 13,
    ImagePentRk = 14,
    ImageD2RgAd = 15,
    ImageD2RgAdRk = 16,
    ImageD2RgFx = 17,
    ImageD2RgFxRk = 18,
};

inline constexpr int SchematicPictureCount = 18;

// What a picture draws.
enum class SchematicTube { Triode, Pentode, DirectHeated };
enum class SchematicHeater {
    Indirect,    // heater not drawn (indirectly heated tube)
    AcCenterTap, // AC from a centre-tapped winding
    RawDc,       // bridge rectifier and filter, no centre tap
    RawDcCT,     // bridge rectifier on a centre-tapped winding, split filter
    OneRegAdj,   // one adjustable regulator with R1 and R2
    OneRegFixed, // one fixed regulator
    TwoRegAdj,   // a positive and a negative adjustable regulator, centre tap
    TwoRegFixed, // a positive and a negative fixed regulator, centre tap
};

struct SchematicPictureTraits {
    SchematicTube Tube;
    SchematicHeater Heater;
    bool FixedBias; // false: cathode resistor with bypass capacitor
};

SchematicPictureTraits TraitsOf(SchematicPicture picture);
// The picture's name as the page's member ("ImageTriRk").
const char* NameOf(SchematicPicture picture);
// The picture with the given number, as the number of the enumeration.
SchematicPicture SchematicPictureAt(int number);

// The number as decimal digits ("12").
std::string SchematicIndexOf(SchematicPicture picture);
// The picture whose number the text holds; nothing for an empty text or a number of no picture.
std::optional<SchematicPicture> SchematicPictureFromIndex(const std::string& text);

// The picture the flags of the state call for: tube kind, heater supply, bias method, centre tap
// and heater voltage (compared exactly). Nothing when no picture fits, which is the case for a
// directly heated tube on AC without centre tap and for a directly heated pentode.
std::optional<SchematicPicture> ChooseSchematicPicture(const CircuitState& state);
