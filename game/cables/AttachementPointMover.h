#pragma once
// Slides a socket back and forth along its parent's forward axis, between 0 and moveDistance, until
// something is plugged into it; it stops where it is at that moment and resumes from the same phase
// when the plug comes out.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"

namespace game {

class AttachementPoint;
class AttachementPointsConfig;

class AttachementPointMover : public engine::Component, public IResetable {
public:
    float moveDistance = 0.4f;
    float timeOffset = 0.0f;  // radians
    float speedMultiplier = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void ResetObject() override;

    bool IsMoving() const { return _isMoving; }
    float GetMoveTimer() const { return _moveTimer; }
    AttachementPoint* GetAttachementPoint() const { return _attachementPoint.Get(); }

private:
    void OnAttached(AttachementPoint* point);
    void OnDetached(AttachementPoint* point);

    AttachementPointsConfig* _config = nullptr;
    engine::Ref<AttachementPoint> _attachementPoint;
    float _moveTimer = 0.0f;
    bool _isMoving = true;

    static const bool _registered;
};

}  // namespace game
