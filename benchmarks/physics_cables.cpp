// Cost of one physics step with cables hanging between sockets: each cable is 20 small bodies held
// together by chain joints, its ends held by two kinematic sockets.
//
//   Swaying: the sockets slide back and forth every step (as a moving socket does), so every link
//            is awake and simulated: the cost while cables are in play.
//   Resting: the sockets stand still and the cables have settled: the cost of a quiet board.
//
// Arguments: number of cables, sub-steps per physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::RigidBody;
using engine::Vec3;

constexpr int kLinks = 20;
constexpr float kSpacing = 0.05f;
constexpr float kSpan = 0.8f;  // socket to socket; the cable (21 gaps of 0.05) sags between them

struct Cable {
    RigidBody* socketA = nullptr;
    RigidBody* socketB = nullptr;
    Vec3 restA{0.0f}, restB{0.0f};
    std::vector<RigidBody*> chain;  // socket, links, socket
    std::vector<float> gaps;        // between neighbours in `chain` as laid
};

RigidBody* MakeBody(engine::World& world, const Vec3& position, float radius, bool kinematic) {
    engine::GameObject* object = world.CreateObject("Body");
    object->GetTransform().SetPosition(position);
    auto* body = object->AddComponent<RigidBody>();
    body->isKinematic = kinematic;
    body->drag = 1.0f;
    body->angularDrag = 1.0f;
    object->AddComponent<engine::SphereCollider>()->radius = radius;
    return body;
}

void Join(RigidBody* body, RigidBody* to) {
    auto* joint = body->GetGameObject().AddComponent<engine::ChainJoint>();
    joint->connectedBody = to;
    joint->axis = Vec3(1, 0, 0);
    joint->swingLimit = 60.0f;
    joint->twistLimit = 20.0f;
}

// Lays the links on a circular arc of the cable's length between the two sockets.
Cable MakeCable(engine::World& world, const Vec3& a) {
    const float length = kSpacing * (kLinks + 1);
    float lo = 0.01f, hi = 3.1f;  // half-angle of the arc: sin(t) / t = span / length
    for (int i = 0; i < 60; ++i) {
        const float mid = 0.5f * (lo + hi);
        (std::sin(mid) / mid > kSpan / length ? lo : hi) = mid;
    }
    const float half = 0.5f * (lo + hi);
    const float radius = kSpan / (2.0f * std::sin(half));
    const Vec3 centre = a + Vec3(0.5f * kSpan, radius * std::cos(half), 0);

    Cable cable;
    cable.restA = a;
    cable.restB = a + Vec3(kSpan, 0, 0);
    cable.socketA = MakeBody(world, cable.restA, 0.03f, true);
    cable.socketB = MakeBody(world, cable.restB, 0.03f, true);
    RigidBody* previous = cable.socketA;
    cable.chain.push_back(previous);
    for (int i = 1; i <= kLinks; ++i) {
        const float angle = -half + 2.0f * half * i / (kLinks + 1);
        RigidBody* link =
            MakeBody(world, centre + radius * Vec3(std::sin(angle), -std::cos(angle), 0), 0.02f, false);
        Join(link, previous);
        previous = link;
        cable.chain.push_back(link);
    }
    Join(cable.socketB, previous);
    cable.chain.push_back(cable.socketB);
    for (std::size_t i = 1; i < cable.chain.size(); ++i)
        cable.gaps.push_back(glm::distance(cable.chain[i]->GetTransform().Position(),
                                           cable.chain[i - 1]->GetTransform().Position()));
    return cable;
}

struct Board {
    engine::World world;
    engine::PhysicsWorld* physics = nullptr;
    std::vector<Cable> cables;
    float time = 0.0f;

