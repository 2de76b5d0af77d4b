// The gold controller's rules on a small board built in code: payment per target of a solved segment
// with a coin ramp, the stage tally and its reset, when the balance is written, the multiply offer
// and its payout, purchases, the other payers, the labels and button that follow it, and what a
// damaged stored balance does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/GoldConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GoldCoin.h"
#include "game/economy/GoldController.h"
#include "game/economy/GoldSpawner.h"
#include "game/economy/ui/GoldAmountLabel.h"
#include "game/economy/ui/GoldMultiplyAmountLabel.h"
#include "game/economy/ui/GoldMultiplyButton.h"
#include "game/economy/ui/GoldRewardContainer.h"
#include "game/economy/ui/GoldRewardLabel.h"
#include "game/levels/SegmentView.h"
#include "game/platform/LocalPublisherBridge.h"
#include "tests/support/TestWorld.h"

namespace economy_test {
namespace {

using game::GoldController;
using game::GoldSpawner;

// Settings keys as literal text, so these tests pin the names under which a player's balance is
// saved. The first holds the balance as an integer. The second holds the text of a balance that
// could not be used, and a later sound write under the first key leaves it alone.
constexpr const char* kGold = "Gold";
constexpr const char* kDamaged = "Gold_Damaged";

// Fixture that gives a test a fresh world, configs and event log. Order matters: a test puts the
// stored balance in place, calls Start(), then raises events. The balance is read at start-up, so
// a value stored afterwards would not reach the controller. Event handlers turn what they receive
// into lines of text, so a single vector comparison checks amounts, order and the absence of extra
// events.
class GoldTest : public ::testing::Test {
protected:
    GoldTest() {
        engine::Log::SetConsoleEnabled(false);
        // The sink captures this fixture, so its id is kept and the destructor removes it. A sink
        // left behind would write into a destroyed warnings vector at the next log line.
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (engine::IsProblem(level)) warnings.emplace_back(text);
        });
        game::PublisherBridge::SetCurrent(&bridge);
        config.goldPrefab = {"economy/TestCoin"};
        // Y and Z are non-zero and differ, so a coin made without the offset, or with its axes
        // mixed up, fails the position check.
        config.goldSpawnOffset = engine::Vec3(0.0f, 0.5f, 0.25f);
        // The template has a GoldCoin and nothing that moves it, which lets a test read the spawn
        // pose several frames after the coin was made.
        world.AddTemplate("economy/TestCoin",
                          R"({"name": "TestCoin", "components": [{"type": "GoldCoin"}]})");
        // The container is given addresses of fixture members. Binding happens here, ahead of
        // Start(), so the configs are in place when the components are created.
        world.Container().Bind<game::GoldConfig>(&config);
        world.Container().Bind<game::SegmentsConfig>(&segmentsConfig);
        world.Container().Bind<game::ElectroColorsConfig>(&colors);

