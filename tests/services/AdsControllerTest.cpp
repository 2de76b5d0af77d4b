// The advert broker with the real stage, segment and gold controllers around it: rewarded adverts
// grant only when watched (after they have played), interstitials run between segments and before
// every stage but the first, and a failing advertising service does not stop the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/AdsConfig.h"
#include "game/config/GoldConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GoldController.h"
#include "game/economy/ui/GoldMultiplyButton.h"
#include "game/levels/SegmentView.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/levels/ui/SkipSegmentButton.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/services/AdsController.h"
#include "tests/support/TestWorld.h"

namespace services_test {
namespace {

using game::AdsController;

// Drives the advert broker through whole requests and checks what it grants, records and logs.
// Rewarded adverts start from a raised event or a direct call, go through the publisher bridge and
// come back as approval events; interstitials go through the advertising service and are read from
// its list of shown locations. The fixture installs both services and this do-nothing crash
// reporter as process-wide current ones, so they must be in place before a controller is created
// and taken out after the world is cleared. Time passes only when a test runs frames, which lets
// it look at an advert halfway through.
class SilentCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

constexpr float kStep = 1.0f / 60.0f;
// Short enough to keep the tests quick, yet many frames long, so that a test can look while an
// advert is still playing.
constexpr float kAdvertSeconds = 0.5f;

// The platform, the advert broker and a log of what it grants; the game controllers are added by the
// tests that need them.
class AdsTest : public ::testing::Test {
protected:
    // Prepares everything a controller may look up, but creates none, so a test can still change
    // the settings first. The configs are bound by address: a value written to adsConfig before
    // CreateAds is the one the broker finds.
    AdsTest() {
        engine::Log::SetConsoleEnabled(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            // Only problems are kept, so a test can demand an empty list even though ordinary
            // messages were logged.
            if (engine::IsProblem(level)) warnings.emplace_back(text);
        });
        game::PublisherBridge::SetCurrent(&bridge);
        game::AdvertisingService::SetCurrent(&ads);
        game::CrashReporter::SetCurrent(&crash);
        adsConfig.localAdvertSeconds = kAdvertSeconds;
        adsConfig.localInterstitialSeconds = kAdvertSeconds;
        world.Container().Bind<game::AdsConfig>(&adsConfig);

