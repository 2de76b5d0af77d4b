#pragma once
// Reveals a skin just bought: its picture and rarity, with the reveal animation. Its select button
// applies the skin at once; closing it any other way leaves the skin owned but not selected. A newer
// unlock while it is open fills it with the newer skin.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Window;

class SkinUnlockedWindow : public engine::Component {
public:
    static inline engine::Event<int, SkinType> RequestImmidientSkinSelect;

    std::vector<engine::Ref<engine::GameObject>> rarityVariations;  // indexed by SkinRarity
    engine::Ref<engine::Image> cableIcon;

    void OnCreate() override;

    void OnSkinUnlocked(int skinId, SkinConfig* skinConfig);
    void OnSelectButtonPressed();

    int UnlockedSkinId() const { return _unlockedSkinId; }
    SkinType CurrentlyViewedSkins() const { return _currentlyViewedSkins; }

private:
    engine::Color _iconTint = engine::Color::White();  // the icon's authored tint, for sprites
    bool _iconTintKnown = false;
    engine::Ref<Window> _window;
    engine::Ref<engine::Animator> _animator;
    int _unlockedSkinId = 0;
    SkinType _currentlyViewedSkins = SkinType::None;

    static const bool _registered;
};

}  // namespace game
