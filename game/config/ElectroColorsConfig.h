#pragma once
// The colour palette: what a colour is (its materials for every kind of thing that shows it), how two
// colours mix, and the timing of switching sources. Colours are compared as the same asset, never by
// value or by name, except for the two with fixed roles: "Black" (unpowered) and "White".
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Curve.h"
#include "engine/math/Types.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace game {

// Which material of a colour is wanted.
enum class ElectroColorType {
    None = 0,
    Cable = 1,
    NeonCable = 2,
    Output = 3,
    Input = 4,
    NeonSpatial = 5,
    NeonFlat = 6
};

// The materials of one power-box skin in one colour, one per material slot of that skin.
struct PowerBoxSkinData {
    std::vector<engine::MaterialAsset*> skinMaterials;
};

// Where a power-box skin model puts colour materials: slot `materialIndex` of `meshRenderer` gets the
// colour's material number `configIndex` for that skin.
struct ElectroMaterialSlots {
    engine::Ref<engine::Renderer> meshRenderer;
    int materialIndex = 0;
    int configIndex = 0;
};

class ElectroColorConfig : public engine::Asset {
public:
    std::vector<engine::MaterialAsset*> cableSkins;  // index = cable skin id
    std::vector<PowerBoxSkinData> powerBoxesSkins;   // index = power-box skin id
    engine::MaterialAsset* neonCable = nullptr;
    engine::MaterialAsset* output = nullptr;
    engine::MaterialAsset* neonSpatial = nullptr;
    engine::MaterialAsset* neonFlat = nullptr;
    engine::Color neonPointLightColor;
    engine::Color particlesColor;
    engine::Color userInterfaceWidgetColor;
    // The colour's symbol for the colour-blind mode: a decal material for things in the world and the
    // same picture as an interface sprite. Every colour of the palette has its own.
    engine::MaterialAsset* glyph = nullptr;
    std::string glyphSprite;

    // Lookups fall back to entry 0 for an id or index past the end of its list; an empty list gives
    // nullptr rather than a fault.
    engine::MaterialAsset* GetMaterialForType(ElectroColorType type) const;
    engine::MaterialAsset* GetMaterialForCableSkin(int skinId) const;
    engine::MaterialAsset* GetMaterialForPowerBox(int skinId, int materialIndex) const;
};

// Two colours that meet give `output`. Only the first two inputs are read.
struct ColorCombination {
    std::vector<ElectroColorConfig*> input;
    ElectroColorConfig* output = nullptr;
};

class ElectroColorsConfig : public engine::Asset {
public:
    static constexpr std::string_view kEmptyColorId = "Black";
    static constexpr std::string_view kFallbackMixId = "White";

    // The order matters: a stored colour override is an index into this list.
    std::vector<ElectroColorConfig*> colors;
    std::vector<ColorCombination> combinations;  // searched in list order
    float switchTime = 0.0f;                     // seconds a switching source shows each colour
    engine::Curve blinkAnimation;                // brightness over one switch period, 0..1
    int mixerWidgetAppearLevel = 4;              // stage, counted from 1, from which the mixing hint shows

    ElectroColorConfig* GetColorById(std::string_view id) const;
    // The colour of anything no source reaches.
    ElectroColorConfig* GetEmptyColor() const { return GetColorById(kEmptyColorId); }
    // The first combination of the two (in either order), else "White".
    ElectroColorConfig* GetMixedColor(const ElectroColorConfig* color1,
                                      const ElectroColorConfig* color2) const;
};

}  // namespace game
