// Loads every scene, template and configuration asset of the game's content and reports every fault
// with its file and place; then spawns every board (a template whose root is a SegmentView) in the
// game scene and proves it solvable, printing one solution per board. Exits 1 when anything is wrong.
//   plugline-content-check [--content DIR]
#include <cstdio>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/debug/LevelSolver.h"
#include "game/levels/SegmentView.h"

namespace {

bool IsBoard(const engine::TemplateSpec& desc) {
    for (const auto& component : desc.root.components)
        if (component.type == "SegmentView") return true;
    return false;
}

// Every board, spawned far from the stage so that nothing of the running game touches it.
int SolveBoards(const std::string& root) {
    engine::EngineOptions options;
    options.contentRoot = root;
    options.inMemorySettings = true;
    options.checkContent = false;
    engine::Engine engine(options);
    engine::LogCapture quiet;
    engine::Log::SetConsoleEnabled(false);
    engine.LoadSceneNow("Main");
    engine.RunFrames(2);
    auto* colors = engine.SceneContainer().Resolve<game::ElectroColorsConfig>();
    engine::Log::SetConsoleEnabled(true);
    if (!colors) {
        std::printf("error: the Main scene binds no colour palette; boards cannot be checked\n");
        return 1;
    }
    int unsolved = 0, boards = 0;
    for (const std::string& path : engine.Content().TemplatePaths()) {
        if (!IsBoard(engine.Content().Template(path))) continue;
        ++boards;
        engine::Log::SetConsoleEnabled(false);
        engine::GameObject* board = engine::Instantiate(path, nullptr, {1000.0f, 0.0f, 1000.0f}, engine::Quat(1, 0, 0, 0));
        engine.RunFrames(60);  // first frames: sources lock, plugs that start connected plug themselves in
        auto* segment = board->GetComponent<game::SegmentView>();
        const game::BoardSolution solution = game::LevelSolver(*segment, *colors).Solve();
        engine::Log::SetConsoleEnabled(true);
        if (solution.solved) {
            std::printf("board %s: solved, %zu moves (%ld states)\n%s", path.c_str(), solution.moves.size(),
                        solution.statesTried, solution.description.c_str());
        } else {
            ++unsolved;
            std::printf("error: board %s: %s\n", path.c_str(), solution.description.c_str());
        }
        engine::Destroy(board);
        engine.RunFrames(1);
    }
    std::printf("boards: %d checked, %d unsolvable\n", boards, unsolved);
    return unsolved == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--help") {
            std::printf("usage: plugline-content-check [--content DIR]\n");
            return 0;
        } else {
            std::fprintf(stderr, "plugline-content-check: unknown option \"%s\"\n", arg.c_str());
            return 2;
        }
    }
    // The same places the game looks at: --content, $PLUGLINE_CONTENT, beside the executable, the build tree.
    const engine::ContentLocation location = engine::FindContent(root, engine::ExecutablePath(argv[0]));
    if (!location.Found()) {
        std::fprintf(stderr, "plugline-content-check: no content found (looked at %s)\n", location.how.c_str());
        return 2;
    }
    root = location.root.string();
    std::size_t faults = 0;
    {
        engine::ContentDatabase content(root);
        const auto errors = content.LoadAndCheckAllCollecting();
        for (const auto& error : errors) std::printf("error: %s\n", error.what());
        std::printf("content check: %zu scenes, %zu templates, %zu faults\n", content.SceneNames().size(),
                    content.TemplatePaths().size(), errors.size());
        faults = errors.size();
    }
    if (faults > 0) return 1;
    return SolveBoards(root);
}
