#pragma once
// The shop's pictures of skins: a short curved cable, or a power box, dressed in one skin and one colour
// of the palette, lit and framed on the shop entry's own colour. Each picture is asked for once by name
// ("preview/cable/<id>", "preview/powerbox/<id>") and made by the front end before the shop is drawn.
#include <string>

#include "engine/math/Types.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

struct SkinPreviewLook {
    std::string skinsConfigId;  // the SkinsConfig asset holding the power-box models and tilings
    std::string colorId;        // the palette colour the skin is shown in
    engine::Color background{0.0f, 0.0f, 0.0f, 1.0f};
    int size = 192;  // pixels, square
};

// Empty for a kind without pictures (None).
std::string SkinPreviewSprite(SkinType type, int skinId);

// Asks for the picture; returns its sprite name, or empty when no picture can be asked for.
std::string RequestSkinPreview(SkinType type, int skinId, const SkinPreviewLook& look);

// Builds the picture's scene into `world` from the current content and returns its camera; nullptr (with
// a warning) when the content lacks the colour, the skin's material or the model.
engine::Camera* BuildSkinPreview(engine::World& world, SkinType type, int skinId,
                                 const SkinPreviewLook& look);

}  // namespace game
