/*
 * Lays a chain of bodies along a given line of transforms and lets it drop, either through the
 * physics engine or by a simple scripted fall. SetUp does the laying: it poses the bodies, fits
 * the texture to the resulting length and links the joints. When the line has few points it also
 * switches to the scripted fall, which OnUpdate then carries on each frame. OnCreate has to run
 * before SetUp, since it finds the renderer that SetUp paints.
 */
#include "game/cables/DamagedCable.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// Where joint `index` of `count` falls along the input points: between point k and k + 1 at `t`.
void Span(int pointCount, int index, int count, int& k, float& t) {
    // Spreads the joints evenly over the points by index, not by distance: of 5 joints along 3
    // points, joint 1 gets 0.5 (k 0, t 0.5) and joint 3 gets 1.5 (k 1, t 0.5).
    const float a =
        static_cast<float>(index) / static_cast<float>(count - 1) * static_cast<float>(pointCount - 1);
    // Keeps k + 1 inside the list: a position right on the last point becomes the end of the last
    // span, with t at 1.
    k = std::min(static_cast<int>(a), pointCount - 2);
    t = a - static_cast<float>(k);
}
}  // namespace

void DamagedCable::OnCreate() {
    _meshRenderer = GetGameObject().GetComponentInChildren<engine::TubeRenderer>(true);
}

engine::Vec3 DamagedCable::CalulatePositionOfJointTransform(const std::vector<engine::Transform*>& points,
                                                            int index, int count) {
    const int m = static_cast<int>(points.size());
    // The last joint takes the last point's pose directly, free of rounding.
    if (index >= count - 1) return points.back()->Position();
    int k = 0;
    float t = 0.0f;
    Span(m, index, count, k, t);
    return glm::mix(points[k]->Position(), points[k + 1]->Position(), t);
}

engine::Quat DamagedCable::CalulateRotationOfJointTransform(const std::vector<engine::Transform*>& points,
                                                            int index, int count) {
    const int m = static_cast<int>(points.size());
    if (index >= count - 1) return points.back()->Rotation();
    int k = 0;
    float t = 0.0f;
    Span(m, index, count, k, t);
    engine::Quat from = points[k]->Rotation();
    engine::Quat to = points[k + 1]->Rotation();
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter turn.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(glm::lerp(from, to, t));
}

void DamagedCable::SetUp(const std::vector<engine::Transform*>& inputPoints, bool invertedTip,
                         engine::MaterialAsset* cableMaterial) {
    // Span divides by the joint count less one and reads two neighbouring points, so fewer than
    // two of either cannot be laid out.
    if (inputPoints.size() < 2 || jointTransforms.size() < 2) {
        engine::Log::Error("DamagedCable " + GetGameObject().Path() + " cannot be laid along " +
                           std::to_string(inputPoints.size()) + " points with " +
                           std::to_string(jointTransforms.size()) + " bodies; it needs two of each");
        return;
    }
    if (_meshRenderer && cableMaterial) _meshRenderer->SetSharedMaterial(cableMaterial->Shared(), 0);
    _rigidbodies.clear();
    // Missing transforms still get a null entry, so that indices here match jointTransforms when
    // the joints are linked below.
    for (engine::Transform* t : jointTransforms)
        _rigidbodies.push_back(t ? t->GetGameObject().GetComponent<engine::RigidBody>() : nullptr);

    const int count = static_cast<int>(jointTransforms.size());
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = jointTransforms[i];
        if (!t) continue;
        t->SetPositionAndRotation(CalulatePositionOfJointTransform(inputPoints, i, count),
                                  CalulateRotationOfJointTransform(inputPoints, i, count));
        // Multiplied on the right, so the half turn is about the body's own Y axis, whatever way
        // it was laid.
        if (invertedTip)
            t->SetRotation(t->Rotation() * glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0)));
    }

    // Summed only after the bodies are placed. The texture repeats twice per unit of length, so a
    // piece 3 long gets 6 repeats and the pattern is not stretched.
    float length = 0.0f;
    for (int i = 1; i < count; ++i)
        if (jointTransforms[i - 1] && jointTransforms[i])
            length += glm::distance(jointTransforms[i - 1]->Position(), jointTransforms[i]->Position());
    if (_meshRenderer)
        if (engine::Material* material = _meshRenderer->GetMaterial(0))
            material->SetTextureScale("_MainTex", engine::Vec2(2.0f * length, 1.0f));

    // Joint j is tied to body j + 1, so joint 0 holds on to the second body. Joints without a
    // following body are left as they are.
    for (std::size_t j = 0; j < joints.size(); ++j)
        if (joints[j] && j + 1 < _rigidbodies.size()) joints[j]->connectedBody = _rigidbodies[j + 1];

    // Judged by the number of input points, not of bodies. It comes last because it alters the
    // poses set above and needs the bodies gathered there.
    if (static_cast<int>(inputPoints.size()) < kFakePhysicsBelowPoints) SetAsFakePhysics();
}

// Takes the bodies from the solver so that it does not compete with the scripted fall, and zeroes
// their pitch while keeping the other two angles.
void DamagedCable::SetAsFakePhysics() {
    for (engine::RigidBody* body : _rigidbodies) {
        if (!body) continue;
        body->isKinematic = true;
        body->useGravity = false;
    }
    for (engine::Transform* t : jointTransforms) {
        if (!t) continue;
        engine::Vec3 euler = t->EulerAngles();
        euler.x = 0.0f;
        t->SetEulerAngles(euler);
    }
    _overridePhysics = true;
}

void DamagedCable::OnUpdate() {
    if (_overridePhysics) HandleFakePhysicsFall();
}

void DamagedCable::HandleFakePhysicsFall() {
    const float step = engine::Time::DeltaTime();
    for (engine::Transform* t : jointTransforms) {
        if (!t) continue;
        engine::Vec3 p = t->Position();
        // Falls at a steady one unit per second, with no acceleration. A body that starts below
        // the resting height is raised to it in the first frame.
        p.y = std::max(p.y - step, kRestingHeight);
        t->SetPosition(p);
    }
}

const bool DamagedCable::_registered = [] {
    engine::RegisterComponent<DamagedCable>("DamagedCable")
        .Field("jointTransforms", &DamagedCable::jointTransforms)
        .Field("joints", &DamagedCable::joints);
    return true;
}();

}  // namespace game
