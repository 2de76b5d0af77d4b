/*
 * Shows a pulsing badge by switching its own object on and off. NeonSetReadyToClaim turns it on
 * and NeonSetClaimed turns it off, whichever set was claimed; if another set is still complete, a
 * later NeonSetReadyToClaim brings it back. The cached pointers are filled in OnCreate before the
 * handlers that use them are subscribed.
 */
#include "game/neon/sets/NeonSetsReadyToClaimNotification.h"

#include <cmath>
#include <numbers>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"

namespace game {

void NeonSetsReadyToClaimNotification::OnCreate() {
    _gameObjectCached = &GetGameObject();
    _transformCached = &GetTransform();
    // Hidden objects still hear events: the badge comes back when a set completes.
    NeonSetWidgetEvents::NeonSetReadyToClaim.Add(this,
                                                 &NeonSetsReadyToClaimNotification::OnNeonSetReadyToClaim);
    NeonSetsControllerEvents::NeonSetClaimed.Add(this, &NeonSetsReadyToClaimNotification::OnNeonSetClaimed);
    _gameObjectCached->SetActive(false);
}

void NeonSetsReadyToClaimNotification::OnUpdate() {
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // One pulse takes 0.8 s: at 0.2 s the sine is sin(0.5 pi) = 1 and the scale 1.15, at 0.6 s the
    // scale is 0.85.
    const float scale = 1.0f + _scaleAmount * std::sin(time * _scaleSpeed * std::numbers::pi_v<float>);
    _transformCached->SetLocalScale(engine::Vec3(scale));
}

void NeonSetsReadyToClaimNotification::OnNeonSetReadyToClaim() {
    _gameObjectCached->SetActive(true);
}

void NeonSetsReadyToClaimNotification::OnNeonSetClaimed(NeonSetConfig*) {
    _gameObjectCached->SetActive(false);
}

const bool NeonSetsReadyToClaimNotification::_registered = [] {
    engine::RegisterComponent<NeonSetsReadyToClaimNotification>("NeonSetsReadyToClaimNotification");
    return true;
}();

}  // namespace game