        // The events are static and outlive the fixture. Passing this as the owner is what lets
        // the destructor drop the handlers again with RemoveObject.
        game::GoldControllerEvents::GoldAmountChanged.Add(
            this, [this](int v) { Log("balance " + std::to_string(v)); });
        game::GoldControllerEvents::StageGoldDefined.Add(
            this, [this](int v) { Log("defined " + std::to_string(v)); });
        game::GoldControllerEvents::MultiplyGoldOfferReady.Add(
            this, [this](int v) { Log("offer " + std::to_string(v)); });
        game::GoldControllerEvents::MultiplyGoldLocation.Add(
            this, [this](game::RewardedVideoType type, bool offered) {
                Log(std::string("location ") + game::RewardedVideoTypeName(type) +
                    (offered ? " offered" : " none"));
            });
        game::GoldControllerEvents::MultiplyGoldForAdRequested.Add(
            this, [this](int v) { Log("ad asked " + std::to_string(v)); });
        game::GoldControllerEvents::FreeGoldsForAdRequested.Add(this, [this] { Log("free gold counted"); });
    }
    ~GoldTest() override {
        // The events carry different argument types, so the list goes through their common base.
        // An event subscribed to in the constructor has to appear here too, or its lambda would be
        // called on a dead fixture by the next test that raises it.
        for (engine::EventBase* event : std::initializer_list<engine::EventBase*>{
                 &game::GoldControllerEvents::GoldAmountChanged,
                 &game::GoldControllerEvents::StageGoldDefined,
                 &game::GoldControllerEvents::MultiplyGoldOfferReady,
                 &game::GoldControllerEvents::MultiplyGoldLocation,
                 &game::GoldControllerEvents::MultiplyGoldForAdRequested,
                 &game::GoldControllerEvents::FreeGoldsForAdRequested})
            event->RemoveObject(this);
        // The world is emptied by hand because of member order. The bridge and the configs are
        // declared after the world and so are destroyed before it, and components left for the
        // world's own destructor would outlive the objects bound for them.
        world.World().Clear();
        game::PublisherBridge::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    void Log(std::string line) { events.push_back(std::move(line)); }

    // The controller and every gold interface piece, as the scene holds them; the first frame runs
    // the start-up raise.
    GoldController& Start() {
        // Start() overwrites the fixture's pointers. Table tests call it once per case after
        // clearing the world, so a pointer copied from an earlier case must not be used again.
        controller = world.World().CreateObject("Gold")->AddComponent<GoldController>();
        balanceLabel = Labelled<game::GoldAmountLabel>("Balance");
        rewardLabel = Labelled<game::GoldRewardLabel>("Reward");
        offerLabel = Labelled<game::GoldMultiplyAmountLabel>("Offer");
        engine::GameObject* container = world.World().CreateObject("RewardContainer");
        rewardGroup = container->AddComponent<engine::CanvasGroup>();
        rewardGroup->alpha = 0.5f;  // neither of the values a finish sets
        container->AddComponent<game::GoldRewardContainer>();
        engine::GameObject* button = world.World().CreateObject("Multiply");
        // The group and the button are added ahead of GoldMultiplyButton, so they are already on
        // the object when that component arrives.
        multiplyGroup = button->AddComponent<engine::CanvasGroup>();
        multiplyClick = button->AddComponent<engine::Button>();
        multiplyButton = button->AddComponent<game::GoldMultiplyButton>();
        world.Frames(1);
        return *controller;
    }

    template <class T>
    engine::Label* Labelled(const std::string& name) {
        engine::GameObject* object = world.World().CreateObject(name);
        engine::Label* label = object->AddComponent<engine::Label>();
        // The dash marks a label that has not been written. The offer test relies on it: a stage
        // finish without an offer must leave "-" in the offer label, not a number.
        label->text = "-";
        object->AddComponent<T>();
        return label;
    }

    // A segment of `count` targets side by side; each target carries its spawner on a child, except
    // those listed in `bare`.
    game::SegmentView* Segment(int count, std::vector<int> bare = {}) {
        // The counter starts at 1 and keeps rising through a test, so names stay distinct. The
        // first segment is "Segment1", which the warning about a target without a spawner is
        // checked against.
        engine::GameObject* root = world.World().CreateObject("Segment" + std::to_string(++_segments));
        auto* segment = root->AddComponent<game::SegmentView>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* target =
                world.World().CreateObject("Target" + std::to_string(i), &root->GetTransform());
            // Targets stand one unit apart along X, so a coin thrown from the wrong target's
            // spawner misses its expected position by a whole unit.
            target->GetTransform().SetLocalPosition(engine::Vec3(static_cast<float>(i), 0.0f, 2.0f));
            target->AddComponent<game::ElectroColorTarget>();
            if (std::find(bare.begin(), bare.end(), i) != bare.end()) continue;
            engine::GameObject* spawner = world.World().CreateObject("Spawner", &target->GetTransform());
            // The spawner sits 0.6 above its target, which tells the two origins apart. For an
            // unturned target at (1, 0, 2) the coin belongs at (1, 1.1, 2.25): target, plus 0.6
            // up, plus the configured offset.
            spawner->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.6f, 0.0f));
            spawner->AddComponent<GoldSpawner>();
        }
        return segment;
    }

    // Asks the controller's own map and not the object hierarchy. The result is therefore null for
    // a target the controller has not mapped, even when a spawner exists under it. An index past
    // the end throws through at().
    GoldSpawner* SpawnerOf(game::SegmentView* segment, int index) {
        return controller->GetSpawnerFor(segment->GetTargetsInSegment().at(static_cast<std::size_t>(index)));
    }
    static std::vector<game::GoldCoin*> CoinsUnder(GoldSpawner* spawner) {
        return spawner->GetGameObject().GetComponentsInChildren<game::GoldCoin>(true);
    }

    // Plays a stage up to its finish: started, one segment of `targets` solved, finished.
    void PlayStage(int targets, bool success) {
        // The order follows a real stage: the start resets the tally, the spawn maps targets to
        // spawners, and the solved segment pays. The log is cleared just before the finish, so
        // afterwards events holds what StageFinished caused and not the payments. Zero targets
        // gives an empty segment and a stage that earned nothing.
        game::StagesControllerEvents::StageStarted.Raise(1);
        game::SegmentView* segment = Segment(targets);
        game::SegmentsControllerEvents::SegmentsSpawned.Raise({segment});
        game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
        events.clear();
        game::StagesControllerEvents::StageFinished.Raise(1, success);
    }

    // The fallback is a value that no test stores, so a missing key cannot pass for a balance of
    // 0.
    int Stored(int fallback = -999) { return world.Settings().GetInt(kGold, fallback); }

    testing_support::TestWorld world;
    game::LocalPublisherBridge bridge{":memory:"};
    game::GoldConfig config;
    game::SegmentsConfig segmentsConfig;
    game::ElectroColorsConfig colors;
    GoldController* controller = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Label* rewardLabel = nullptr;
    engine::Label* offerLabel = nullptr;
    engine::CanvasGroup* rewardGroup = nullptr;
    engine::CanvasGroup* multiplyGroup = nullptr;
    engine::Button* multiplyClick = nullptr;
    game::GoldMultiplyButton* multiplyButton = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> warnings;