        // The events are static and outlive the fixture. Each handler is registered under this
        // fixture as its owner, which is what lets the destructor remove them all with
        // RemoveObject.
        game::AdsControllerEvents::SkipSegmentForAdApproved.Add(this, [this] { grants.push_back("skip"); });
        game::AdsControllerEvents::GiftOfGoldForAdApproved.Add(this, [this] { grants.push_back("gift"); });
        game::AdsControllerEvents::MultiplyGoldForAdApproved.Add(this,
                                                                 [this] { grants.push_back("multiply"); });
        game::AdsControllerEvents::FreeGoldsForAdApproved.Add(
            this, [this](int amount) { grants.push_back("free " + std::to_string(amount)); });
        game::StagesControllerEvents::RequestStageSpawn.Add(
            this, [this](int stageId, game::StageConfig*) { spawns.push_back(stageId); });
    }
    // The order matters. The fixture's own handlers go first, since they write to its members;
    // then the world is cleared while the services and configs its components use still exist;
    // only then are the current services reset. The log sink goes last, so problems logged during
    // the clearing still have a live list to go to.
    ~AdsTest() override {
        for (engine::EventBase* event :
             std::initializer_list<engine::EventBase*>{&game::AdsControllerEvents::SkipSegmentForAdApproved,
                                                       &game::AdsControllerEvents::GiftOfGoldForAdApproved,
                                                       &game::AdsControllerEvents::MultiplyGoldForAdApproved,
                                                       &game::AdsControllerEvents::FreeGoldsForAdApproved,
                                                       &game::StagesControllerEvents::RequestStageSpawn})
            event->RemoveObject(this);
        world.World().Clear();
        game::PublisherBridge::SetCurrent(nullptr);
        game::AdvertisingService::SetCurrent(nullptr);
        game::CrashReporter::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // Adding the component is enough for the broker to check its config: the test with negative
    // times expects its warning before a frame has run.
    AdsController& CreateAds() {
        ads_ = world.World().CreateObject("Ads")->AddComponent<AdsController>();
        return *ads_;
    }

    // Stages of `segmentCounts[i]` boards each, with the scene's controllers in the scene's order and
    // the gameplay overlay's skip button. The first frame spawns and starts stage 0.
    void StartGame(std::vector<int> segmentCounts) {
        world.AddTemplate("segments/Board", R"({"name": "Board", "components": [{"type": "SegmentView"}]})");
        // The short delay keeps the wait between boards to a few frames without removing it, so
        // tests can still see a next board that is scheduled but not yet started.
        segmentsConfig.segmentMoveNextDelay = 0.1f;
        segmentsConfig.segmentsHideDelay = 0.0f;
        for (int count : segmentCounts) {
            auto stage = std::make_unique<game::StageConfig>();
            // All boards of a stage use the same template, so {2, 1} makes a first stage of two
            // equal boards and a second stage of one.
            stage->segmentPaths.assign(static_cast<std::size_t>(count),
                                       engine::TemplateRef{"segments/Board"});
            // stageConfigs owns the stages and stagePointers is the plain list handed to the
            // container. The pointers stay valid when either vector grows, because the stages
            // themselves are on the heap.
            stagePointers.push_back(stage.get());
            stageConfigs.push_back(std::move(stage));
        }
        world.Container().Bind<std::vector<game::StageConfig*>>(&stagePointers);
        world.Container().Bind<game::SegmentsConfig>(&segmentsConfig);
        world.Container().Bind<game::GoldConfig>(&goldConfig);

        stages = world.World().CreateObject("Stages")->AddComponent<game::StagesController>();
        segments = world.World().CreateObject("Segments")->AddComponent<game::SegmentsController>();
        gold = world.World().CreateObject("Gold")->AddComponent<game::GoldController>();
        CreateAds();
        engine::GameObject* skip = world.World().CreateObject("Skip");
        skip->AddComponent<engine::CanvasGroup>();
        skipClick = skip->AddComponent<engine::Button>();
        skipButton = skip->AddComponent<game::SkipSegmentButton>();
        world.Frames(1);
        // Waits at most 120 more frames for the first board, so a game that never starts fails the
        // check below instead of hanging.
        for (int i = 0; i < 120 && segments->GetCurrentSegmentId() != 0; ++i) world.Frames(1);
        ASSERT_EQ(segments->GetCurrentSegmentId(), 0);
    }

    // Until the current board has started (the move-next delay, and the player's confirmation between
    // boards).
    void PlayToNextBoard() {
        // The id is remembered first because the wait is for a change, not for a given board. The
        // confirmation is raised again before each frame, so it does not matter at which frame the
        // game begins to listen for it. After 120 frames without a change the check fails.
        const int before = segments->GetCurrentSegmentId();
        for (int i = 0; i < 120 && segments->GetCurrentSegmentId() == before; ++i) {
            game::ContinueButton::RequestNextSegment.Raise();
            world.Frames(1);
        }
        ASSERT_NE(segments->GetCurrentSegmentId(), before);
    }

    // Checking that the button is shown makes a tap at the wrong moment fail here, not later as an
    // advert that was never asked for.
    void TapSkip() {
        ASSERT_TRUE(skipButton->IsShown());
        skipClick->Click();
    }

    // Two steps beyond the advert's length leave room for the frame in which it ends and for
    // rounding in the summed frame times: 0.5 s + 2/60 s is about 0.53 s.
    void PlayAdverts() { world.Seconds(kAdvertSeconds + 2 * kStep); }

    std::vector<std::string> Statistics() const {
        // Joins each row into one string for easy comparison and leaves out an empty detail, so a
        // row reads "custom Video pass_mfzs" or just "level_finish L_1-1".
        std::vector<std::string> out;
        for (const auto& row : bridge.ReadStatistics())
            out.push_back(row.kind + " " + row.name + (row.detail.empty() ? "" : " " + row.detail));
        return out;
    }

    std::vector<std::string> Interstitials() const {
        return {ads.ShownInterstitials().begin(), ads.ShownInterstitials().end()};
    }

    // Declared first and so destroyed last, after the services and configs that its components
    // were given. That is why the destructor clears it by hand while those still exist.
    testing_support::TestWorld world;
    game::LocalPublisherBridge bridge{":memory:"};
    game::LocalAdvertisingService ads;
    SilentCrashReporter crash;
    game::AdsConfig adsConfig;
    game::SegmentsConfig segmentsConfig;
    game::GoldConfig goldConfig;
    std::vector<std::unique_ptr<game::StageConfig>> stageConfigs;
    std::vector<game::StageConfig*> stagePointers;

    // The world owns these components; the pointers are null until StartGame or CreateAds sets
    // them, and dangle once their object is destroyed.
    game::StagesController* stages = nullptr;
    game::SegmentsController* segments = nullptr;
    game::GoldController* gold = nullptr;
    AdsController* ads_ = nullptr;
    engine::Button* skipClick = nullptr;
    game::SkipSegmentButton* skipButton = nullptr;

    std::vector<std::string> grants;
    std::vector<int> spawns;
    std::vector<std::string> warnings;

private:
    int _sink = 0;
};

// --- Rewarded adverts ---

struct RewardedCase {
    const char* name;
    const char* location;
    // A plain function pointer, so the request must be a lambda without captures. Cases that raise
    // an event ignore the controller; the others call it directly.
    void (*request)(AdsController&);
    const char* grant;
};

const RewardedCase kRewardedCases[] = {
    {"skip", "pass_mfzs",
     [](AdsController&) { game::SkipSegmentButtonEvents::SkipSegmentForAdRequested.Raise(); }, "skip"},
    {"multiply", "double_mfzs",
     [](AdsController&) { game::GoldControllerEvents::MultiplyGoldForAdRequested.Raise(90); }, "multiply"},
    {"gift", "gift_mfzs", [](AdsController& c) { c.OnGiftOfGoldForAdRequested(150); }, "gift"},
    // The free gold keeps the amount asked for; the others' payers work out their own.
    {"free gold", "home_mfzs", [](AdsController& c) { c.OnFreeGoldsForAdRequested(20); }, "free 20"},
};

TEST_F(AdsTest, EachRewardedAdvertGrantsOnceAfterItPlayedAndOnlyWhenWatched) {
    AdsController& controller = CreateAds();
    world.Frames(1);
    for (const RewardedCase& c : kRewardedCases) {
        for (const bool watched : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (watched ? " watched" : " not watched"));
            grants.clear();
            bridge.ClearAdCalls();
            // Statistics pile up over all the cases in this one world, so only the rows added
            // after this count belong to the current round.
            const std::size_t statisticsBefore = bridge.ReadStatistics().size();
            bridge.SetAdWatched(c.location, watched);

            c.request(controller);
            ASSERT_EQ(bridge.AdCalls().size(), 1u);
            EXPECT_EQ(bridge.AdCalls()[0].kind, game::LocalPublisherBridge::AdCall::Kind::OpenWithCallback);
            EXPECT_EQ(bridge.AdCalls()[0].location, c.location);
            // Still playing: nothing yet.
            world.Seconds(kAdvertSeconds / 2);
            EXPECT_TRUE(bridge.IsAdOpen(c.location));
            EXPECT_TRUE(grants.empty());

            // With the quarter second already played this comes to about 0.78 s, well past the
            // advert's 0.5 s.
            PlayAdverts();
            EXPECT_FALSE(bridge.IsAdOpen(c.location));
            const std::vector<std::string> statistics = Statistics();
            const std::vector<std::string> added(statistics.begin() + static_cast<long>(statisticsBefore),
                                                 statistics.end());
            if (watched) {
                EXPECT_EQ(grants, std::vector<std::string>{c.grant});
                // A watched advert leaves exactly one row and one that was not watched leaves
                // none, so the statistics count the same adverts as the grants.
                EXPECT_EQ(added, std::vector<std::string>{std::string("custom Video ") + c.location});
            } else {
                EXPECT_TRUE(grants.empty());
                EXPECT_TRUE(added.empty());
            }
        }
    }
}

TEST_F(AdsTest, AnAdvertWatchedAfterTheControllerWentGrantsNothing) {
    CreateAds();
    world.Frames(1);
    game::GoldControllerEvents::MultiplyGoldForAdRequested.Raise(30);
    // Only one frame follows, far less than the advert's half second, so the advert is still
    // pending when its controller is gone.
    world.World().Destroy(&ads_->GetGameObject());
    world.Frames(1);
    // True means there was an advert to finish. Its report has to pass by the destroyed controller
    // without raising an approval or adding a row.
    EXPECT_TRUE(bridge.FinishPendingAd(true));
    EXPECT_TRUE(grants.empty());
    EXPECT_TRUE(Statistics().empty());
}

TEST_F(AdsTest, NegativeAdvertTimesAreReportedAndReportAtOnce) {
    // Set before CreateAds because the value is checked at creation. The interstitial time stays
    // valid, hence a single warning.
    adsConfig.localAdvertSeconds = -1.0f;
    CreateAds();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("AdsConfig"), std::string::npos);
    EXPECT_NE(warnings[0].find("localAdvertSeconds"), std::string::npos);
    game::SkipSegmentButtonEvents::SkipSegmentForAdRequested.Raise();
    // No frame has run since the request: the advert reports within the Raise call itself.
    EXPECT_EQ(grants, std::vector<std::string>{"skip"});
}

