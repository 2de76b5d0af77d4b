/*
 * Runs one cable through a cycle of reset, attach, hang, freeze and light. ResetCable thaws the
 * links, clears the pairing and hides the object; ActivateAndAttachToTarget shows it and stores
 * the box. From then on OnUpdate counts down to the freeze, eases the loose tip to the box and,
 * after LitUp, grows the lit distance sent to the material. The steps share no phase variable:
 * each checks its own timer, reference or flag and returns early when it has nothing to do.
 */
#include "game/levels/SegmentTargetToNeonCable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"

namespace game {

namespace {

// Switched on from `object` up to (not including) `root`: whether the cable itself is shown does not
// matter, only the links inside it.
bool ActiveBelow(const engine::Transform& object, const engine::Transform& root) {
    // The climb stops before root, because ResetCable switches the cable's own object off and
    // counting it would reject all links.
    for (const engine::Transform* t = &object; t && t != &root; t = t->Parent())
        if (!t->GetGameObject().ActiveSelf()) return false;
    return true;
}

}  // namespace

void SegmentTargetToNeonCable::Initialize() {
    // Runs once; later calls keep the cached bodies, so links added or switched on afterwards are
    // not picked up.
    if (_isInitialized) return;
    _isInitialized = true;
    _gameObjectCached = &GetGameObject();
    _baseTipTransform = baseTip ? &baseTip->GetTransform() : nullptr;
    _attachableTipTransform = attachableTip ? &attachableTip->GetTransform() : nullptr;
    // Only the bodies that take part at the time of caching; a link switched off in the template stays
    // out of the freeze and thaw.
    _allRigidbodies.clear();
    for (engine::RigidBody* body : _gameObjectCached->GetComponentsInChildren<engine::RigidBody>(true))
        if (ActiveBelow(body->GetTransform(), GetTransform())) _allRigidbodies.emplace_back(body);
    _cableRenderer = _gameObjectCached->GetComponentInChildren<engine::TubeRenderer>(true);
}

// Must come before a new attachment: it restarts the freeze timer and the lit distance, which
// ActivateAndAttachToTarget leaves untouched.
void SegmentTargetToNeonCable::ResetCable() {
    Initialize();
    connected = false;
    _litUp = false;
    _litUpDistance = 0.0f;
    _connectedPowerBox.Reset();
    _targetTransform = nullptr;
    _shutDownPhysicsTimer = _neonsConfig ? _neonsConfig->shutDownPhysicsTime : 0.0f;
    // Undoes the freeze for the links between the tips. The two tips keep the kinematic state they
    // have, since making them dynamic would let physics move the ends.
    for (const engine::Ref<engine::RigidBody>& ref : _allRigidbodies)
        if (engine::RigidBody* body = ref.Get(); body && body != baseTip && body != attachableTip)
            body->isKinematic = false;
    _gameObjectCached->SetActive(false);
}

void SegmentTargetToNeonCable::ActivateAndAttachToTarget(ElectroColorTarget* electroTarget) {
    Initialize();
    connected = true;
    _gameObjectCached->SetActive(true);
    _connectedPowerBox = electroTarget;
    // Boxes authored without an attachment point take the cable at their own origin.
    _targetTransform =
        electroTarget ? (electroTarget->neonCableAttachementPoint ? electroTarget->neonCableAttachementPoint
                                                                  : &electroTarget->GetTransform())
                      : nullptr;
    // Applied after the box is stored, because the material is chosen from the box's expected
    // colour. The lit distance is still 0 after a reset.
    ApplyTargetMaterial();
}

void SegmentTargetToNeonCable::LitUp() {
    // Without a living box there is no colour to light with, so the cable stays dark.
    if (!_isInitialized || !_connectedPowerBox) return;
    _litUp = true;
    ApplyTargetMaterial();
}

void SegmentTargetToNeonCable::ApplyTargetMaterial() {
    ElectroColorTarget* target = _connectedPowerBox.Get();
    // A box without an expected colour leaves the renderer's material and its properties as they
    // are.
    if (!_cableRenderer || !target || !target->expectedColor) return;
    // The swap comes before the property writes below; in the other order the values would go to
    // the material being replaced.
    if (engine::MaterialAsset* asset = target->expectedColor->GetMaterialForType(ElectroColorType::NeonCable))
        _cableRenderer->SetSharedMaterial(asset->Shared(), 0);
    if (engine::Material* material = _cableRenderer->GetMaterial(0)) {
        // The light starts at the box end of the cable.
        const engine::Vec3 start =
            _attachableTipTransform ? _attachableTipTransform->Position() : engine::Vec3(0);
        material->SetVector(kPointPositionProperty, engine::Vec4(start, 0.0f));
        material->SetFloat(kDistanceProperty, _litUpDistance);
    }
}

// Also works before Initialize: it tries the cached transform, then the body itself, then the
// cable's own origin.
engine::Vec3 SegmentTargetToNeonCable::GetBaseTipPosition() const {
    if (_baseTipTransform) return _baseTipTransform->Position();
    return baseTip ? baseTip->GetTransform().Position() : GetTransform().Position();
}

void SegmentTargetToNeonCable::OnUpdate() {
    HandlePhysicsShutDown();
    HandleMoveToTargetPoint();
    HandleLightUpAnimation();
}

void SegmentTargetToNeonCable::HandlePhysicsShutDown() {
    // Zero or less means already frozen or never scheduled, so a reset with a configured time of
    // 0, or without a config, leaves the links unfrozen.
    if (_shutDownPhysicsTimer <= 0.0f) return;
    _shutDownPhysicsTimer -= engine::Time::DeltaTime();
    if (_shutDownPhysicsTimer > 0.0f) return;
    // Freezes the tips along with the links. HandleMoveToTargetPoint sets the loose tip's
    // transform directly, so the pull towards the box goes on afterwards.
    for (const engine::Ref<engine::RigidBody>& body : _allRigidbodies)
        if (body) body->isKinematic = true;
}

void SegmentTargetToNeonCable::HandleMoveToTargetPoint() {
    if (!_connectedPowerBox || !_targetTransform || !_attachableTipTransform) return;
    const float step = engine::Time::DeltaTime();
    const float move = engine::EaseFactor(step, _neonsConfig ? _neonsConfig->segmentCableMoveSpeed : 0.0f);
    const float turn = engine::EaseFactor(step, _neonsConfig ? _neonsConfig->segmentCableRotateSpeed : 0.0f);
    // Covers a share of the remaining way in each update: with a factor of 0.25, a gap of 4
    // shrinks to 3, then to 2.25. The target is read anew, so a moving box is followed.
    const engine::Vec3 position =
        glm::mix(_attachableTipTransform->Position(), _targetTransform->Position(), move);
    const engine::Quat rotation =
        glm::slerp(_attachableTipTransform->Rotation(), _targetTransform->Rotation(), turn);
    _attachableTipTransform->SetPositionAndRotation(position, rotation);
}

void SegmentTargetToNeonCable::HandleLightUpAnimation() {
    if (!_litUp) return;
    // Grows in proportion to time: a speed of 2 over half a second adds 1. Nothing here caps it;
    // ResetCable sets it back to 0.
    _litUpDistance += engine::Time::DeltaTime() * (_neonsConfig ? _neonsConfig->litUpSpeed : 0.0f);
    if (_cableRenderer)
        if (engine::Material* material = _cableRenderer->GetMaterial(0))
            material->SetFloat(kDistanceProperty, _litUpDistance);
}

// The flag's initializer registers the type during static initialization; the names given here are
// the ones content uses for the fields.
const bool SegmentTargetToNeonCable::_registered = [] {
    engine::RegisterComponent<SegmentTargetToNeonCable>("SegmentTargetToNeonCable")
        .Field("baseTip", &SegmentTargetToNeonCable::baseTip)
        .Field("attachableTip", &SegmentTargetToNeonCable::attachableTip)
        .Inject(&SegmentTargetToNeonCable::_neonsConfig, "_neonsConfig");
    return true;
}();

}  // namespace game
