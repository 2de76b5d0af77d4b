/*
 * Stores each pose relative to the parent and derives the world pose on demand. Setters write
 * local values and mark the subtree dirty; the next world read recomputes from the parent, which
 * first refreshes itself the same way. World setters convert into the parent's space and so end in
 * the same local fields. A transform without a parent is listed among the World's roots, so
 * sibling order works alike at the top level.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Transform::MarkDirty() {
    // Children inherit the change; stop early where the subtree is already dirty and unversioned.
    _dirty = true;
    // Rises even if the transform was already dirty, and the walk below reaches every descendant,
    // so a holder of an old version number notices each change.
    ++_version;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    if (_parent) {
        const Vec3& pp = _parent->Position();
        const Quat& pr = _parent->Rotation();
        const Vec3& ps = _parent->LossyScale();
        // Scale, then rotation, then translation: a parent at x = 10 with scale 2 and no rotation
        // puts local x = 1 at 10 + 2 * 1 = 12.
        _position = pp + pr * (ps * _localPosition);
        _rotation = glm::normalize(pr * _localRotation);
        _scale = ps * _localScale;
    } else {
        _position = _localPosition;
        _rotation = _localRotation;
        _scale = _localScale;
    }
    _dirty = false;
}

const Vec3& Transform::Position() const {
    UpdateWorld();
    return _position;
}
const Quat& Transform::Rotation() const {
    UpdateWorld();
    return _rotation;
}
const Vec3& Transform::LossyScale() const {
    UpdateWorld();
    return _scale;
}

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

// A zero scale flattens its axis, so no local value can be recovered there; 0 keeps infinities and
// NaN out of the pose.
static Vec3 SafeDivide(const Vec3& v, const Vec3& s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}

// Undoes the steps of UpdateWorld in reverse order: world x = 12 under a parent at 10 with scale 2
// becomes (12 - 10) / 2 = 1.
void Transform::SetPosition(const Vec3& position) {
    if (_parent)
        _localPosition = SafeDivide(glm::inverse(_parent->Rotation()) * (position - _parent->Position()),
                                    _parent->LossyScale());
    else
        _localPosition = position;
    MarkDirty();
}

void Transform::SetRotation(const Quat& rotation) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Position() + Rotation() * (LossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return SafeDivide(glm::inverse(Rotation()) * (world - Position()), LossyScale());
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 m = glm::mat4_cast(Rotation());
    // Scaling the columns applies scale before rotation, which matches TransformPoint.
    m[0] *= LossyScale().x;
    m[1] *= LossyScale().y;
    m[2] *= LossyScale().z;
    m[3] = Vec4(Position(), 1.0f);
    return m;
}

int Transform::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _owner->GetWorld().Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _owner->GetWorld().MutableRoots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // Clamped after the removal, so the index counts the remaining siblings: among three, 2 or
    // more means last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Walks one segment at a time through direct children, the first of equal names winning. Empty
// segments and "." are skipped, ".." climbs and fails above a root, and an empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current->_parent;
            if (!current) return nullptr;
            continue;
        }
        const Transform* found = nullptr;
        for (const Transform* child : current->_children)
            if (child->_owner->Name() == name) {
                found = child;
                break;
            }
        if (!found) return nullptr;
        current = found;
    }
    return const_cast<Transform*>(current);
}

// Counts a transform as its own child, which is how SetParent also rejects parenting to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// Leaves the transform in neither a child list nor the roots; the caller must relink it, as
// SetParent does.
void Transform::DetachFromParent() {
    auto& siblings = _parent ? _parent->_children : _owner->GetWorld().MutableRoots();
    std::erase(siblings, this);
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) throw std::logic_error("SetParent would make a cycle");
    // Read before relinking, because a dirty pose would otherwise be computed from the new parent.
    // Scale is not captured: the local scale stays, so the world scale follows the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    DetachFromParent();
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else
        _owner->GetWorld().MutableRoots().push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
    } else {
        MarkDirty();
    }
    // Reported last, when the links and the local pose are already final.
    _owner->GetWorld().OnParentChanged(*_owner);
}

}  // namespace engine