// --- Skipping a board ---

TEST_F(AdsTest, AWatchedSkipAdvertFinishesTheBoardAndOneNotWatchedCanBeAskedForAgain) {
    StartGame({2, 1});
    ASSERT_EQ(segments->GetCurrentSegmentId(), 0);
    // Only the outcome is negative here; the advert still plays its full time. Afterwards the
    // board must be untouched and the button back, or the player could not try again.
    bridge.SetAdWatched("pass_mfzs", false);
    TapSkip();
    PlayAdverts();
    EXPECT_EQ(segments->GetCurrentSegmentId(), 0);
    EXPECT_FALSE(segments->IsNextSegmentScheduled());
    EXPECT_TRUE(skipButton->IsShown());

    bridge.SetAdWatched("pass_mfzs", true);
    TapSkip();
    PlayAdverts();
    // The advert ends about two frames before this check, less than the 0.1 s move delay, so the
    // next board is scheduled but has not started.
    EXPECT_TRUE(segments->IsNextSegmentScheduled());
    EXPECT_FALSE(skipButton->IsShown());
    const std::vector<std::string> statistics = Statistics();
    const std::vector<std::string> expectedTail = {"custom Video pass_mfzs", R"(custom SKiP {"L_1-1":"1"})",
                                                   "level_finish L_1-1"};
    ASSERT_GE(statistics.size(), expectedTail.size());
    // Earlier rows are ignored. The last three must come in this order: the advert watched, the
    // skip it paid for, and the board it finished.
    EXPECT_EQ(std::vector<std::string>(statistics.end() - 3, statistics.end()), expectedTail);
}