private:
    int _sink = -1;
    int _segments = 0;
};

TEST_F(GoldTest, TheStoredBalanceFillsEveryBalanceLabelBeforeTheFirstFrame) {
    world.Settings().SetInt(kGold, 120);
    Start();
    EXPECT_EQ(controller->GetGoldAmount(), 120);
    // Exactly one line is expected, so a second start-up raise would fail as well as a missing
    // one.
    EXPECT_EQ(events, std::vector<std::string>{"balance 120"});
    EXPECT_EQ(balanceLabel->text, "120");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GoldTest, AFirstRunStartsFromNothingAndWritesNothingYet) {
    Start();
    EXPECT_EQ(controller->GetGoldAmount(), 0);
    // The label has changed from its dash to "0", so the start-up raise happens for an empty
    // balance too.
    EXPECT_EQ(balanceLabel->text, "0");
    EXPECT_FALSE(world.Settings().HasKey(kGold));
}

TEST_F(GoldTest, ASolvedSegmentPaysEachTargetAtOnceAndRampsItsCoinsOverHalfASecond) {
    world.Settings().SetInt(kGold, 100);
    Start();
    game::SegmentView* segment = Segment(4);
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({segment});
    events.clear();
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);

    // A target pays 5 and raises its own change, so four targets give four rising balances from
    // 100 and not a single jump to 120.
    EXPECT_EQ(events, (std::vector<std::string>{"balance 105", "balance 110", "balance 115", "balance 120"}));
    EXPECT_EQ(controller->GetGoldCollectedInThisStage(), 20);
    EXPECT_EQ(balanceLabel->text, "120");
    EXPECT_EQ(Stored(), 100) << "gold from targets waits for the next write";
    // The delay is 0.5 * index / count. With four targets that is 0, 0.125, 0.25 and 0.375, so the
    // last coin comes before the half second is up.
    const float expectedDelays[] = {0.0f, 0.125f, 0.25f, 0.375f};
    for (int i = 0; i < 4; ++i) {
        GoldSpawner* spawner = SpawnerOf(segment, i);
        ASSERT_NE(spawner, nullptr) << i;
        EXPECT_TRUE(spawner->IsScheduled()) << i;
        EXPECT_FLOAT_EQ(spawner->GetDelayTimer(), expectedDelays[i]) << i;
    }
}

