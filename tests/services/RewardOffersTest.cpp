// Every rewarded flow through its real button and the real advert broker, with adverts that wait for
// their answer: taps before the answer, answers watched or not, and answers that come after the board
// or stage that asked is over. Each flow pays once or not at all, and the next stage is asked for at
// most once per stage end.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCalls.h"
#include "game/config/AdsConfig.h"
#include "game/config/GiftConfig.h"
#include "game/config/GoldConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/Transitions.h"
#include "game/core/Window.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GiftController.h"
#include "game/economy/GoldController.h"
#include "game/economy/LocalDateTime.h"
#include "game/economy/TimesController.h"
#include "game/economy/ui/GiftClaimWindow.h"
#include "game/economy/ui/GiftReadyButton.h"
#include "game/economy/ui/GoldFreesReadyButtonReady.h"
#include "game/economy/ui/GoldMultiplyButton.h"
#include "game/levels/SegmentView.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/levels/ui/SkipSegmentButton.h"
#include "game/levels/ui/StartGameButton.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/services/AdsController.h"
#include "game/services/RewardOffers.h"
#include "tests/support/TestWorld.h"

namespace services_test {
namespace {

// Wires the controllers, reward buttons and configs into a test world and holds each advert open
// until FinishPendingAd gives its answer. RewardFlows brings up stage 0. A row of kFlows tells how
// to reach, press, count and abandon one reward, a row of kCases how the player taps and the
// advert ends, and RewardFlowCases runs one such pair per test. The remaining tests follow a
// repeated grant, an answer arriving in the next stage, and a lost stage that is restarted.
class QuietCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

// The gold collected in stage 0 and, once that stage is won, the whole balance. The payment counts
// in kFlows subtract it.
constexpr int kTally = 10;

// The scene's controllers and the four reward buttons, one-board stages, adverts that wait for
// FinishPendingAd. Stage 0 is started; nothing is won yet.
class RewardFlows : public ::testing::Test {
public:
    RewardFlows() {
        engine::Log::SetConsoleEnabled(false);
        // The sink keeps the log lines for Count. It captures `this`, so the destructor has to
        // remove it.
        _sink =
            engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        // The transitions sit in a shared object, so whatever an earlier test left there is
        // dropped first.
        game::Transitions::Current().Clear();
        game::PublisherBridge::SetCurrent(&bridge);
        game::AdvertisingService::SetCurrent(&ads);
        game::CrashReporter::SetCurrent(&crash);
        // A fixed clock makes the time-based offers, such as the daily free gold, independent of
        // when the test runs.
        game::LocalDateTime::SetClock([] { return game::LocalDateTime{2026, 6, 1, 12, 0, 0}; });
        // Adverts now wait for FinishPendingAd. Without this no second tap or stage change could
        // come between the question and the answer.
        bridge.SetCompleteAtOnce(false);
        adsConfig.localAdvertSeconds = 0.0f;
        // With an interval of 1, winning stage 0 is enough for a gift. The single reward of 70
        // makes the payment countable: it is the divisor in the gift flow.
        giftConfig.stagesInterval = 1;
        giftConfig.goldRewards = {70};
        world.Container().Bind<game::AdsConfig>(&adsConfig);
        world.Container().Bind<game::GiftConfig>(&giftConfig);
        world.Container().Bind<game::GoldConfig>(&goldConfig);
        world.Container().Bind<game::SegmentsConfig>(&segmentsConfig);
        // Set before the controllers are made. The 0.1 second must stay below the 0.2 that
        // WinStage waits for the board to move on.
        segmentsConfig.segmentMoveNextDelay = 0.1f;
        segmentsConfig.segmentsHideDelay = 0.0f;
        world.AddTemplate("segments/Board", R"({"name": "Board", "components": [{"type": "SegmentView"}]})");
        for (int i = 0; i < 3; ++i) {
            auto stage = std::make_unique<game::StageConfig>();
            // One board per stage, so skipping that board wins the stage.
            stage->segmentPaths.assign(1, engine::TemplateRef{"segments/Board"});
            // `stageConfigs` owns the stages and `stagePointers` lends them out in the same order.
            // Each stage has its own allocation, so its address holds while the vectors grow.
            stagePointers.push_back(stage.get());
            stageConfigs.push_back(std::move(stage));
        }
        world.Container().Bind<std::vector<game::StageConfig*>>(&stagePointers);

        // The fixture listens before any controller exists, so the request for stage 0 is recorded
        // too and `spawns` begins with 0.
        game::AdsControllerEvents::SkipSegmentForAdApproved.Add(this, [this] { ++skips; });
        game::StagesControllerEvents::RequestStageSpawn.Add(
            this, [this](int id, game::StageConfig*) { spawns.push_back(id); });
        game::StagesControllerEvents::LoadingStarted.Add(this, [this] { ++loadings; });

        auto add = [this](const char* name) { return world.World().CreateObject(name); };
        stages = add("Stages")->AddComponent<game::StagesController>();
        segments = add("Segments")->AddComponent<game::SegmentsController>();
        gold = add("Gold")->AddComponent<game::GoldController>();
        add("Gift")->AddComponent<game::GiftController>();
        add("Times")->AddComponent<game::TimesController>();
        add("Ads")->AddComponent<game::AdsController>();
        skip = MakeButton<game::SkipSegmentButton>("Skip");
        multiply = MakeButton<game::GoldMultiplyButton>("Multiply");
        giftButton = MakeButton<game::GiftReadyButton>("GiftButton");
        freeGold = MakeButton<game::GoldFreesReadyButtonReady>("FreeGold");

        engine::GameObject* claim = add("GiftClaim");
        claim->AddComponent<engine::CanvasGroup>();
        claim->AddComponent<game::Window>();
        claim->AddComponent<game::GiftClaimWindow>();
        giftWindow = claim;

        engine::GameObject* result = add("StageResult");
        result->AddComponent<engine::CanvasGroup>();
        resultWindow = result->AddComponent<game::Window>();
        engine::GameObject* next = add("Continue");
        // Parented before ContinueButton is added, so the component is already under the result
        // window when it is created.
        next->GetTransform().SetParent(&result->GetTransform());
        continueClick = next->AddComponent<engine::Button>();
        next->AddComponent<game::ContinueButton>();

        world.Frames(1);
        // Waits for board 0 to become current. The limit of 60 frames turns a start that never
        // happens into failed checks instead of an endless loop.
        for (int i = 0; i < 60 && segments->GetCurrentSegmentId() != 0; ++i) world.Frames(1);
    }
    ~RewardFlows() override {
        // The fixture is a plain listener, not an EventSubscriber, so its lambdas are taken off by
        // hand. Left in the static events, they would write into a destroyed fixture at the next
        // raise.
        for (engine::EventBase* event :
             std::initializer_list<engine::EventBase*>{&game::AdsControllerEvents::SkipSegmentForAdApproved,
                                                       &game::StagesControllerEvents::RequestStageSpawn,
                                                       &game::StagesControllerEvents::LoadingStarted})
            event->RemoveObject(this);
        // Emptied while the services and the clock are still set, so that objects can reach them
        // while they are being destroyed.
        world.World().Clear();
        game::Transitions::Current().Clear();
        game::LocalDateTime::SetClock({});
        game::PublisherBridge::SetCurrent(nullptr);
        game::AdvertisingService::SetCurrent(nullptr);
        game::CrashReporter::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // The CanvasGroup and the Button are added first, so both are there when `T` is created. The
    // Button is returned because the tests act through its Click.
    template <typename T>
    engine::Button* MakeButton(const char* name) {
        engine::GameObject* object = world.World().CreateObject(name);
        object->AddComponent<engine::CanvasGroup>();
        engine::Button* button = object->AddComponent<engine::Button>();
        object->AddComponent<T>();
        return button;
    }

    // Skips the board with a watched advert, its tally `kTally`: stage 0 is won and its offers made.
    void WinStage() {
        // Added while stage 0 is still running, so that it counts as this stage's gold.
        gold->AddStageGold(kTally);
        skip->Click();
        ASSERT_TRUE(bridge.FinishPendingAd(true));
        // Longer than the 0.1 second delay before the board moves on.
        world.Seconds(0.2f);
        ASSERT_TRUE(stages->IsStageResolved());
        resultWindow->Open();
        world.Seconds(1.1f);  // the continue button's click delay
        // The skip that won the stage was a payment too; it must not be taken for one of the flow
        // under test.
        skips = 0;
    }
    // The window object has no Button to click, so the method is looked up by its registered name
    // and invoked on the object. An unknown name ends the helper at the assertion, before the null
    // pointer is used.
    void PressGiftClaim() {
        const engine::UiMethod* method = engine::UiMethods::Find("GiftClaimWindow.OnGiftClaimPressed");
        ASSERT_NE(method, nullptr);
        method->invoke(*giftWindow);
    }
    void PressGiftMiss() {
        const engine::UiMethod* method = engine::UiMethods::Find("GiftClaimWindow.OnGiftMissPressed");
        ASSERT_NE(method, nullptr);
        method->invoke(*giftWindow);
    }
    // Counts lines, not matches, from the fixture's construction on: a line that holds the text
    // twice adds 1.
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    // Declared before the services and configs and so destroyed after them. That is why the
    // destructor empties it by hand while they still exist.
    testing_support::TestWorld world;
    // An SQLite database in memory, so there is no file to remove afterwards.
    game::LocalPublisherBridge bridge{":memory:"};
    game::LocalAdvertisingService ads;
    QuietCrashReporter crash;
    game::AdsConfig adsConfig;
    game::GiftConfig giftConfig;
    game::GoldConfig goldConfig;
    game::SegmentsConfig segmentsConfig;
    std::vector<std::unique_ptr<game::StageConfig>> stageConfigs;
    std::vector<game::StageConfig*> stagePointers;

    game::StagesController* stages = nullptr;
    game::SegmentsController* segments = nullptr;
    game::GoldController* gold = nullptr;
    engine::Button* skip = nullptr;
    engine::Button* multiply = nullptr;
    engine::Button* giftButton = nullptr;
    engine::Button* freeGold = nullptr;
    engine::GameObject* giftWindow = nullptr;
    game::Window* resultWindow = nullptr;
    engine::Button* continueClick = nullptr;

    int skips = 0;
    int loadings = 0;
    // Stage ids in the order they were asked for, with stage 0 from the fixture first.
    std::vector<int> spawns;
    std::vector<std::string> log;

private:
    int _sink = 0;
};

// One reward flow: how to bring it to its offer, press its button, what one payment is worth, and
// what ends the board or stage that asked (nullptr: the flow belongs to no board or stage).
struct Flow {
    const char* name;
    // Compared with the location in the bridge's advert calls, so adverts asked for elsewhere are
    // not counted for this flow.
    const char* location;
    // Plain function pointers, so the lambdas in kFlows can capture nothing and work through the
    // fixture they are given.
    void (*prepare)(RewardFlows&);
    void (*press)(RewardFlows&);
    // What the flow has paid so far, in payments.
    int (*paid)(RewardFlows&);
    void (*moveOn)(RewardFlows&);
};

// Each `paid` turns a total into a number of payments. A multiply adds twice the tally: the
// balance goes from 10 to 30, and (30 - 10) / 20 is 1. A gift adds 70: (80 - 10) / 70 is 1. The
// free gold adds 20, and 20 / 20 is 1. A change to these amounts has to be matched here.
const Flow kFlows[] = {
    {"skip a board", "pass_mfzs", [](RewardFlows&) {}, [](RewardFlows& t) { t.skip->Click(); },
     [](RewardFlows& t) { return t.skips; },
     [](RewardFlows& t) { t.segments->OnAllTargetsAchieved(t.segments->GetCurrentSegmentView()); }},
    {"multiply gold", "double_mfzs", [](RewardFlows& t) { t.WinStage(); },
     [](RewardFlows& t) { t.multiply->Click(); },
     [](RewardFlows& t) { return (t.gold->GetGoldAmount() - kTally) / (2 * kTally); },
     [](RewardFlows& t) { t.continueClick->Click(); }},
    {"open a gift", "gift_mfzs",
     [](RewardFlows& t) {
         // A gift needs a won stage. The button's click comes before the claim, and it is the
         // claim that asks for the advert.
         t.WinStage();
         t.giftButton->Click();
     },
     [](RewardFlows& t) { t.PressGiftClaim(); },
     [](RewardFlows& t) { return (t.gold->GetGoldAmount() - kTally) / 70; },
     [](RewardFlows& t) { t.PressGiftMiss(); }},
    {"daily free gold", "home_mfzs", [](RewardFlows&) {}, [](RewardFlows& t) { t.freeGold->Click(); },
     [](RewardFlows& t) { return t.gold->GetGoldAmount() / 20; }, nullptr},
};

// taps: presses before the advert answers; answer: watched or not; late: the board or stage is over
// before the answer; again: one more press and a watched answer afterwards.
struct Case {
    const char* name;
    int taps;
    bool watched;
    bool late;
    bool again;
    int adverts;  // adverts opened in all
    int payments;
};

// Further taps open no further advert: three taps still give one advert and one payment. An
// unwatched answer pays nothing but lets the player ask again, so that case has 2 adverts and 1
// payment. A late answer pays 0 even when the advert was watched.
const Case kCases[] = {
    {"one tap, watched", 1, true, false, false, 1, 1},
    {"double tap, watched", 2, true, false, false, 1, 1},
    {"triple tap, watched", 3, true, false, false, 1, 1},
    {"double tap, not watched, asked again", 2, false, false, true, 2, 1},
    {"watched after the board or stage is over", 1, true, true, false, 1, 0},
};

// The tuple holds an index into kFlows, then one into kCases. AllCases, the test body and the name
// function all rely on that order.
class RewardFlowCases : public RewardFlows, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RewardFlowCases, PayOnceOrNotAtAllAsTheOfferSays) {
    const Flow& flow = kFlows[std::get<0>(GetParam())];
    const Case& c = kCases[std::get<1>(GetParam())];
    flow.prepare(*this);
    // A failed ASSERT inside `prepare` leaves just that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFailure());
    const int before = flow.paid(*this);
    const int spawnsBefore = static_cast<int>(spawns.size());
    // `prepare` may have shown adverts of its own, such as the skip in WinStage. They are dropped
    // so that the count below starts from nothing.
    bridge.ClearAdCalls();

