// Random play on every authored board, through the real input of the shipped game: seeded presses,
// wandering paths (past the walls too) and releases, 210 drags a board (over 10,000 in all). Whatever
// the finger does, every plug ends on the board and the solver still finds the board's solution from
// where the plugs lie. The longer run is build/bench/bench_drag_soak.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>

#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/BuildTree.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/RestartSegmentAfterFailButtonEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/debug/LevelSolver.h"
#include "game/debug/RandomDrags.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/LaserObstaclesController.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

constexpr int kDragsPerBoard = 210;

std::vector<std::string> BoardPaths() {
    engine::ContentDatabase content(engine::build_tree::ContentDir());
    content.LoadAll();
    std::vector<std::string> boards;
    for (const std::string& path : content.TemplatePaths())
        for (const auto& component : content.Template(path).root.components)
            if (component.type == "SegmentView" && path.rfind("segments/", 0) == 0) boards.push_back(path);
    return boards;
}

// The same seed for a board on every platform.
std::uint32_t SeedFor(const std::string& path) {
    std::uint32_t hash = 2166136261u;
    for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

class DragProperty : public ::testing::TestWithParam<std::string> {};

TEST_P(DragProperty, RandomDragsKeepEveryPlugOnTheBoardAndTheBoardSolvable) {
    ShippedGame game;
    game.LoadMain();
    game.Frames(5);  // a fresh install: the first stage starts at once
    // Only the board under test simulates: the stage's own boards go.
    for (game::SegmentView* spawned : game.World().FindAll<game::SegmentView>())
        game.World().Destroy(&spawned->GetGameObject());
    game.Frames(1);
    // The board under test, beside the stage, started as the running segment: the camera comes to it.
    engine::GameObject* board =
        engine::Instantiate(GetParam(), nullptr, {40.0f, 0.0f, 0.0f}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(board, nullptr);
    game.Frames(60);
    auto* segment = board->GetComponent<game::SegmentView>();
    ASSERT_NE(segment, nullptr);
    game::SegmentsControllerEvents::SegmentConnectorsStarted.Raise(segment->GetConnectorsInSegment());
    game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
    game.Seconds(3.0f);

    game::RandomDrags drags(game.World(), *segment, SeedFor(GetParam()));
    int cuts = 0;
    game::LaserObstaclesController& lasers = game.Only<game::LaserObstaclesController>();
    auto restartAfterACut = [&] {
        // A cable a laser cut fails the board: the player restarts it.
        if (!lasers.IsCableDamaged()) return;
        ++cuts;
        game::RestartSegmentAfterFailButtonEvents::RestartRequested.Raise();
        game.Frames(2);
    };
    drags.Play(kDragsPerBoard, ShippedGame::kStep, restartAfterACut);
    // A cable left lying in a beam is cut a while after the last drag.
    for (int i = 0; i < 4; ++i) {
        game.Seconds(1.0f);
        restartAfterACut();
    }
    RecordProperty("laser_cuts", cuts);
    const std::vector<std::string> faults = drags.Faults();
    EXPECT_TRUE(faults.empty()) << faults.size() << " plugs off the board, the first: " << faults.front();

    // A switching source holds its colour while anything is plugged into it, and the solver takes a
    // held colour as fixed: a player takes such plugs out again to let it switch, and so does this.
    for (game::CableTipView* tip : board->GetComponentsInChildren<game::CableTipView>()) {
        game::AttachementPoint* socket =
            tip->attachementPoint ? tip->attachementPoint->GetConnectedPoint() : nullptr;
        if (socket && socket->GetGameObject().GetComponentInParent<game::ElectroColorSourceSwitcher>())
            tip->attachementPoint->ForceDetach();
    }
    game.Seconds(0.5f);

    auto* colors = game.Engine().SceneContainer().Resolve<game::ElectroColorsConfig>();
    ASSERT_NE(colors, nullptr);
    const game::BoardSolution solution = game::LevelSolver(*segment, *colors).Solve();
    EXPECT_TRUE(solution.solved) << solution.description;
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, DragProperty, ::testing::ValuesIn(BoardPaths()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(info.param.find('/') + 1);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace content_test
