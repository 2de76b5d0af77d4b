// The local publisher bridge, advertising service and crash reporter: what they really do here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/storage/StoredSettings.h"
#include "game/platform/CommonTools.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalCrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"
#include "tests/levels/LevelGame.h"

namespace levels_test {
namespace {

namespace fs = std::filesystem;

// Writes events through one bridge and reads them back through a second one on the same file, so
// the rows have to come from storage. The stage number is set first and checked last, to show that
// statistics use a separate database.
TEST(LocalBridge, StatisticsLandInATableNextToTheSettingsAndSurviveAReopen) {
    ContentFolder folder;
    engine::StoredSettings settings(folder.Root() / "settings.db");
    settings.SetInt("Stage", 4);
    const fs::path file = game::LocalPublisherBridge::StatisticsFileFor(&settings);
    EXPECT_EQ(file, folder.Root() / "statistics.db");
    {
        // The inner block ends this bridge's life before the file is opened again, so nothing
        // still held by the first object can make the reading succeed.
        game::LocalPublisherBridge bridge(file);
        bridge.LevelStart("L_5-1");
        // Attributes end up in the detail column as JSON text, here {"L_5-1":"0"}, while the
        // string form used for "Video" below is stored as given.
        bridge.CustomEvent("SKiP", game::PublisherBridge::Attributes{{"L_5-1", "0"}});
        bridge.LevelFail("L_5-1", "");
        bridge.CustomEvent("Video", "pass_mfzs");
        bridge.LevelFinish("L_5-1", "12");
    }
    game::LocalPublisherBridge reopened(file);
    const auto rows = reopened.ReadStatistics();
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::string> seen;
    // Joining the three columns lets one comparison check content and order together. An empty
    // detail leaves a trailing bar, as in "level_start|L_5-1|".
    for (const auto& row : rows) seen.push_back(row.kind + "|" + row.name + "|" + row.detail);
    EXPECT_EQ(seen, (std::vector<std::string>{"level_start|L_5-1|", R"(custom|SKiP|{"L_5-1":"0"})",
                                              "level_fail|L_5-1|", "custom|Video|pass_mfzs",
                                              "level_finish|L_5-1|12"}));
    EXPECT_LT(rows[0].id, rows[4].id);
    EXPECT_EQ(settings.GetInt("Stage"), 4);  // the settings store is not touched
    EXPECT_EQ(game::LocalPublisherBridge::StatisticsFileFor(nullptr), ":memory:");
}

TEST(LocalBridge, AnUnusableStatisticsFileIsReportedAndStatisticsAreKeptInMemory) {
    ContentFolder folder;
    // The capture has to exist before the bridge is built, because the complaint is logged by the
    // constructor. The console is muted just for that call.
    engine::LogCapture capture;
    engine::Log::SetConsoleEnabled(false);
    game::LocalPublisherBridge bridge(folder.Root());  // a directory, not a database
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(capture.Count("cannot be used"), 1);
    bridge.LevelStart("L_1-1");
    // One row read back shows that the fallback store accepts writes and reads, so callers need no
    // special handling after the failure.
    ASSERT_EQ(bridge.ReadStatistics().size(), 1u);
    EXPECT_TRUE(fs::is_directory(folder.Root()));
}

TEST(LocalBridge, FullScreenAdvertsCompleteOnceAndPlacementsStayUntilClosed) {
    game::LocalPublisherBridge bridge(":memory:");
    std::vector<std::string> notes;
    // The events are static and outlive this test, while the handlers hold references to locals.
    // The address of notes serves as the key for removing both handlers before those locals go
    // away.
    game::PublisherBridge::AdvertOpened.Add(
        &notes, [&](std::string location) { notes.push_back("opened " + location); });
    game::PublisherBridge::AdvertFinished.Add(
        &notes, [&](std::string location) { notes.push_back("finished " + location); });
    std::vector<bool> outcomes;
    auto record = [&](bool watched) { outcomes.push_back(watched); };

    EXPECT_TRUE(bridge.IsAdReady("pass_mfzs"));
    bridge.SetAdReady("pass_mfzs", false);
    EXPECT_FALSE(bridge.IsAdReady("pass_mfzs"));

    // Until SetCompleteAtOnce(false), OpenAd runs the callback before it returns, which is why
    // outcomes can be checked without any waiting.
    bridge.OpenAd("double_mfzs", record);  // watched at once
    // The watched answer is set per location: gift_mfzs reports false while double_mfzs, left at
    // its default, reports true.
    bridge.SetAdWatched("gift_mfzs", false);
    bridge.OpenAd("gift_mfzs", record);  // closed early at once
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));

