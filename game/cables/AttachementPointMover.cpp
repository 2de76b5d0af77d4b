/*
 * Places the object each frame from a sine of its own accumulated time, and holds still while its
 * point is connected. The attach and detach events name the point concerned, so the handlers
 * compare it with their own before they touch the moving flag.
 */
#include "game/cables/AttachementPointMover.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/core/events/AttachementPointEvents.h"

namespace game {

void AttachementPointMover::OnCreate() {
    _attachementPoint = GetGameObject().GetComponentInChildren<AttachementPoint>(true);
    AttachementPointEvents::Attached.Add(this, &AttachementPointMover::OnAttached);
    AttachementPointEvents::Detached.Add(this, &AttachementPointMover::OnDetached);
}

void AttachementPointMover::OnUpdate() {
    if (!_isMoving) return;
    _moveTimer += engine::Time::DeltaTime() * speedMultiplier;
    // Maps the sine from -1..1 to 0..1. With timeOffset 0 the slide starts half way: at timer 0
    // this gives 0.5, and a moveDistance of 0.4 puts the object at z 0.2.
    const float along = std::sin(_moveTimer * _config->movingFrequency + timeOffset) * 0.5f + 0.5f;
    // Overwrites the whole local position, so x and y become 0; a placement on the board has to
    // come from the parent.
    GetTransform().SetLocalPosition(engine::Vec3(0, 0, 1) * along * moveDistance);
}

void AttachementPointMover::OnAttached(AttachementPoint* point) {
    if (point && point == _attachementPoint.Get()) _isMoving = false;
}

void AttachementPointMover::OnDetached(AttachementPoint* point) {
    if (point && point == _attachementPoint.Get()) _isMoving = true;
}

void AttachementPointMover::ResetObject() {
    _isMoving = true;
    _moveTimer = 0.0f;
}

const bool AttachementPointMover::_registered = [] {
    engine::RegisterComponent<AttachementPointMover>("AttachementPointMover")
        .Field("moveDistance", &AttachementPointMover::moveDistance)
        .Field("timeOffset", &AttachementPointMover::timeOffset)
        .FieldAbove("speedMultiplier", &AttachementPointMover::speedMultiplier, 0.0f)
        .Inject(&AttachementPointMover::_config, "_config");
    return true;
}();

}  // namespace game
