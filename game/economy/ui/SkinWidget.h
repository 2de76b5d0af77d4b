#pragma once
// One shop entry: a skin of one kind, shown locked, owned or selected. Only an owned entry that is not
// the selected one can be pressed; pressing it asks for that skin to be selected.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class SkinWidget : public engine::Component {
public:
    static inline engine::Event<int, SkinType> SkinSelectRequested;

    // One child object per look; exactly one of them is active after a refresh.
    engine::Ref<engine::GameObject> lockedState;
    engine::Ref<engine::GameObject> unlockedState;
    engine::Ref<engine::GameObject> selectedState;
    engine::Ref<engine::Image> unlockedCableIcon;
    engine::Ref<engine::Image> selectedCableIcon;
    std::vector<engine::Ref<engine::GameObject>> raritiyIcons;  // indexed by SkinRarity

    void OnCreate() override;

    void SetUp(int skinId, SkinRarity rarity, const std::string& skinSprite, SkinType skinType);
    // Both icons show this picture of the skin untinted (it carries its own colours).
    void ShowPicture(const std::string& sprite);
    void RefreshState(bool unlocked, bool selected);
    int GetAssosiatedSkinId() const { return _skinId; }
    SkinType GetAssosiatedSkinType() const { return _skinType; }
    engine::Button* GetButton() const { return _button.Get(); }

    void OnButtonClicked() { SkinSelectRequested.Raise(_skinId, _skinType); }

private:
    engine::Ref<engine::Button> _button;
    int _skinId = 0;
    SkinType _skinType = SkinType::None;

    static const bool _registered;
};

}  // namespace game