    // Waiting adverts: finished by the player, or cut short by a close.
    bridge.SetCompleteAtOnce(false);
    bridge.OpenAd("home_mfzs", record);
    bridge.OpenAd("pass_mfzs", record);
    EXPECT_EQ(bridge.PendingAdCount(), 2);
    EXPECT_TRUE(bridge.IsAdOpen("home_mfzs"));
    // Finishing takes the advert that was opened first: the notes below show home_mfzs ending
    // before pass_mfzs. Closing pass_mfzs then calls its callback with false, so nothing is
    // pending and the next FinishPendingAd returns false.
    EXPECT_TRUE(bridge.FinishPendingAd(true));
    bridge.CloseAd("pass_mfzs");
    EXPECT_FALSE(bridge.FinishPendingAd(true));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true, false}));

    // Placements raise no notification and stay open until closed.
    bridge.OpenAd("banner");
    bridge.OpenAdInRect("load_msg", 972, 544, 54, 992);
    EXPECT_TRUE(bridge.IsAdOpen("banner"));
    EXPECT_TRUE(bridge.IsAdOpen("load_msg"));
    bridge.CloseAd("load_msg");
    EXPECT_FALSE(bridge.IsAdOpen("load_msg"));
    game::PublisherBridge::AdvertOpened.RemoveObject(&notes);
    game::PublisherBridge::AdvertFinished.RemoveObject(&notes);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"opened double_mfzs", "finished double_mfzs", "opened gift_mfzs",
                                        "finished gift_mfzs", "opened home_mfzs", "opened pass_mfzs",
                                        "finished home_mfzs", "finished pass_mfzs"}));
    EXPECT_EQ(bridge.AdCalls().size(), 8u);
}

TEST(LocalAdvertising, AnswersAsConfiguredAndFailsLikeAnOfflineService) {
    game::LocalAdvertisingService ads;
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial("Inter_SegmentFinished");
    ads.SetInterstitialReady(false);
    ads.SetRewardedReady(false);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_EQ(ads.ShownInterstitials(), std::deque<std::string>{"Inter_SegmentFinished"});
    std::vector<int> heights;
    // The vector is both the listener's key and its target, so the handler must be removed before
    // the vector is destroyed.
    game::AdvertisingService::BannerStatusChanged.Add(&heights, [&](int h) { heights.push_back(h); });
    ads.SetBannerHeight(150);
    ads.SetBannerHeight(0);
    game::AdvertisingService::BannerStatusChanged.RemoveObject(&heights);
    EXPECT_EQ(heights, (std::vector<int>{150, 0}));
    // A failing service throws instead of answering "not ready", so code that asks has to handle
    // an exception as well as a false result.
    ads.SetFailing(true);
    EXPECT_THROW(ads.IsInterstitialReady(), std::runtime_error);
    EXPECT_THROW(ads.ShowInterstitial("Inter_StageFinished"), std::runtime_error);
}

