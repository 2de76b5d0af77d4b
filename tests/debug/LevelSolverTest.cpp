#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/debug/LevelSolver.h"
#include "game/levels/SegmentView.h"

namespace {

// The shipped game scene, with boards written inline and spawned away from the stage.
class LevelSolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.inMemorySettings = true;
        options.checkContent = false;
        engine::Log::SetConsoleEnabled(false);
        _engine = std::make_unique<engine::Engine>(options);
        _engine->LoadSceneNow("Main");
        _engine->RunFrames(2);
        _colors = _engine->SceneContainer().Resolve<game::ElectroColorsConfig>();
    }
    void TearDown() override {
        _engine.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    game::BoardSolution SolveBoard(const std::string& children) {
        const std::string json = R"({"name": "Board", "components": [{"type": "SegmentView"}], "children": [
            {"template": "props/Floor", "name": "Floor"}, )" + children + "]}";
        _engine->Content().AddTemplate("test/Board", nlohmann::json::parse(json));
        engine::GameObject* board = engine::Instantiate("test/Board", nullptr, {500, 0, 500}, engine::Quat(1, 0, 0, 0));
        _engine->RunFrames(60);
        return game::LevelSolver(*board->GetComponent<game::SegmentView>(), *_colors).Solve();
    }

    std::unique_ptr<engine::Engine> _engine;
    game::ElectroColorsConfig* _colors = nullptr;
};

const char* kSource = R"({"template": "boxes/SourceBox", "name": "%s", "position": [%s, 0, 0.8], "set": {"": {"ElectroColorSource": {"output": "%s"}}}})";
const char* kTarget = R"({"template": "boxes/TargetBox", "name": "%s", "position": [%s, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "%s"}}}})";

std::string Box(const char* format, const std::string& name, const std::string& x, const std::string& colour) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, name.c_str(), x.c_str(), colour.c_str());
    return buffer;
}

std::string Cable(const std::string& kind, const std::string& name, const std::string& x, const std::string& z) {
    return R"({"template": "cables/)" + kind + R"(", "name": ")" + name + R"(", "position": [)" + x + ", 0.04, " + z + "]}";
}

struct SolverCase {
    const char* name;
    std::string board;
    bool solvable;
    std::size_t moves;
};

TEST_F(LevelSolverTest, BoardsAsTable) {
    ASSERT_NE(_colors, nullptr);
    const SolverCase cases[] = {
        {"one cable from a source to its target",
         Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Red") + "," + Cable("ShortCable", "C", "-0.55", "0.1"),
         true, 2},
        {"the target wants a colour no source gives",
         Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Blue") + "," + Cable("ShortCable", "C", "-0.55", "0.1"),
         false, 0},
        {"the only cable is too short for the distance",
         Box(kSource, "S", "-0.8", "Red") + "," + Box(kTarget, "T", "0.8", "Red") + "," + Cable("MicroCable", "C", "-0.2", "0.1"),
         false, 0},
        {"a spare cable is left where it lies",
         Box(kSource, "S", "-0.45", "Green") + "," + Box(kTarget, "T", "0.45", "Green") + "," +
             Cable("ShortCable", "A", "-0.55", "0.1") + "," + Cable("ShortCable", "B", "-0.55", "-0.5"),
         true, 2},
        {"two sources of different colours, one target socket: no mix can reach it",
         Box(kSource, "R", "-0.9", "Red") + "," + Box(kSource, "G", "-0.3", "Green") + "," + Box(kTarget, "T", "0.6", "Yellow") +
             "," + Cable("LongCable", "A", "-1.0", "-0.2") + "," + Cable("LongCable", "B", "-1.0", "-0.6"),
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game::BoardSolution solution = SolveBoard(c.board);
        EXPECT_EQ(solution.solved, c.solvable) << solution.description;
        if (c.solvable) {
            EXPECT_EQ(solution.moves.size(), c.moves) << solution.description;
            for (const auto& move : solution.moves) {
                ASSERT_NE(move.socket, nullptr);
                EXPECT_NE(move.socket->IsMale(), move.tip->attachementPoint->IsMale());
            }
        }
    }
}

}  // namespace
