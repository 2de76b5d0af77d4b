#pragma once
// The looks the player can buy for cables and power boxes: every skin of each kind in shop order, the
// fixed order in which purchases unlock them, their price lists, the power-box models (one template
// per target shape and skin) and how a cable's main texture tiles for each length class (so the ribs
// keep one size on short and long cables alike).
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/math/Types.h"
#include "game/config/CableConfig.h"
#include "game/core/ColorTargetType.h"

namespace game {

enum class SkinType { None = 0, Cable = 1, PowerBox = 2 };
enum class SkinRarity { Common = 0, Rare = 1, Legendary = 2 };

class SkinConfig : public engine::Asset {
public:
    SkinType type = SkinType::None;
    int skinId = 0;  // within its kind; also indexes a colour's per-skin materials
    std::string shopSprite;
    SkinRarity rarity = SkinRarity::Common;

    // Run-time state, rebuilt from the stored unlocked count by every refresh of the skins controller.
    bool IsUnlocked() const { return _unlocked; }
    void SetUnlockedState(bool value) { _unlocked = value; }

private:
    bool _unlocked = false;
};

// A power-box model: the template a target instantiates as its body. Shape and skin are read from the
// template's SkinPowerBoxView when the content loads, so looking a model up never builds one.
struct PowerBoxSkinModel {
    engine::TemplateRef model;
    ColorTargetType type = ColorTargetType::None;
    int skinId = 0;
};

class SkinsConfig : public engine::Asset {
public:
    std::vector<SkinConfig*> cableSkins;     // shop order
    std::vector<int> cableSkinsUnlockOrder;  // skin ids; entry 0 is owned from the start
    std::vector<int> cableSkinPrices;        // read at (unlocked count mod size); 0 = nothing left
    std::vector<SkinConfig*> powerBoxSkins;
    std::vector<int> powerBoxSkinsUnlockOrder;
    std::vector<int> powerBoxSkinPrices;
    std::vector<PowerBoxSkinModel> powerBoxesSkinViews;
    engine::TemplateRef skinWidgetPrefab;  // the shop entry made for each skin

    engine::Vec2 microCableTailing{1.0f};
    engine::Vec2 tinyCableTailing{1.0f};
    engine::Vec2 shortCableTailing{1.0f};
    engine::Vec2 mediumCableTailing{1.0f};
    engine::Vec2 longCableTailing{1.0f};

    // Short, None and anything unknown share the short tiling.
    engine::Vec2 GetTextureTailingForLengthType(CableLengthType type) const;

    // The model for this shape and skin; else that shape's skin 0 model; else nullptr.
    const PowerBoxSkinModel* GetPowerBoxSkinView(ColorTargetType type, int skinId) const;
};

}  // namespace game

namespace engine {

// A model is authored as its template path; the template must hold a SkinPowerBoxView.
template <>
struct FieldTraits<game::PowerBoxSkinModel> {
    static void Read(game::PowerBoxSkinModel& out, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine
