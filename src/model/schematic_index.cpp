#include "model/schematic_index.h"

#include <array>

namespace {

struct PictureRow {
    SchematicPicture Picture;
    const char* Name;
    SchematicPictureTraits Traits;
};

using enum SchematicHeater;
constexpr SchematicTube kTri = SchematicTube::Triode;
constexpr SchematicTube kPent = SchematicTube::Pentode;
constexpr SchematicTube kDir = SchematicTube::DirectHeated;

// In number order.
constexpr std::array<PictureRow, SchematicPictureCount> kPictures{{
    {SchematicPicture::ImageDirACRk, "ImageDirACRk", {kDir, AcCenterTap, false}},
    {SchematicPicture::ImageDirAc, "ImageDirAc", {kDir, AcCenterTap, true}},
    {SchematicPicture::ImageDirDCRk, "ImageDirDCRk", {kDir, RawDc, false}},
    {SchematicPicture::ImageDirDC, "ImageDirDC", {kDir, RawDc, true}},
    {SchematicPicture::ImageDDCCT, "ImageDDCCT", {kDir, RawDcCT, true}},
    {SchematicPicture::ImageDDCRkCT, "ImageDDCRkCT", {kDir, RawDcCT, false}},
    {SchematicPicture::ImageD1RgAd, "ImageD1RgAd", {kDir, OneRegAdj, true}},
    {SchematicPicture::ImageD1RgAdRk, "ImageD1RgAdRk", {kDir, OneRegAdj, false}},
    {SchematicPicture::ImageD1RgFx, "ImageD1RgFx", {kDir, OneRegFixed, true}},
    {SchematicPicture::ImageD1RgFxRk, "ImageD1RgFxRk", {kDir, OneRegFixed, false}},
    {SchematicPicture::ImageTri, "ImageTri", {kTri, Indirect, true}},
    {SchematicPicture::ImageTriRk, "ImageTriRk", {kTri, Indirect, false}},
    {SchematicPicture::ImagePent, "ImagePent", {kPent, Indirect, true}},
    {SchematicPicture::ImagePentRk, "ImagePentRk", {kPent, Indirect, false}},
    {SchematicPicture::ImageD2RgAd, "ImageD2RgAd", {kDir, TwoRegAdj, true}},
    {SchematicPicture::ImageD2RgAdRk, "ImageD2RgAdRk", {kDir, TwoRegAdj, false}},
    {SchematicPicture::ImageD2RgFx, "ImageD2RgFx", {kDir, TwoRegFixed, true}},
    {SchematicPicture::ImageD2RgFxRk, "ImageD2RgFxRk", {kDir, TwoRegFixed, false}},
}};

const PictureRow& RowOf(SchematicPicture picture) {
    return kPictures[static_cast<int>(picture) - 1];
}

// The heater supply a directly heated tube's picture needs, from the switches' flags; nothing
// for AC without centre tap.
std::optional<SchematicHeater> DirectHeaterOf(const CircuitState& s) {
    if (s.HeaterAC) {
        if (s.HeaterCT)
            return AcCenterTap;
        return std::nullopt;
    }
    if (!s.HeaterDC)
        return std::nullopt;
    if (!s.Regulated)
        return s.HeaterCT ? RawDcCT : RawDc;
    if (s.HeaterCT)
        return (s.HeaterV == 2.5L || s.HeaterV == 10.0L) ? TwoRegFixed : TwoRegAdj;
    return s.HeaterV == 5.0L ? OneRegFixed : OneRegAdj;
}

} // namespace

SchematicPictureTraits TraitsOf(SchematicPicture picture) {
    return RowOf(picture).Traits;
}

const char* NameOf(SchematicPicture picture) {
    return RowOf(picture).Name;
}

SchematicPicture SchematicPictureAt(int number) {
    return kPictures.at(number - 1).Picture;
}

std::string SchematicIndexOf(SchematicPicture picture) {
    return std::to_string(static_cast<int>(picture));
}

std::optional<SchematicPicture> SchematicPictureFromIndex(const std::string& text) {
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > SchematicPictureCount)
        return std::nullopt;
    return SchematicPictureAt(number);
}

std::optional<SchematicPicture> ChooseSchematicPicture(const CircuitState& s) {
    SchematicTube tube;
    SchematicHeater heater = Indirect;
    if (s.DirectHeated) {
        if (s.Pentode)
            return std::nullopt;
        const auto direct = DirectHeaterOf(s);
        if (!direct)
            return std::nullopt;
        tube = kDir;
        heater = *direct;
    } else {
        tube = s.Pentode ? kPent : kTri;
    }
    for (const PictureRow& row : kPictures) {
        if (row.Traits.Tube == tube && row.Traits.Heater == heater && row.Traits.FixedBias == s.FixedBias)
            return row.Picture;
    }
    return std::nullopt;
}