TEST_F(AdsTest, ASkipWatchedAfterItsBoardWasSolvedDoesNotSkipTheNextBoard) {
    StartGame({2, 1});
    // The advert has to outlast the change of board below, so its end is left to the
    // FinishPendingAd call.
    bridge.SetCompleteAtOnce(false);
    TapSkip();
    // The board is solved while the advert is still up, and play moves on.
    segments->OnAllTargetsAchieved(segments->GetCurrentSegmentView());
    PlayToNextBoard();
    ASSERT_EQ(segments->GetCurrentSegmentId(), 1);
    // The late success reaches the broker when another board is in play. No approval may be
    // raised, or board 1 would be finished by an advert asked for on board 0.
    EXPECT_TRUE(bridge.FinishPendingAd(true));
    world.Frames(1);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(segments->GetCurrentSegmentId(), 1);
    EXPECT_FALSE(segments->IsNextSegmentScheduled());
}

// --- Multiplying a stage's gold ---

class MultiplyGoldTest : public AdsTest {
protected:
    // Wins a one-board stage holding `tally` gold by skipping its board.
    void WinStageWithGold(int tally) {
        // The second stage gives the multiplied offer somewhere to go: its approval moves on to
        // stage 1.
        StartGame({1, 1});
        gold->AddStageGold(tally);
        TapSkip();
        PlayAdverts();
        // Longer than the 0.1 s move delay, so the skipped board has been left and its stage
        // resolved.
        world.Seconds(0.2f);
        ASSERT_TRUE(stages->IsStageResolved());
        // The stage id has already moved on to 1 although the result is still up and nothing is
        // loading, so the id alone does not tell which stage is on screen.
        ASSERT_EQ(stages->GetCurrentStageId(), 1);
        ASSERT_FALSE(stages->IsLoading());
        // Drops the spawn of stage 0 and the grant of the skip, so the tests see only what the
        // multiply offer causes.
        spawns.clear();
        grants.clear();
    }
};

