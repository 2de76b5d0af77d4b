// The long run of the drag property: many more random drags on every authored board than the test
// makes, through the real input of the shipped game, counting plugs that end off the board.
//   build/bench/bench_drag_soak [--benchmark_filter=...]   (2000 drags a board by default;
//   PLUGLINE_SOAK_DRAGS=N to change it)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/core/events/RestartSegmentAfterFailButtonEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/debug/RandomDrags.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/LaserObstaclesController.h"

namespace {

// Before main runs, a static initializer registers one benchmark for each segment template whose
// root has a SegmentView. Each run then starts its own engine, swaps the scene's boards for the
// one under test, announces its start and plays random drags on it. A cable cut by a laser is
// answered with a restart request so the drags can go on. The totals become counters, and a plug
// found off the board marks the run as an error.
int DragsPerBoard() {
    const char* text = std::getenv("PLUGLINE_SOAK_DRAGS");
    // Only an unset variable gives 2000: atoi turns text that is not a number into 0, which max
    // raises to 1, as it does for negative counts.
    return text ? std::max(1, std::atoi(text)) : 2000;
}

// The engine lives inside the iteration, so its start-up and the waiting frames are timed along
// with the drags.
void BM_DragSoak(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        engine::Log::SetConsoleEnabled(false);
        engine::EngineOptions options;
        options.inMemorySettings = true;
        options.checkContent = false;
        engine::Engine engine(options);
        engine.LoadSceneNow("Main");
        engine.RunFrames(5);
        // Clears the boards the main scene brought up, so the faults and cuts counted later belong
        // to the tested board.
        for (game::SegmentView* spawned : engine.GetWorld().FindAll<game::SegmentView>())
            engine.GetWorld().Destroy(&spawned->GetGameObject());
        engine.RunFrames(1);
        engine::GameObject* board =
            engine::Instantiate(path, nullptr, {40.0f, 0.0f, 0.0f}, engine::Quat(1, 0, 0, 0));
        engine.RunFrames(60);
        auto* segment = board->GetComponent<game::SegmentView>();
        // The board was instantiated directly, so its start is announced by hand before the drags
        // begin.
        game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
        engine.RunFrames(180);
        auto lasers = engine.GetWorld().FindAll<game::LaserObstaclesController>();
        // The seed is fixed, so every board and every run starts from the same random state.
        game::RandomDrags drags(engine.GetWorld(), *segment, 20261225u);
        int cuts = 0;
        drags.Play(DragsPerBoard(), 1.0f / 60.0f, [&] {
            // A board without lasers gives an empty list, and the test for that must come first
            // because front() needs an element.
            if (lasers.empty() || !lasers.front()->IsCableDamaged()) return;
            ++cuts;
            game::RestartSegmentAfterFailButtonEvents::RestartRequested.Raise();
            engine.RunFrames(2);
        });
        // Gives the plugs time to come to rest after the last drag, before their places are
        // judged.
        engine.RunFrames(60);
        engine::Log::SetConsoleEnabled(true);
        const auto faults = drags.Faults();
        state.counters["drags"] = DragsPerBoard();
        state.counters["frames"] = drags.FramesRun();
        state.counters["cuts"] = cuts;
        state.counters["plugs_off_board"] = static_cast<double>(faults.size());
        if (!faults.empty()) state.SkipWithError(("plug off the board: " + faults.front()).c_str());
    }
}

const bool registered = [] {
    engine::ContentDatabase content(engine::build_tree::ContentDir());
    content.LoadAll();
    for (const std::string& path : content.TemplatePaths()) {
        // rfind with position 0 is a prefix test: "segments/a" passes, "props/segments/a" does
        // not.
        if (path.rfind("segments/", 0) != 0) continue;
        for (const auto& component : content.Template(path).root.components)
            if (component.type == "SegmentView")
                benchmark::RegisterBenchmark(("BM_DragSoak/" + path).c_str(), BM_DragSoak, path)
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
