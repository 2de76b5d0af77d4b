// The segment controller's edge cases: one board, skips, the debug camera key, bad templates, hiding
// and showing, and the board's own target check.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/ElectroColorsControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/levels/SegmentFinishedParticleSystemController.h"
#include "game/levels/SegmentView.h"
#include "game/levels/ui/SkipSegmentButton.h"
#include "tests/levels/EventLog.h"
#include "tests/levels/LevelGame.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

// Runs the segment controller through its edge cases in a full game, then tests a single board's
// target check and the finish particles in a bare world. The full-game tests start a stage, finish
// or skip boards, step time, and compare the event log's order and timestamps with the expected
// delays. The bare-world tests bind the configs themselves and raise the global events by hand.
// Those events are shared by all listeners, so handlers added by a test with a local's address as
// key are removed under that key before the local ends.
LevelGame::Options OneStage(std::vector<std::string> boards, std::map<std::string, int> stored = {}) {
    LevelGame::Options options;
    options.stages = {std::move(boards), {"segments/Puzzle"}};
    options.storedInts = std::move(stored);
    return options;
}

// Joins each row as kind, name and detail, dropping the detail and its space when it is empty, as
// in "level_start L_1-1".
std::vector<std::string> Statistics(const game::LocalPublisherBridge& bridge) {
    std::vector<std::string> out;
    for (const auto& row : bridge.ReadStatistics())
        out.push_back(row.kind + " " + row.name + (row.detail.empty() ? "" : " " + row.detail));
    return out;
}

// On the last board of a stage there is nothing to continue to, so neither the move-next event nor
// the SegmentFinished window may appear.
TEST(SegmentFlow, AOneBoardStageEndsWithoutAskingToContinue) {
    LevelGame game(OneStage({"segments/Solved"}));
    EventLog log;
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentFinished 0"); }));
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("AllSegmentsFinished"); }));
    // The delay can only end on a frame, so the measured time may be off by one step; the small
    // extra covers rounding.
    EXPECT_NEAR(log.TimeOf("AllSegmentsFinished") - log.TimeOf("SegmentFinished 0"), 1.5,
                LevelGame::kStep + 1e-4);
    EXPECT_EQ(log.moveToNextRaises, 0);
    EXPECT_FALSE(game.WindowNamed("SegmentFinished").IsOpened());
    // AllSegmentsFinished is already in the log at this point, so the final progress comes after
    // it.
    EXPECT_EQ(log.Texts().back(), "SegmentsProgressChanged 1/1");
}

TEST(SegmentFlow, ASkipFinishesTheBoardLikeASolveAndCanFinishItAgainDuringTheDelay) {
    game::LocalPublisherBridge* bridge = nullptr;
    LevelGame game(OneStage({"segments/Puzzle", "segments/Puzzle"}));
    bridge = &game.Bridge();
    // Given the bridge, the log adds the latest statistic to an entry's text. That is how the test
    // sees that level_finish was written before SegmentFinished was raised.
    EventLog log(bridge);
    game.Start();
    game.Frames(1);
    game.Segments().OnSkipSegmentRequested();
    EXPECT_TRUE(log.Has("SegmentFinished 0 after level_finish L_1-1"));
    game.Seconds(1.0f);
    // A second grant inside the move-next delay: the same board again, and the delay starts over.
    game.Segments().OnSkipSegmentRequested();
    const double second = engine::Time::TimeSinceStart();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentMoveToNext"); }));
    // Measured from the second skip, about one second after the first. Had the first delay kept
    // running, the event would have come only about 0.5 seconds after the second.
    EXPECT_NEAR(log.TimeOf("SegmentMoveToNext") - second, 1.5, LevelGame::kStep + 1e-4);
    int finished = 0;
    for (const auto& e : log.entries) finished += e.text == "SegmentFinished 0 after level_finish L_1-1";
    EXPECT_EQ(finished, 2);
    // Both skips write a row with "1" and a level_finish, while the row with "0" appears once,
    // ahead of them.
    EXPECT_EQ(Statistics(*bridge),
              (std::vector<std::string>{"level_start L_1-1", R"(custom SKiP {"L_1-1":"0"})",
                                        R"(custom SKiP {"L_1-1":"1"})", "level_finish L_1-1",
                                        R"(custom SKiP {"L_1-1":"1"})", "level_finish L_1-1"}));
}