TEST_F(GoldTest, CoinsAppearInListOrderAtTheSpawnerPlusTheOffsetUnrotatedAndGoAfterTheirLifetime) {
    Start();
    game::SegmentView* segment = Segment(4);
    // A turned target must still throw an upright coin.
    segment->GetTargetsInSegment()[1]->GetTransform().SetLocalEulerAngles(engine::Vec3(0, 90, 30));
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({segment});
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);

    // A fixed step keeps the frame count predictable, since the checks below fall within a few
    // frames of the delays and of the lifetime.
    const float step = 1.0f / 60.0f;
    world.Frames(1, step);
    EXPECT_EQ(CoinsUnder(SpawnerOf(segment, 0)).size(), 1u) << "the first coin comes on the next frame";
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(CoinsUnder(SpawnerOf(segment, i)).empty()) << i;

    world.Seconds(0.13f, step);  // past the second target's 0.125 s, short of the third's 0.25 s
    EXPECT_EQ(CoinsUnder(SpawnerOf(segment, 1)).size(), 1u);
    EXPECT_TRUE(CoinsUnder(SpawnerOf(segment, 2)).empty());

    // About 0.447 s have now passed in total (0.017 + 0.13 + 0.3), beyond the last delay of 0.375
    // s, while the first coin is still far from its 1.5 s.
    world.Seconds(0.3f, step);
    for (int i = 0; i < 4; ++i) {
        GoldSpawner* spawner = SpawnerOf(segment, i);
        const std::vector<game::GoldCoin*> coins = CoinsUnder(spawner);
        ASSERT_EQ(coins.size(), 1u) << "one coin per target, " << i;
        EXPECT_FALSE(spawner->IsScheduled());
        EXPECT_EQ(&coins[0]->GetTransform().Parent()->GetGameObject(), &spawner->GetGameObject());
        // The template's coin does not move, so its pose is where it was made.
        const engine::Vec3 wanted = spawner->GetTransform().Position() + config.goldSpawnOffset;
        // The offset is added in world axes. For the turned target the spawner's own position
        // swings with its parent, but the 0.5 up and 0.25 forward do not turn with it.
        const engine::Vec3 position = coins[0]->GetTransform().Position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(position[axis], wanted[axis], 1e-4f) << i;
        const engine::Quat rotation = coins[0]->GetTransform().Rotation();
        // A quaternion and its negation describe the same rotation, so the absolute value of w is
        // compared. A magnitude of 1 means no rotation.
        EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-4f) << i;
    }

    // The first coin was made one frame in; it lives its 1.5 s from then.
    game::GoldCoin* first = CoinsUnder(SpawnerOf(segment, 0)).at(0);
    // The first coin is about 0.43 s old here. Adding 1.5 - 0.43 - 2 frames brings it to two
    // frames short of its end, and the four frames after that carry it past. The margin on both
    // sides absorbs rounding to whole frames.
    world.Seconds(1.5f - 0.43f - 2 * step, step);
    EXPECT_EQ(CoinsUnder(SpawnerOf(segment, 0)).size(), 1u) << "still within its lifetime";
    EXPECT_GT(first->lifetime, 0.0f);
    world.Seconds(4 * step, step);
    EXPECT_TRUE(CoinsUnder(SpawnerOf(segment, 0)).empty());
    // The last coin ends at about 0.375 + 1.5 = 1.875 s. The clock reads about 1.55 s before this
    // wait and 2.05 s after it.
    world.Seconds(0.5f, step);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(CoinsUnder(SpawnerOf(segment, i)).empty()) << i;
}

