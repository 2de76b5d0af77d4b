// The stage controller: which stage is played for the running index (wrapping, the debug keys and the
// faults of stored values), the first request without loading, wins and losses reported once, progress.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/config/StageConfig.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/RestartSegmentAfterFailButtonEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/ContinueButton.h"
#include "tests/levels/EventLog.h"
#include "tests/levels/LevelGame.h"

namespace levels_test {
namespace {

// Checks how the stage controller turns an ever-growing running index into a stage of the list,
// and how it reports results, loading and progress. Most tests store an index or debug keys, start
// the game, and read the first spawn request, which names both the index and the stage chosen.
// Wins and losses are fed straight to the controller, so no board has to be solved. A result is
// accepted once, and a restart or a new request must come before the next one.
LevelGame::Options StagesOf(int count, std::map<std::string, int> stored = {}) {
    LevelGame::Options options;
    options.stages.assign(static_cast<std::size_t>(count), {"segments/Puzzle"});
    options.storedInts = std::move(stored);
    return options;
}

// The stage played for each of the indices first..first+n-1, won one after the other.
std::vector<std::string> StagesPlayed(LevelGame& game, int n) {
    std::vector<std::string> played;
    // The stage is read before the win, because the win moves the index on. The reset then clears
    // the result; without it the next success would be ignored and the same stage listed again.
    // Nothing is loaded or spawned in between, so this shows the choice of stage alone.
    for (int i = 0; i < n; ++i) {
        played.push_back(game.Stages().GetCurrentStageConfig()->Id());
        game.Stages().FinishStageSuccess();
        game.Stages().OnSegmentReset(false);
    }
    return played;
}

// With nothing stored, index 0 skips both loading and the menu, so the spawn request is the first
// entry in the log and the stage starts by itself.
TEST(StageFlow, AFreshInstallSpawnsAndStartsStageZeroBeforeTheFirstFrame) {
    LevelGame game(StagesOf(5));
    std::vector<std::string> progress;
    // Cuts the printed number to four characters, so 0 becomes "progress 0.00".
    game::StagesControllerEvents::StageProgressChanged.Add(
        &progress, [&](float p) { progress.push_back("progress " + std::to_string(p).substr(0, 4)); });
    // Created before Start, since the first request is raised during it.
    EventLog log;
    game.Start();
    game.Frames(1);
    game::StagesControllerEvents::StageProgressChanged.RemoveObject(&progress);
    EXPECT_EQ(log.Texts()[0], "RequestStageSpawn 0 Stage0");
    EXPECT_TRUE(log.Has("StageStarted 0"));
    EXPECT_FALSE(log.Has("LoadingStarted"));
    // 0 right after the spawn, then 0 again as the first board starts.
    EXPECT_EQ(progress, (std::vector<std::string>{"progress 0.00", "progress 0.00"}));
}

// The stage is the index modulo the list length: 7 of 5 gives Stage2. Four wins play indices 7, 8,
// 9 and 10, the last wrapping to Stage0, and leave the index at 11, not wrapped.
TEST(StageFlow, TheIndexWrapsOverTheListAndKeepsCounting) {
    LevelGame game(StagesOf(5, {{"Stage", 7}}));
    EventLog log;
    game.Start();
    game.Frames(1);
    EXPECT_EQ(log.Texts()[0], "RequestStageSpawn 7 Stage2");
    // An index other than 0 is spawned but does not start by itself.
    EXPECT_FALSE(log.Has("StageStarted 7"));
    EXPECT_EQ(StagesPlayed(game, 4), (std::vector<std::string>{"Stage2", "Stage3", "Stage4", "Stage0"}));
    EXPECT_EQ(game.Stages().GetCurrentStageId(), 11);
}

// The event carries the index that was won, while the stored value is already the next one to
// play. 5 is saved as it is, although the list ends at 4.
TEST(StageFlow, WinningStageFourRaisesFourThenSavesFive) {
    LevelGame game(StagesOf(5, {{"Stage", 4}}));
    EventLog log;
    game.Start();
    game.Frames(1);
    game.Stages().FinishStageSuccess();
    EXPECT_TRUE(log.Has("StageFinished 4 true"));
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage"), 5);
}

// The loop length is five or the list length, whichever is smaller. With seven stages, index 5
// gives Stage0 in the simple mode and Stage5 otherwise; with three stages, index 9 gives Stage0.
TEST(StageFlow, SimpleLevelsLoopOverTheFirstFiveStages) {
    struct Case {
        int stageCount;
        bool simpleLevels;
        std::vector<std::string> played;  // indices 0..9
    };
    const std::vector<Case> cases = {
        {7,
         true,
         {"Stage0", "Stage1", "Stage2", "Stage3", "Stage4", "Stage0", "Stage1", "Stage2", "Stage3",
          "Stage4"}},
        {7,
         false,
         {"Stage0", "Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage0", "Stage1",
          "Stage2"}},
        // A list shorter than the loop plays all of it instead of reading past its end.
        {3,
         true,
         {"Stage0", "Stage1", "Stage2", "Stage0", "Stage1", "Stage2", "Stage0", "Stage1", "Stage2",
          "Stage0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageCount) + (c.simpleLevels ? " stages, simple levels" : " stages"));
        std::map<std::string, int> stored;
        // The key is left out altogether for the normal case, so that case also covers the
        // default.
        if (c.simpleLevels) stored["DEBUG_SIMPLELEVELS"] = 1;
        LevelGame game(StagesOf(c.stageCount, stored));
        game.Start();
        EXPECT_EQ(StagesPlayed(game, 10), c.played);
    }
}

// The stored index 6 would give Stage1, so that stage shows the override was ignored. 0 is a valid
// override and differs from having no key, while 5 is the first value past the end.
TEST(StageFlow, OverrideLevelIsUsedDirectlyAndIgnoredOutsideTheList) {
    struct Case {
        int overrideLevel;
        std::string played;
        int warnings;
    };
    const std::vector<Case> cases = {{3, "Stage3", 0}, {0, "Stage0", 0}, {5, "Stage1", 1}, {-1, "Stage1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("DEBUG_OVERRIDELEVEL " + std::to_string(c.overrideLevel));
        engine::LogCapture capture;
        LevelGame game(StagesOf(5, {{"Stage", 6}, {"DEBUG_OVERRIDELEVEL", c.overrideLevel}}));
        EventLog log;
        game.Start();
        game.Frames(1);
        // The request still carries the running index 6: the override changes the stage played,
        // not the counting.
        EXPECT_EQ(log.Texts()[0], "RequestStageSpawn 6 " + c.played);
        EXPECT_EQ(capture.Count("\"DEBUG_OVERRIDELEVEL\""), c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(capture.Contains("outside the 5 stages of the list; ignored"));
        }
    }
}

// A damaged index must not stop the game or be lost: play goes on from 0, and the old value is
// kept as text under a second key.
TEST(StageFlow, ANegativeStoredStageStartsAtZeroAndIsKeptAside) {
    engine::LogCapture capture;
    LevelGame game(StagesOf(5, {{"Stage", -3}}));
    EventLog log;
    game.Start();
    game.Frames(1);
    // The closing quote is part of the search, so the name "Stage_Damaged" does not match by
    // itself.
    EXPECT_EQ(capture.Count("\"Stage\""), 1);
    EXPECT_TRUE(capture.Contains("is -3, below 0; 0 is used (the value is kept under \"Stage_Damaged\")"));
    EXPECT_EQ(log.Texts()[0], "RequestStageSpawn 0 Stage0");
    EXPECT_TRUE(log.Has("StageStarted 0"));  // index 0 starts at once, as a fresh install does
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage"), 0);
    EXPECT_EQ(game.Engine().Settings().GetString("Stage_Damaged"), "-3");
    // Counting goes on from the corrected 0, so the win stores 1.
    game.Stages().FinishStageSuccess();
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage"), 1);
}

// Five results are tried before and after a restart and then a win; the log shows which of them
// were accepted.
TEST(StageFlow, EachStageReportsOneResultUntilRestartedOrRequestedAgain) {
    LevelGame game(StagesOf(5));
    EventLog log;
    game.Start();
    game.Frames(1);
    game::StagesController& stages = game.Stages();

    stages.FinishStageFailure();
    stages.FinishStageFailure();  // no restart in between: ignored
    stages.FinishStageSuccess();  // a lost stage cannot be won before the restart
    // Clears the result so that the next loss counts. The index does not move, and the same stage
    // is played again.
    game::RestartSegmentAfterFailButtonEvents::RestartRequested.Raise();
    EXPECT_FALSE(stages.IsStageResolved());
    stages.FinishStageFailure();

    std::vector<std::string> results;
    // Keeps the entries that begin with StageFinished, so an extra result of either kind would
    // show up in the comparison.
    for (const auto& e : log.entries)
        if (e.text.rfind("StageFinished", 0) == 0) results.push_back(e.text);
    EXPECT_EQ(results, (std::vector<std::string>{"StageFinished 0 false", "StageFinished 0 false"}));
    EXPECT_EQ(stages.GetCurrentStageId(), 0);
    // Losses do not write the index, so on a fresh install the key still does not exist.
    EXPECT_FALSE(game.Engine().Settings().HasKey("Stage"));
    // Both losses are level fails of the board being played.
    int fails = 0;
    for (const auto& row : game.Bridge().ReadStatistics())
        if (row.kind == "level_fail") {
            ++fails;
            EXPECT_EQ(row.name, "L_1-1");
        }
    // The ignored second failure wrote no statistic either, so the rows match the two accepted
    // losses.
    EXPECT_EQ(fails, 2);

    // After a win no failure counts, and a second success neither.
    game::ResetingControllerEvents::SegmentRestarted.Raise(true);
    stages.FinishStageSuccess();
    stages.FinishStageFailure();
    stages.FinishStageSuccess();
    // A second accepted success would have stored 2.
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage"), 1);
    EXPECT_EQ(log.Texts().back(), "StageFinished 0 true");
}

// Only the very first request skips loading. From here the spawn waits for the loading time, and
// progress is raised on each frame until then.
TEST(StageFlow, LaterStagesLoadForOneAndAHalfSeconds) {
    LevelGame game(StagesOf(5));
    std::vector<float> loading;
    game::StagesControllerEvents::LoadingProgressChanged.Add(&loading,
                                                             [&](float p) { loading.push_back(p); });
    EventLog log;
    game.Start();
    game.Frames(1);
    game.Stages().FinishStageSuccess();
    game::ContinueButton::RequestNextStage.Raise();
    ASSERT_TRUE(game.Stages().IsLoading());
    // At 1.45 seconds the spawn must not have come; the next 0.1 passes the 1.5 mark and it must.
    game.Seconds(1.45f);
    EXPECT_FALSE(log.Has("RequestStageSpawn 1 Stage1"));
    game.Seconds(0.1f);
    game::StagesControllerEvents::LoadingProgressChanged.RemoveObject(&loading);
    EXPECT_TRUE(log.Has("RequestStageSpawn 1 Stage1"));
    EXPECT_FALSE(game.Stages().IsLoading());
    EXPECT_NEAR(log.TimeOf("RequestStageSpawn 1 Stage1") - log.TimeOf("LoadingStarted"), 1.5,
                LevelGame::kStep + 1e-4);
    // Elapsed / 1.5 every frame, rising; the last one reaches 1 (or a little past it).
    ASSERT_GT(loading.size(), 80u);
    EXPECT_TRUE(std::is_sorted(loading.begin(), loading.end()));
    // The first value is already one frame's share, not 0, because the time is added before
    // progress is raised.
    EXPECT_NEAR(loading.front(), LevelGame::kStep / 1.5f, 1e-3);
    EXPECT_GE(loading.back(), 1.0f - 1e-4f);
    // The last frame may go past the end, but by less than one frame's share.
    EXPECT_LT(loading.back(), 1.0f + LevelGame::kStep / 1.5f + 1e-4f);
}

// Plays three self-solving boards to the end and records every progress value. Progress is the
// number of finished boards over three, and it is raised as each board starts and once more at the
// end.
TEST(StageFlow, ProgressFollowsTheSegmentsOfTheStage) {
    LevelGame::Options options;
    options.stages = {{"segments/Solved", "segments/Solved", "segments/Solved"}};
    LevelGame game(options);
    std::vector<float> progress;
    game::StagesControllerEvents::StageProgressChanged.Add(&progress,
                                                           [&](float p) { progress.push_back(p); });
    // Confirm every wait at once: the boards solve themselves.
    game::SegmentsControllerEvents::SegmentMoveToNext.Add(
        &progress, [] { game::ContinueButton::RequestNextSegment.Raise(); });
    EventLog log;
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("AllSegmentsFinished"); }));
    // One more frame, so that whatever follows the last board has been recorded before the
    // handlers are removed.
    game.Frames(1);
    game::StagesControllerEvents::StageProgressChanged.RemoveObject(&progress);
    // The same key was used on two events, and each event needs its own removal.
    game::SegmentsControllerEvents::SegmentMoveToNext.RemoveObject(&progress);
    // Five values: the spawn, the three board starts and the end.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_FLOAT_EQ(progress[0], 0.0f);  // the spawn
    EXPECT_FLOAT_EQ(progress[1], 0.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(progress[3], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(progress[4], 1.0f);
    EXPECT_TRUE(log.Has("StageFinished 0 true"));
}

}  // namespace
}  // namespace levels_test