// Follows one button over two boards: the advert is not ready when the first starts and ready when
// the second does.
TEST(SegmentFlow, TheSkipButtonStaysHiddenWhenTheAdvertWasNotReadyAtTheStart) {
    LevelGame game(OneStage({"segments/Puzzle", "segments/Puzzle"}));
    // Must be set before Start, because readiness is read as the board starts.
    game.Bridge().SetAdReady("pass_mfzs", false);
    std::vector<std::pair<game::RewardedVideoType, bool>> locations;
    game::SkipSegmentButtonEvents::SkipSegmentLocation.Add(
        &locations, [&](game::RewardedVideoType type, bool ready) { locations.emplace_back(type, ready); });
    game.Start();
    game.Frames(1);
    auto* skip = game.ObjectAt("Canvas/Gameplay/Skip").GetComponent<game::SkipSegmentButton>();
    EXPECT_FALSE(skip->IsShown());
    // Ready later in the segment: still hidden, readiness is asked only at the start.
    game.Bridge().SetAdReady("pass_mfzs", true);
    game.Frames(10);
    EXPECT_FALSE(skip->IsShown());
    game::SkipSegmentButtonEvents::SkipSegmentLocation.RemoveObject(&locations);
    EXPECT_EQ(locations, (std::vector<std::pair<game::RewardedVideoType, bool>>{
                             {game::RewardedVideoType::SkipSegment, false}}));
    // With the button hidden, the "0" row seen in the skip test is not written either.
    EXPECT_EQ(Statistics(game.Bridge()), (std::vector<std::string>{"level_start L_1-1"}));

    int requests = 0;
    game::SkipSegmentButtonEvents::SkipSegmentForAdRequested.Add(&requests, [&] { ++requests; });
    game.Tap("Canvas/Gameplay/Skip");  // a hidden button lets the touch through
    EXPECT_EQ(requests, 0);
    // Shown at the next board's start, then a tap asks for the advert.
    LevelGame::Solve(*game.Segments().GetCurrentSegmentView());
    ASSERT_TRUE(game.RunUntil([&] { return game.WindowNamed("SegmentFinished").IsOpened(); }));
    EXPECT_FALSE(skip->IsShown());
    game.Seconds(1.0f);
    game.Tap("Canvas/SegmentFinished/Continue");
    game.Frames(1);
    EXPECT_TRUE(skip->IsShown());
    game.Tap("Canvas/Gameplay/Skip");
    game::SkipSegmentButtonEvents::SkipSegmentForAdRequested.RemoveObject(&requests);
    // Exactly one request over the whole test: the tap on the hidden button added none.
    EXPECT_EQ(requests, 1);
}

// With the key stored, the wait after a board that has a successor is 3.0 seconds, twice the usual
// 1.5, while the wait after the last board stays at 1.5.
TEST(SegmentFlow, UnderTheNeonCameraKeyBoardsStayShownAndTheWaitIsDoubled) {
    LevelGame game(OneStage({"segments/Puzzle", "segments/Puzzle"}, {{"DEBUG_NEONCAMERA", 1}}));
    EventLog log;
    game.Start();
    game.Frames(1);
    game.Seconds(2.5f);
    // Board 1 has not been played yet and is still active after 2.5 seconds.
    EXPECT_TRUE(game.Segments().GetSpawnedSegments()[1]->GetGameObject().ActiveSelf());
    game.Segments().FinishSegment();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentMoveToNext"); }));
    EXPECT_NEAR(log.TimeOf("SegmentMoveToNext") - log.TimeOf("SegmentFinished 0"), 3.0,
                LevelGame::kStep + 1e-4);
    // Stands in for a tap on Continue, so the window and its own delay play no part in the timing.
    game::ContinueButton::RequestNextSegment.Raise();
    game.Frames(1);
    // The last board's delay is not doubled.
    game.Segments().FinishSegment();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("AllSegmentsFinished"); }));
    EXPECT_NEAR(log.TimeOf("AllSegmentsFinished") - log.TimeOf("SegmentFinished 1"), 1.5,
                LevelGame::kStep + 1e-4);
}

