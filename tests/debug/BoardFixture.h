#pragma once
// The shipped game scene, with boards written inline and spawned away from the stage: what the solver,
// the content rules and the move orderer see of a board a designer might write.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/debug/BoardModel.h"
#include "game/debug/BoardRules.h"
#include "game/debug/LevelSolver.h"
#include "game/levels/SegmentView.h"

namespace board_fixture {

class BoardFixture : public ::testing::Test {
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
        _segments = _engine->SceneContainer().Resolve<game::SegmentsConfig>();
    }
    void TearDown() override {
        _engine.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // Spawns a board of a floor and `children` (in place of the last one), lets its first second run (sources
    // lock, plugs that start plugged go in) and returns it.
    game::SegmentView* Spawn(const std::string& children) {
        // One board at a time: the last one's boxes would stand in this one's way.
        if (_board) {
            engine::Destroy(&_board->GetGameObject());
            _engine->RunFrames(1);
            _board = nullptr;
        }
        const std::string json = R"({"name": "Board", "components": [{"type": "SegmentView"}], "children": [
            {"template": "props/Floor", "name": "Floor"}, )" +
                                 children + "]}";
        _engine->Content().AddTemplate("test/Board", nlohmann::json::parse(json), "test/Board.json");
        engine::GameObject* board =
            engine::Instantiate("test/Board", nullptr, {500, 0, 500}, engine::Quat(1, 0, 0, 0));
        _engine->RunFrames(60);
        _board = board->GetComponent<game::SegmentView>();
        return _board;
    }

    game::BoardSolution SolveBoard(const std::string& children,
                                   long maxStates = game::LevelSolver::kDefaultMaxStates) {
        return game::LevelSolver(*Spawn(children), *_colors).Solve(maxStates);
    }

    std::unique_ptr<engine::Engine> _engine;
    game::ElectroColorsConfig* _colors = nullptr;
    game::SegmentsConfig* _segments = nullptr;
    game::SegmentView* _board = nullptr;  // the last board spawned
};

inline const char* kSource =
    R"({"template": "boxes/SourceBox", "name": "%s", "position": [%s, 0, 0.8], "set": {"": {"ElectroColorSource": {"output": "%s"}}}})";
inline const char* kTarget =
    R"({"template": "boxes/TargetBox", "name": "%s", "position": [%s, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "%s"}}}})";

inline std::string Box(const char* format, const std::string& name, const std::string& x,
                       const std::string& colour) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, name.c_str(), x.c_str(), colour.c_str());
    return buffer;
}

inline std::string Cable(const std::string& kind, const std::string& name, const std::string& x,
                         const std::string& z) {
    return R"({"template": "cables/)" + kind + R"(", "name": ")" + name + R"(", "position": [)" + x +
           ", 0.04, " + z + "]}";
}

}  // namespace board_fixture
