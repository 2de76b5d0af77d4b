#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. World values are
// cached and recomputed only after something above them moved.
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // Keeps the world pose by default, as content expects when re-parenting at run time.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const { return _children.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A child by a path of names ("Plug/Tip"); nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // Local pose.
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World pose.
    const Vec3& Position() const;
    const Quat& Rotation() const;
    const Vec3& LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }
    Mat4 LocalToWorldMatrix() const;

    // Bumped every time the world pose changes; lets renderers and physics skip unchanged objects.
    unsigned Version() const { return _version; }

private:
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject* _owner;  // its own object, which it lives and dies with
    // The hierarchy, kept by the transforms themselves: a child leaves its parent when it is destroyed,
    // and goes with its parent.
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};

    mutable bool _dirty = true;
    mutable Vec3 _position{0.0f};
    mutable Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 _scale{1.0f};
    unsigned _version = 0;
};

}  // namespace engine