    for (int i = 0; i < c.taps; ++i) flow.press(*this);
    EXPECT_EQ(bridge.PendingAdCount(), 1) << "one advert per open offer";
    // The board or stage ends while the advert is still open, which closes the offer before its
    // answer arrives.
    if (c.late) flow.moveOn(*this);
    ASSERT_TRUE(bridge.FinishPendingAd(c.watched));
    world.Frames(1);
    if (c.again) {
        flow.press(*this);
        ASSERT_TRUE(bridge.FinishPendingAd(true));
        world.Frames(1);
    }
    EXPECT_FALSE(bridge.FinishPendingAd(true)) << "no advert left waiting";

    int opened = 0;
    for (const auto& call : bridge.AdCalls()) opened += call.location == flow.location;
    EXPECT_EQ(opened, c.adverts);
    EXPECT_EQ(flow.paid(*this) - before, c.payments);
    if (c.late) {
        EXPECT_EQ(Count("answered after its offer closed; nothing is paid"), 1);
    }

    // Whatever the answers, a won stage moves on once: at most one loading, one spawn.
    world.Seconds(game::StagesController::kLoadingTime + 0.2f);
    // "At most" because not every flow leaves its stage; the daily free gold belongs to none.
    // Stage 0 is already in `spawns`, so the growth is compared and not the size.
    EXPECT_LE(loadings, 1);
    EXPECT_LE(static_cast<int>(spawns.size()) - spawnsBefore, 1);
}

// Every flow with every case; a late answer only where the flow belongs to a board or stage.
std::vector<std::tuple<int, int>> AllCases() {
    std::vector<std::tuple<int, int>> all;
    // Four flows with five cases make 20 pairs. The daily free gold has no `moveOn`, so its late
    // case is left out and 19 remain.
    for (int f = 0; f < static_cast<int>(std::size(kFlows)); ++f)
        for (int c = 0; c < static_cast<int>(std::size(kCases)); ++c)
            if (!kCases[c].late || kFlows[f].moveOn) all.emplace_back(f, c);
    return all;
}

// GoogleTest accepts letters, digits and underscores in these names and wants each one unique, so
// the flow and the case are joined and then rewritten.
INSTANTIATE_TEST_SUITE_P(EveryFlow, RewardFlowCases, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             std::string name = std::string(kFlows[std::get<0>(info.param)].name) + "_" +
                                                kCases[std::get<1>(info.param)].name;
                             // "skip a board_one tap, watched" becomes
                             // "skip_a_board_one_tap__watched". The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The same answer twice (a bridge that calls back again) pays once and says so once.
TEST_F(RewardFlows, AGrantNamingAnOfferAlreadyPaidPaysNothing) {
    const game::RewardOffers::Id id = game::RewardOffers::Open(game::RewardOffer::FreeGold);
    ASSERT_NE(id, game::RewardOffers::kRefused);
    // One offer of a kind can be open at a time, so a second Open gets kRefused and no new id.
    EXPECT_EQ(game::RewardOffers::Open(game::RewardOffer::FreeGold), game::RewardOffers::kRefused);
    EXPECT_TRUE(game::RewardOffers::Grant(game::RewardOffer::FreeGold, id));
    // The first grant closed the offer, so the same id no longer names an open one.
    EXPECT_FALSE(game::RewardOffers::Grant(game::RewardOffer::FreeGold, id));
    EXPECT_EQ(Count("Reward FreeGold (offer " + std::to_string(id) + ") answered after its offer closed"), 1);
    EXPECT_FALSE(game::RewardOffers::IsOpen(game::RewardOffer::FreeGold));
}

// A multiply answered after the player moved on pays nothing and does not reload the stage in play.
TEST_F(RewardFlows, AMultiplyAnsweredInTheNextStageNeitherPaysNorReloadsIt) {
    WinStage();
    // This advert stays unanswered until the next stage is in play.
    multiply->Click();
    continueClick->Click();
    continueClick->Click();  // a double tap on continue moves on once
    world.Seconds(game::StagesController::kLoadingTime + 0.2f);
    // Stage 0 comes from the fixture and stage 1 from the first tap on continue; the second tap
    // adds nothing.
    ASSERT_EQ(spawns, (std::vector<int>{0, 1}));
    EXPECT_EQ(loadings, 1);
    // Play begins in stage 1, so a reload caused by the late answer would hit a board in use.
    game::StartGameButton::RequestGameStart.Raise();
    world.Seconds(0.5f);
    ASSERT_EQ(segments->GetCurrentSegmentId(), 0);
    game::SegmentView* inPlay = segments->GetCurrentSegmentView();

    ASSERT_TRUE(bridge.FinishPendingAd(true));
    // A whole loading time passes, so that a loading started by the answer would have asked for
    // its stage by now.
    world.Seconds(game::StagesController::kLoadingTime + 0.2f);
    // A paid multiply would have raised the 10 to 30.
    EXPECT_EQ(gold->GetGoldAmount(), kTally);
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(spawns, (std::vector<int>{0, 1}));
    EXPECT_EQ(segments->GetCurrentSegmentView(), inPlay);
    EXPECT_EQ(stages->GetCurrentStageId(), 1);
    EXPECT_EQ(Count("answered after its offer closed; nothing is paid"), 1);
}

// A lost stage restarted is played again: nothing moves it on until it ends once more.
TEST_F(RewardFlows, AfterALossAndARestartTheNextStageWaitsForTheNextEnd) {
    stages->FinishStageFailure();
    EXPECT_TRUE(stages->IsNextStageOpen());
    // The loss opened the way to the next stage and the restart closes it again, so the request
    // below is ignored and `loadings` stays 0.
    game::ResetingControllerEvents::SegmentRestarted.Raise(true);
    EXPECT_FALSE(stages->IsNextStageOpen());
    game::ContinueButton::RequestNextStage.Raise();
    EXPECT_EQ(loadings, 0);
    stages->FinishStageSuccess();
    game::ContinueButton::RequestNextStage.Raise();
    // The first request used up the opening made by the win. This one finds it closed, so a single
    // loading starts.
    game::ContinueButton::RequestNextStage.Raise();
    EXPECT_EQ(loadings, 1);
}

}  // namespace
}  // namespace services_test
