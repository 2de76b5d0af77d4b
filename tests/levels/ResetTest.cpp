// Putting the running board back: the reset button during play, the restart button after a loss.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/core/Window.h"
#include "game/core/events/ResetSegmentButtonEvents.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "tests/levels/EventLog.h"
#include "tests/levels/LevelGame.h"

namespace levels_test {
namespace {

using Kind = game::LocalPublisherBridge::AdCall::Kind;

// Drives a whole game with one two-board stage and checks how a board is put back, by the reset
// button during play and by the restart button after a loss. Taps go through the game's own
// windows, and what follows is read from the restart announcements, the reset counters on the
// boards and the advert calls kept by the bridge. The fixture collects the flag carried by each
// announcement: true from the reset button, false from the restart after a loss. Time has to be
// stepped by hand, because checks and window buttons depend on delays.
int Count(const game::LocalPublisherBridge& bridge, Kind kind, const std::string& location) {
    int n = 0;
    for (const auto& call : bridge.AdCalls()) n += call.kind == kind && call.location == location;
    return n;
}

// A board with a resettable object that is switched off when the board starts.
const char* kBoardWithSpare = R"({ "template": "segments/Puzzle", "name": "WithSpare",
    "children": [ { "name": "Spare", "active": false, "components": [ { "type": "UnplugOnReset" } ] } ] })";

class Restarts : public ::testing::Test {
protected:
    // Board 0 is the one with the inactive spare and board 1 is a plain puzzle, so a test can tell
    // apart an object skipped for being inactive and one skipped for being on another board.
    static LevelGame::Options Content() {
        LevelGame::Options options;
        options.stages = {{"segments/WithSpare", "segments/Puzzle"}};
        options.extraTemplates["segments/WithSpare"] = kBoardWithSpare;
        return options;
    }
    // The announcement event is static and its handler captures this, so the destructor has to
    // remove it, using the same this as key, before the members go away.
    Restarts() : game(Content()) {
        game::ResetingControllerEvents::SegmentRestarted.Add(
            this, [this](bool sendEvent) { restarts.push_back(sendEvent); });
    }
    ~Restarts() override { game::ResetingControllerEvents::SegmentRestarted.RemoveObject(this); }

    game::SegmentView& Segment(int i) { return *game.Segments().GetSpawnedSegments().at(i); }
    // Both lookups are dereferenced unchecked: the child must exist on that board and carry the
    // component.
    UnplugOnReset& Resetable(int segment, const std::string& child) {
        return *Segment(segment).GetTransform().Find(child)->GetGameObject().GetComponent<UnplugOnReset>();
    }
    bool TargetLinked(int segment) {
        return LevelGame::ConnectorOf(Segment(segment), "Target")->IsAttached();
    }

    LevelGame game;
    std::vector<bool> restarts;
};

// Resets a solved board before its check, then shows that the button is blocked between boards and
// acts on the new board afterwards.
TEST_F(Restarts, TheResetButtonPutsTheRunningBoardBackDuringPlay) {
    EventLog log;
    game.Start();
    game.Frames(1);
    LevelGame::Solve(Segment(0));
    game.Seconds(0.5f);  // connected, but the check delay has not run out
    ASSERT_TRUE(TargetLinked(0));

    game.Tap("Canvas/Gameplay/Reset");
    EXPECT_EQ(restarts, std::vector<bool>{true});
    EXPECT_EQ(Resetable(0, "Target").resets, 1);
    EXPECT_EQ(Resetable(0, "Spare").resets, 0);   // inactive when the board started
    EXPECT_EQ(Resetable(1, "Target").resets, 0);  // another board
    EXPECT_EQ(Count(game.Bridge(), Kind::Open, "restart_game"), 1);
    EXPECT_FALSE(TargetLinked(0));
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());

    // Unplugged, the board is no longer solved: its pending check passes no more.
    game.Seconds(2.0f);
    EXPECT_FALSE(log.Has("SegmentFinished 0"));

    // Solved for real: between the finish and the next start the reset button cannot be pressed.
    LevelGame::Solve(Segment(0));
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("SegmentFinished 0"); }));
    EXPECT_FALSE(game.ButtonAt("Canvas/Gameplay/Reset").IsInteractable());
    game.Tap("Canvas/Gameplay/Reset");
    // Still one announcement, so the tap on the blocked button did nothing.
    EXPECT_EQ(restarts.size(), 1u);
    ASSERT_TRUE(game.RunUntil([&] { return game.WindowNamed("SegmentFinished").IsOpened(); }));
    game.Seconds(1.0f);
    game.Tap("Canvas/SegmentFinished/Continue");
    game.Frames(1);
    EXPECT_TRUE(game.ButtonAt("Canvas/Gameplay/Reset").IsInteractable());
    game.Tap("Canvas/Gameplay/Reset");
    EXPECT_EQ(restarts, (std::vector<bool>{true, true}));
    // Board 1 gets its first reset while board 0 stays at the one from earlier: a reset reaches
    // the current board and not the whole row.
    EXPECT_EQ(Resetable(1, "Target").resets, 1);
    EXPECT_EQ(Resetable(0, "Target").resets, 1);
}