// The loss comes one second in, before the waiting board has been hidden. Two more seconds then
// show that the hide does not happen late.
TEST(SegmentFlow, ALostStageShowsTheWholeRowAndCancelsAPendingHide) {
    LevelGame game(OneStage({"segments/Puzzle", "segments/Puzzle"}));
    game.Start();
    game.Frames(1);
    game.Seconds(1.0f);
    game.Stages().FinishStageFailure();
    game.Seconds(2.0f);
    for (game::SegmentView* segment : game.Segments().GetSpawnedSegments())
        EXPECT_TRUE(segment->GetGameObject().ActiveSelf());
    EXPECT_EQ(game.Segments().GetCurrentSegmentId(), 0);  // the board stays current for the restart
}

TEST(SegmentFlow, APathWithoutASegmentViewIsReportedAndLeftOut) {
    LevelGame::Options options = OneStage({"segments/Puzzle", "segments/Walls", "segments/Puzzle"});
    // Created before the game so that it is already listening when the stage spawns its boards.
    engine::LogCapture capture;
    LevelGame game(options);
    game.Start();
    game.Frames(1);
    // Three paths give two boards. The message still names the bad one by its place in the stage's
    // list, counted from 0.
    EXPECT_EQ(game.Segments().GetSegmentCount(), 2);
    EXPECT_EQ(
        capture.Count("Segment not spawned (stage Stage0, segment 1 \"segments/Walls\"): its template has no "
                      "SegmentView at its root"),
        1);
}

// Compares handler counts across a change from a two-board stage to a one-board stage. The count
// must drop by one; if the old boards were still listening it would rise by one instead.
TEST(SegmentFlow, BoardsOfAnEarlierStageNoLongerListen) {
    LevelGame game(OneStage({"segments/Puzzle", "segments/Puzzle"}));
    game.Start();
    game.Frames(1);
    const int withTwoBoards = game::ElectroColorsControllerEvents::RequestTargetsCheck.HandlerCount();
    game.Stages().FinishStageSuccess();
    game::ContinueButton::RequestNextStage.Raise();
    // Just over the 1.5 seconds of loading, so the new stage has been spawned.
    game.Seconds(1.6f);
    EXPECT_EQ(game.Segments().GetSegmentCount(), 1);
    EXPECT_EQ(game::ElectroColorsControllerEvents::RequestTargetsCheck.HandlerCount(), withTwoBoards - 1);
    int started = 0;
    // Checks the identity of the view as well as the count, so a start raised for a board of the
    // old stage would fail.
    game::SegmentsControllerEvents::SegmentStarted.Add(&started, [&](game::SegmentView* view, int) {
        ++started;
        EXPECT_EQ(view, game.Segments().GetSpawnedSegments()[0]);
    });
    // A later stage waits in the menu after loading; its first board starts on this tap.
    game.Tap("Canvas/MainMenu/Start");
    game.Frames(1);
    game::SegmentsControllerEvents::SegmentStarted.RemoveObject(&started);
    EXPECT_EQ(started, 1);
}

// --- The board's target check, on its own ---

