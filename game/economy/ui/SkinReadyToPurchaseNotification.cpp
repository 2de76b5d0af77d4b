/*
 * Shows its object only while the last heard gold balance covers the last heard price of one skin
 * kind, and makes it pulse. Balance and price come from two separate events; each handler stores
 * its value and calls RefreshState, so they may arrive in either order. The pulse depends on the
 * clock alone.
 */
#include "game/economy/ui/SkinReadyToPurchaseNotification.h"

#include <cmath>
#include <numbers>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"

namespace game {

void SkinReadyToPurchaseNotification::OnCreate() {
    _transformCached = &GetTransform();
    _image = GetGameObject().GetComponent<engine::Image>();
    GoldControllerEvents::GoldAmountChanged.Add(this, &SkinReadyToPurchaseNotification::OnGoldAmountChanged);
    SkinsControllerEvents::SkinCostChanged.Add(this, &SkinReadyToPurchaseNotification::OnSkinCostChanged);
    // Nothing heard yet: hidden until a price and a balance that covers it arrive.
    RefreshState();
}

void SkinReadyToPurchaseNotification::OnGoldAmountChanged(int gold) {
    _currentGoldAmount = gold;
    RefreshState();
}

void SkinReadyToPurchaseNotification::OnSkinCostChanged(int cost, SkinType type) {
    if (type != skinType) return;
    _currentCost = cost;
    RefreshState();
}

void SkinReadyToPurchaseNotification::RefreshState() {
    // A price of 0 needs its own test, because a balance of 0 would otherwise cover it. At price
    // 50, gold 49 hides the object and gold 50 shows it.
    GetGameObject().SetActive(_currentCost != 0 && _currentGoldAmount >= _currentCost);
}

float SkinReadyToPurchaseNotification::PulseScale(double seconds) {
    // One cycle lasts 2/3 second: 1/6 second gives 1.1 and 1/2 second gives 0.9.
    return 1.0f + _scaleAmount * static_cast<float>(std::sin(_scaleSpeed * std::numbers::pi * seconds));
}

void SkinReadyToPurchaseNotification::OnUpdate() {
    const float scale = PulseScale(engine::Time::TimeSinceStart());
    if (_transformCached) _transformCached->SetLocalScale(engine::Vec3{scale, scale, scale});
}

// The lambda runs during static initialisation; the bool exists only to trigger it.
const bool SkinReadyToPurchaseNotification::_registered = [] {
    engine::RegisterComponent<SkinReadyToPurchaseNotification>("SkinReadyToPurchaseNotification")
        .Field("skinType", &SkinReadyToPurchaseNotification::skinType);
    return true;
}();

}  // namespace game
