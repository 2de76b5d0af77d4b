#pragma once
// A board restart pulls whatever is plugged into this point out: both joints go, and both points
// report Detached on the next frame.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"

namespace game {

class AttachementPoint;

class ResetableAttachementPoint : public engine::Component, public IResetable {
public:
    void OnCreate() override;
    void ResetObject() override;

private:
    engine::Ref<AttachementPoint> _attachementPoint;
    static const bool _registered;
};

}  // namespace game
