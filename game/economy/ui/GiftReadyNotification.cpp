/*
 * Sets the object's local scale from a sine of game time on each update, replacing any scale set
 * before.
 */
#include "game/economy/ui/GiftReadyNotification.h"

#include <cmath>
#include <numbers>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"

namespace game {

void GiftReadyNotification::OnUpdate() {
    // At 0.2 s the sine of 2.5 * pi * 0.2 is 1, giving 1.15; at 0.6 s it is -1, giving 0.85.
    const float scale = 1.0f + _scaleAmount * static_cast<float>(std::sin(_scaleSpeed * std::numbers::pi *
                                                                          engine::Time::TimeSinceStart()));
    GetGameObject().GetTransform().SetLocalScale(engine::Vec3(scale));
}

const bool GiftReadyNotification::_registered = [] {
    engine::RegisterComponent<GiftReadyNotification>("GiftReadyNotification");
    return true;
}();

}  // namespace game
