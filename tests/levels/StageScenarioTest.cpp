// A whole stage of two boards, played from a fresh install to the next stage through the real windows
// and buttons: the order of events, the statistics, the windows along the way and the click delays.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/colors/ElectroColorsController.h"
#include "game/core/Window.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/platform/BuildSettings.h"
#include "game/platform/CrossPromotionItem.h"
#include "tests/levels/EventLog.h"
#include "tests/levels/LevelGame.h"

namespace levels_test {
namespace {

using Kind = game::LocalPublisherBridge::AdCall::Kind;

bool Called(const game::LocalPublisherBridge& bridge, Kind kind, const std::string& location) {
    for (const auto& call : bridge.AdCalls())
        if (call.kind == kind && call.location == location) return true;
    return false;
}

std::vector<std::string> StatisticNames(const game::LocalPublisherBridge& bridge) {
    std::vector<std::string> out;
    for (const auto& row : bridge.ReadStatistics())
        out.push_back(row.kind + " " + row.name + (row.detail.empty() ? "" : " " + row.detail));
    return out;
}

class TwoBoardStage : public ::testing::Test {
protected:
    TwoBoardStage() : log(&game.Bridge()) {}

    game::SegmentView& Segment(int index) { return *game.Segments().GetSpawnedSegments().at(index); }
    // The connector list the colour controller evaluates.
    const void* ColoredList() {
        return game.World().FindAll<game::ElectroColorsController>().at(0)->GetConnectorsOnStage().get();
    }
    bool Active(int index) { return Segment(index).GetGameObject().ActiveSelf(); }

    LevelGame game;
    EventLog log;
};

TEST_F(TwoBoardStage, PlaysFromAFreshInstallToTheNextStage) {
    game.Start();
    game.Frames(1);

    // A fresh install: stage 0 spawned and started before the first frame, no loading, no start button.
    ASSERT_EQ(game.Segments().GetSegmentCount(), 2);
    EXPECT_FALSE(log.Has("LoadingStarted"));
    EXPECT_FALSE(game.WindowNamed("MainMenu").IsOpened());
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());
    EXPECT_EQ(game.Segments().GetCurrentSegmentId(), 0);
    const double started = log.TimeOf("SegmentStarted 0 after level_start L_1-1");
    ASSERT_GE(started, 0.0);
    EXPECT_EQ(ColoredList(), Segment(0).GetConnectorsInSegment().get());