    Board(int count, int substeps, int iterations = 10) {
        physics = &world.EnsureSystem<engine::PhysicsWorld>();
        physics->SetSubsteps(substeps);
        physics->SetSolverIterations(iterations);
        engine::GameObject* floor = world.CreateObject("Floor");
        floor->GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->size = Vec3(40, 1, 40);
        for (int i = 0; i < count; ++i)
            cables.push_back(
                MakeCable(world, Vec3(static_cast<float>(i % 10) * 1.2f, 1.0f, (i / 10) * 0.4f)));
    }

    // The largest ratio of a link-to-link distance to the one it was laid at.
    float WorstStretch() const {
        float worst = 1.0f;
        for (const Cable& cable : cables)
            for (std::size_t i = 1; i < cable.chain.size(); ++i)
                worst = std::max(worst,
                                 glm::distance(cable.chain[i]->Position(), cable.chain[i - 1]->Position()) /
                                     cable.gaps[i - 1]);
        return worst;
    }

    // `speed` 1 sways slowly (0.4 m/s at most); 10 is a fast drag back and forth (4 m/s).
    void Step(bool sway, float speed = 1.0f) {
        if (sway) {
            time += engine::Time::FixedDeltaTime();
            const Vec3 offset(0, 0, 0.2f * std::sin(time * 2.0f * speed));
            for (Cable& cable : cables) {
                cable.socketA->MovePosition(cable.restA + offset);
                cable.socketB->MovePosition(cable.restB - offset);
            }
        }
        world.Frame(engine::Time::FixedDeltaTime());  // one fixed step per frame
    }
};

void Report(benchmark::State& state, const Board& board) {
    const auto stats = board.physics->GetStats();
    state.counters["bodies"] = stats.bodies;
    state.counters["awake"] = stats.awakeBodies;
    state.counters["joints"] = stats.joints;
}

void BM_CablesSwaying(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 100; ++i) board.Step(true);  // settle into the swing
    for (auto _ : state) board.Step(true);
    Report(state, board);
}

// A fast drag: how far the links pull apart at each setting. `stretch` is the largest ratio of a gap to
// its laid length over 500 steps of the drag, `mean_stretch` the mean over those steps of each step's
// largest; both come from the same fixed run whatever the timing loop does, so they compare across
// settings.
void BM_CablesDragged(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    for (int i = 0; i < 100; ++i) board.Step(true, 10.0f);
    constexpr int kMeasured = 500;
    float worst = 1.0f;
    double sum = 0.0;
    for (int i = 0; i < kMeasured; ++i) {
        board.Step(true, 10.0f);
        const float stretch = board.WorstStretch();
        worst = std::max(worst, stretch);
        sum += stretch;
    }
    for (auto _ : state) board.Step(true, 10.0f);
    Report(state, board);
    state.counters["stretch"] = worst;
    state.counters["mean_stretch"] = sum / kMeasured;
}

void BM_CablesResting(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 600; ++i) board.Step(false);  // settle and fall asleep
    for (auto _ : state) board.Step(false);
    Report(state, board);
}

BENCHMARK(BM_CablesSwaying)
    ->ArgNames({"cables", "substeps"})
    ->Args({10, 4})
    ->Args({20, 4})
    ->Args({40, 4})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CablesDragged)
    ->ArgNames({"cables", "substeps", "iterations"})
    ->Args({10, 8, 10})  // the game's settings
    ->Args({10, 8, 6})
    ->Args({10, 8, 4})
    ->Args({10, 12, 4})
    ->Args({10, 6, 6})
    ->Args({10, 6, 10})
    ->Args({10, 6, 15})
    ->Args({10, 6, 20})
    ->Args({10, 5, 15})
    ->Args({10, 5, 20})
    ->Args({10, 4, 10})
    ->Args({10, 4, 15})
    ->Args({10, 4, 20})
    ->Args({10, 4, 30})
    ->Args({10, 4, 40})
    ->Args({10, 3, 30})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CablesResting)
    ->ArgNames({"cables", "substeps"})
    ->Args({10, 4})
    ->Args({40, 4})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
