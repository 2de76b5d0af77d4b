// The statistics of a played stage as testers read them: the local bridge's log, one JSON line per
// statistic, custom event and analytics event, in the order the game sent them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/levels/SegmentView.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/platform/StatisticsLog.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

// Gives a test a publisher bridge that stores into a real folder, so its log can be read back as a
// file. A test makes its ShippedGame, calls Use before loading a scene, plays, and then compares
// the parsed lines. The helpers split those lines into publisher statistics and analytics, each
// kept in file order.
class StatisticsLogFile : public ::testing::Test {
protected:
    // The process id and test name keep test runs going on at the same time out of each other's
    // folder.
    StatisticsLogFile()
        : dir(std::filesystem::temp_directory_path() /
              ("plugline-statlog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier run with the same process id may have left, since the log appends
        // to an existing file. The folder has to exist again before the bridge opens its database
        // in it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        bridge = std::make_unique<game::LocalPublisherBridge>(dir / "statistics.db");
    }
    ~StatisticsLogFile() override {
        // The bridge goes first so that it no longer uses its files when the folder is deleted. A
        // game local to the test body is already gone by then, and its destructor has reset the
        // current bridge.
        bridge.reset();
        std::filesystem::remove_all(dir);
    }
    // Installs the file-backed bridge in the game (after the game made its own).
    void Use(ShippedGame& game) {
        // The fixture keeps ownership. Called after a scene is loaded, this would miss the
        // statistics already sent to the game's own in-memory bridge.
        game::PublisherBridge::SetCurrent(bridge.get());
        (void)game;
    }

    // Reads the file afresh on each call, so a result is a snapshot and does not grow as the game
    // plays on.
    std::vector<nlohmann::json> Lines() const { return game::StatisticsLog::Read(dir / "statistics.log"); }
    // The statistics and custom events of the publisher bridge, as "kind name detail".
    std::vector<std::string> Statistics() const {
        // A line of kind custom, name SKiP and attributes {"L_1-1":"0"} becomes the text: custom
        // SKiP {"L_1-1":"0"}. Attributes and label are optional and are appended in that order.
        std::vector<std::string> out;
        for (const nlohmann::json& line : Lines()) {
            const std::string kind = line["kind"];
            if (kind == "analytics") continue;
            std::string text = kind + " " + line["name"].get<std::string>();
            if (line.contains("attributes")) text += " " + line["attributes"].dump();
            if (line.contains("label")) text += " " + line["label"].get<std::string>();
            out.push_back(text);
        }
        return out;
    }
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : Lines())
            if (line["kind"] == "analytics") out.push_back(line);
        return out;
    }
    static void SolveCurrent(ShippedGame& game) {
        // Raises the board's solved event directly instead of playing the board. A missing board
        // ends only this helper, not the test that called it.
        game::SegmentView* segment = game.Only<game::SegmentsController>().GetCurrentSegmentView();
        ASSERT_NE(segment, nullptr);
        segment->AllTargetsAchieved.Raise(segment);
    }

    std::filesystem::path dir;
    std::unique_ptr<game::LocalPublisherBridge> bridge;
};

