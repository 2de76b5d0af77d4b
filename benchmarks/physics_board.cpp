// Cost of the physics of the heaviest authored stage (stage 8: three boards of three cables each,
// spawned in a row as the game does), per fixed step and per 60 fps frame:
//   Dragging: one plug of the first board carried round in a circle, the way a finger drags it.
//   Resting:  every board settled, nothing touched.
//   build/bench/bench_physics_board [--benchmark_filter=Dragging]
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/cables/CableTipView.h"

namespace {

constexpr int kHeaviestStage = 7;  // "Stage" counts from 0: the eighth stage
constexpr float kStep = 0.02f;

struct StageBoards {
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsWorld* physics = nullptr;
    engine::RigidBody* dragged = nullptr;
    engine::Vec3 centre{0.0f};
};

StageBoards Spawn() {
    StageBoards boards;
    engine::EngineOptions options;
    options.inMemorySettings = true;
    options.checkContent = false;
    engine::Log::SetConsoleEnabled(false);
    boards.engine = std::make_unique<engine::Engine>(options);
    boards.engine->Settings().SetInt("Stage", kHeaviestStage);
    boards.engine->LoadSceneNow("Main");
    boards.engine->RunFrames(300);  // spawned, plugs that start connected plugged in, settled
    engine::Log::SetConsoleEnabled(true);
    engine::World& world = boards.engine->GetWorld();
    boards.physics = world.GetSystem<engine::PhysicsWorld>();
    const auto tips = world.FindAll<game::CableTipView>();
    if (!tips.empty()) {
        boards.dragged = tips.front()->GetRigidbody();
        boards.centre = boards.dragged->GetTransform().Position() + engine::Vec3(0.0f, 0.2f, 0.2f);
    }
    return boards;
}

void Report(benchmark::State& state, const StageBoards& boards) {
    const engine::PhysicsWorld::Stats stats = boards.physics->GetStats();
    state.counters["bodies"] = stats.bodies;
    state.counters["awake"] = stats.awakeBodies;
    state.counters["joints"] = stats.joints;
    // At 60 frames a second a frame runs 50/60 of a fixed step on average: seconds per frame.
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (60.0 / 50.0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HeaviestStageDragging(benchmark::State& state) {
    StageBoards boards = Spawn();
    if (!boards.physics || !boards.dragged) {
        state.SkipWithError("stage 8 did not spawn");
        return;
    }
    boards.dragged->isKinematic = true;
    boards.dragged->useGravity = false;
    float t = 0.0f;
    for (auto _ : state) {
        t += kStep;
        boards.dragged->MovePosition(boards.centre +
                                     engine::Vec3(std::cos(t * 3.0f), 0.0f, std::sin(t * 3.0f)) * 0.3f);
        boards.physics->OnPhysicsStep(kStep);
    }
    Report(state, boards);
}
BENCHMARK(BM_HeaviestStageDragging)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeaviestStageResting(benchmark::State& state) {
    StageBoards boards = Spawn();
    if (!boards.physics) {
        state.SkipWithError("stage 8 did not spawn");
        return;
    }
    for (auto _ : state) boards.physics->OnPhysicsStep(kStep);
    Report(state, boards);
}
BENCHMARK(BM_HeaviestStageResting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
