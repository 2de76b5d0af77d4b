#pragma once
// The looks the player can buy for cables and power boxes. For now this holds what a cable needs to
// paint itself in a skin: which kind of object a skin dresses, its id, and how a cable's main texture
// tiles for each length class (so the ribs keep one size on short and long cables alike). The shop
// lists, prices and power-box models join it with the skins feature.
#include "engine/content/Asset.h"
#include "engine/math/Types.h"
#include "game/config/CableConfig.h"

namespace game {

enum class SkinType { None = 0, Cable = 1, PowerBox = 2 };

class SkinConfig : public engine::Asset {
public:
    SkinType type = SkinType::None;
    int skinId = 0;  // within its kind; also indexes a colour's per-skin materials
};

class SkinsConfig : public engine::Asset {
public:
    engine::Vec2 microCableTailing{1.0f};
    engine::Vec2 tinyCableTailing{1.0f};
    engine::Vec2 shortCableTailing{1.0f};
    engine::Vec2 mediumCableTailing{1.0f};
    engine::Vec2 longCableTailing{1.0f};

    // Short, None and anything unknown share the short tiling.
    engine::Vec2 GetTextureTailingForLengthType(CableLengthType type) const;
};

}  // namespace game
