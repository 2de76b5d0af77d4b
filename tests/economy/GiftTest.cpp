// Gifts of gold on a small scene built in code, driven by the real events: when an offer is made, what
// each used gift pays, the claim flow through the advert, what is stored and read back, the pulsing
// badge, and what the gift configuration refuses.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCalls.h"
#include "game/config/AdsConfig.h"
#include "game/config/GiftConfig.h"
#include "game/config/GoldConfig.h"
#include "game/core/Window.h"
#include "game/core/events/GiftControllerEvents.h"
#include "game/core/events/GiftReadyButtonEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GiftController.h"
#include "game/economy/GoldController.h"
#include "game/economy/ui/GiftAmountLabel.h"
#include "game/economy/ui/GiftClaimWindow.h"
#include "game/economy/ui/GiftReadyButton.h"
#include "game/economy/ui/GiftReadyNotification.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/services/AdsController.h"
#include "tests/support/TestWorld.h"

namespace economy_test {
namespace {

using game::GiftController;

// Plays a gift from offer to payment with the real controllers, button and window in a test world.
// A finished stage lets the gift controller decide on an offer; the offer shows the button, a
// click opens the window, and from there a claim goes through the advert to the gold while a miss
// closes the gift unpaid. Either way the gift counts as used, and its count and stage are stored,
// which sets the next amount and the next possible stage. The fixture records offers, button
// reports and warnings for the tests to compare. The last test instead loads gift configurations
// from files and expects faults.
constexpr const char* kGiftAd = "gift_mfzs";

// Holds the global hooks for one test and the objects Start creates. The object pointers are null
// until Start runs, and dangle after the world is cleared until it runs again.
class GiftTest : public ::testing::Test {
protected:
    GiftTest() {
        engine::Log::SetConsoleEnabled(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (engine::IsProblem(level)) warnings.emplace_back(text);
        });
        game::PublisherBridge::SetCurrent(&bridge);
        // Three different amounts, so that a test can see both the order of the list and its
        // return to the start.
        giftConfig.goldRewards = {50, 100, 150};
        world.Container().Bind<game::GiftConfig>(&giftConfig);
        adsConfig.localAdvertSeconds = 0.0f;  // adverts report at once
        world.Container().Bind<game::GoldConfig>(&goldConfig);
        world.Container().Bind<game::AdsConfig>(&adsConfig);
        // Offers are recorded as they are raised, so the list's length tells whether a finished
        // stage made one.
        game::GiftControllerEvents::GiftOfGoldReady.Add(this, [this](int v) { offers.push_back(v); });
        game::GiftReadyButtonEvents::GoldGiftLocation.Add(
            this, [this](game::RewardedVideoType type, bool shown) { locations.emplace_back(type, shown); });
    }
    // The handlers capture this fixture and must be removed before it goes. The world is cleared
    // by hand because, as the first member, it would otherwise outlive the bridge and the configs
    // its objects use.
    ~GiftTest() override {
        game::GiftControllerEvents::GiftOfGoldReady.RemoveObject(this);
        game::GiftReadyButtonEvents::GoldGiftLocation.RemoveObject(this);
        world.World().Clear();
        game::PublisherBridge::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // The controllers and the gift's interface as the scene holds them.
    void Start() {
        gold = world.World().CreateObject("Gold")->AddComponent<game::GoldController>();
        world.World().CreateObject("Ads")->AddComponent<game::AdsController>();
        gift = world.World().CreateObject("Gift")->AddComponent<GiftController>();

        engine::GameObject* button = world.World().CreateObject("GiftButton");
        buttonGroup = button->AddComponent<engine::CanvasGroup>();
        buttonClick = button->AddComponent<engine::Button>();
        giftButton = button->AddComponent<game::GiftReadyButton>();

        engine::GameObject* window = world.World().CreateObject("GiftClaim");
        window->AddComponent<engine::CanvasGroup>();
        claimWindow = window->AddComponent<game::Window>();
        window->AddComponent<game::GiftClaimWindow>();

        engine::GameObject* label = world.World().CreateObject("Amount");
        amountLabel = label->AddComponent<engine::Label>();
        // A text no amount would produce, so finding "50" later proves that the label was written.
        amountLabel->text = "-";
        label->AddComponent<game::GiftAmountLabel>();
        world.Frames(1);
    }

    static void Finish(int stage, bool success = true) {
        game::StagesControllerEvents::StageFinished.Raise(stage, success);
    }
    // The window's buttons as content wires them.
    void Press(const char* call) {
        // The method is looked up by its registered name, the way content refers to it, so a
        // changed registration fails the tests too.
        const engine::UiMethod* method = engine::UiMethods::Find(call);
        // An ASSERT in a helper leaves only the helper; the calling test is marked as failed but
        // goes on.
        ASSERT_NE(method, nullptr) << call;
        ASSERT_TRUE(method->invoke(claimWindow->GetGameObject())) << call;
    }
    // With the fixture's settings the advert reports during the press, so the gold is paid on
    // return. After SetCompleteAtOnce(false) the advert is still pending at that point.
    void OpenAndClaim() {
        buttonClick->Click();
        Press("GiftClaimWindow.OnGiftClaimPressed");
    }
    void OpenAndMiss() {
        buttonClick->Click();
        Press("GiftClaimWindow.OnGiftMissPressed");
    }
    // The default of -1000 tells a key that was never written from a stored 0.
    int Stored(const char* key, int absent = -1000) { return world.Settings().GetInt(key, absent); }

    testing_support::TestWorld world;
    game::LocalPublisherBridge bridge{":memory:"};
    game::GiftConfig giftConfig;
    game::GoldConfig goldConfig;
    game::AdsConfig adsConfig;
    game::GoldController* gold = nullptr;
    GiftController* gift = nullptr;
    engine::CanvasGroup* buttonGroup = nullptr;
    engine::Button* buttonClick = nullptr;
    game::GiftReadyButton* giftButton = nullptr;
    game::Window* claimWindow = nullptr;
    engine::Label* amountLabel = nullptr;
    std::vector<int> offers;
    std::vector<std::pair<game::RewardedVideoType, bool>> locations;
    std::vector<std::string> warnings;

private:
    int _sink = -1;
};

// Each row: stages finished in order (negative = that stage failed), the gift used after the stage
// marked with `use`, and the stages at which an offer must be made.
TEST_F(GiftTest, OffersComeAtTheFirstWonStageFarEnoughFromTheLastUsedGift) {
    struct Case {
        const char* name;
        // The offset of one is needed because stage 0 has no negative: -5 stands for a failed
        // stage 4.
        std::vector<int> finished;  // -(s+1) for a failed stage s
        int useAt;                  // stage whose offer is dismissed at once; -1 for none
        std::vector<int> offeredAt;
    };
    // Stages count from 0, so the fifth one is stage 4. A gift used at 7 moves the next offer to 7
    // + 5 = 12, while an offer that is not used moves nothing and comes back at the next won
    // stage.
    const std::vector<Case> cases = {
        {"fresh game: the fifth stage is the first", {0, 1, 2, 3, 4}, -1, {4}},
        {"a failed stage never offers", {0, 1, 2, 3, -5, -6, 6}, -1, {6}},
        {"dismissed at 7: next at 12, not earlier", {7, 8, 9, 10, 11, 12}, 7, {7, 12}},
        {"an offer left alone is made again at every won stage", {4, 5, -7, 7}, -1, {4, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the objects before the settings, so that no controller from the row before
        // answers this row's stages.
        world.World().Clear();
        world.Settings().DeleteAll();
        offers.clear();
        Start();
        std::vector<int> offeredAt;
        for (int entry : c.finished) {
            const bool success = entry >= 0;
            const int stage = success ? entry : -entry - 1;
            // The offer is raised inside Finish, so comparing the length before and after ties it
            // to this stage.
            const std::size_t before = offers.size();
            Finish(stage, success);
            if (offers.size() != before) {
                offeredAt.push_back(stage);
                EXPECT_EQ(gift->CurrentStageId(), stage);
            }
            if (stage == c.useAt) OpenAndMiss();
        }
        EXPECT_EQ(offeredAt, c.offeredAt);
    }
}

TEST_F(GiftTest, AmountsGoRoundTheListAndADismissedGiftUsesUpItsAmount) {
    // The amount follows the number of gifts used, modulo the list length: 0, 1, 2 and 3 used give
    // 50, 100, 150 and 50 again. The stages are five apart, the earliest that allow an offer each
    // time.
    Start();
    // claimed, dismissed, claimed, claimed: 50 and 150 and the wrapped 50 are paid, the 100 is not.
    const std::vector<std::pair<int, bool>> gifts = {{4, true}, {9, false}, {14, true}, {19, true}};
    std::vector<int> offered;
    for (const auto& [stage, claim] : gifts) {
        Finish(stage);
        ASSERT_FALSE(offers.empty());
        offered.push_back(offers.back());
        claim ? OpenAndClaim() : OpenAndMiss();
    }
    EXPECT_EQ(offered, (std::vector<int>{50, 100, 150, 50}));
    EXPECT_EQ(gold->GetGoldAmount(), 50 + 150 + 50);
    EXPECT_EQ(Stored("Gold"), 250);
    EXPECT_EQ(Stored("giftsOpeend"), 4);
    // The stage of the last used gift, from which the next interval is counted.
    EXPECT_EQ(Stored("giftClaimStageID"), 19);
}

// Follows one gift through an advert closed early and a second try, checking at each step what is
// visible, paid and stored.
TEST_F(GiftTest, TheClaimFlowPaysOnceTheAdvertIsWatchedAndClosesEverything) {
    Start();
    EXPECT_FALSE(giftButton->IsShown());
    EXPECT_EQ(buttonGroup->alpha, 0.0f);
    Finish(4);
    ASSERT_TRUE(giftButton->IsShown());
    EXPECT_EQ(buttonGroup->alpha, 1.0f);
    EXPECT_TRUE(buttonGroup->interactable);
    EXPECT_EQ(
        locations,
        (std::vector<std::pair<game::RewardedVideoType, bool>>{{game::RewardedVideoType::GoldGift, true}}));

    buttonClick->Click();
    EXPECT_EQ(amountLabel->text, "50");
    EXPECT_TRUE(claimWindow->IsOpened());

    // The player closes the advert early: nothing is paid or stored, the window waits.
    bridge.SetAdWatched(kGiftAd, false);
    Press("GiftClaimWindow.OnGiftClaimPressed");
    EXPECT_TRUE(claimWindow->IsOpened());
    EXPECT_TRUE(giftButton->IsShown());
    EXPECT_EQ(gold->GetGoldAmount(), 0);
    // Still the fallback value: an unwatched advert must not even create the keys, or the gift
    // would count as used.
    EXPECT_EQ(Stored("giftsOpeend"), -1000);
    EXPECT_EQ(Stored("giftClaimStageID"), -1000);

    // Forgets the advert of the failed try, so the count of one below belongs to the second press
    // alone.
    bridge.ClearAdCalls();
    bridge.SetAdWatched(kGiftAd, true);
    Press("GiftClaimWindow.OnGiftClaimPressed");
    ASSERT_EQ(bridge.AdCalls().size(), 1u);
    EXPECT_EQ(bridge.AdCalls().front().location, kGiftAd);
    EXPECT_EQ(gold->GetGoldAmount(), 50);
    EXPECT_EQ(Stored("Gold"), 50);
    EXPECT_FALSE(claimWindow->IsOpened());
    EXPECT_FALSE(giftButton->IsShown());
    EXPECT_EQ(Stored("giftsOpeend"), 1);
    EXPECT_EQ(Stored("giftClaimStageID"), 4);
}

// The offer does not depend on the advert, only the button does. The location event is still
// raised, with false, so a listener learns that the button is not on show.
TEST_F(GiftTest, WithoutAGiftAdvertTheOfferIsMadeButTheButtonStaysHidden) {
    bridge.SetAdReady(kGiftAd, false);
    Start();
    Finish(4);
    EXPECT_EQ(offers, (std::vector<int>{50}));
    EXPECT_FALSE(giftButton->IsShown());
    EXPECT_FALSE(buttonGroup->blocksRaycasts);
    EXPECT_EQ(
        locations,
        (std::vector<std::pair<game::RewardedVideoType, bool>>{{game::RewardedVideoType::GoldGift, false}}));
}

// An advert still playing when the gift is dismissed, or a second claim press while the first advert
// plays, must not pay the gift (again).
TEST_F(GiftTest, AGiftPaysAtMostOnceWhateverTheAdvertsDo) {
    // Adverts now wait for FinishPendingAd, which lets the test press buttons while one is
    // playing.
    bridge.SetCompleteAtOnce(false);
    Start();
    Finish(4);
    OpenAndClaim();
    Press("GiftClaimWindow.OnGiftMissPressed");
    // The advert ends as watched, but its gift was already dismissed. The stored count of 1 comes
    // from the dismissal and must not rise again.
    ASSERT_TRUE(bridge.FinishPendingAd(true));
    EXPECT_EQ(gold->GetGoldAmount(), 0);
    EXPECT_EQ(Stored("giftsOpeend"), 1);

    // Stage 9 is five after the stage of the dismissed gift, and with one gift used the amount is
    // 100.
    Finish(9);
    OpenAndClaim();
    Press("GiftClaimWindow.OnGiftClaimPressed");  // the open offer answers for both presses
    ASSERT_TRUE(bridge.FinishPendingAd(true));
    // False means that no second advert was waiting: the second press did not start one, and the
    // 100 is paid once.
    EXPECT_FALSE(bridge.FinishPendingAd(true));
    EXPECT_EQ(gold->GetGoldAmount(), 100);
    EXPECT_EQ(Stored("giftsOpeend"), 2);
    EXPECT_EQ(Stored("giftClaimStageID"), 9);
}

TEST_F(GiftTest, StoredProgressIsPickedUpAtCreation) {
    // Written before Start, because the controller reads its progress when it is created. Stage 7
    // puts the next offer at 12, so 8 to 11 must stay silent.
    world.Settings().SetInt("giftClaimStageID", 7);
    world.Settings().SetInt("giftsOpeend", 4);
    Start();
    for (int stage = 8; stage <= 11; ++stage) Finish(stage);
    EXPECT_TRUE(offers.empty());
    Finish(12);
    EXPECT_EQ(offers, (std::vector<int>{100}));  // the fifth gift: 4 mod 3
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A negative count cannot choose an amount from the list. It is set to 0 in the settings, the old
// value is kept as text under its own key, and the first offer is therefore the first amount, 50.
TEST_F(GiftTest, ANegativeStoredGiftCountIsReportedAndCountsAsNone) {
    world.Settings().SetInt("giftsOpeend", -3);
    Start();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("\"giftsOpeend\""), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("-3"), std::string::npos) << warnings.front();
    EXPECT_EQ(Stored("giftsOpeend"), 0);
    EXPECT_EQ(world.Settings().GetString("giftsOpeend_Damaged"), "-3");
    Finish(4);
    EXPECT_EQ(offers, (std::vector<int>{50}));
}

TEST_F(GiftTest, TheBadgePulsesBetween085And115EveryEightTenthsOfASecond) {
    Start();
    engine::GameObject* badge = world.World().CreateObject("Badge");
    badge->AddComponent<game::GiftReadyNotification>();
    // Both start outside the expected range, so the first sample replaces them.
    float least = 2.0f, most = 0.0f;
    // The sine turns by 2.5 pi per second, so a full turn takes 2 / 2.5 = 0.8 s, which is 96
    // steps. Wherever the pulse starts, the loop meets both its peak and its trough.
    for (int i = 0; i < 96; ++i) {  // 0.8 s in steps of 1/120 s
        world.Frames(1, 1.0f / 120.0f);
        const engine::Vec3 scale = badge->GetTransform().LocalScale();
        // The pulse follows the engine's running time, not the age of the badge, so the expected
        // scale is worked out from the same clock after the frame.
        const double t = engine::Time::TimeSinceStart();
        const float expected = 1.0f + 0.15f * static_cast<float>(std::sin(2.5 * std::numbers::pi * t));
        ASSERT_NEAR(scale.x, expected, 1e-4f) << "t=" << t;
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
        least = std::min(least, scale.x);
        most = std::max(most, scale.x);
    }
    // One step turns the sine by 3.75 degrees, so the nearest sample misses the extreme by less
    // than 0.0001, well within the tolerance.
    EXPECT_NEAR(least, 0.85f, 0.002f);
    EXPECT_NEAR(most, 1.15f, 0.002f);
}

TEST(GiftConfigLoading, AnEmptyOrNegativeListIsAFaultNamingItsPlace) {
    // Each row gives the fields to write, the exact pointer expected and a part of the message.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {R"("goldRewards": [])", "/goldRewards", "empty"},
        {R"("goldRewards": [50, -10])", "/goldRewards/1", "-10"},
        {R"("goldRewards": [50], "stagesInterval": -1)", "/stagesInterval", "-1"},
    };
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("plugline-gifts-" + std::to_string(getpid()));
    for (const auto& [fields, pointer, message] : cases) {
        SCOPED_TRACE(fields);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        // The file holds the asset itself and no "assets" list, so the pointers start at the
        // field: the second reward is /goldRewards/1.
        std::ofstream(root / "config" / "Gifts.json") << R"({ "type": "GiftConfig", )" << fields << " }";
        engine::ContentDatabase content(root);
        try {
            content.LoadAll();
            // Reached only when LoadAll returns normally; without it, a configuration that is
            // wrongly accepted would pass unnoticed.
            ADD_FAILURE() << "loaded without a fault";
        } catch (const engine::ContentError& error) {
            // The pointer must match exactly, down to the index of the bad entry, while file and
            // message are searched for a part.
            EXPECT_EQ(error.Where().pointer, pointer) << error.what();
            EXPECT_NE(error.Where().file.find("Gifts.json"), std::string::npos) << error.what();
            EXPECT_NE(error.Message().find(message), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace economy_test