class BoardCheck : public ::testing::Test {
protected:
    // The configs are bound before the board is created, so they are available to it from the
    // start. Each success of the board's check adds one to achieved.
    BoardCheck() {
        world.Container().Bind<game::SegmentsConfig>(&config);
        world.Container().Bind<game::ElectroColorsConfig>(&palette);
        segment = world.World().CreateObject("Board")->AddComponent<game::SegmentView>();
        segment->AllTargetsAchieved.Add(this, [this](game::SegmentView*) { ++achieved; });
    }
    // Goes through the global event, so the board's delayed check is tested; CheckAllTargets
    // judges at once.
    void Request() { game::ElectroColorsControllerEvents::RequestTargetsCheck.Raise(); }
    // Builds the target as a child of the board, which is where the board collects from. The
    // activity is set before the components are added, so an inactive target is never active with
    // them. The expected colour is kept as a pointer and must outlive its use by the target.
    game::ElectroColorTarget* AddTarget(const std::string& name, game::ElectroColorConfig* expected,
                                        bool active = true) {
        engine::GameObject* box = world.World().CreateObject(name, &segment->GetTransform());
        box->SetActive(active);
        box->AddComponent<game::ElectroColorConnector>();
        auto* target = box->AddComponent<game::ElectroColorTarget>();
        target->expectedColor = expected;
        return target;
    }

    testing_support::TestWorld world;
    game::SegmentsConfig config;
    game::ElectroColorsConfig palette;
    game::SegmentView* segment = nullptr;
    int achieved = 0;
};

// Each request restarts the one-second delay. Requests at 0, 0.5 and 1.4 seconds put the check at
// 2.4: nothing has happened at 2.35, and at 2.45 it has run once.
TEST_F(BoardCheck, ABurstOfRequestsGivesOneCheckADelayAfterTheLast) {
    world.Frames(1);
    Request();
    world.Seconds(0.5f);
    Request();
    world.Seconds(0.9f);
    Request();
    world.Seconds(0.95f);
    EXPECT_EQ(achieved, 0);
    world.Seconds(0.1f);
    EXPECT_EQ(achieved, 1);  // no targets: solved at its first check
    // The check is not repeated without a new request.
    world.Seconds(2.0f);
    EXPECT_EQ(achieved, 1);
}

// Hiding pauses the delay without cancelling or restarting it. Half of the second has passed when
// the board is hidden, so the three hidden seconds do not count and the check comes half a second
// after it is shown: not at 0.45, but by 0.55.
TEST_F(BoardCheck, AHiddenBoardHoldsItsCheckUntilShown) {
    world.Frames(1);
    Request();
    world.Seconds(0.5f);
    segment->GetGameObject().SetActive(false);
    world.Seconds(3.0f);
    EXPECT_EQ(achieved, 0);
    EXPECT_TRUE(segment->IsCheckScheduled());
    segment->GetGameObject().SetActive(true);
    world.Seconds(0.45f);
    EXPECT_EQ(achieved, 0);
    world.Seconds(0.1f);
    EXPECT_EQ(achieved, 1);
}

// Covers what is collected, when the board counts as solved, and that the collection is not
// renewed.
TEST_F(BoardCheck, TargetsAreCheckedInOrderAndCollectedOnce) {
    game::ElectroColorConfig red, blue;
    AddTarget("First", &red);
    AddTarget("Second", &blue);
    AddTarget("Hidden", &blue, false);
    // This first call makes the collection. The inactive target is left out, so it can never hold
    // the board back.
    ASSERT_EQ(segment->GetTargetsInSegment().size(), 2u);
    // The output colour is the expected colour of the first target, in the order they were added.
    EXPECT_EQ(segment->GetOutputColor(), &red);
    // No connector has a colour yet, so the check fails and raises nothing.
    segment->CheckAllTargets();
    EXPECT_EQ(achieved, 0);
    for (game::ElectroColorTarget* target : segment->GetTargetsInSegment())
        target->GetBaseConnector()->ApplyColor(target->expectedColor);
    segment->CheckAllTargets();
    EXPECT_EQ(achieved, 1);
    // Collected once: a target added later is not judged.
    AddTarget("Late", &red);
    // The late target has no colour and would fail the check if it were judged.
    segment->CheckAllTargets();
    EXPECT_EQ(achieved, 2);
    EXPECT_EQ(segment->GetTargetsInSegment().size(), 2u);
}