TEST_F(GoldTest, AskingForACoinAgainBeforeItComesReplacesTheDelayAndMakesOneCoin) {
    Start();
    game::SegmentView* segment = Segment(1);
    GoldSpawner* spawner =
        segment->GetTargetsInSegment()[0]->GetGameObject().GetComponentInChildren<GoldSpawner>();
    // The second call comes at 0.2 s with a delay of 0.3, so the coin is due at 0.5. At 0.45 there
    // is none, although the first delay would have ended at 0.4. At 0.55 there is one. The last
    // look, at about 1.05, is within that coin's 1.5 s lifetime, so a count of one also rules out
    // a second coin.
    spawner->SpawnCoin(0.4f);
    world.Seconds(0.2f);
    spawner->SpawnCoin(0.3f);
    world.Seconds(0.25f);
    EXPECT_TRUE(CoinsUnder(spawner).empty()) << "the new delay runs from the second call";
    world.Seconds(0.1f);
    EXPECT_EQ(CoinsUnder(spawner).size(), 1u);
    world.Seconds(0.5f);
    EXPECT_EQ(CoinsUnder(spawner).size(), 1u);
}

TEST_F(GoldTest, ATargetWithoutASpawnerStillPaysAndIsReportedOnceAtTheSpawn) {
    Start();
    game::SegmentView* segment = Segment(3, {1});
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({segment});
    // The report comes from mapping the targets at the spawn, before anything is paid.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Segment1/Target1"), std::string::npos) << warnings[0];
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
    EXPECT_EQ(controller->GetGoldAmount(), 15);
    EXPECT_EQ(SpawnerOf(segment, 1), nullptr);
    // The target without a spawner keeps its place in the ramp. The third of three still waits 0.5
    // * 2 / 3, about 0.333 s, instead of moving up to the second slot.
    EXPECT_FLOAT_EQ(SpawnerOf(segment, 2)->GetDelayTimer(), 0.5f * 2 / 3);
    EXPECT_EQ(warnings.size(), 1u) << "paying does not report it again";
}

TEST_F(GoldTest, EachSpawnMapsTheTargetsOfItsSegmentsAndForgetsTheLastStages) {
    Start();
    game::SegmentView* first = Segment(2);
    game::SegmentView* second = Segment(3);
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({first, second});
    EXPECT_NE(SpawnerOf(first, 1), nullptr);
    EXPECT_NE(SpawnerOf(second, 2), nullptr);
    EXPECT_NE(SpawnerOf(first, 0), SpawnerOf(second, 0));

    game::SegmentView* next = Segment(1);
    // The old segments are still alive in the world, so the null lookup below shows that the map
    // was replaced, not that the objects went away.
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({next});
    EXPECT_EQ(SpawnerOf(first, 0), nullptr) << "the previous stage's targets are forgotten";
    EXPECT_NE(SpawnerOf(next, 0), nullptr);
    // A segment of the old stage finishing late pays but throws no coin from a forgotten spawner.
    GoldSpawner* old = first->GetTargetsInSegment()[0]->GetGameObject().GetComponentInChildren<GoldSpawner>();
    game::SegmentsControllerEvents::SegmentFinished.Raise(first, 0);
    EXPECT_FALSE(old->IsScheduled());
}

