// The floor the game's physics frame is set against: the heaviest board's bodies, colliders and joints
// (as `bench_game_measure --dump-physics` writes them) in plain Bullet, stepped as the game steps a
// fixed step (equal sub-steps), every body kept awake. Prints the median and worst CPU per frame.
//   floor_bare_bullet FILE FRAMES
#include <btBulletDynamicsCommon.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads a board description line by line, rebuilds it as a Bullet world and times its frames. Body
// lines wait as Pending entries while the collider lines after them add shapes; a joint line turns
// the waiting entries into rigid bodies and then links two of them by index, counted in file
// order. Bullet keeps raw pointers to shapes, motion states, bodies and joints, so the vectors in
// main own them until the run is over. The timed loop follows once the file is read.
double ThreadCpuMs() {
    timespec t{};
    // This clock counts only the calling thread's CPU time, so time spent waiting while other
    // programs run is left out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The game's drag keeps (1 - drag × step) of the speed per fixed step; Bullet keeps (1 - d)^dt.
float Damping(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    // With drag 1 and step 0.02, keep is 0.98 and the result is 1 - 0.98^50, about 0.636; Bullet
    // then keeps 0.364^0.02 = 0.98 over a fixed step, however many sub-steps it is split into.
    const float keep = 1.0f - drag * step;
    // A drag of 50 or more at this step leaves no speed, and pow must not see a negative base, so
    // full damping is returned.
    return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / step);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_bare_bullet FILE FRAMES\n");
        return 2;
    }
    const int frames = std::max(1, std::atoi(argv[2]));
    const float frame = 1.0f / 60.0f, step = 0.02f;  // the game's frame and fixed step
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<std::unique_ptr<btMotionState>> states;
    int substeps = 8;  // the file's "substeps" and "iterations" lines say how the game steps

    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "floor_bare_bullet: cannot read %s\n", argv[1]);
        return 1;
    }
    // A body read from the file but not yet built. Its inertia depends on all its colliders, which
    // come on later lines, so the values are held here until the shape is complete.
    struct Pending {
        bool kinematic;
        float mass, drag, angularDrag;
        bool gravity;
        btTransform pose;
        std::unique_ptr<btCompoundShape> compound;
    };
    std::vector<Pending> pending;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "substeps") {
            s >> substeps;
            // A count of zero would make the timed loop simulate nothing.
            substeps = std::max(1, substeps);
        } else if (kind == "iterations") {
            int iterations = 10;
            s >> iterations;
            world.getSolverInfo().m_numIterations = std::max(1, iterations);
        } else if (kind == "body") {
            Pending p;
            float x, y, z, qx, qy, qz, qw;
            s >> p.kinematic >> p.mass >> p.drag >> p.angularDrag >> p.gravity >> x >> y >> z >> qx >> qy >>
                qz >> qw;
            p.pose = btTransform(btQuaternion(qx, qy, qz, qw), btVector3(x, y, z));
            p.compound = std::make_unique<btCompoundShape>();
            pending.push_back(std::move(p));
        } else if (kind == "sphere" || kind == "box" || kind == "capsule") {
            // A collider belongs to the latest waiting body; with none waiting the line is
            // skipped.
            if (pending.empty()) continue;
            std::unique_ptr<btCollisionShape> shape;
            if (kind == "sphere") {
                float r;
                s >> r;
                shape = std::make_unique<btSphereShape>(r);
            } else if (kind == "box") {
                float x, y, z;
                s >> x >> y >> z;
                // The file gives full edge lengths, while Bullet takes half extents.
                shape = std::make_unique<btBoxShape>(btVector3(x, y, z) * 0.5f);
            } else {
                float r, h;
                int axis;
                s >> r >> h >> axis;
                // Bullet wants the distance between the cap centres, not the total height: h = 2
                // with r = 0.5 gives 1. A height below the diameter gives 0, which is a sphere.
                const float straight = std::max(h - 2 * r, 0.0f);
                if (axis == 0)
                    shape = std::make_unique<btCapsuleShapeX>(r, straight);
                else if (axis == 2)
                    shape = std::make_unique<btCapsuleShapeZ>(r, straight);
                else
                    shape = std::make_unique<btCapsuleShape>(r, straight);
            }
            float cx, cy, cz;
            s >> cx >> cy >> cz;
            pending.back().compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), btVector3(cx, cy, cz)), shape.get());
            // The compound holds only a raw pointer to its child, so the shape is kept alive here.
            shapes.push_back(std::move(shape));
        } else if (kind == "fixed" || kind == "chain") {
            // Bodies are complete once the joints start.
            for (Pending& p : pending) {
                // Bullet reads mass 0 as immovable, so only kinematic bodies get it and a dynamic
                // body has at least a tiny mass.
                const float mass = p.kinematic ? 0.0f : std::max(p.mass, 1e-6f);
                btVector3 inertia(0, 0, 0);
                if (mass > 0 && p.compound->getNumChildShapes() > 0)
                    p.compound->calculateLocalInertia(mass, inertia);
                auto state = std::make_unique<btDefaultMotionState>(p.pose);
                btRigidBody::btRigidBodyConstructionInfo info(mass, state.get(), p.compound.get(), inertia);
                auto body = std::make_unique<btRigidBody>(info);
                body->setDamping(Damping(p.drag, step), Damping(p.angularDrag, step));
                body->setSleepingThresholds(0.02f, 0.05f);
                if (p.kinematic) {
                    body->setCollisionFlags(body->getCollisionFlags() |
                                            btCollisionObject::CF_KINEMATIC_OBJECT);
                    // Kinematic bodies are passed over by the wake-up in the timed loop, so they
                    // are barred from sleeping here.
                    body->setActivationState(DISABLE_DEACTIVATION);
                }
                world.addRigidBody(body.get());
                // Must follow addRigidBody, which gives a dynamic body the world's gravity and
                // would overwrite the zero.
                if (!p.gravity) body->setGravity(btVector3(0, 0, 0));
                // Moving the pointers into the vectors leaves the objects where they are, so the
                // addresses the body holds stay valid.
                shapes.push_back(std::move(p.compound));
                states.push_back(std::move(state));
                bodies.push_back(std::move(body));
            }
            pending.clear();
            int a, b;
            s >> a >> b;
            // A negative b means the joint is tied to the world; a negative a, or an index past
            // the last body, drops the joint.
            if (a < 0 || a >= static_cast<int>(bodies.size()) || b >= static_cast<int>(bodies.size()))
                continue;
            btRigidBody& bodyA = *bodies[a];
            btRigidBody& bodyB = b >= 0 ? *bodies[b] : btTypedConstraint::getFixedBody();
            const btTransform poseA = bodyA.getWorldTransform();
            const btTransform poseB = b >= 0 ? bodyB.getWorldTransform() : btTransform::getIdentity();
            std::unique_ptr<btTypedConstraint> joint;
            if (kind == "fixed") {
                // The second frame is A's pose as seen from B, so the joint holds the bodies as
                // they now stand: with no rotation, A at x = 3 and B at x = 1 give an offset of 2.
                joint = std::make_unique<btFixedConstraint>(bodyA, bodyB, btTransform::getIdentity(),
                                                            poseB.inverse() * poseA);
            } else {
                float ax, ay, az, wx, wy, wz, swing, twist;
                s >> ax >> ay >> az >> wx >> wy >> wz >> swing >> twist;
                btVector3 axis(ax, ay, az);
                // A zero-length axis cannot be normalized, so z stands in for it.
                axis = axis.length2() > 1e-12f ? axis.normalized() : btVector3(0, 0, 1);
                const btVector3 x(1, 0, 0);
                // Bullet's cone twists about the x axis of its frame, so this rotation carries x
                // onto the joint's axis; for (0, 1, 0) it is 90 degrees about z. For an opposite
                // axis the cross product vanishes and gives no direction to turn about, so a half
                // turn about y is used.
                btQuaternion turn =
                    x.dot(axis) < -0.9999f
                        ? btQuaternion(btVector3(0, 1, 0), SIMD_PI)
                        : btQuaternion(x.cross(axis), btAcos(std::clamp<btScalar>(x.dot(axis), -1, 1)));
                // The cross product also vanishes when the axis already is x, and no turn is
                // needed then.
                if (x.cross(axis).length2() < 1e-12f && x.dot(axis) > 0) turn = btQuaternion::getIdentity();
                // The anchor is given in world space and moved into A's space, while the axis is
                // used as A's own.
                const btTransform frameA(turn, poseA.invXform(btVector3(wx, wy, wz)));
                const btTransform worldFrame = poseA * frameA;
                // Both frames describe the same place in the world, so the joint starts without an
                // error to correct.
                const btTransform frameB = poseB.inverse() * worldFrame;
                auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
                // Degrees become radians, and the same swing limit in both directions makes a
                // round cone.
                const float sw = std::clamp(swing, 0.0f, 179.0f) * SIMD_PI / 180.0f;
                cone->setLimit(sw, sw, std::clamp(twist, 0.0f, 180.0f) * SIMD_PI / 180.0f);
                joint = std::move(cone);
            }
            // True turns off collisions between the two linked bodies.
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
        }
    }
    if (bodies.empty()) {
        std::fprintf(stderr, "floor_bare_bullet: no bodies in %s\n", argv[1]);
        return 1;
    }
    std::vector<double> costs;
    float due = 0.0f;
    // The first 60 frames let the board settle and are not recorded.
    for (int i = 0; i < frames + 60; ++i) {
        for (auto& body : bodies)
            if (!body->isStaticOrKinematicObject()) body->activate(true);
        const double before = ThreadCpuMs();
        // A frame is shorter than a step, so the remainder carries over: the first frame reaches
        // 0.0167 and does nothing, the second reaches 0.0333, steps once and leaves 0.0133. With 8
        // sub-steps each call advances 0.0025 s, and the 0 makes Bullet take that time as one step
        // without its own subdivision.
        for (due += frame; due >= step; due -= step)
            for (int k = 0; k < substeps; ++k) world.stepSimulation(step / substeps, 0, step / substeps);
        const double cost = ThreadCpuMs() - before;
        if (i >= 60) costs.push_back(cost);
    }
    std::sort(costs.begin(), costs.end());
    // At least one frame was recorded, so the middle and last entries exist; for an even count the
    // median is the upper of the middle two.
    std::printf("frame_ms %.4f\nworst_ms %.4f\nbodies %zu\njoints %zu\n", costs[costs.size() / 2],
                costs.back(), bodies.size(), joints.size());
    // Joints go before the bodies they refer to, and both must leave the world here, because the
    // vectors are destroyed before the world is.
    for (auto& joint : joints) world.removeConstraint(joint.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
    return 0;
}