TEST_F(MultiplyGoldTest, ApprovedPaysTheMultiplierAndMovesToTheNextStage) {
    WinStageWithGold(10);
    // The tally of 10 has been paid out by the win itself; the advert adds 20 more, which makes
    // 30.
    ASSERT_EQ(gold->GetGoldAmount(), 10);
    game::GoldMultiplyButton::MultiplyGoldRequested.Raise();
    PlayAdverts();
    EXPECT_EQ(grants, std::vector<std::string>{"multiply"});
    EXPECT_EQ(gold->GetGoldAmount(), 30);  // the tally three times in all
    // The fallback of -1 tells a total that was never saved from one that was saved wrongly.
    EXPECT_EQ(world.Settings().GetInt("Gold", -1), 30);
    EXPECT_TRUE(stages->IsLoading());
    world.Seconds(game::StagesController::kLoadingTime + 0.1f);
    EXPECT_EQ(spawns, std::vector<int>{1});
}

TEST_F(MultiplyGoldTest, DeclinedPaysNothingAndStaysOnTheResult) {
    WinStageWithGold(10);
    bridge.SetAdWatched("double_mfzs", false);
    game::GoldMultiplyButton::MultiplyGoldRequested.Raise();
    PlayAdverts();
    // Waits as long as a loading would take, so a next stage started by mistake would show up in
    // spawns.
    world.Seconds(game::StagesController::kLoadingTime + 0.1f);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(gold->GetGoldAmount(), 10);
    EXPECT_FALSE(stages->IsLoading());
    EXPECT_TRUE(spawns.empty());
    // The board's finish is still the newest row, so the declined advert was not recorded.
    EXPECT_EQ(Statistics().back(), "level_finish L_1-1");
}

// A second tap while the first advert plays belongs to the same offer: one advert, one payment, and
// the next stage loads once.
TEST_F(MultiplyGoldTest, TwoTapsOpenTwoAdvertsAndEachSuccessGrantsOnce) {
    WinStageWithGold(10);
    bridge.ClearAdCalls();
    game::GoldMultiplyButton::MultiplyGoldRequested.Raise();
    game::GoldMultiplyButton::MultiplyGoldRequested.Raise();
    // Looked at before a frame runs, so both requests were made while the first advert was still
    // open.
    EXPECT_EQ(bridge.PendingAdCount(), 1);
    PlayAdverts();
    EXPECT_EQ(bridge.AdCalls().size(), 1u);
    EXPECT_EQ(grants, (std::vector<std::string>{"multiply"}));
    // 10 from the win and 20 from one approval; a second payment would push the total above 30.
    EXPECT_EQ(gold->GetGoldAmount(), 30);
    const std::vector<std::string> statistics = Statistics();
    EXPECT_EQ(std::count(statistics.begin(), statistics.end(), "custom Video double_mfzs"), 1);
    world.Seconds(game::StagesController::kLoadingTime + 0.1f);
    // The wait covers a whole loading, and the list was emptied after the win, so one entry means
    // one spawn.
    EXPECT_EQ(spawns, std::vector<int>{1});
}