TEST_F(GoldTest, TheBalanceIsWrittenByAddGoldSpendGoldAndEveryStageFinishButNotByStageGold) {
    struct Case {
        std::string name;
        // A plain function pointer is enough because the lambdas capture nothing. The controller
        // comes in as an argument since it does not exist until the loop has called Start().
        void (*act)(GoldController&);
        int stored;  // after AddStageGold(7) and the action, from a stored 100
    };
    // The 7 is in the balance but not yet in the store, so the next write carries it along: 100 +
    // 7 + 10 = 117 for the add, 100 + 7 - 30 = 77 for the spend, and 107 for a finish, won or
    // lost.
    const std::vector<Case> cases = {
        {"stage gold alone", [](GoldController&) {}, 100},
        {"add", [](GoldController& c) { c.AddGold(10); }, 117},
        {"spend", [](GoldController& c) { c.SpendGold(30); }, 77},
        {"won stage", [](GoldController&) { game::StagesControllerEvents::StageFinished.Raise(1, true); },
         107},
        {"lost stage", [](GoldController&) { game::StagesControllerEvents::StageFinished.Raise(1, false); },
         107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first leaves one controller to answer the events of this case. The settings
        // outlive the world, so the stored 100 is put back as well.
        world.World().Clear();
        world.Settings().SetInt(kGold, 100);
        Start();
        controller->AddStageGold(7);
        EXPECT_EQ(Stored(), 100);
        c.act(*controller);
        EXPECT_EQ(Stored(), c.stored);
    }
}

TEST_F(GoldTest, AStageFinishDefinesTheTallyThenDecidesTheOffer) {
    struct Case {
        std::string name;
        int targets;
        bool adReady;
        bool success;
        std::vector<std::string> events;
        bool buttonShown;
        float containerAlpha;
    };
    // Eight targets at 5 gold make a tally of 40, and the offer is three times that, 120. A won
    // stage reports the advert location even when there is nothing to offer, while a lost stage
    // skips that report altogether.
    const std::vector<Case> cases = {
        {"won with gold, advert ready",
         8,
         true,
         true,
         {"defined 40", "offer 120", "location MultiplyGold offered"},
         true,
         1.0f},
        {"won with no gold", 0, true, true, {"defined 0", "location MultiplyGold none"}, false, 1.0f},
        {"won, advert not ready", 8, false, true, {"defined 40", "location MultiplyGold none"}, false, 1.0f},
        {"lost", 8, true, false, {"defined 40"}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.World().Clear();
        // The previous case wrote its balance at the stage finish. Without this, that gold would
        // be added to the totals checked below.
        world.Settings().DeleteAll();
        events.clear();
        // The bridge belongs to the fixture and keeps its state between cases, so readiness is set
        // for both outcomes and before the stage finishes.
        bridge.SetAdReady(GoldController::kMultiplyGoldAdLocation, c.adReady);
        Start();
        PlayStage(c.targets, c.success);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(rewardLabel->text, std::to_string(c.targets * 5));
        EXPECT_EQ(multiplyButton->IsShown(), c.buttonShown);
        // Hidden means transparent and also closed to input. A group with alpha 0 that still
        // blocked raycasts would swallow clicks meant for what lies beneath it.
        EXPECT_FLOAT_EQ(multiplyGroup->alpha, c.buttonShown ? 1.0f : 0.0f);
        EXPECT_EQ(multiplyGroup->interactable, c.buttonShown);
        EXPECT_EQ(multiplyGroup->blocksRaycasts, c.buttonShown);
        EXPECT_EQ(offerLabel->text, c.buttonShown ? "120" : "-");
        EXPECT_FLOAT_EQ(rewardGroup->alpha, c.containerAlpha);
        // Gold earned is kept and written whatever the outcome.
        EXPECT_EQ(controller->GetGoldAmount(), c.targets * 5);
        // For the stage without gold this expects a written 0. A skipped write would show as the
        // -999 fallback.
        EXPECT_EQ(Stored(), c.targets * 5);
    }
}

TEST_F(GoldTest, TheTallyRunsFromStageStartAndSurvivesALostStageUntilTheNextStart) {
    Start();
    PlayStage(4, false);
    EXPECT_EQ(controller->GetGoldCollectedInThisStage(), 20);
    // Solved after the lost stage finished and without a new start, these two targets add 10 to
    // the same tally, taking it from 20 to 30.
    game::SegmentView* more = Segment(2);
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({more});
    game::SegmentsControllerEvents::SegmentFinished.Raise(more, 0);
    EXPECT_EQ(controller->GetGoldCollectedInThisStage(), 30);
    game::StagesControllerEvents::StageStarted.Raise(2);
    EXPECT_EQ(controller->GetGoldCollectedInThisStage(), 0);
    EXPECT_EQ(controller->GetGoldAmount(), 30) << "a start resets the tally, not the balance";
}

TEST_F(GoldTest, AnApprovedMultiplyPaysTheRestOfTheOfferOncePerAdvert) {
    Start();
    PlayStage(8, true);  // 40 gold during play
    ASSERT_TRUE(multiplyButton->IsShown());
    ASSERT_TRUE(multiplyClick->IsInteractable());
    events.clear();
    // A click asks for the advert and pays nothing itself. Payment waits for the approval call
    // below, so two clicks give two requests and no change of balance.
    multiplyClick->Click();
    multiplyClick->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"ad asked 120", "ad asked 120"}));
    EXPECT_TRUE(multiplyButton->IsShown()) << "a click leaves the offer up";

    events.clear();
    // The 40 earned in play is already in the balance, so an approval adds the offer less the
    // tally: 120 - 40 = 80. That makes 120 after the first approval and 200 after the second.
    controller->OnMultiplyGoldForAdApproved();
    EXPECT_EQ(events, std::vector<std::string>{"balance 120"});
    EXPECT_EQ(Stored(), 120);
    EXPECT_EQ(balanceLabel->text, "120");
    EXPECT_EQ(controller->GetGoldCollectedInThisStage(), 40) << "only the next start resets the tally";
    controller->OnMultiplyGoldForAdApproved();
    EXPECT_EQ(controller->GetGoldAmount(), 200) << "the second advert pays once more";

    // Asking for the next stage is what takes the offer down, before that stage has started.
    game::StagesControllerEvents::RequestStageSpawn.Raise(2, nullptr);
    EXPECT_FALSE(multiplyButton->IsShown());
    EXPECT_FALSE(multiplyGroup->interactable);
}