    // Two seconds after the start the other board is hidden.
    game.Seconds(1.9f);
    EXPECT_TRUE(Active(1));
    game.Seconds(0.2f);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));

    // Solved: recalculation, the 1 s check delay, then the finish.
    LevelGame::Solve(Segment(0));
    game.Frames(1);
    const double solvedAt = engine::Time::TimeSinceStart();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentFinished 0 after level_finish L_1-1"); }));
    EXPECT_NEAR(log.TimeOf("SegmentFinished 0 after level_finish L_1-1") - solvedAt, 1.0,
                2 * LevelGame::kStep);

    // 1.5 s later the segment result opens and the controller waits for the player.
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentMoveToNext"); }));
    const double waitFrom = log.TimeOf("SegmentMoveToNext");
    EXPECT_NEAR(waitFrom - log.TimeOf("SegmentFinished 0 after level_finish L_1-1"), 1.5,
                2 * LevelGame::kStep);
    game::Window& segmentResult = game.WindowNamed("SegmentFinished");
    EXPECT_TRUE(segmentResult.IsOpened());
    EXPECT_TRUE(Called(game.Bridge(), Kind::Open, "game_win"));
    EXPECT_TRUE(game.Bridge().IsAdOpen("load_msg"));

    // A tap within the first second after the window opened is refused; the same tap later goes through.
    game.Tap("Canvas/SegmentFinished/Continue");
    game.Frames(2);
    EXPECT_FALSE(log.Has("RequestNextSegment"));
    EXPECT_GT(log.moveToNextRaises, 3);
    game.Seconds(1.0f);
    game.Tap("Canvas/SegmentFinished/Continue");
    game.Frames(1);
    EXPECT_TRUE(log.Has("RequestNextSegment"));
    EXPECT_TRUE(log.Has("SegmentStarted 1 after level_start L_1-2"));
    EXPECT_EQ(ColoredList(), Segment(1).GetConnectorsInSegment().get());
    EXPECT_FALSE(segmentResult.IsOpened());
    EXPECT_FALSE(game.Bridge().IsAdOpen("load_msg"));
    game.Seconds(2.1f);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));

    // The last board: no confirmation, the stage is won and "Stage" saved.
    LevelGame::Solve(Segment(1));
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("AllSegmentsFinished"); }));
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage", -1), 1);
    EXPECT_TRUE(Active(0));  // the whole row shows again for the end of the stage
    EXPECT_FALSE(game.WindowNamed("Gameplay").IsOpened());
    game::Window& stageResult = game.WindowNamed("StageFinished");
    EXPECT_TRUE(stageResult.IsOpened());
    EXPECT_TRUE(game.ObjectAt("Canvas/StageFinished/Success/Continue").ActiveSelf());
    EXPECT_FALSE(game.ObjectAt("Canvas/StageFinished/Failure/Restart").ActiveSelf());

    // Continue after the click delay: "level_win", the 1.5 s loading, then stage 1 waits in the menu.
    game.Seconds(1.05f);
    game.Tap("Canvas/StageFinished/Success/Continue");
    ASSERT_TRUE(log.Has("LoadingStarted"));
    EXPECT_TRUE(Called(game.Bridge(), Kind::Open, "level_win"));
    EXPECT_TRUE(Called(game.Bridge(), Kind::Close, "load_msg"));
    EXPECT_FALSE(stageResult.IsOpened());
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("RequestStageSpawn 1 Stage1"); }));
    EXPECT_NEAR(log.TimeOf("RequestStageSpawn 1 Stage1") - log.TimeOf("LoadingStarted"), 1.5,
                2 * LevelGame::kStep);
    EXPECT_TRUE(game.WindowNamed("MainMenu").IsOpened());
    EXPECT_TRUE(
        game.ObjectAt("Canvas/MainMenu/CrossPromo").GetComponent<game::CrossPromotionItem>()->IsVisible());
    game.Frames(2);
    EXPECT_FALSE(log.Has("StageStarted 1"));
    game.Tap("Canvas/MainMenu/Start");
    EXPECT_TRUE(log.Has("StageStarted 1"));
    EXPECT_FALSE(game.WindowNamed("MainMenu").IsOpened());
    EXPECT_FALSE(
        game.ObjectAt("Canvas/MainMenu/CrossPromo").GetComponent<game::CrossPromotionItem>()->IsVisible());
    game.Frames(1);

    const std::vector<std::string> expected = {
        "RequestStageSpawn 0 Stage0",
        "SegmentsSpawned 2",
        "SegmentsForStageCreated 0 2",
        "StageStarted 0",
        "SegmentStarted 0 after level_start L_1-1",
        "SegmentsProgressChanged 0/2",
        "AllTargetsAchieved 0",
        "SegmentFinished 0 after level_finish L_1-1",
        "SegmentMoveToNext",
        "RequestNextSegment",
        // The step that takes the confirmation raises the wait once more, then starts the next board.
        "SegmentMoveToNext",
        "SegmentStarted 1 after level_start L_1-2",
        "SegmentsProgressChanged 1/2",
        // Every shown board checks its targets after a colour pass; only the current one's counts.
        "AllTargetsAchieved 0",
        "AllTargetsAchieved 1",
        "SegmentFinished 1 after level_finish L_1-2",
        "AllSegmentsFinished",
        "StageFinished 0 true",
        "SegmentsProgressChanged 2/2",
        // Board 0 was hidden with a check pending; shown again, the check resumes (to no effect).
        "AllTargetsAchieved 0",
        "RequestNextStage",
        "LoadingStarted",
        "RequestStageSpawn 1 Stage1",
        "SegmentsSpawned 1",
        "SegmentsForStageCreated 1 1",
        "StageStarted 1",
        "SegmentStarted 0 after level_start L_2-1",
        "SegmentsProgressChanged 0/1",
    };
    EXPECT_EQ(log.Texts(), expected);
    EXPECT_EQ(
        StatisticNames(game.Bridge()),
        (std::vector<std::string>{"level_start L_1-1", R"(custom SKiP {"L_1-1":"0"})", "level_finish L_1-1",
                                  "level_start L_1-2", R"(custom SKiP {"L_1-2":"0"})", "level_finish L_1-2",
                                  "level_start L_2-1", R"(custom SKiP {"L_2-1":"0"})"}));
}

