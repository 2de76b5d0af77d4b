// Cost of the engine's frame loop and of template instantiation, the two things every board pays for.
//   build/bench/bench_scene_frame
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void OnUpdate() override { angle += 0.01f; }
};
class Idle : public engine::Component {};

const auto spinnerRegistration =
    engine::RegisterComponent<Spinner>("BenchSpinner").Field("angle", &Spinner::angle);

// Objects that update every frame, and as many that override nothing (they must cost nothing per frame).
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto* object = world.CreateObject("o");
        object->AddComponent<Spinner>();
        world.CreateObject("idle")->AddComponent<Idle>();
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// A board-sized template: 10 boxes of 5 parts each, instantiated and destroyed.
void BM_InstantiateBoard(benchmark::State& state) {
    engine::ContentDatabase content("/nonexistent");
    content.AddTemplate("part", nlohmann::json::parse(
                                    R"({"name": "Part", "components": [{"type": "BenchSpinner", "angle": 1}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})"));
    nlohmann::json board = {{"name", "Board"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 10; ++i)
        board["children"].push_back({{"template", "part"},
                                     {"name", "P" + std::to_string(i)},
                                     {"position", {i, 0, 0}},
                                     {"set", {{"", {{"BenchSpinner", {{"angle", i}}}}}}}});
    content.AddTemplate("board", board);
    engine::World world;
    const engine::TemplateSpec& desc = content.Template("board");
    for (auto _ : state) {
        engine::GameObject* object =
            engine::InstantiateSpec(world, content, desc.root, desc.scopeCount, nullptr);
        world.DestroyImmediate(object);
    }
}
BENCHMARK(BM_InstantiateBoard);

// Unloading a scene of many root objects (each with a child) must stay linear.
void BM_ClearManyRoots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world;
        for (int i = 0; i < state.range(0); ++i) {
            auto* root = world.CreateObject("root");
            root->AddComponent<Spinner>();
            world.CreateObject("child", &root->GetTransform())->AddComponent<Idle>();
        }
        state.ResumeTiming();
        world.Clear();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClearManyRoots)
    ->RangeMultiplier(10)
    ->Range(1000, 300000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