TEST_F(StatisticsLogFile, AStageSolvedSkippedAndFailedLogsItsStatisticsInOrder) {
    ShippedGame game;
    Use(game);
    game.LoadMain();
    game.Frames(2);  // a fresh install starts stage 0 at once

    SolveCurrent(game);
    game.Seconds(2.0f);
    // Stands in for a press of the continue button, after two seconds of game time have followed
    // the solved board.
    game::ContinueButton::RequestNextSegment.Raise();
    game.Frames(2);
    // The skip button offers itself at every board's start; here it is taken and the advert watched.
    game::SkipSegmentButtonEvents::SkipSegmentForAdRequested.Raise();
    game.Seconds(2.0f);
    game::ContinueButton::RequestNextSegment.Raise();
    game.Frames(2);
    // Ends the stage while its third board is open, which is why the list below closes with
    // level_fail L_1-3 and has no finish for that board.
    game.Only<game::StagesController>().FinishStageFailure();
    game.Frames(1);

    // Names count from one: stage index 0, first board, is L_1-1. A start is followed by SKiP with
    // "0". Skipping the second board adds the Video event and SKiP with "1" before its
    // level_finish, so a skipped board is logged as finished too.
    EXPECT_EQ(Statistics(), (std::vector<std::string>{
                                "level_start L_1-1", R"(custom SKiP {"L_1-1":"0"})", "level_finish L_1-1",
                                "level_start L_1-2", R"(custom SKiP {"L_1-2":"0"})", "custom Video pass_mfzs",
                                R"(custom SKiP {"L_1-2":"1"})", "level_finish L_1-2", "level_start L_1-3",
                                R"(custom SKiP {"L_1-3":"0"})", "level_fail L_1-3"}));

    // Every line is numbered in the order written.
    const auto lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], static_cast<long long>(i + 1));

    // The mission analytics follow the same boards, sent to target 4.
    std::vector<std::string> missions;
    for (const nlohmann::json& event : Analytics()) {
        EXPECT_EQ(event["target"], 4);
        EXPECT_EQ(event["timed"], false);
        const std::string name = event["name"];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It leaves out the rv events, which have other parameters, while the target
        // and timed checks above still cover them.
        if (name.rfind("mission", 0) == 0)
            missions.push_back(name + " " + std::to_string(event["parameters"]["segmentID"].get<int>()) +
                               " " + event["parameters"]["missionStartedType"].get<std::string>());
    }
    EXPECT_EQ(missions, (std::vector<std::string>{"missionStarted 1 New", "missionCompleted 1 New",
                                                  "missionStarted 2 New", "missionCompleted 2 New",
                                                  "missionStarted 3 New", "missionFailed 3 New"}));
    // The advert's events are looked for anywhere in the log; their place among the missions is
    // not fixed by this test.
    bool impression = false, watched = false;
    for (const nlohmann::json& event : Analytics()) {
        impression |= event["name"] == "rvImpression" && event["parameters"]["rvType"] == "SkipSegment";
        watched |= event["name"] == "rvWatched" && event["parameters"]["rvType"] == "SkipSegment";
    }
    EXPECT_TRUE(impression);
    EXPECT_TRUE(watched);
    // Both values count from one: the third board was reached, though failed, in stage index 0.
    EXPECT_EQ(game.Engine().Settings().GetInt("TopSegment", -1), 3);
    EXPECT_EQ(game.Engine().Settings().GetInt("TopLevel", -1), 1);
}

TEST_F(StatisticsLogFile, AnAdvertNotWatchedSendsNoVideoAndTheStageNumberKeepsCountingPastTheList) {
    // Stage is an index and TopLevel counts from one, so 20 and 21 mean the same stage. Its first
    // board therefore counts as reached before, and the mission starts as Retry, not New.
    ShippedGame game({{"Stage", 20}, {"TopLevel", 21}, {"TopSegment", 1}});
    Use(game);
    // Set before the skip is requested, so that the advert ends unwatched when the game asks for
    // it.
    bridge->SetAdWatched("pass_mfzs", false);
    game.LoadMain();
    game.Seconds(0.5f);
    game.Tap("MainMenu/StartButton");
    game.Frames(2);
    game::SkipSegmentButtonEvents::SkipSegmentForAdRequested.Raise();
    game.Frames(2);
    // Compared with the skipped board in the test above, the Video event, SKiP with "1" and
    // level_finish are all absent: without the advert the board stays open.
    EXPECT_EQ(Statistics(),
              (std::vector<std::string>{"level_start L_21-1", R"(custom SKiP {"L_21-1":"0"})"}));
    const auto analytics = Analytics();
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.front()["name"], "missionStarted");
    EXPECT_EQ(analytics.front()["parameters"]["missionStartedType"], "Retry");  // reached before
    for (const nlohmann::json& event : analytics) EXPECT_NE(event["name"], "rvWatched");
}

TEST(StatisticsLog, KeepsNoFileForStatisticsInMemoryAndSkipsLinesThatAreNotJson) {
    EXPECT_TRUE(game::StatisticsLog::FileFor(":memory:").empty());
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("plugline-statlog-read-" + std::to_string(::getpid()) + ".log");
    {
        // The block ends the log's life before the file is opened again, so the writes below land
        // after this one.
        game::StatisticsLog log(file);
        log.Write({{"kind", "custom"}, {"name", "A"}});
    }
    {
        std::ofstream out(file, std::ios::app);
        out << "not json\n";
    }
    {
        game::StatisticsLog log(file);  // appends; numbering starts again for this run
        log.Write({{"kind", "custom"}, {"name", "B"}});
    }
    const auto lines = game::StatisticsLog::Read(file);
    // The file now holds three lines and two come back. Finding A before B also shows that opening
    // a second log kept the earlier content.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "A");
    EXPECT_EQ(lines[1]["name"], "B");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace content_test