// The rectangle is width, height, x, y. For 1080 × 1920 the width is 0.9 × 1080 = 972 and x is
// (1080 − 972) / 2 = 54. The top edge lies 384 below the screen's top, at 1536 counted from the
// bottom, so y is 1536 − 544 = 992.
TEST(NativeAdvertPlacement, NineTenthsOfTheWidthAFifthBelowTheTop) {
    struct Case {
        int width, height;
        std::array<int, 4> rect;
    };
    for (const Case& c : {Case{1080, 1920, {972, 544, 54, 992}}, Case{720, 1280, {648, 362, 36, 662}}}) {
        engine::Screen::SetSize(c.width, c.height);
        // The rectangle is cached across calls, so without a reset the second case would still get
        // the numbers of the first.
        game::CommonTools::ResetCache();
        EXPECT_EQ(game::CommonTools::GetNativeAdPosAndSize(), c.rect);
        // Kept once worked out, even if the screen changes.
        engine::Screen::SetSize(100, 100);
        EXPECT_EQ(game::CommonTools::GetNativeAdPosAndSize(), c.rect);
    }
    // Screen size and cache are shared by the whole process; both are put back so that later tests
    // start from the design size.
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    game::CommonTools::ResetCache();
}

// Returns the text of the first report found, or an empty string when there is none, which makes
// the callers' searches fail with npos. Directory order is unspecified, so use it where at most
// one report is expected.
std::string ReadReport(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) {
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "old-crash-1" would be skipped.
        if (entry.path().filename().string().rfind("crash-", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return "";
}

// Runs `fault` in a child process with a reporter on; returns how the child died.
template <class F>
int CrashChild(const fs::path& directory, F fault) {
    // The fault must kill a process other than the test runner. The child has its own copy of
    // memory, so the parent learns the outcome from the exit status and the report file alone.
    const pid_t pid = fork();
    if (pid == 0) {
        // Built in the child only, so the parent's own signal handling stays as it was.
        game::LocalCrashReporter reporter(directory);
        reporter.Initialize("crash-test-app");
        reporter.EnableExceptionHandler();
        fault();
        // Reached if the fault returns. _exit ends the child at once; otherwise it would carry on
        // running the test suite as a second copy.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit gives −1, which no signal number equals, so a fault that fails to kill the
    // child also fails the comparison.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(LocalCrashReporter, AFatalSignalLeavesAReportAndStillKillsTheProcess) {
    ContentFolder folder;
    EXPECT_EQ(CrashChild(folder.Root(), [] { std::raise(SIGSEGV); }), SIGSEGV);
    const std::string report = ReadReport(folder.Root());
    EXPECT_NE(report.find("application: crash-test-app"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:"), std::string::npos) << report;
}

TEST(LocalCrashReporter, AnUncaughtExceptionIsReportedWithItsMessage) {
    ContentFolder folder;
    // Thrown where nothing can catch it (gtest would catch it in the test body).
    EXPECT_EQ(CrashChild(folder.Root(),
                         []() noexcept {
                             // An exception leaving the noexcept lambda calls std::terminate,
                             // which aborts, hence SIGABRT. The volatile pointer keeps the
                             // compiler from assuming which function is called and so from seeing
                             // the throw in advance.
                             void (*volatile fault)() = [] {
                                 throw std::runtime_error("the board fell apart");
                             };
                             fault();
                         }),
              SIGABRT);
    // Just one file is read, so the exception message and the signal line must both be in the same
    // report.
    const std::string report = ReadReport(folder.Root());
    EXPECT_NE(report.find("uncaught exception: the board fell apart"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: SIGABRT"), std::string::npos) << report;
}

TEST(LocalCrashReporter, ReportsGoToTheDataDirectoryOrTheTemporaryOneForSettingsInMemory) {
    ContentFolder folder;
    engine::StoredSettings onDisk(folder.Root() / "settings.db");
    engine::StoredSettings inMemory(":memory:");
    EXPECT_EQ(game::LocalCrashReporter::ReportDirectoryFor(&onDisk), folder.Root());
    // Settings in memory have no folder of their own, so reports go into a directory directly
    // under the system's temporary one.
    EXPECT_EQ(game::LocalCrashReporter::ReportDirectoryFor(&inMemory).parent_path(),
              fs::temp_directory_path());
}

}  // namespace
}  // namespace levels_test