TEST_F(GoldTest, APurchaseSpendsItsPriceAndWritesTheRestAtOnce) {
    world.Settings().SetInt(kGold, 300);
    Start();
    // The purchase reaches the controller through the skins event and not by a direct call, so
    // this covers the subscription as well as the sum.
    game::SkinsControllerEvents::RequestPayment.Raise(250, game::SkinType::PowerBox);
    EXPECT_EQ(controller->GetGoldAmount(), 50);
    EXPECT_EQ(Stored(), 50);
    EXPECT_EQ(balanceLabel->text, "50");
}

TEST_F(GoldTest, EachOtherPayerAddsItsAmountAndWritesIt) {
    struct Case {
        std::string name;
        void (*pay)(GoldController&);
        int added;
        std::vector<std::string> events;
    };
    // The neon set and debug amounts do not come from the caller; the gift and the free gold pass
    // theirs in. Cases start from 1000, so an added 75 reads as "balance 1075".
    const std::vector<Case> cases = {
        {"neon set", [](GoldController& c) { c.OnNeonSetClaimed(nullptr); }, 300, {"balance 1300"}},
        {"gift", [](GoldController& c) { c.OnGiftOfGoldClaimed(75); }, 75, {"balance 1075"}},
        {"debug", [](GoldController& c) { c.OnRequestDebugGold(); }, 500, {"balance 1500"}},
        // The daily offer counts its use only once the gold is in.
        {"free gold",
         [](GoldController& c) { c.OnFreeCoinsClaimed(20); },
         20,
         {"balance 1020", "free gold counted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.World().Clear();
        world.Settings().SetInt(kGold, 1000);
        Start();
        // Drops the "balance 1000" raised at start-up, leaving what the payer caused.
        events.clear();
        c.pay(*controller);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Stored(), 1000 + c.added);
    }
}

TEST_F(GoldTest, SumsStopAtTheEndsOfTheIntegerRange) {
    world.Settings().SetInt(kGold, INT_MAX - 3);
    Start();
    // The plain sum would pass INT_MAX by 7, and signed overflow is undefined in C++. The balance
    // must stop at the top of the range, which the next step confirms by spending INT_MAX and
    // landing on 0.
    controller->AddGold(10);
    EXPECT_EQ(controller->GetGoldAmount(), INT_MAX);
    controller->SpendGold(INT_MAX);
    EXPECT_EQ(controller->GetGoldAmount(), 0);
}

TEST_F(GoldTest, AStoredBalanceThatIsNotASaneIntegerStartsFromZeroAndIsKept) {
    struct Case {
        std::string name;
        void (*store)(engine::StoredSettings&);
        int balance;
        std::string warning;  // "" for none
        std::string kept;     // under Gold_Damaged; "" for nothing kept
    };
    // A stored value can be rejected or converted. Rejected values start the balance at 0 and keep
    // their text, so -40 is kept as "-40". The text "120" is a usable number: it becomes the
    // balance, is reported, and leaves nothing behind. When a damaged value is already kept, the
    // new one is appended after "; " and does not replace it.
    const std::vector<Case> cases = {
        {"negative", [](engine::StoredSettings& s) { s.SetInt(kGold, -40); }, 0, "below 0", "-40"},
        {"words", [](engine::StoredSettings& s) { s.SetString(kGold, "lots"); }, 0, "\"lots\", not a balance",
         "lots"},
        {"empty text", [](engine::StoredSettings& s) { s.SetString(kGold, ""); }, 0, "not a balance", ""},
        {"number as text", [](engine::StoredSettings& s) { s.SetString(kGold, "120"); }, 120, "read as", ""},
        {"negative text", [](engine::StoredSettings& s) { s.SetString(kGold, "-5"); }, 0, "not a balance",
         "-5"},
        {"an earlier damage stays",
         [](engine::StoredSettings& s) {
             s.SetString(kDamaged, "old");
             s.SetInt(kGold, -1);
         },
         0, "below 0", "old; -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.World().Clear();
        // Removes the kept text of the previous case too, or the next damaged value would be
        // appended to it and the exact comparison would fail.
        world.Settings().DeleteAll();
        warnings.clear();
        c.store(world.Settings());
        Start();
        EXPECT_EQ(controller->GetGoldAmount(), c.balance);
        EXPECT_EQ(balanceLabel->text, std::to_string(c.balance));
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("\"Gold\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
        EXPECT_EQ(world.Settings().GetString(kDamaged), c.kept);
        // The next write stores a proper balance; what was kept stays.
        controller->AddGold(5);
        // The write goes through as an integer whatever type was stored before: 125 after the text
        // "120", and 5 after the rejected values.
        EXPECT_EQ(Stored(), c.balance + 5);
        EXPECT_EQ(world.Settings().GetString(kDamaged), c.kept);
    }
}

// A value no integer read can return (written behind the store's back) gets the store's own warning and
// leaves a note of what was lost; the game goes on from 0.
TEST_F(GoldTest, AStoredBalanceOutOfTheIntegerRangeStartsFromZeroAndLeavesANote) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gold-range-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    { engine::StoredSettings(file).SetInt(kGold, 1); }
    // The store that created the settings table was a temporary and is gone by now, so this
    // connection has the file to itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite holds integers of up to 64 bits, so the column accepts 99999999999 although it is far
    // above the int limit of 2147483647.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 99999999999 WHERE key = 'Gold'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        engine::StoredSettings store(file);
        // The controller has to read this file, so the store becomes the current one before
        // Start(). Checks in this block ask it directly, because Stored() reads the world's own
        // settings.
        engine::StoredSettings::SetCurrent(&store);
        Start();
        EXPECT_EQ(controller->GetGoldAmount(), 0);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"Gold\""), std::string::npos) << warnings[0];
        // The number does not fit the integer read, so a fixed note stands in for the value where
        // the other cases keep its text.
        EXPECT_EQ(store.GetString(kDamaged), "(unreadable integer)");
        controller->AddGold(5);
        EXPECT_EQ(store.GetInt(kGold), 5);
        // The components go while their store is still alive and current. The world's settings are
        // then made current again, before the local store ends with this block and would leave a
        // dangling pointer.
        world.World().Clear();
        engine::StoredSettings::SetCurrent(&world.Settings());
    }
    // Placed after the block so that the store has been destroyed before its file is deleted.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace economy_test
