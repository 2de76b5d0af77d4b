/*
 * Runs a World's rigid bodies, colliders and joints on Bullet and keeps them matched to the scene.
 * Components enter as slots; before a step or a ray query SyncScene compares the slots with their
 * components and rebuilds what changed. Step then builds joints, advances the sub-steps, writes
 * poses back to the Transforms and works out trigger pairs, and calls game code last, when its own
 * loops over the slots are done. Transform versions carry the change tracking: a version other
 * than the recorded one means the object was moved from outside. The layer table is shared by all
 * simulations, which notice changes through its version.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

// ---- the project's layer collision table ----------------------------------------------------------

namespace {

// Bit n of masks[m] is set when layers m and n collide. The version lets a simulation notice a
// change by comparing one number instead of 32 masks.
struct LayerTable {
    std::array<unsigned, 32> masks;
    unsigned version = 1;
    LayerTable() { masks.fill(kAllLayers); }
};

// A function-local static is built at first use, so the table is ready even for calls made while
// other files initialise their statics.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

// The masks have 32 entries and 1u << layer is defined for 0 to 31, so this is tested before
// indexing or shifting.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

// Both masks change together, which keeps the table symmetric: ignoring 3 and 5 clears bit 5 (32)
// in masks[3] and bit 3 (8) in masks[5]. Two equal numbers make a layer ignore itself. A number
// outside 0 to 31 leaves the table and its version alone.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& table = Table();
    if (ignore) {
        table.masks[layerA] &= ~(1u << layerB);
        table.masks[layerB] &= ~(1u << layerA);
    } else {
        table.masks[layerA] |= 1u << layerB;
        table.masks[layerB] |= 1u << layerA;
    }
    // Counts up even when the masks come out the same, and each simulation answers with a full
    // RefilterAll at its next sync, so this is not a call to make every frame.
    ++table.version;
}

// A layer outside the table reads as not ignored, in line with CollisionMask, which returns the
// full mask for it.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (Table().masks[layerA] & (1u << layerB)) == 0;
}

void Physics::ResetLayerCollisions() {
    auto& table = Table();
    table.masks.fill(kAllLayers);
    ++table.version;
}

unsigned Physics::CollisionMask(int layer) {
    return ValidLayer(layer) ? Table().masks[layer] : kAllLayers;
}

unsigned Physics::LayerCollisionVersion() {
    return Table().version;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
    return World::Current().EnsureSystem<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask,
                                                                 hit, triggers);
}

// The same query with the hit in third place, which is what picks this overload; it only reorders
// the arguments.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask, QueryTriggers triggers) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

// ---- PhysicsWorld ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : _impl(std::make_unique<physics_detail::Impl>(world)) {}

// Defined here, where Impl is a complete type, because destroying _impl has to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(float step) {
    _impl->Step(step);
}

void PhysicsWorld::OnClear() {
    _impl->Clear();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
    return _impl->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _impl->SetGravity(gravity);
}

Vec3 PhysicsWorld::Gravity() const {
    return _impl->Gravity();
}

void PhysicsWorld::SetSubsteps(int substeps) {
    _impl->SetSubsteps(substeps);
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    _impl->SetSolverIterations(iterations);
}

int PhysicsWorld::Substeps() const {
    return _impl->Substeps();
}

int PhysicsWorld::SolverIterations() const {
    return _impl->SolverIterations();
}

PhysicsWorld::Stats PhysicsWorld::GetStats() const {
    return _impl->GetStats();
}

namespace physics_detail {

// Kinematic bodies get both a velocity and a path of poses. The velocity is what contacts and
// joints feel; the poses have to be set by hand because Bullet does not integrate kinematic
// bodies. With a step of 0.02, 8 sub-steps and a move from x = 0 to 0.08, the velocity is 4, dt is
// 0.0025 and the first sub-step puts the body at 0.01.
void SteppedWorld::Advance(btScalar step, int substeps, const std::vector<Move>& moves) {
    if (step <= 0 || substeps < 1) return;
    for (const Move& move : moves) {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(move.from, move.to, step, linear, angular);
        move.body->setLinearVelocity(linear);
        move.body->setAngularVelocity(angular);
    }
    // Applied once for the whole step: the accumulated forces act in each sub-step until
    // clearForces below. Applying gravity inside the loop would add it again each time round.
    applyGravity();
    const btScalar dt = step / substeps;
    for (int i = 1; i <= substeps; ++i) {
        // Runs from 1 / substeps to exactly 1, so the last sub-step is solved with the body at its
        // target.
        const btScalar t = btScalar(i) / substeps;
        for (const Move& move : moves) {
            const btTransform pose(move.from.getRotation().slerp(move.to.getRotation(), t),
                                   move.from.getOrigin().lerp(move.to.getOrigin(), t));
            move.body->setWorldTransform(pose);
            move.body->setInterpolationWorldTransform(pose);
        }
        internalSingleStepSimulation(dt);
    }
    clearForces();
}

namespace {

// An object without a tag counts as 0 and sorts before the tagged ones, whose serials start at 1.
std::uint64_t SerialOf(const btCollisionObject* object) {
    const auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
    return tag ? tag->serial : 0;
}

// Serials come from one counter and are not reused, so no two tagged entries compare equal and the
// sort needs no stability. A constraint carries its serial as its user constraint id, set in
// BuildConstraint.
struct BySerial {
    bool operator()(const btCollisionObject* a, const btCollisionObject* b) const {
        return SerialOf(a) < SerialOf(b);
    }
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
        return a->getUserConstraintId() < b->getUserConstraintId();
    }
};

}  // namespace

void SteppedWorld::SortCanonically() {
    m_collisionObjects.quickSort(BySerial());
    // Bullet finds an object to remove through the index stored in it, so the indices have to
    // follow the new order or a later removal would take out the wrong entry.
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(i);
    m_nonStaticRigidBodies.quickSort(BySerial());
    m_constraints.quickSort(BySerial());
}

namespace {

// Resting bodies fall asleep below these speeds (units per second, radians per second). The scene is
// small (cable links a few centimetres apart), far below the library's defaults.
constexpr float kSleepLinear = 0.02f;
// Both thresholds are set per body in AddBody; a body has to stay below the two of them to fall
// asleep.
constexpr float kSleepAngular = 0.05f;
// Rays longer than this lose precision and gain nothing in a board-sized scene.
constexpr float kLongestRay = 10000.0f;
// Tolerance of Near, used for the distance between origins and for how far the quaternion product
// may be from 1.
constexpr float kPoseEpsilon = 1e-5f;
// Floor for radii, half extents and masses, so that none of them reaches zero; a chain axis no
// longer than this counts as unset.
constexpr float kSmallest = 1e-4f;

// Reads back the tag that AddBody and AddOwnObject store. Null means the object was not made by
// them, and callers have to test for that.
ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

// A layer outside 0 to 31 is treated as layer 0, so the result has exactly one bit set and can be
// tested against any mask.
unsigned LayerBit(int layer) {
    return ValidLayer(layer) ? 1u << layer : 1u;
}

// Pairs the broad phase hands on: never triggers (they are tested on their own), never two things
// that cannot move each other, and only layers that collide.
struct LayerFilter final : btOverlapFilterCallback {
    // Replaces Bullet's own group and mask test, which is repeated here for proxies without a tag.
    // Tags are read at the time of the call, but pairs already in the cache are not asked again,
    // which is why a change of layer or mask takes the object out and puts it back.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b)
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask);
        if (a->kind == ObjectTag::Kind::Trigger || b->kind == ObjectTag::Kind::Trigger) return false;
        if (a->staticLike && b->staticLike) return false;
        // Both directions have to agree. For a body the bits and masks are the unions over its
        // parts, so it is accepted or refused as a whole.
        return (a->layerBits & b->collideMask) && (b->layerBits & a->collideMask);
    }
};

// The library's damping keeps (1 - d)^dt of the velocity per step; drag as the game means it keeps
// (1 - drag × dt) per step.
float DampingFor(float drag, float step) {
    // With drag 1 and a step of 0.02, keep is 0.98 and the result is 1 - 0.98^50, about 0.636.
    // Bullet then keeps 0.364^dt per sub-step, and over the sub-steps of one step that multiplies
    // back to 0.98, however many there are. When drag × step reaches 1 the whole velocity goes.
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    const float keep = 1.0f - drag * step;
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / step);
}

// q and -q are the same rotation, so the absolute value of the product is compared with 1. Callers
// compare with the pose last applied, not the last one seen, so a slow drift adds up until it
// exceeds the tolerance.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < kPoseEpsilon;
}

// Carries position and rotation only. Bullet poses have no scale; scale goes into the shapes
// (WantedShape) and into points passed through TransformPoint.
btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// Searches upwards from the collider's own object, so the nearest body wins. The body found may
// have no slot, which WantedMode reads as switched off.
RigidBody* FindBody(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        if (RigidBody* body = t->GetGameObject().GetComponent<RigidBody>()) return body;
    return nullptr;
}

// A root has depth 0, its child 1. SyncBodies sorts by this so that a parent's pose is written
// before its child's.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

// Every other trigger pair inside the trigger's volume right now.
struct TriggerContacts final : btCollisionWorld::ContactResultCallback {
    const Impl& impl;
    ColliderSlot& trigger;
    std::set<std::pair<std::uint64_t, std::uint64_t>>& found;

    TriggerContacts(const Impl& impl_, ColliderSlot& trigger_,
                    std::set<std::pair<std::uint64_t, std::uint64_t>>& found_)
        : impl(impl_), trigger(trigger_), found(found_) {}

    // Replaces the group and mask test, which would refuse everything because triggers are added
    // with mask 0. A body's tag holds the layers of all its parts, so this is a first cut;
    // addSingleResult checks the layer of the part actually touched.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return tag && (tag->layerBits & Physics::CollisionMask(trigger.layer)) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Contact points are also reported for shapes that are close but apart; a positive
        // distance is such a gap and does not count as inside.
        if (point.getDistance() > 0.0f) return 0;
        // Bullet may hand the two objects over in either order, so the other side and its child
        // index are picked by comparing with the trigger's own object.
        const bool firstIsTrigger = wrap0->getCollisionObject() == trigger.object.get();
        const btCollisionObjectWrapper* other = firstIsTrigger ? wrap1 : wrap0;
        ColliderSlot* slot = impl.SlotFromObject(other->getCollisionObject(), other->getCollisionShape(),
                                                 firstIsTrigger ? index1 : index0);
        if (!slot || slot == &trigger || slot->mode == ColliderMode::Out) return 0;
        if (!trigger.body && !slot->body) return 0;                // two static volumes
        if (trigger.body && trigger.body == slot->body) return 0;  // parts of one body
        if (!(Physics::CollisionMask(trigger.layer) & LayerBit(slot->layer))) return 0;
        // The smaller id goes first, so two triggers that find each other give one key: 7 finding
        // 4 and 4 finding 7 both store (4, 7). Several contact points of one pair also end up as
        // one entry.
        found.insert(std::minmax(trigger.id, slot->id));
        return 0;
    }
};

// Collects the closest accepted hit and the collider it belongs to. Bullet skips what lies beyond
// m_closestHitFraction, so that value may shrink only for a hit that is really taken.
struct NearestRayHit final : btCollisionWorld::RayResultCallback {
    const Impl& impl;
    unsigned mask;
    bool triggers;
    ColliderSlot* best = nullptr;
    btVector3 normal{0, 0, 0};

    NearestRayHit(const Impl& impl_, unsigned mask_, bool triggers_)
        : impl(impl_), mask(mask_), triggers(triggers_) {}

    // A body passes when one of its parts is on a wanted layer; the part that was hit is checked
    // again in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!tag) return false;
        if (tag->kind == ObjectTag::Kind::Trigger && !triggers) return false;
        return (tag->layerBits & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the index of the child in m_triangleIndex. It
        // matches BodySlot::parts because RebuildBody adds the children in that order.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = impl.SlotFromObject(result.m_collisionObject, nullptr, child);
        if (!slot || !(LayerBit(slot->layer) & mask) || (slot->mode == ColliderMode::Trigger && !triggers))
            return m_closestHitFraction;
        // Hits do not arrive sorted by distance, so a farther one is dropped here and the fraction
        // stays as it was.
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        best = slot;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// A joint's build parameters, to rebuild it when content or game code changes them.
JointBuild DescribeJoint(const Joint& joint) {
    // Fields that a joint type does not use keep their defaults, so for a fixed joint only
    // enableCollision can differ. connectedAnchor is copied only when game code sets it; in
    // automatic mode BuildConstraint computes it, so it is a result and not a reason to rebuild.
    JointBuild build;
    build.enableCollision = joint.enableCollision;
    if (auto* chain = dynamic_cast<const ChainJoint*>(&joint)) {
        build.anchor = chain->anchor;
        build.autoConnected = chain->autoConfigureConnectedAnchor;
        if (!build.autoConnected) build.connectedAnchor = chain->connectedAnchor;
        build.axis = chain->axis;
        build.swing = chain->swingLimit;
        build.twist = chain->twistLimit;
    }
    return build;
}

}  // namespace

// ---- set-up and tear-down -------------------------------------------------------------------------

Impl::Impl(World&) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<SteppedWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                               _configuration.get());
    _dynamics->setGravity(ToBt(_gravity));
    // Static volumes are moved by hand and their bounds refreshed then; the step only refreshes what moves.
    _dynamics->setForceUpdateAllAabbs(false);
    _filter = std::make_unique<LayerFilter>();
    // Bullet keeps a plain pointer to the filter, so _filter has to stay alive as long as pairs
    // are being made.
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Pairs in a fixed order make runs repeatable, and pairs that merely overlap in bounds (no contact)
    // no longer keep what sits beside a kinematic body awake for ever.
    _dynamics->getDispatchInfo().m_deterministicOverlappingPairs = true;
    // One shared shape for bodies without colliders: a btRigidBody needs some shape, and comparing
    // with this pointer is how the code recognises such a body.
    _emptyShape = std::make_unique<btEmptyShape>();
    _layerVersion = Physics::LayerCollisionVersion();
}

Impl::~Impl() {
    Clear();
}

// Empties the simulation without calling game code: trigger pairs are dropped with no exit calls.
// It can run again on an empty simulation, as it does when the destructor follows an earlier
// clear.
void Impl::Clear() {
    // Joints go first because tearing one down reaches into the slots of its two bodies. The
    // shapes die with the collider slots, after the bodies that used them have left.
    for (auto& joint : _joints) {
        TearDownConstraint(*joint);
        joint->joint->_slot = nullptr;
    }
    for (auto& body : _bodies) {
        RemoveBodyFromWorld(*body);
        body->component->_slot = nullptr;
    }
    for (auto& collider : _colliders) {
        RemoveOwnObject(*collider);
        collider->collider->_slot = nullptr;
    }
    _joints.clear();
    _bodies.clear();
    _colliders.clear();
    _colliderById.clear();
    _overlaps.clear();
    _retiredShapes.clear();
    // The known sets also hold components that are switched off and have no slot. With _physics
    // null, a component destroyed later does not call into an Impl that may be gone, and a joint
    // enabled again looks the system up afresh.
    for (RigidBody* body : _knownBodies) body->_physics = nullptr;
    for (Collider* collider : _knownColliders) collider->_physics = nullptr;
    for (Joint* joint : _knownJoints) joint->_physics = nullptr;
    _knownBodies.clear();
    _knownColliders.clear();
    _knownJoints.clear();
}

// ---- components coming and going ------------------------------------------------------------------

void Impl::AddBody(RigidBody& component) {
    // Enabling twice keeps the first slot. The body made here is not in the simulation yet:
    // shapeDirty starts out true, so the next SyncBodies builds its shape and adds it.
    if (component._slot) return;
    _knownBodies.insert(&component);
    auto slot = std::make_unique<BodySlot>();
    slot->component = &component;
    // Mass 1 and the empty shape only serve to construct the body; RebuildBody replaces both
    // before it is added.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, _emptyShape.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = PoseOf(component.GetTransform());
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // The component keeps the velocities while it has no slot. RemoveBody stores them there, so a
    // body switched off and on again goes on at its old speed.
    slot->body->setLinearVelocity(ToBt(component._velocity));
    slot->body->setAngularVelocity(ToBt(component._angularVelocity));
    slot->tag.kind = ObjectTag::Kind::Body;
    slot->tag.body = slot.get();
    slot->tag.serial = _nextSerial++;
    slot->body->setUserPointer(&slot->tag);
    slot->depth = DepthOf(component.GetTransform());
    component._slot = slot.get();
    _bodies.push_back(std::move(slot));
    // Colliders on or below this object may have belonged to another body or to none, so each one
    // looks for its body again at the next sync.
    _attachmentsDirty = true;
    _orderDirty = true;
}

void Impl::RemoveBody(RigidBody& component) {
    BodySlot* slot = component._slot;
    if (!slot) return;
    // Read before the slot goes, so that AddBody can restore them.
    component._velocity = ToVec(slot->body->getLinearVelocity());
    component._angularVelocity = ToVec(slot->body->getAngularVelocity());
    // Constraints hold references to the btRigidBody and colliders hold pointers to the slot, so
    // both are released before the slot is erased below.
    for (auto& joint : _joints)
        if (joint->a == slot || joint->b == slot) TearDownConstraint(*joint);
    for (auto& collider : _colliders)
        if (collider->body == slot) {
            SetMode(*collider, ColliderMode::Out, nullptr);
            collider->versionValid = false;  // find its body again
        }
    RemoveBodyFromWorld(*slot);
    component._slot = nullptr;
    std::erase_if(_bodies, [slot](const auto& b) { return b.get() == slot; });
    _attachmentsDirty = true;
}

void Impl::ForgetBody(RigidBody& component) {
    RemoveBody(component);
    _knownBodies.erase(&component);
    // A joint whose partner is gone holds to the world from now on.
    for (Joint* joint : _knownJoints)
        if (joint->connectedBody == &component) joint->connectedBody = nullptr;
}

// The slot starts in mode Out without a shape; versionValid is false, so the next SyncColliders
// finds its body, builds the shape and puts it in.
void Impl::AddCollider(Collider& component) {
    if (component._slot) return;
    _knownColliders.insert(&component);
    auto slot = std::make_unique<ColliderSlot>();
    slot->id = _nextColliderId++;
    slot->tag.serial = _nextSerial++;
    slot->collider = &component;
    slot->tag.collider = slot.get();
    slot->layer = component.GetGameObject().Layer();
    component._slot = slot.get();
    _colliderById[slot->id] = slot.get();
    _colliders.push_back(std::move(slot));
}

void Impl::RemoveCollider(Collider& component) {
    if (!component._slot) return;
    // Whatever it was inside of hears it leave now, while both sides still exist.
    ExitAllPairsOf(*component._slot);
    // Read again after the exit calls: game code ran in them and may have removed this very
    // collider.
    ColliderSlot* slot = component._slot;
    if (!slot) return;
    SetMode(*slot, ColliderMode::Out, nullptr);
    // The body keeps pointing at this shape until its rebuild, so the shape lives on until the end
    // of the next SyncScene.
    if (slot->shape) _retiredShapes.push_back(std::move(slot->shape));
    _colliderById.erase(slot->id);
    component._slot = nullptr;
    std::erase_if(_colliders, [slot](const auto& c) { return c.get() == slot; });
}

void Impl::ForgetCollider(Collider& component) {
    RemoveCollider(component);
    _knownColliders.erase(&component);
}

// Only a slot is made here. SyncJoints builds the constraint in the next step, which leaves game
// code time to set connectedBody and the limits after adding the component.
void Impl::AddJoint(Joint& component) {
    if (component._slot) return;
    _knownJoints.insert(&component);
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &component;
    slot->serial = _nextSerial++;
    component._slot = slot.get();
    _joints.push_back(std::move(slot));
}

void Impl::RemoveJoint(Joint& component) {
    JointSlot* slot = component._slot;
    if (!slot) return;
    // The constraint has to leave the dynamics world before its slot, which owns it and its
    // feedback buffer, is erased.
    TearDownConstraint(*slot);
    component._slot = nullptr;
    std::erase_if(_joints, [slot](const auto& j) { return j.get() == slot; });
}

void Impl::ForgetJoint(Joint& component) {
    RemoveJoint(component);
    _knownJoints.erase(&component);
}

// ---- colliders ------------------------------------------------------------------------------------

btTransform Impl::ColliderWorldPose(const Collider& collider) const {
    const Transform& t = collider.GetTransform();
    // TransformPoint applies the scale to the offset: with scale 2, a center of (0, 1, 0) lies 2
    // units from the origin. The rotation is the Transform's own, since a volume has none.
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(collider.center)));
}

BuiltShape Impl::WantedShape(const Collider& collider) const {
    const ShapeDesc desc = collider.Describe();
    // Mirroring with a negative scale does not change the size of a volume.
    const Vec3 scale = glm::abs(collider.GetTransform().LossyScale());
    BuiltShape shape;
    shape.kind = desc.kind;
    switch (desc.kind) {
        case ShapeKind::Sphere: {
            // A sphere cannot be squashed, so the largest axis decides: radius 0.5 at scale (1, 3,
            // 1) gives 1.5.
            const float largest = std::max({scale.x, scale.y, scale.z});
            shape.dims = Vec3(std::max(std::abs(desc.size.x) * largest, kSmallest), 0.0f, 0.0f);
            break;
        }
        case ShapeKind::Box:
            // Bullet's boxes are given by half extents, hence the 0.5; a side of zero becomes
            // kSmallest.
            shape.dims = glm::max(0.5f * glm::abs(desc.size) * scale, Vec3(kSmallest));
            break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(desc.axis, 0, 2);
            // The thickness follows the larger of the two axes across the capsule, its height the
            // axis along it.
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            const float radius = std::max(std::abs(desc.size.x) * across, kSmallest);
            const float height = std::abs(desc.size.y) * scale[axis];
            // Half of the straight part between the caps: radius 0.5 and height 2 give 1 - 0.5 =
            // 0.5. A height below the diameter gives 0, which makes the capsule a sphere.
            shape.dims = Vec3(radius, std::max(0.0f, 0.5f * height - radius), 0.0f);
            shape.axis = axis;
            break;
        }
    }
    return shape;
}

void Impl::BuildShape(ColliderSlot& slot) {
    // A body may still hold the old shape until it is rebuilt in this sync.
    if (slot.shape) _retiredShapes.push_back(std::move(slot.shape));
    const BuiltShape wanted = WantedShape(*slot.collider);
    switch (wanted.kind) {
        case ShapeKind::Sphere:
            slot.shape = std::make_unique<btSphereShape>(wanted.dims.x);
            break;
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(wanted.dims));
            // The margin sits inside the box; keep it well inside small ones.
            const float smallest = std::min({wanted.dims.x, wanted.dims.y, wanted.dims.z});
            // Half extents of 0.05 give min(0.04, 0.01) = 0.01, and from 0.2 upwards the margin
            // stays at 0.04.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            slot.shape = std::move(box);
            break;
        }
        case ShapeKind::Capsule: {
            // Bullet wants the full length between the cap centres and aligns each capsule class
            // with its own axis, so the half length is doubled and the axis picks the class.
            const float r = wanted.dims.x, straight = 2.0f * wanted.dims.y;
            if (wanted.axis == 0)
                slot.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (wanted.axis == 2)
                slot.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            else
                slot.shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
        }
    }
    // Lets SlotFromObject get from a touched part of a compound back to its collider. The slot is
    // held by a unique_ptr, so its address stays the same while _colliders grows.
    slot.shape->setUserPointer(&slot);
    slot.built = wanted;
}

// Tags a collider that has an object of its own. staticLike is true for these, as they are moved
// by hand and not by the solver. Parts of a body do without: contacts on them see the tag of the
// body.
void Impl::UpdateTag(ColliderSlot& slot) {
    slot.tag.kind = slot.mode == ColliderMode::Trigger ? ObjectTag::Kind::Trigger : ObjectTag::Kind::Static;
    slot.tag.collider = &slot;
    slot.tag.body = slot.body;
    slot.tag.layerBits = LayerBit(slot.layer);
    slot.tag.collideMask = Physics::CollisionMask(slot.layer);
    slot.tag.staticLike = true;
}

// Expects the shape to be built and slot.pose and slot.mode to be set, which SyncColliders does
// before it calls SetMode.
void Impl::AddOwnObject(ColliderSlot& slot) {
    if (slot.inObjectWorld) return;
    if (!slot.object) slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    object.setWorldTransform(slot.pose);
    object.setInterpolationWorldTransform(slot.pose);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (slot.mode == ColliderMode::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Never stepped: moved by hand, its bounds refreshed then.
    object.setActivationState(ISLAND_SLEEPING);
    // The layer filter runs while the object is being added, so tag and user pointer have to be
    // right before addCollisionObject.
    UpdateTag(slot);
    object.setUserPointer(&slot.tag);
    // Triggers take no part in collision pairs; ComputeTriggers looks for their contacts itself.
    const int mask = slot.mode == ColliderMode::Trigger ? 0 : static_cast<int>(slot.tag.collideMask);
    _simulationOrderDirty = true;
    _dynamics->addCollisionObject(&object, static_cast<int>(slot.tag.layerBits), mask);
    slot.inObjectWorld = true;
    if (slot.mode == ColliderMode::Static) {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(slot.pose, min, max);
        // A sleeping body would not notice a wall that appears in or beside it.
        WakeInBox(min, max);
    }
}

void Impl::RemoveOwnObject(ColliderSlot& slot) {
    if (!slot.inObjectWorld) return;
    // The box is taken while the object still has its old pose and shape, because the waking can
    // happen only after it has left.
    btVector3 min, max;
    slot.object->getCollisionShape()->getAabb(slot.object->getWorldTransform(), min, max);
    _simulationOrderDirty = true;
    _dynamics->removeCollisionObject(slot.object.get());
    slot.inObjectWorld = false;
    // What rested on a static volume that went away must not hang in the air asleep.
    if (slot.mode == ColliderMode::Static) WakeInBox(min, max);
}

// All changes of mode go through here: first the old role is undone, then the new one taken up.
// RemoveOwnObject reads slot.mode, so the mode is switched between the two. The same mode with the
// same body does nothing, so a caller that wants an object put in afresh goes through Out.
void Impl::SetMode(ColliderSlot& slot, ColliderMode mode, BodySlot* body) {
    if (slot.mode == mode && slot.body == body) return;
    switch (slot.mode) {
        case ColliderMode::Compound:
            std::erase(slot.body->parts, &slot);
            // The body is only marked. SyncBodies rebuilds it once, however many of its parts came
            // or went.
            slot.body->shapeDirty = true;
            break;
        case ColliderMode::Static:
        case ColliderMode::Trigger:
            RemoveOwnObject(slot);
            break;
        case ColliderMode::Out:
            break;
    }
    slot.mode = mode;
    slot.body = body;
    switch (mode) {
        case ColliderMode::Compound:
            body->parts.push_back(&slot);
            body->shapeDirty = true;
            break;
        case ColliderMode::Static:
        case ColliderMode::Trigger:
            AddOwnObject(slot);
            break;
        case ColliderMode::Out:
            break;
    }
}

// Decides from the scene alone and changes nothing. `body` comes back null for a collider without
// a body and for Out; a trigger below a body keeps that body, so that it ignores the body's own
// parts and moves along with it.
ColliderMode Impl::WantedMode(ColliderSlot& slot, BodySlot*& body) const {
    const Collider& collider = *slot.collider;
    body = nullptr;
    RigidBody* owner = FindBody(collider);
    if (!owner) return collider.isTrigger ? ColliderMode::Trigger : ColliderMode::Static;
    if (!owner->_slot) return ColliderMode::Out;  // the body is switched off: so are its colliders
    body = owner->_slot;
    return collider.isTrigger ? ColliderMode::Trigger : ColliderMode::Compound;
}

// Runs in three stages per collider: find its mode and body, rebuild the shape if sizes, scale or
// layer changed, then place it. Looking for the body walks up the hierarchy, so it is done only
// when the Transform, a body or isTrigger changed; the shape is compared in each sync because its
// fields can be set at any time.
void Impl::SyncColliders() {
    for (auto& owned : _colliders) {
        ColliderSlot& slot = *owned;
        Collider& collider = *slot.collider;
        const unsigned version = collider.GetTransform().Version();
        const bool moved = !slot.versionValid || version != slot.version;
        const bool triggerChanged =
            slot.mode != ColliderMode::Out && collider.isTrigger != (slot.mode == ColliderMode::Trigger);

        ColliderMode mode = slot.mode;
        BodySlot* body = slot.body;
        if (moved || _attachmentsDirty || triggerChanged) mode = WantedMode(slot, body);
        slot.version = version;
        slot.versionValid = true;
        // Its shape and layer are left alone while it is out. It gets back in when a body is added
        // or removed or its Transform changes, as the mode is then worked out again.
        if (mode == ColliderMode::Out) {
            SetMode(slot, ColliderMode::Out, nullptr);
            continue;
        }

        const int layer = collider.GetGameObject().Layer();
        const bool reshape = !slot.shape || !(WantedShape(collider) == slot.built);
        const bool relayer = layer != slot.layer;
        const bool ownObject = mode == ColliderMode::Static || mode == ColliderMode::Trigger;
        // An own object with a new shape or layer goes out and comes back in.
        if ((reshape || relayer) && slot.mode != ColliderMode::Out && slot.mode != ColliderMode::Compound)
            SetMode(slot, ColliderMode::Out, nullptr);
        if (reshape) BuildShape(slot);
        slot.layer = layer;

        if (ownObject) {
            const btTransform pose = ColliderWorldPose(collider);
            // Also true for an object taken out just above for its new shape or layer, since its
            // mode is now Out.
            const bool entering = slot.mode != mode || slot.body != body;
            if (entering) {
                if (slot.mode != ColliderMode::Out) SetMode(slot, ColliderMode::Out, nullptr);
                slot.pose = pose;
                SetMode(slot, mode, body);
            } else if (moved && !Near(pose, slot.pose)) {
                // The box grows to cover both the old and the new place, so that what rested there
                // and what is now touched both wake up.
                btVector3 min0, max0, min1, max1;
                slot.shape->getAabb(slot.pose, min0, max0);
                slot.pose = pose;
                slot.object->setWorldTransform(pose);
                slot.object->setInterpolationWorldTransform(pose);
                _dynamics->updateSingleAabb(slot.object.get());
                if (mode == ColliderMode::Static) {
                    slot.shape->getAabb(pose, min1, max1);
                    min0.setMin(min1);
                    max0.setMax(max1);
                    WakeInBox(min0, max0);
                }
            }
        } else {
            // A solid part of a body: its pose in the body's frame.
            const btTransform local =
                PoseOf(body->component->GetTransform()).inverse() * ColliderWorldPose(collider);
            if (slot.mode != mode || slot.body != body) {
                slot.pose = local;
                SetMode(slot, mode, body);
            } else if (moved && !Near(local, slot.pose)) {
                // With the body at (2, 0, 0) and the collider at (3, 1, 0), both unrotated, this
                // is (1, 1, 0). It stays the same when both move together, and the tolerance of
                // Near keeps rounding from causing rebuilds.
                slot.pose = local;
                body->shapeDirty = true;
            }
            // The body still holds the old shape in its compound, or the old layer in its tag, so
            // it has to be rebuilt.
            if (reshape || relayer) body->shapeDirty = true;
        }
    }
    _attachmentsDirty = false;
}

// Tries the shape first, then the child index, then the only part there is. The result is null for
// an object without a tag and for a body of several parts when neither tells which part is meant.
ColliderSlot* Impl::SlotFromObject(const btCollisionObject* object, const btCollisionShape* shape,
                                   int childIndex) const {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->kind != ObjectTag::Kind::Body) return tag->collider;
    const BodySlot* body = tag->body;
    if (shape)
        if (auto* part = static_cast<ColliderSlot*>(shape->getUserPointer()); part && part->body == body)
            return part;
    if (childIndex >= 0 && childIndex < static_cast<int>(body->parts.size())) return body->parts[childIndex];
    if (body->parts.size() == 1) return body->parts.front();
    return nullptr;
}

// ---- bodies ---------------------------------------------------------------------------------------

void Impl::RemoveBodyFromWorld(BodySlot& slot) {
    if (!slot.inWorld) return;
    _simulationOrderDirty = true;
    _dynamics->removeRigidBody(slot.body.get());
    slot.inWorld = false;
}

// Takes the body out and adds it again, because Bullet fixes its filter bits and its place in the
// lists when it is added. Pose and velocity of a body that was already simulated carry over.
// Expects SyncColliders to have brought the parts up to date.
void Impl::RebuildBody(BodySlot& slot) {
    RemoveBodyFromWorld(slot);
    btRigidBody& body = *slot.body;

    btCollisionShape* shape = _emptyShape.get();
    std::unique_ptr<btCollisionShape> compound;
    // A lone part that sits exactly at the body's origin is used directly, which saves the
    // compound. With any offset the compound is needed to carry the part's pose.
    const bool single = slot.parts.size() == 1 && Near(slot.parts.front()->pose, btTransform::getIdentity());
    if (single) {
        shape = slot.parts.front()->shape.get();
    } else if (!slot.parts.empty()) {
        // From nine parts on, Bullet keeps a tree over the children instead of testing them one by
        // one.
        auto made = std::make_unique<btCompoundShape>(slot.parts.size() > 8);
        for (ColliderSlot* part : slot.parts) made->addChildShape(part->pose, part->shape.get());
        shape = made.get();
        compound = std::move(made);
    }
    body.setCollisionShape(shape);
    // Swept against what it would pass through when a sub-step carries it further than half its size
    // (a cable link snapping back after a plug lets go), so that small bodies do not tunnel through
    // walls and boxes.
    if (shape != _emptyShape.get()) {
        // A link with a bounding radius of 0.04 is swept once a sub-step moves it more than 0.02,
        // using a sphere of radius 0.02.
        btVector3 centre;
        btScalar radius = 0;
        shape->getBoundingSphere(centre, radius);
        body.setCcdMotionThreshold(radius * 0.5f);
        body.setCcdSweptSphereRadius(radius * 0.5f);
    } else {
        body.setCcdMotionThreshold(0);
    }
    if (slot.ownShape) _retiredShapes.push_back(std::move(slot.ownShape));
    slot.ownShape = std::move(compound);

    // One tag stands for all parts: layers 1 and 2 together give bits 2 | 4 = 6, and the masks are
    // joined in the same way.
    slot.tag.layerBits = 0;
    slot.tag.collideMask = 0;
    for (ColliderSlot* part : slot.parts) {
        slot.tag.layerBits |= LayerBit(part->layer);
        slot.tag.collideMask |= Physics::CollisionMask(part->layer);
    }
    // Only the first build takes its pose from the Transform. Later moves of the Transform are
    // found by SyncBodies through the version.
    if (!slot.versionValid) {
        const btTransform pose = PoseOf(slot.component->GetTransform());
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        slot.version = slot.component->GetTransform().Version();
        slot.versionValid = true;
    }
    // Comes after setCollisionShape, since the inertia is worked out from the shape, and before
    // addRigidBody, which looks at the static and kinematic flags.
    ApplyBodySettings(slot, true);
    _simulationOrderDirty = true;
    _dynamics->addRigidBody(&body, static_cast<int>(slot.tag.layerBits),
                            static_cast<int>(slot.tag.collideMask));
    slot.inWorld = true;
    slot.shapeDirty = false;
    body.activate(true);
}

// Copies the component's settings into Bullet where they differ from those last applied, so it is
// cheap to call in each sync. `force` applies everything, as a new shape changes the inertia even
// at the same mass.
void Impl::ApplyBodySettings(BodySlot& slot, bool force) {
    const RigidBody& rb = *slot.component;
    btRigidBody& body = *slot.body;
    const float mass = std::max(rb.mass, kSmallest);
    const bool massChanged = force || !slot.applied || mass != slot.mass || rb.isKinematic != slot.kinematic;
    bool changed = false;
    if (massChanged) {
        // Bullet marks a body static when its mass is set to 0. Writing back the flags read before
        // that leaves it kinematic without the static mark, so that it is handled as a moving
        // body.
        int flags = body.getCollisionFlags();
        if (rb.isKinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a body without colliders
            if (body.getCollisionShape() != _emptyShape.get())
                body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(mass, inertia);
            // setActivationState cannot leave DISABLE_DEACTIVATION, so a body that was kinematic
            // needs the forced variant before it can fall asleep again.
            if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        slot.mass = mass;
        slot.kinematic = rb.isKinematic;
        slot.tag.staticLike = rb.isKinematic;
        changed = true;
    }
    if (force || !slot.applied || rb.useGravity != slot.gravity) {
        if (rb.useGravity) {
            // The flag keeps Bullet from handing out the world's gravity again when the body is
            // added or the world's gravity changes.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(_gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        slot.gravity = rb.useGravity;
        changed = true;
    }
    if (force || !slot.applied || rb.drag != slot.drag || rb.angularDrag != slot.angularDrag ||
        _step != slot.dampingStep) {
        // The damping depends on the length of the step as well as on the drag, so a new step
        // length also brings the code here.
        body.setDamping(DampingFor(rb.drag, _step), DampingFor(rb.angularDrag, _step));
        slot.drag = rb.drag;
        slot.angularDrag = rb.angularDrag;
        slot.dampingStep = _step;
    }
    slot.applied = true;
    if (changed && !rb.isKinematic) body.activate(true);
}

// Puts a body somewhere at once and leaves its velocities as they are. The interpolation pose is
// set too, so that Bullet does not see the jump as movement. For a kinematic body the partners on
// its joints are woken, as they have to follow.
void Impl::Teleport(BodySlot& slot, const btTransform& pose) {
    btRigidBody& body = *slot.body;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    if (!slot.kinematic) body.updateInertiaTensor();
    if (slot.inWorld) _dynamics->updateSingleAabb(&body);
    if (slot.kinematic)
        WakeJoined(slot);
    else
        body.activate(true);
}

void Impl::WakeJoined(BodySlot& slot) {
    for (JointSlot* joint : slot.constraints) {
        BodySlot* other = joint->a == &slot ? joint->b : joint->a;
        // `other` is null when the joint holds to the world.
        if (other && !other->kinematic) other->body->activate(true);
    }
}

// Wakes the dynamic bodies whose bounds touch the box. Bounds are coarse, so a body nearby may be
// woken without need; it falls asleep again.
void Impl::WakeInBox(const btVector3& min, const btVector3& max) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const ObjectTag* tag = TagOf(object);
            if (tag && tag->kind == ObjectTag::Kind::Body && !tag->staticLike) object->activate(true);
            return true;
        }
    } waker;
    _broadphase->aabbTest(min, max, waker);
}

// Needs SyncColliders to have run first, as that is what marks the bodies whose parts changed. A
// body gets either a full rebuild or a cheap comparison of settings, and is then moved if its
// Transform was moved from outside.
void Impl::SyncBodies() {
    for (auto& owned : _bodies) {
        BodySlot& slot = *owned;
        RigidBody& rb = *slot.component;
        if (slot.applied && rb.isKinematic != slot.kinematic) slot.shapeDirty = true;  // goes out and back in
        // Read before RebuildBody, which sets versionValid. A fresh body has just been placed at
        // its Transform and needs no teleport.
        const bool fresh = !slot.versionValid;
        if (slot.shapeDirty)
            RebuildBody(slot);
        else
            ApplyBodySettings(slot, false);
        const Transform& transform = rb.GetTransform();
        const unsigned version = transform.Version();
        if (!fresh && version != slot.version) {
            Teleport(slot, PoseOf(transform));
            const int depth = DepthOf(transform);
            if (depth != slot.depth) {
                slot.depth = depth;
                _orderDirty = true;
            }
        }
        slot.version = version;
    }
    // WriteBack sets world poses one after another, so a parent has to come before its children or
    // it would drag them off the poses just written. The stable sort keeps the order of making
    // within one depth.
    if (_orderDirty) {
        std::stable_sort(_bodies.begin(), _bodies.end(),
                         [](const auto& a, const auto& b) { return a->depth < b->depth; });
        _orderDirty = false;
    }
}

// The order matters: new masks first, then the colliders, which mark their bodies, then the
// bodies, which let go of the old shapes. Only after that can the retired shapes be freed.
void Impl::SyncScene() {
    if (_layerVersion != Physics::LayerCollisionVersion()) {
        _layerVersion = Physics::LayerCollisionVersion();
        RefilterAll();
    }
    SyncColliders();
    SyncBodies();
    _retiredShapes.clear();
}

// Own objects go out and come back with the same mode and body, which renews their tags and their
// pairs. Bodies are only marked, and SyncBodies does the same for them.
void Impl::RefilterAll() {
    for (auto& collider : _colliders)
        if (collider->inObjectWorld) {
            const ColliderMode mode = collider->mode;
            BodySlot* body = collider->body;
            SetMode(*collider, ColliderMode::Out, nullptr);
            SetMode(*collider, mode, body);
        }
    for (auto& body : _bodies) body->shapeDirty = true;
}

// Requests for position and rotation are separate, and the half that was not asked for keeps its
// present value. Each request is used once. A dynamic body jumps to the target at once.
void Impl::ApplyKinematicMoves() {
    for (auto& owned : _bodies) {
        BodySlot& slot = *owned;
        slot.movedThisStep = false;
        if (!slot.hasMovePosition && !slot.hasMoveRotation) continue;
        btTransform target = slot.body->getWorldTransform();
        if (slot.hasMovePosition) target.setOrigin(ToBt(slot.movePosition));
        if (slot.hasMoveRotation) target.setRotation(ToBt(glm::normalize(slot.moveRotation)));
        slot.hasMovePosition = slot.hasMoveRotation = false;
        if (slot.kinematic) {
            // The body travels there during the step with the velocity of the move, so that what it
            // holds or pushes is carried along.
            slot.moveFrom = slot.body->getWorldTransform();
            slot.moveTo = target;
            slot.movedThisStep = true;
            WakeJoined(slot);
        } else {
            Teleport(slot, target);
        }
    }
}

// ---- joints ---------------------------------------------------------------------------------------

void Impl::SyncJoints() {
    // Holding needs a simulated body on the joint's own object and, if a partner is named, that
    // partner simulated too. A joint that cannot hold keeps its slot and is tried again in each
    // step.
    for (auto& owned : _joints) {
        JointSlot& slot = *owned;
        Joint& joint = *slot.joint;
        bool want = !joint._broken && !joint.IsDestroying();
        BodySlot* a = nullptr;
        BodySlot* b = nullptr;
        if (want) {
            RigidBody* own = joint.GetGameObject().GetComponent<RigidBody>();
            a = own && own->_slot && own->_slot->inWorld ? own->_slot : nullptr;
            want = a != nullptr;
        }
        RigidBody* connected = joint.connectedBody.Get();
        if (want && connected) {
            // A partner that is known but switched off lets the joint go; it does not fall back to
            // holding to the world, which is meant for no partner at all.
            if (!_knownBodies.count(connected) || !connected->_slot || !connected->_slot->inWorld)
                want = false;
            else
                b = connected->_slot;
        }
        if (want && a == b) want = false;
        const JointBuild build = DescribeJoint(joint);
        // A constraint is not changed in place. When a body or parameter differs it is torn down
        // and built anew below, and its limits then count from the pose of that moment.
        if (slot.constraint && (!want || slot.a != a || slot.b != b || slot.builtConnected != connected ||
                                !(build == slot.built)))
            TearDownConstraint(slot);
        if (!slot.constraint && want) BuildConstraint(slot, a, b, connected);
    }
}

void Impl::BuildConstraint(JointSlot& slot, BodySlot* a, BodySlot* b, RigidBody* connected) {
    btRigidBody& bodyA = *a->body;
    // Bullet joins two bodies in any case, so the world is represented by its shared immovable
    // body.
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    const btTransform poseA = bodyA.getWorldTransform();
    const btTransform poseB = b ? b->body->getWorldTransform() : btTransform::getIdentity();
    std::unique_ptr<btTypedConstraint> constraint;
    btVector3 anchorInA(0, 0, 0);

    if (auto* chain = dynamic_cast<ChainJoint*>(slot.joint)) {
        const Transform& transformA = a->component->GetTransform();
        const Vec3 worldAnchor = transformA.TransformPoint(chain->anchor);
        // The anchor goes through the Transform, which applies the scale, and back through the
        // simulation pose, which has none, so anchorInA is in unscaled units.
        anchorInA = poseA.invXform(ToBt(worldAnchor));
        Vec3 axis = chain->axis;
        axis = glm::length(axis) > kSmallest ? glm::normalize(axis) : Vec3(0, 0, 1);
        // The library twists about the frames' X axis.
        const btTransform frameA(ToBt(glm::rotation(Vec3(1, 0, 0), axis)), anchorInA);
        // Frame B gets the same world rotation as frame A, so swing and twist are zero in the
        // present pose. Its origin differs only when connectedAnchor was set by hand, and the
        // solver then pulls the two anchors together.
        const btTransform worldFrame = poseA * frameA;
        btVector3 anchorB = worldFrame.getOrigin();
        if (chain->autoConfigureConnectedAnchor) {
            chain->connectedAnchor =
                b ? b->component->GetTransform().InverseTransformPoint(worldAnchor) : worldAnchor;
        } else {
            anchorB = b ? ToBt(b->component->GetTransform().TransformPoint(chain->connectedAnchor))
                        : ToBt(chain->connectedAnchor);
        }
        const btTransform frameB = poseB.inverse() * btTransform(worldFrame.getRotation(), anchorB);
        // The default of 45 degrees becomes about 0.785 radians. It is passed for both swing
        // directions, which makes the cone round.
        const float swing = glm::radians(std::clamp(chain->swingLimit, 0.0f, 179.0f));
        const float twist = glm::radians(std::clamp(chain->twistLimit, 0.0f, 180.0f));
        auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
        cone->setLimit(swing, swing, twist);
        constraint = std::move(cone);
    } else {
        // Fixed: the pose of A relative to B as it is now.
        const btTransform frameA = btTransform::getIdentity();
        // With A at (3, 0, 0) and B at (1, 0, 0), both unrotated, frame B is at (2, 0, 0): the
        // place of A as seen from B, which the constraint keeps.
        const btTransform frameB = poseB.inverse() * poseA;
        constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
    }
    constraint->enableFeedback(true);
    // Bullet writes forces through this pointer during the step, so the buffer lives in the slot,
    // whose address does not change.
    constraint->setJointFeedback(&slot.feedback);
    // SortCanonically orders the constraints by this id.
    constraint->setUserConstraintId(static_cast<int>(slot.serial));
    // The second argument asks whether to switch off collisions between the two bodies, the
    // opposite of enableCollision.
    _dynamics->addConstraint(constraint.get(), !slot.joint->enableCollision);
    _simulationOrderDirty = true;
    slot.constraint = std::move(constraint);
    slot.a = a;
    slot.b = b;
    slot.builtConnected = connected;
    slot.built = DescribeJoint(*slot.joint);
    slot.anchorInA = anchorInA;
    slot.force = slot.torque = Vec3(0.0f);
    a->constraints.push_back(&slot);
    if (b) b->constraints.push_back(&slot);
    bodyA.activate(true);
    if (b) b->body->activate(true);
}

// Does nothing without a constraint, so callers need not check. Both bodies forget the slot, and
// the dynamic ones are woken since they may now fall. The slot stays, so SyncJoints can build a
// new constraint in it.
void Impl::TearDownConstraint(JointSlot& slot) {
    if (!slot.constraint) return;
    _simulationOrderDirty = true;
    _dynamics->removeConstraint(slot.constraint.get());
    for (BodySlot* body : {slot.a, slot.b})
        if (body) {
            std::erase(body->constraints, &slot);
            if (!body->kinematic) body->body->activate(true);
        }
    slot.constraint.reset();
    slot.a = slot.b = nullptr;
    slot.force = slot.torque = Vec3(0.0f);
}

// Reads the load on each joint after the step and lets go of those beyond their limits. The joints
// are only collected here; Step raises Broken later, because handlers may add or remove joints
// while this loop is running.
void Impl::CheckJointBreaks(std::vector<Joint*>& broken) {
    for (auto& owned : _joints) {
        JointSlot& slot = *owned;
        if (!slot.constraint) continue;
        const btJointFeedback& fb = slot.feedback;
        // Torque about the anchor, not about the body's centre.
        const btVector3 arm = slot.a->body->getWorldTransform().getBasis() * slot.anchorInA;
        slot.force = ToVec(fb.m_appliedForceBodyA);
        // With an arm of (0, 0, 1) and a force of (0, 10, 0), the force alone causes a torque of
        // (-10, 0, 0) about the centre. Subtracting it leaves what the joint itself twists with,
        // so a plain pull does not count towards breakTorque.
        slot.torque = ToVec(fb.m_appliedTorqueBodyA - arm.cross(fb.m_appliedForceBodyA));
        Joint& joint = *slot.joint;
        if (glm::length(slot.force) > joint.breakForce || glm::length(slot.torque) > joint.breakTorque) {
            // Keeps SyncJoints from building the joint again while the component waits for its
            // destruction.
            joint._broken = true;
            TearDownConstraint(slot);
            joint.GetWorld().Destroy(&joint);
            broken.push_back(&joint);
        }
    }
}

// ---- the step -------------------------------------------------------------------------------------

void Impl::WriteBack() {
    // Three passes: poses of bodies that moved, then bodies carried along by a parent, then
    // triggers below bodies. Each looks at Transform versions, so it depends on the pass before
    // it.
    for (auto& owned : _bodies) {
        BodySlot& slot = *owned;
        if (!slot.inWorld) continue;
        bool write = false;
        if (slot.kinematic) {
            write = slot.movedThisStep;
        } else {
            const bool active = slot.body->isActive();
            write = active || slot.wasActive;  // the last pose before falling asleep too
            slot.wasActive = active;
        }
        if (!write) continue;
        const btTransform& pose = slot.body->getWorldTransform();
        slot.component->GetTransform().SetPositionAndRotation(ToVec(pose.getOrigin()),
                                                              ToQuat(pose.getRotation()));
        // Recording the version after the write keeps the next sync from taking the simulation's
        // own move for one made by game code.
        slot.version = slot.component->GetTransform().Version();
    }
    // A body that did not move but sits below one that did was carried by the hierarchy: follow it.
    for (auto& owned : _bodies) {
        BodySlot& slot = *owned;
        const Transform& transform = slot.component->GetTransform();
        if (slot.inWorld && transform.Version() != slot.version) Teleport(slot, PoseOf(transform));
        slot.version = transform.Version();
    }
    // Triggers ride along with their bodies.
    for (auto& owned : _colliders) {
        ColliderSlot& slot = *owned;
        if (!slot.body) continue;
        const unsigned version = slot.collider->GetTransform().Version();
        if (version == slot.version) continue;
        // Recorded for solid parts as well: they moved with their body, and their pose within it
        // is unchanged, so the next sync has nothing to do for them.
        slot.version = version;
        if (slot.mode == ColliderMode::Trigger && slot.inObjectWorld) {
            slot.pose = ColliderWorldPose(*slot.collider);
            slot.object->setWorldTransform(slot.pose);
            slot.object->setInterpolationWorldTransform(slot.pose);
            _dynamics->updateSingleAabb(slot.object.get());
        }
    }
    // Bounds at the poses reached, for trigger tests and queries until the next step.
    _dynamics->updateAabbs();
}

// Compares the pairs found now with those already reported. With (1, 2) and (1, 3) reported and
// (1, 3) and (3, 4) found, it gives an exit for (1, 2) and then an enter for (3, 4). _overlaps
// itself changes only when Step delivers the events.
void Impl::ComputeTriggers(std::vector<PendingTrigger>& events) {
    std::set<PairKey> now;
    for (auto& owned : _colliders) {
        ColliderSlot& slot = *owned;
        if (slot.mode != ColliderMode::Trigger || !slot.inObjectWorld) continue;
        TriggerContacts contacts(*this, slot, now);
        _dynamics->contactTest(slot.object.get(), contacts);
    }
    for (const PairKey& key : _overlaps)
        if (!now.count(key)) events.push_back({key, false});
    for (const PairKey& key : now)
        if (!_overlaps.count(key)) events.push_back({key, true});
}

// Joints are built after the sync, when the bodies are in the simulation, and before pending moves
// are applied, so a new joint takes the pose from before the move. Everything up to the trigger
// pairs runs before Broken and the trigger calls.
void Impl::Step(float step) {
    _step = step;
    SyncScene();
    SyncJoints();
    ApplyKinematicMoves();
    std::vector<SteppedWorld::Move> moves;
    for (auto& body : _bodies) {
        if (!body->inWorld || !body->kinematic) continue;
        if (body->movedThisStep) {
            moves.push_back({body->body.get(), body->moveFrom, body->moveTo});
        } else {
            // Standing still: nothing it touches is pushed.
            body->body->setLinearVelocity(btVector3(0, 0, 0));
            body->body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // A joint between two bodies that cannot move (kinematic, or the world) has nothing to solve:
    // frozen decorative chains would otherwise cost every sub-step.
    for (auto& joint : _joints) {
        if (!joint->constraint) continue;
        const bool movable = (joint->a && !joint->a->kinematic) || (joint->b && !joint->b->kinematic);
        // Checked in each step, so a joint is enabled again as soon as one of its bodies turns
        // dynamic.
        if (joint->constraint->isEnabled() != movable) joint->constraint->setEnabled(movable);
    }
    if (_simulationOrderDirty) {
        _dynamics->SortCanonically();
        _simulationOrderDirty = false;
    }
    // Always the same number of sub-steps: a board's simulation must not change with whether
    // something elsewhere (another board, a machine) happens to be awake.
    _dynamics->Advance(step, _substeps, moves);
    std::vector<Joint*> broken;
    CheckJointBreaks(broken);
    WriteBack();
    std::vector<PendingTrigger> events;
    ComputeTriggers(events);

    // Game code runs from here on, and may change anything.
    std::vector<Ref<Joint>> brokenRefs(broken.begin(), broken.end());
    // Held by Ref because one handler may destroy the joint of another.
    for (auto& joint : brokenRefs)
        if (joint) joint->Broken.Raise(joint.Get());
    for (const PendingTrigger& event : events) {
        if (event.enter) {
            // An earlier call may have removed or switched off one of the two colliders, and then
            // there is nothing to enter.
            auto a = _colliderById.find(event.key.first), b = _colliderById.find(event.key.second);
            if (a == _colliderById.end() || b == _colliderById.end()) continue;
            if (a->second->mode == ColliderMode::Out || b->second->mode == ColliderMode::Out) continue;
            // The pair is recorded before the call, so if a handler removes one of the colliders,
            // ExitAllPairsOf finds it and sends the exit. On the way out the erase succeeds only
            // if that exit was not already sent.
            if (_overlaps.insert(event.key).second) DeliverTrigger(event.key, true);
        } else if (_overlaps.erase(event.key)) {
            DeliverTrigger(event.key, false);
        }
    }
}

// ---- trigger calls --------------------------------------------------------------------------------

void Impl::ExitAllPairsOf(ColliderSlot& slot) {
    const std::uint64_t id = slot.id;
    // The keys are copied first, because the exit calls run game code that may change _overlaps.
    // Erasing a pair before its call keeps it from being reported twice.
    std::vector<PairKey> keys;
    for (const PairKey& key : _overlaps)
        if (key.first == id || key.second == id) keys.push_back(key);
    for (const PairKey& key : keys)
        if (_overlaps.erase(key)) DeliverTrigger(key, false);
}

// Tells both colliders about the pair, one after the other. It does nothing when one of the ids
// has already left the simulation.
void Impl::DeliverTrigger(const PairKey& key, bool enter) {
    auto a = _colliderById.find(key.first), b = _colliderById.find(key.second);
    if (a == _colliderById.end() || b == _colliderById.end()) return;
    ColliderSlot* first = a->second;
    ColliderSlot* second = b->second;
    // The trigger's side hears it first.
    if (!first->collider->isTrigger && second->collider->isTrigger) std::swap(first, second);
    Ref<Collider> firstRef(first->collider), secondRef(second->collider);
    CallTrigger(*first, *second, enter);
    if (!firstRef || !secondRef) return;
    auto again = _colliderById.find(second->id);
    if (again == _colliderById.end()) return;
    auto self = _colliderById.find(first->id);
    if (self == _colliderById.end()) return;
    CallTrigger(*again->second, *self->second, enter);
}

// Calls the components on the collider's own object first and then those on its body's object, if
// that is another one.
void Impl::CallTrigger(ColliderSlot& self, ColliderSlot& other, bool enter) {
    Collider* otherCollider = other.collider;
    Ref<Collider> otherRef(otherCollider);
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&self.collider->GetGameObject())};
    if (RigidBody* owner = FindBody(*self.collider);
        owner && &owner->GetGameObject() != &self.collider->GetGameObject())
        targets.emplace_back(&owner->GetGameObject());
    for (auto& target : targets) {
        if (!target) continue;
        // A copy of the list, since a handler may add or remove components on the object. One that
        // is gone or being destroyed by its turn is skipped.
        std::vector<Ref<Component>> components;
        for (auto& c : target->Components()) components.emplace_back(c.get());
        for (auto& component : components) {
            // Handlers receive the other collider by reference, so the calls stop as soon as it
            // has been destroyed.
            if (!otherRef) return;
            Component* c = component.Get();
            if (!c || !c->Created() || c->IsDestroying()) continue;
            if (enter)
                c->OnTriggerEnter(*otherCollider);
            else
                c->OnTriggerExit(*otherCollider);
        }
    }
}

// ---- queries and settings -------------------------------------------------------------------------

bool Impl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                   RaycastHit& hit, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well, before the sync and the
    // division by length.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
    // Lets the query see objects that were moved, added or switched off since the last step.
    SyncScene();
    // An infinite maxDistance becomes kLongestRay, which keeps the end point finite.
    const float distance = std::min(maxDistance, kLongestRay);
    const Vec3 to = origin + direction / length * distance;
    NearestRayHit result(*this, layerMask, triggers == QueryTriggers::Collide);
    _dynamics->rayTest(ToBt(origin), ToBt(to), result);
    if (!result.best) return false;
    // `hit` is written only when something was hit. The direction was brought to length 1, so the
    // fraction times the distance is in world units: 0.5 along a ray of 0.3 gives 0.15.
    hit.point = origin + (to - origin) * result.m_closestHitFraction;
    const btVector3 n = result.normal.length2() > 0 ? result.normal.normalized() : result.normal;
    hit.normal = ToVec(n);
    hit.distance = result.m_closestHitFraction * distance;
    hit.collider = result.best->collider;
    // Null for a static collider. A trigger that belongs to a body reports that body.
    hit.rigidbody = result.best->body ? result.best->body->component : nullptr;
    return true;
}

void Impl::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    // Bullet passes the new gravity only to bodies that are awake and in its world, so the rest
    // get it here. Dynamic bodies are woken, as a new direction can set resting ones moving.
    for (auto& body : _bodies) {
        if (body->gravity) body->body->setGravity(ToBt(gravity));
        if (!body->kinematic) body->body->activate(true);
    }
}

void Impl::SetSolverIterations(int iterations) {
    _dynamics->getSolverInfo().m_numIterations = std::max(1, iterations);
}

// Counts what takes part now, not what has a slot: switched-off colliders and joints that hold
// nothing are left out. Kinematic bodies are not counted as awake, since they never fall asleep.
PhysicsWorld::Stats Impl::GetStats() const {
    PhysicsWorld::Stats stats;
    for (auto& body : _bodies)
        if (body->inWorld) {
            ++stats.bodies;
            if (!body->kinematic && body->body->isActive()) ++stats.awakeBodies;
        }
    for (auto& collider : _colliders)
        if (collider->mode != ColliderMode::Out) ++stats.colliders;
    for (auto& joint : _joints)
        if (joint->constraint) ++stats.joints;
    return stats;
}

}  // namespace physics_detail
}  // namespace engine
