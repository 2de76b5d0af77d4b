/*
 * Answers which material a colour uses for a given thing and which colour two others mix to, and
 * registers the palette types for content. The material lookups for cables and power boxes end in
 * one helper that replaces a bad index with the first entry. Mixing searches the combinations and
 * falls back to a lookup by id. Results are pointers to assets the palette refers to and may be
 * null, so callers have to check them.
 */
#include "game/config/ElectroColorsConfig.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
// For a list of three, index 1 gives the second entry, while 3 and -1 both give the first. An
// entry that is itself null is returned as it is, so a filled list does not guarantee a material.
template <class T>
T* EntryOrFirst(const std::vector<T*>& list, int index) {
    // Has to come first, because front() on an empty vector is undefined behaviour.
    if (list.empty()) return nullptr;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : list.front();
}
}  // namespace

engine::MaterialAsset* ElectroColorConfig::GetMaterialForType(ElectroColorType type) const {
    switch (type) {
        case ElectroColorType::NeonCable:
            return neonCable;
        case ElectroColorType::Output:
            return output;
        case ElectroColorType::Input:
            // An input shows the first material of power-box skin 0.
            return GetMaterialForPowerBox(0, 0);
        case ElectroColorType::NeonSpatial:
            return neonSpatial;
        case ElectroColorType::NeonFlat:
            return neonFlat;
        case ElectroColorType::None:
        case ElectroColorType::Cable:
            break;
    }
    // Reached by None, Cable and any value outside the enum: they get the first cable skin, or
    // nullptr if the colour has none.
    return EntryOrFirst(cableSkins, 0);
}

engine::MaterialAsset* ElectroColorConfig::GetMaterialForCableSkin(int skinId) const {
    return EntryOrFirst(cableSkins, skinId);
}

engine::MaterialAsset* ElectroColorConfig::GetMaterialForPowerBox(int skinId, int materialIndex) const {
    if (powerBoxesSkins.empty()) return nullptr;
    // An unknown skin drops the material index as well, because that index counts the slots of the
    // skin asked for. With two skins, a request for skin 5, material 3 gives material 0 of skin 0.
    if (skinId < 0 || skinId >= static_cast<int>(powerBoxesSkins.size()))
        return EntryOrFirst(powerBoxesSkins.front().skinMaterials, 0);
    // A known skin falls back only within its own list: an index past its end gives its first
    // material, and an empty list gives nullptr without trying skin 0.
    return EntryOrFirst(powerBoxesSkins[skinId].skinMaterials, materialIndex);
}

// Unset entries are skipped, and the first match wins if an id occurs twice. An id that is not in
// the palette gives nullptr, which GetEmptyColor passes on when there is no "Black".
ElectroColorConfig* ElectroColorsConfig::GetColorById(std::string_view id) const {
    for (ElectroColorConfig* color : colors)
        if (color && color->Id() == id) return color;
    return nullptr;
}

// Colours are matched by address. With red + green = yellow listed, a call with green and red
// fails the first half of the test and matches the second. Two equal colours are not treated
// specially: unless a combination lists that colour twice, they give the fallback.
ElectroColorConfig* ElectroColorsConfig::GetMixedColor(const ElectroColorConfig* color1,
                                                       const ElectroColorConfig* color2) const {
    for (const ColorCombination& combination : combinations) {
        // Guards the two element reads below against a combination with missing inputs.
        if (combination.input.size() < 2) continue;
        const ElectroColorConfig* a = combination.input[0];
        const ElectroColorConfig* b = combination.input[1];
        // The first match ends the search even if its output is unset; the result is then nullptr,
        // not "White".
        if ((a == color1 && b == color2) || (a == color2 && b == color1)) return combination.output;
    }
    return GetColorById(kFallbackMixId);
}

static const bool enumNames = [] {
    engine::RegisterEnum<ElectroColorType>("ElectroColorType",
                                           {{"None", ElectroColorType::None},
                                            {"Cable", ElectroColorType::Cable},
                                            {"NeonCable", ElectroColorType::NeonCable},
                                            {"Output", ElectroColorType::Output},
                                            {"Input", ElectroColorType::Input},
                                            {"NeonSpatial", ElectroColorType::NeonSpatial},
                                            {"NeonFlat", ElectroColorType::NeonFlat}});
    return true;
}();

static const auto skinDataRegistration = engine::RegisterRecord<PowerBoxSkinData>("PowerBoxSkinData")
                                             .Field("skinMaterials", &PowerBoxSkinData::skinMaterials);

// SkinPowerBoxView uses this record for its slot list; it is registered here beside the other
// records of this header.
static const auto slotsRegistration = engine::RegisterRecord<ElectroMaterialSlots>("ElectroMaterialSlots")
                                          .Field("meshRenderer", &ElectroMaterialSlots::meshRenderer)
                                          .Field("materialIndex", &ElectroMaterialSlots::materialIndex)
                                          .Field("configIndex", &ElectroMaterialSlots::configIndex);

static const auto colorRegistration =
    engine::RegisterAsset<ElectroColorConfig>("ElectroColorConfig")
        .Field("cableSkins", &ElectroColorConfig::cableSkins)
        .Field("powerBoxesSkins", &ElectroColorConfig::powerBoxesSkins)
        .Field("neonCable", &ElectroColorConfig::neonCable)
        .Field("output", &ElectroColorConfig::output)
        .Field("neonSpatial", &ElectroColorConfig::neonSpatial)
        .Field("neonFlat", &ElectroColorConfig::neonFlat)
        .Field("neonPointLightColor", &ElectroColorConfig::neonPointLightColor)
        .Field("particlesColor", &ElectroColorConfig::particlesColor)
        .Field("userInterfaceWidgetColor", &ElectroColorConfig::userInterfaceWidgetColor)
        .Field("glyph", &ElectroColorConfig::glyph)
        .Field("glyphSprite", &ElectroColorConfig::glyphSprite);

static const auto combinationRegistration = engine::RegisterRecord<ColorCombination>("ColorCombination")
                                                .Field("input", &ColorCombination::input)
                                                .Field("output", &ColorCombination::output);

// The appear level has no limit here: at 1 or less the mixing hint shows from the first stage, id
// 0.
static const auto paletteRegistration =
    engine::RegisterAsset<ElectroColorsConfig>("ElectroColorsConfig")
        .Field("colors", &ElectroColorsConfig::colors)
        .Field("combinations", &ElectroColorsConfig::combinations)
        .Field("switchTime", &ElectroColorsConfig::switchTime)
        .Field("blinkAnimation", &ElectroColorsConfig::blinkAnimation)
        .Field("mixerWidgetAppearLevel", &ElectroColorsConfig::mixerWidgetAppearLevel);

}  // namespace game