// --- Interstitials ---

TEST_F(AdsTest, InterstitialsRunBetweenBoardsAndBeforeEveryStageButTheFirst) {
    // Three boards give two changes of board within the stage, and the second stage gives one
    // change of stage: three interstitials in all.
    StartGame({3, 1});
    ASSERT_EQ(spawns, std::vector<int>{0});
    EXPECT_TRUE(Interstitials().empty());  // not at the first spawn, not at the stage's first board

    TapSkip();
    PlayAdverts();
    PlayToNextBoard();
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"Inter_SegmentFinished"});
    EXPECT_TRUE(ads.IsShowingInterstitial());
    // Interstitials last as long as rewarded adverts in these tests, so the same wait closes them.
    PlayAdverts();
    EXPECT_FALSE(ads.IsShowingInterstitial());

    TapSkip();
    PlayAdverts();
    PlayToNextBoard();
    TapSkip();
    PlayAdverts();
    world.Seconds(0.2f);
    ASSERT_TRUE(stages->IsStageResolved());  // the stage is complete: no advert for that
    // Finishing the third board starts no other board, so the list stays at two until the next
    // stage is asked for.
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{"Inter_SegmentFinished", "Inter_SegmentFinished"}));

    game::ContinueButton::RequestNextStage.Raise();
    world.Seconds(game::StagesController::kLoadingTime + 0.1f);
    ASSERT_EQ(spawns, (std::vector<int>{0, 1}));
    // The new stage adds its own location once, and its first board adds nothing for a change of
    // board.
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{"Inter_SegmentFinished", "Inter_SegmentFinished",
                                                         "Inter_StageFinished"}));
}

// Plays board 0 to board 1 and on to the next stage with the advertising service set as given.
class UnavailableInterstitialTest : public AdsTest {
protected:
    // Passes both places where an interstitial is due, between two boards and before the second
    // stage. The service must be set up before the call. The skips still work, because rewarded
    // adverts go through the bridge and not through this service. Reaching stage 1 with no
    // interstitial shown proves that play did not wait for one.
    void PlayIntoTheSecondStage() {
        StartGame({2, 1});
        TapSkip();
        PlayAdverts();
        PlayToNextBoard();
        EXPECT_EQ(segments->GetCurrentSegmentId(), 1);
        TapSkip();
        PlayAdverts();
        world.Seconds(0.2f);
        game::ContinueButton::RequestNextStage.Raise();
        world.Seconds(game::StagesController::kLoadingTime + 0.1f);
        EXPECT_EQ(spawns, (std::vector<int>{0, 1}));
        EXPECT_TRUE(Interstitials().empty());
    }
};

TEST_F(UnavailableInterstitialTest, NoneReadyShowsNoneAndSaysNothing) {
    ads.SetInterstitialReady(false);
    PlayIntoTheSecondStage();
    // Having no interstitial ready is an ordinary state, unlike a failing service, and must not be
    // logged as a problem.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(UnavailableInterstitialTest, AFailingServiceIsLoggedPerLocationAndPlayGoesOn) {
    ads.SetFailing(true);
    PlayIntoTheSecondStage();
    // The whole list is compared: one message for each place, in the order of play, and no other
    // problem from the rest of the game.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Could not show AD of location: Inter_SegmentFinished",
                                                  "Could not show AD of location: Inter_StageFinished"}));
}

}  // namespace
}  // namespace services_test
