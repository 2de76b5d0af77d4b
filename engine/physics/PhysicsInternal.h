#pragma once
// The simulation side of the physics components. Included only by engine/physics/*.cpp: nothing
// outside this folder sees the simulation library.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

struct BodySlot;
struct ColliderSlot;
struct JointSlot;

// The dynamics world, stepped our way: one fixed step as several equal sub-steps (long chains of
// light bodies hold together far better with small steps than with more solver passes), with
// kinematic bodies travelling evenly to their targets across the sub-steps.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    struct Move {
        btRigidBody* body;
        btTransform from, to;
    };
    void Advance(btScalar step, int substeps, const std::vector<Move>& moves);
    // Puts the bodies, colliders and constraints in the order they were made (their serials): adding
    // and removing shuffles the library's lists (a removal moves the last entry into the gap), and
    // the solver's results depend on that order, so a destroyed board would change how the next one
    // plays.
    void SortCanonically();
};

// The user pointer of every collision object in the simulation: what it stands for and how it filters.
struct ObjectTag {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    BodySlot* body = nullptr;
    ColliderSlot* collider = nullptr;
    unsigned layerBits = 0;    // the layers of the colliders it holds
    unsigned collideMask = 0;  // the layers those collide with
    bool staticLike = false;   // static or kinematic: two of these have nothing to resolve
    std::uint64_t serial = 0;  // order of making, for a canonical simulation order
};

// How a collider takes part.
enum class ColliderMode {
    Out,       // not in the simulation (its body is switched off)
    Compound,  // a solid part of its body's volume
    Static,    // a solid object of its own, with no body
    Trigger,   // a trigger object of its own, moved with its object
};

// The shape as built: sizes after scale.
struct BuiltShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 dims{0.0f};  // sphere: radius; box: half extents; capsule: radius, half height of the straight part
    int axis = 1;
    bool operator==(const BuiltShape&) const = default;
};

// A component's entry in the simulation (ColliderSlot, BodySlot, JointSlot): the component takes it out
// before it goes, so the slot's pointer back to it holds.
struct ColliderSlot {
    std::uint64_t id = 0;
    Collider* collider = nullptr;
    ColliderMode mode = ColliderMode::Out;
    BodySlot* body = nullptr;  // the body it belongs to (compound part, or trigger moving with it)
    BuiltShape built;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    ObjectTag tag;
    int layer = 0;
    bool inObjectWorld = false;  // `object` added to the simulation
    // Pose of the volume in its body's frame (compound parts) or in the world (own objects).
    btTransform pose = btTransform::getIdentity();
    unsigned version = 0;
    bool versionValid = false;
};

struct BodySlot {
    RigidBody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape, when not a single collider's
    std::vector<ColliderSlot*> parts;            // compound children in order (or the single one)
    ObjectTag tag;
    bool inWorld = false;
    bool shapeDirty = true;
    // Settings as applied.
    bool applied = false;
    bool kinematic = false;
    bool gravity = true;
    float mass = 0.0f, drag = -1.0f, angularDrag = -1.0f, dampingStep = 0.0f;
    unsigned version = 0;
    bool versionValid = false;
    int depth = 0;
    bool wasActive = true;
    // Pending kinematic travel.
    bool hasMovePosition = false, hasMoveRotation = false;
    btTransform moveFrom = btTransform::getIdentity(), moveTo = btTransform::getIdentity();
    Vec3 movePosition{0.0f};
    Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool movedThisStep = false;
    std::vector<JointSlot*> constraints;  // joints holding this body now
};

// What a joint was built from, to notice changes.
struct JointBuild {
    Vec3 anchor{0.0f}, connectedAnchor{0.0f}, axis{0.0f};
    float swing = 0.0f, twist = 0.0f;
    bool autoConnected = true, enableCollision = false;
    bool operator==(const JointBuild&) const = default;
};

struct JointSlot {
    Joint* joint = nullptr;
    std::uint64_t serial = 0;  // order of making
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;                // none: held to the world
    RigidBody* builtConnected = nullptr;  // what the constraint was built with: only compared
    JointBuild built;
    btJointFeedback feedback;
    btVector3 anchorInA{0, 0, 0};
    Vec3 force{0.0f}, torque{0.0f};
};

