#pragma once
// A limp piece of a cable that a laser cut. It is laid along the cut cable's chain (SetUp); a short
// piece (fewer than 8 points) is not simulated but sinks at one unit per second until it lies on the
// floor, a longer one falls under physics.
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Joint;
class MaterialAsset;
class Renderer;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class DamagedCable : public engine::Component {
public:
    static constexpr int kFakePhysicsBelowPoints = 8;
    static constexpr float kRestingHeight = 0.05f;

    std::vector<engine::Transform*> jointTransforms;  // the piece's bodies, in chain order
    std::vector<engine::Joint*> joints;               // joint i links body i to body i + 1

    void OnCreate() override;
    void OnUpdate() override;

    // Lays the piece along `inputPoints` (at least two), turned end for end when `invertedTip`.
    void SetUp(const std::vector<engine::Transform*>& inputPoints, bool invertedTip,
               engine::MaterialAsset* cableMaterial);
    void SetAsFakePhysics();

    bool IsFakePhysics() const { return _overridePhysics; }
    static engine::Vec3 CalulatePositionOfJointTransform(const std::vector<engine::Transform*>& points,
                                                         int index, int count);
    static engine::Quat CalulateRotationOfJointTransform(const std::vector<engine::Transform*>& points,
                                                         int index, int count);

private:
    void HandleFakePhysicsFall();

    engine::Ref<engine::Renderer> _meshRenderer;
    std::vector<engine::RigidBody*> _rigidbodies;  // on jointTransforms: the piece's own, they go with it
    bool _overridePhysics = false;

    static const bool _registered;
};

}  // namespace game
