// The choice of schematic picture and the numbers that scenarios store for it.
#include <gtest/gtest.h>

#include <set>

#include "model/schematic_index.h"

namespace {

struct ChoiceCase {
    bool Pentode;
    bool Direct;
    bool Ac;
    bool Regulated;
    bool Fixed;
    bool CenterTap;
    Extended HeaterV;
    std::optional<SchematicPicture> Expected;
};

using enum SchematicPicture;
constexpr bool Y = true;
constexpr bool N = false;

// Every picture once, the heater-voltage boundaries of the regulator pictures, and the
// combinations that match no picture.
const ChoiceCase kChoices[] = {
    {N, Y, Y, N, N, Y, 2.5L, ImageDirACRk},
    {N, Y, Y, N, Y, Y, 2.5L, ImageDirAc},
    {N, Y, N, N, N, N, 2.5L, ImageDirDCRk},
    {N, Y, N, N, Y, N, 2.5L, ImageDirDC},
    {N, Y, N, N, Y, Y, 2.5L, ImageDDCCT},
    {N, Y, N, N, N, Y, 2.5L, ImageDDCRkCT},
    {N, Y, N, Y, Y, N, 2.5L, ImageD1RgAd},
    {N, Y, N, Y, N, N, 6.3L, ImageD1RgAdRk},
    {N, Y, N, Y, Y, N, 5.0L, ImageD1RgFx},
    {N, Y, N, Y, N, N, 5.0L, ImageD1RgFxRk},
    {N, N, Y, N, Y, Y, 6.3L, ImageTri},
    {N, N, N, Y, N, N, 6.3L, ImageTriRk},
    {Y, N, N, N, Y, N, 6.3L, ImagePent},
    {Y, N, Y, N, N, Y, 6.3L, ImagePentRk},
    {N, Y, N, Y, Y, Y, 5.0L, ImageD2RgAd},
    {N, Y, N, Y, N, Y, 6.3L, ImageD2RgAdRk},
    {N, Y, N, Y, Y, Y, 2.5L, ImageD2RgFx},
    {N, Y, N, Y, N, Y, 10.0L, ImageD2RgFxRk},
    // Exact comparison: a heater near 5 V is not the fixed regulator's.
    {N, Y, N, Y, N, N, 5.0000001L, ImageD1RgAdRk},
    {N, Y, N, Y, Y, Y, 10.0000001L, ImageD2RgAd},
    // AC without centre tap, and a directly heated pentode, have no picture.
    {N, Y, Y, N, N, N, 2.5L, std::nullopt},
    {Y, Y, N, N, N, N, 2.5L, std::nullopt},
};

TEST(SchematicIndex, ChoosesThePictureTheSwitchesCallFor) {
    for (const ChoiceCase& c : kChoices) {
        CircuitState s;
        s.Pentode = c.Pentode;
        s.DirectHeated = c.Direct;
        s.HeaterAC = c.Ac;
        s.HeaterDC = !c.Ac;
        s.Regulated = c.Regulated && !c.Ac;
        s.FixedBias = c.Fixed;
        s.HeaterCT = c.CenterTap;
        s.HeaterV = c.HeaterV;
        const auto chosen = ChooseSchematicPicture(s);
        const std::string expected = c.Expected ? NameOf(*c.Expected) : "none";
        EXPECT_EQ(chosen ? NameOf(*chosen) : "none", expected)
            << "pentode " << c.Pentode << " direct " << c.Direct << " ac " << c.Ac << " regulated "
            << c.Regulated << " fixed " << c.Fixed << " ct " << c.CenterTap << " heater "
            << (double)c.HeaterV;
    }
}

TEST(SchematicIndex, NumbersTurnBackIntoTheirPictures) {
    std::set<std::string> seen;
    for (int n = 1; n <= SchematicPictureCount; ++n) {
        const SchematicPicture picture = SchematicPictureAt(n);
        const std::string text = SchematicIndexOf(picture);
        EXPECT_TRUE(seen.insert(text).second) << text;
        EXPECT_EQ(SchematicPictureFromIndex(text), picture);
    }
    for (const char* bad : {"", "0", "19", "-1", "1x", " 3", "123"})
        EXPECT_EQ(SchematicPictureFromIndex(bad), std::nullopt) << bad;
}

} // namespace
