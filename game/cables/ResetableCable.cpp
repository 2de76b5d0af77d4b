#include "game/cables/ResetableCable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"

namespace game {

void ResetableCable::OnCreate() {
    for (engine::RigidBody* body : GetGameObject().GetComponentsInChildren<engine::RigidBody>(true)) {
        engine::Transform& t = body->GetTransform();
        _rigidbodiesCached.emplace_back(body);
        _transformsCached.push_back(&t);
        _positionsCached.push_back(t.Position());
        _rotationsCached.push_back(t.Rotation());
    }
}

void ResetableCable::ResetObject() {
    for (std::size_t i = 0; i < _rigidbodiesCached.size(); ++i) {
        engine::RigidBody* body = _rigidbodiesCached[i].Get();
        if (!body) continue;
        // Kinematic while placed, so nothing pulls it on the way; dynamic again afterwards, also a
        // body that was held kinematic (a plug in the player's hand) when the reset came.
        body->isKinematic = true;
        _transformsCached[i]->SetPositionAndRotation(_positionsCached[i], _rotationsCached[i]);
        // At rest where it was laid: a cable flung off the board must not fly on after it is back.
        body->SetVelocity(engine::Vec3(0.0f));
        body->SetAngularVelocity(engine::Vec3(0.0f));
        body->isKinematic = false;
    }
}

const bool ResetableCable::_registered = [] {
    engine::RegisterComponent<ResetableCable>("ResetableCable");
    return true;
}();

}  // namespace game
