#pragma once
// A pulsing reminder beside an unlock button: shown while the balance covers the next price of its
// kind. Hiding it keeps it listening, so it comes back as soon as the balance or the price allows.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class SkinReadyToPurchaseNotification : public engine::Component {
public:
    SkinType skinType = SkinType::None;

    void OnCreate() override;
    void OnUpdate() override;

    void OnGoldAmountChanged(int gold);
    void OnSkinCostChanged(int cost, SkinType type);
    void RefreshState();

    // The pulse's scale at `seconds` since the game started.
    static float PulseScale(double seconds);

private:
    engine::Transform* _transformCached = nullptr;
    engine::Ref<engine::Image> _image;
    int _currentGoldAmount = 0;
    int _currentCost = 0;
    static constexpr float _scaleAmount = 0.1f;
    static constexpr float _scaleSpeed = 3.0f;

    static const bool _registered;
};

}  // namespace game