// Both targets are collected first, so the destroyed one has to be dropped from an existing list.
// It never got its blue, so the board could not be solved if it still counted.
TEST_F(BoardCheck, ATargetDestroyedAfterCollectionIsLeftOutOfTheCheck) {
    game::ElectroColorConfig red, blue;
    game::ElectroColorTarget* kept = AddTarget("Kept", &red);
    game::ElectroColorTarget* gone = AddTarget("Gone", &blue);
    ASSERT_EQ(segment->GetTargetsInSegment().size(), 2u);
    kept->GetBaseConnector()->ApplyColor(&red);
    world.World().Destroy(&gone->GetGameObject());
    // Gives the destruction a frame to take effect before the list is read.
    world.Frames(1);
    ASSERT_EQ(segment->GetTargetsInSegment(), std::vector<game::ElectroColorTarget*>{kept});
    EXPECT_EQ(segment->GetOutputColor(), &red);
    Request();
    world.Seconds(1.5f);
    EXPECT_EQ(achieved, 1);
}

// --- The particle burst ---

TEST(SegmentBurst, PlaysShortlyAfterAFinishInTheChosenTargetsColour) {
    // Each pass builds a fresh world, so the particles and settings of one mode cannot affect the
    // other.
    for (bool neonCamera : {false, true}) {
        SCOPED_TRACE(neonCamera ? "DEBUG_NEONCAMERA" : "normal");
        testing_support::TestWorld world;
        game::SegmentsConfig config;
        game::ElectroColorsConfig palette;
        world.Container().Bind<game::SegmentsConfig>(&config);
        world.Container().Bind<game::ElectroColorsConfig>(&palette);
        // Stored before the board and the controller exist, so whichever reads the key, and
        // whenever, finds it.
        if (neonCamera) world.Settings().SetInt("DEBUG_NEONCAMERA", 1);
        auto* segment = world.World().CreateObject("Board")->AddComponent<game::SegmentView>();
        game::ElectroColorConfig red, blue;
        red.particlesColor = {1, 0, 0, 1};
        blue.particlesColor = {0, 0, 1, 1};
        // Adds red first and blue second, which makes blue the last target. Index 5 is therefore
        // expected to give blue, not red.
        for (game::ElectroColorConfig* color : {&red, &blue}) {
            engine::GameObject* box = world.World().CreateObject("Target", &segment->GetTransform());
            box->AddComponent<game::ElectroColorConnector>();
            box->AddComponent<game::ElectroColorTarget>()->expectedColor = color;
        }
        engine::GameObject* burst = world.World().CreateObject("Burst");
        auto* particles = burst->AddComponent<engine::ParticleSystem>();
        auto* controller = burst->AddComponent<game::SegmentFinishedParticleSystemController>();
        controller->useSegmentColor = true;
        controller->colorIndex = 5;  // past the end: the last target
        world.Frames(1);

        game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
        // The burst must start somewhere between 0.09 and 0.34 seconds after the finish; these two
        // steps do not pin it down further.
        world.Seconds(0.09f);
        EXPECT_FALSE(particles->IsPlaying());
        world.Seconds(0.25f);
        EXPECT_EQ(particles->IsPlaying(), !neonCamera);
        // Under the neon key there is no burst and the start colour stays white, so the controller
        // leaves the particle system untouched.
        EXPECT_EQ(particles->main.startColor, neonCamera ? engine::Color::White() : blue.particlesColor);
    }
}

}  // namespace
}  // namespace levels_test