// The event is raised directly, without the button. Index 3 wraps to the single stage, so its
// boards exist and their counters can be read although none has started.
TEST_F(Restarts, AResetBeforeAnyBoardStartedResetsNothingButStillAnnouncesIt) {
    game.Engine().Settings().SetInt("Stage", 3);  // waits in the menu
    game.Start();
    game.Frames(1);
    game::ResetSegmentButtonEvents::ResetSegmentRequested.Raise();
    EXPECT_EQ(restarts, std::vector<bool>{true});
    EXPECT_EQ(Count(game.Bridge(), Kind::Open, "restart_game"), 1);
    EXPECT_EQ(Resetable(0, "Target").resets, 0);
}

TEST_F(Restarts, TheRestartButtonAfterALossRestoresTheBoardAndTheStageCanBeLostAgain) {
    EventLog log;
    game.Start();
    game.Frames(1);
    LevelGame::Solve(Segment(0));
    // Well inside the check delay, so the loss arrives while the board is linked but not yet
    // finished.
    game.Seconds(0.3f);

    // A laser failure, simulated: the stage controller's failure path.
    game.Stages().FinishStageFailure();
    game::Window& result = game.WindowNamed("StageFinished");
    EXPECT_TRUE(result.IsOpened());
    EXPECT_FALSE(game.WindowNamed("Gameplay").IsOpened());
    // The two result panels differ in three ways, all checked here: which button is active, the
    // group alpha, and whether the button's image catches touches.
    EXPECT_FALSE(game.ObjectAt("Canvas/StageFinished/Success/Continue").ActiveSelf());
    EXPECT_TRUE(game.ObjectAt("Canvas/StageFinished/Failure/Restart").ActiveSelf());
    EXPECT_EQ(game.ObjectAt("Canvas/StageFinished/Success").GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(game.ObjectAt("Canvas/StageFinished/Failure").GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(
        game.ObjectAt("Canvas/StageFinished/Failure/Restart").GetComponent<engine::Image>()->raycastTarget);
    ASSERT_FALSE(game.Bridge().AdCalls().empty());
    // Takes the last advert call, so a further advert call made after the one in a rectangle would
    // fail here.
    const auto& native = game.Bridge().AdCalls().back();
    EXPECT_EQ(native.kind, Kind::OpenInRect);
    EXPECT_EQ(native.location, "load_msg");
    EXPECT_EQ(std::vector<int>({native.width, native.height, native.x, native.y}),
              std::vector<int>({972, 544, 54, 992}));

    // Refused in the first second after the window opened.
    game.Tap("Canvas/StageFinished/Failure/Restart");
    EXPECT_TRUE(restarts.empty());
    game.Seconds(1.0f);
    game.Tap("Canvas/StageFinished/Failure/Restart");
    EXPECT_EQ(restarts, std::vector<bool>{false});
    EXPECT_EQ(Resetable(0, "Target").resets, 1);
    EXPECT_FALSE(TargetLinked(0));
    // Unlike the reset button, a restart after a loss opens no restart_game advert; it also closes
    // the load_msg one.
    EXPECT_EQ(Count(game.Bridge(), Kind::Open, "restart_game"), 0);
    EXPECT_FALSE(result.IsOpened());
    EXPECT_FALSE(game.Bridge().IsAdOpen("load_msg"));
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());
    EXPECT_EQ(game.Segments().GetCurrentSegmentId(), 0);

    // Played on, and lost again: reported again.
    game.Stages().FinishStageFailure();
    // The log covers the whole test, so 2 is the first loss plus this one. The second counts
    // because the restart came in between.
    int losses = 0;
    for (const auto& e : log.entries) losses += e.text == "StageFinished 0 false";
    EXPECT_EQ(losses, 2);
}

// The counterpart of the loss test: after a win the restart button must be both inactive and deaf
// to touches.
TEST_F(Restarts, AfterAWonStageTheRestartButtonCatchesNoTouches) {
    game.Start();
    game.Frames(1);
    game.Stages().FinishStageSuccess();
    EXPECT_FALSE(
        game.ObjectAt("Canvas/StageFinished/Failure/Restart").GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(game.ObjectAt("Canvas/StageFinished/Failure/Restart").ActiveSelf());
}

}  // namespace
}  // namespace levels_test