TEST_F(TwoBoardStage, SavesTheStageOnlyAfterEveryStageFinishedSubscriberRan) {
    int storedDuringRaise = -1;
    int indexDuringRaise = -1;
    game.Start();
    game::StagesControllerEvents::StageFinished.Add(this, [&](int /*stage*/, bool) {
        storedDuringRaise = game.Engine().Settings().GetInt("Stage", -1);
        indexDuringRaise = game.Stages().GetCurrentStageId();
    });
    game.Frames(1);
    LevelGame::Solve(Segment(0));
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentMoveToNext"); }));
    game.Seconds(1.0f);
    game.Tap("Canvas/SegmentFinished/Continue");
    game.Frames(1);
    LevelGame::Solve(Segment(1));
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("StageFinished 0 true"); }));
    game::StagesControllerEvents::StageFinished.RemoveObject(this);

    EXPECT_EQ(storedDuringRaise, -1);  // nothing stored yet on a fresh install
    EXPECT_EQ(indexDuringRaise, 0);
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage", -1), 1);
    EXPECT_EQ(game.Stages().GetCurrentStageId(), 1);
}

TEST_F(TwoBoardStage, AConfirmationDuringTheMoveNextDelayIsKept) {
    game.Start();
    game.Frames(1);
    LevelGame::Solve(Segment(0));
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentFinished 0 after level_finish L_1-1"); }));
    // Before the delay ends: the window is not open yet, so the request comes from elsewhere (a key).
    game.Seconds(0.5f);
    game::ContinueButton::RequestNextSegment.Raise();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentStarted 1 after level_start L_1-2"); }));
    EXPECT_EQ(log.moveToNextRaises, 1);
}

TEST(StageScenario, ASavedStageWaitsInTheMainMenuForTheStartButton) {
    LevelGame::Options options;
    options.storedInts["Stage"] = 7;  // 3 stages in the funnel: plays stage 1
    LevelGame game(options);
    EventLog log(&game.Bridge());
    game.Start();
    game.Frames(3);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"RequestStageSpawn 7 Stage1", "SegmentsSpawned 1",
                                                     "SegmentsForStageCreated 7 1"}));
    game::Window& menu = game.WindowNamed("MainMenu");
    EXPECT_TRUE(menu.IsOpened());
    EXPECT_TRUE(menu.GetCanvasGroup()->interactable);
    game.Tap("Canvas/MainMenu/Start");
    game.Frames(1);
    EXPECT_TRUE(log.Has("StageStarted 7"));
    EXPECT_TRUE(log.Has("SegmentStarted 0 after level_start L_8-1"));
}

TEST(StageScenario, StartUpSettingsAreApplied) {
    LevelGame game;
    engine::Application::SetMultiTouchEnabled(true);
    engine::Application::SetTargetFrameRate(30);
    game.Start();
    EXPECT_TRUE(game.Crash().debugMode);
    EXPECT_TRUE(game.Crash().handlerEnabled);
    EXPECT_EQ(game.Crash().applicationId, game::CrashReporterApplicationId());
    EXPECT_FALSE(game.Crash().applicationId.empty());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::MultiTouchEnabled());
}

TEST(StageScenario, SegmentsAreLaidOutInACentredRowWithWalls) {
    LevelGame::Options options;
    options.stages = {{"segments/Puzzle", "segments/Solved", "segments/Puzzle"},
                      {"segments/Puzzle", "segments/Puzzle"}};
    LevelGame game(options);
    game.Start();
    game.Frames(1);
    auto segments = game.Segments().GetSpawnedSegments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0]->GetWorldPosition(), engine::Vec3(-10, 0, 0));
    EXPECT_EQ(segments[1]->GetWorldPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(segments[2]->GetWorldPosition(), engine::Vec3(10, 0, 0));
    for (game::SegmentView* segment : segments) {
        engine::Transform* walls = segment->GetTransform().Find("Walls");
        ASSERT_NE(walls, nullptr);
        EXPECT_EQ(walls->Position(), segment->GetWorldPosition() + engine::Vec3(0, 0, 3));
        // The editing frame removed itself.
        EXPECT_EQ(segment->GetTransform().Find("Frame"), nullptr);
    }

    // An even count straddles the spawn position.
    game.Stages().FinishStageSuccess();
    game.Seconds(1.1f);
    game.Tap("Canvas/StageFinished/Success/Continue");
    game.Seconds(1.6f);
    segments = game.Segments().GetSpawnedSegments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->GetWorldPosition(), engine::Vec3(-5, 0, 0));
    EXPECT_EQ(segments[1]->GetWorldPosition(), engine::Vec3(5, 0, 0));
    EXPECT_EQ(game.World().FindAll<game::SegmentView>(true).size(), 2u);  // the old row is gone
}

}  // namespace
}  // namespace levels_test
