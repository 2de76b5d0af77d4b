#pragma once
// Puts every body of a cable back where it was when the cable was created: a cable dragged across the
// board lies again as the board was authored. Velocities are left to the physics.
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class ResetableCable : public engine::Component, public IResetable {
public:
    void OnCreate() override;
    void ResetObject() override;

private:
    std::vector<engine::Ref<engine::RigidBody>> _rigidbodiesCached;
    std::vector<engine::Transform*> _transformsCached;  // each read only while its body's Ref holds
    std::vector<engine::Vec3> _positionsCached;
    std::vector<engine::Quat> _rotationsCached;

    static const bool _registered;
};

}  // namespace game