class Impl {
public:
    explicit Impl(World& world);
    ~Impl();

    // Component entry points.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void ForgetBody(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ForgetCollider(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void ForgetJoint(Joint& joint);

    void Step(float step);
    void Clear();
    // Brings the simulation up to date with the scene (before a step, and before every query).
    void SyncScene();
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, QueryTriggers triggers);

    void SetGravity(const Vec3& gravity);
    Vec3 Gravity() const { return _gravity; }
    void SetSolverIterations(int iterations);
    void SetSubsteps(int substeps) { _substeps = substeps < 1 ? 1 : substeps; }
    int Substeps() const { return _substeps; }
    int SolverIterations() const { return _dynamics->getSolverInfo().m_numIterations; }
    PhysicsWorld::Stats GetStats() const;

    // The collider that a contact or hit on `object` stands for; `shape` or `childIndex` pick the part
    // of a body made of several.
    ColliderSlot* SlotFromObject(const btCollisionObject* object, const btCollisionShape* shape,
                                 int childIndex) const;

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct PendingTrigger {
        PairKey key;
        bool enter;
    };

    void SyncColliders();
    void SyncBodies();
    void SyncJoints();
    void ApplyKinematicMoves();
    void CheckJointBreaks(std::vector<Joint*>& broken);
    void WriteBack();
    void ComputeTriggers(std::vector<PendingTrigger>& events);
    void DeliverTrigger(const PairKey& key, bool enter);
    void CallTrigger(ColliderSlot& self, ColliderSlot& other, bool enter);
    void ExitAllPairsOf(ColliderSlot& slot);

    ColliderMode WantedMode(ColliderSlot& slot, BodySlot*& body) const;
    void SetMode(ColliderSlot& slot, ColliderMode mode, BodySlot* body);
    void RemoveOwnObject(ColliderSlot& slot);
    void AddOwnObject(ColliderSlot& slot);
    void BuildShape(ColliderSlot& slot);
    void RebuildBody(BodySlot& slot);
    void ApplyBodySettings(BodySlot& slot, bool force);
    void Teleport(BodySlot& slot, const btTransform& pose);
    void WakeJoined(BodySlot& slot);
    void RemoveBodyFromWorld(BodySlot& slot);
    void TearDownConstraint(JointSlot& slot);
    void BuildConstraint(JointSlot& slot, BodySlot* a, BodySlot* b, RigidBody* connected);
    void WakeInBox(const btVector3& min, const btVector3& max);
    void RefilterAll();
    void UpdateTag(ColliderSlot& slot);

    btTransform ColliderWorldPose(const Collider& collider) const;
    BuiltShape WantedShape(const Collider& collider) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<SteppedWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btEmptyShape> _emptyShape;
    // Shapes replaced during a sync that a body may still point at until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;

    std::vector<std::unique_ptr<BodySlot>> _bodies;  // sorted by hierarchy depth: parents write back first
    std::vector<std::unique_ptr<ColliderSlot>> _colliders;
    std::vector<std::unique_ptr<JointSlot>> _joints;
    std::unordered_map<std::uint64_t, ColliderSlot*> _colliderById;
    std::uint64_t _nextColliderId = 1;
    std::uint64_t _nextSerial = 1;
    // Something was added to or removed from the simulation since the last canonical sort.
    bool _simulationOrderDirty = false;
    std::set<PairKey> _overlaps;  // trigger pairs inside each other, as reported

    // Components that point at this world, enabled or not, until they are destroyed.
    std::unordered_set<RigidBody*> _knownBodies;
    std::unordered_set<Collider*> _knownColliders;
    std::unordered_set<Joint*> _knownJoints;

    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    float _step = 0.02f;
    int _substeps = 8;
    unsigned _layerVersion = 0;
    bool _attachmentsDirty = true;
    bool _orderDirty = false;
};

}  // namespace engine::physics_detail
