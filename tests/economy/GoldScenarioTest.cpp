// Gold in the shipped game: every target box of a spawned stage throws its coins from its own spawner
// and the shipped coin leaves again; both balance labels show the stored balance; after a won stage the
// reward and the multiply offer show in the stage result without covering its continue button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GoldCoin.h"
#include "game/economy/GoldController.h"
#include "game/economy/GoldSpawner.h"
#include "game/economy/ui/GoldAmountLabel.h"
#include "game/economy/ui/GoldMultiplyButton.h"
#include "game/economy/ui/GoldRewardLabel.h"
#include "game/levels/SegmentView.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"

namespace economy_test {
namespace {

using game::GoldController;

// Plays the real "Main" scene in a new engine for each test and checks gold from the outside: the
// controller's totals, the coins in the world, the label texts and the button a tap reaches. A
// test calls Play first, because there is no engine before it, then raises the segment or stage
// event itself instead of solving a board, and runs frames until the timed effects are over.
// Problems logged on the way collect in one list, which two of the tests require to be empty. The
// silent crash reporter and the local bridge stay installed until the engine is gone.
class SilentCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

class ShippedGold : public ::testing::Test {
protected:
    ShippedGold() {
        engine::Log::SetConsoleEnabled(false);
        // The sink captures this fixture, so it has to be removed before the fixture's members go.
        // The text arrives as a view and is copied into a string, which keeps it readable after
        // the log call returns.
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (engine::IsProblem(level)) complaints.emplace_back(text);
        });
        game::PublisherBridge::SetCurrent(&_bridge);
        game::CrashReporter::SetCurrent(&_crash);
    }
    ~ShippedGold() override {
        // The engine goes first, while the bridge, the crash reporter and the sink are still in
        // place, so its shutdown still finds them and its problems are still recorded. Leaving it
        // to the member destructors would run it after both had been set to null.
        _engine.reset();
        game::PublisherBridge::SetCurrent(nullptr);
        game::CrashReporter::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // "Main" with a stored balance, played until its first boards are on the stage.
    void Play(int storedGold) {
        engine::EngineOptions options;
        options.inMemorySettings = true;
        _engine = std::make_unique<engine::Engine>(options);
        // The balance is written between creating the engine and loading the scene: the settings
        // belong to this engine, and the scene has to find the value when it starts.
        _engine->Settings().SetInt("Gold", storedGold);
        _engine->LoadSceneNow("Main");
        // Stops at the first frame with a target box and gives up after 120, so a stage that fails
        // to spawn ends in the assertion below rather than in an endless loop.
        for (int i = 0; i < 120 && All<game::ElectroColorTarget>().empty(); ++i) _engine->RunFrames(1);
        _engine->RunFrames(2);
        ASSERT_FALSE(All<game::ElectroColorTarget>().empty()) << "the first stage spawned no target box";
    }

    template <class T>
    std::vector<T*> All() const {
        return _engine->GetWorld().FindAll<T>(true);
    }
    // at(0) throws when the scene has no controller, which fails the test instead of reading past
    // an empty vector.
    GoldController& Gold() const { return *All<GoldController>().at(0); }
    engine::Engine& Game() { return *_engine; }

    // The button a tap at the centre of `object` reaches.
    engine::Button* ButtonHitAt(const engine::GameObject& object) {
        auto* ui = _engine->GetWorld().GetSystem<engine::UiSystem>();
        // Only the centre point is tested. When something else lies over it, the raycast leads to
        // another button or to none, so comparing the result with the object's own button shows
        // whether that spot is free.
        const engine::Vec2 centre = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        return engine::UiSystem::ButtonFor(ui->Raycast(centre));
    }

    std::vector<std::string> complaints;

private:
    // Declared before the engine, as is the crash reporter, so both are also destroyed after it.
    game::LocalPublisherBridge _bridge{":memory:"};
    SilentCrashReporter _crash;
    std::unique_ptr<engine::Engine> _engine;
    int _sink = -1;
};

TEST_F(ShippedGold, BothBalanceLabelsShowTheStoredBalance) {
    Play(250);
    const std::vector<game::GoldAmountLabel*> labels = All<game::GoldAmountLabel>();
    std::vector<std::string> windows;
    for (game::GoldAmountLabel* label : labels) {
        EXPECT_EQ(label->GetGameObject().GetComponent<engine::Label>()->text, "250");
        windows.push_back(label->GetGameObject().Path());
    }
    const auto inWindow = [&](const std::string& name) {
        // The match must begin at index 0 and end in a slash, so "Canvas/MainMenu/Top" counts for
        // "MainMenu" while "Canvas/MainMenuOld/Top" does not.
        for (const std::string& path : windows)
            if (path.find("Canvas/" + name + "/") == 0) return true;
        return false;
    };
    EXPECT_TRUE(inWindow("MainMenu"));
    EXPECT_TRUE(inWindow("Gameplay"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedGold, EverySolvedTargetThrowsAShippedCoinThatLeavesAgain) {
    Play(0);
    const std::vector<game::SegmentView*> segments = All<game::SegmentView>();
    ASSERT_FALSE(segments.empty());
    game::SegmentView* segment = segments.front();
    const std::vector<game::ElectroColorTarget*> targets = segment->GetTargetsInSegment();
    ASSERT_FALSE(targets.empty());
    // Covers the targets of every segment in the world, not just those of the one finished below.
    for (game::ElectroColorTarget* target : All<game::ElectroColorTarget>())
        EXPECT_NE(Gold().GetSpawnerFor(target), nullptr) << target->GetGameObject().Path();

    // Raising the event stands for solving the board. The next line reads the balance with no
    // frame in between, so the gold must be booked during the event and not when the coins land;
    // three targets, for example, give 60 at once.
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
    EXPECT_EQ(Gold().GetGoldAmount(), 20 * static_cast<int>(targets.size()));  // the shipped goldForTarget
    Game().RunFrames(40);                                                      // past the half-second ramp
    for (game::ElectroColorTarget* target : targets) {
        const game::GoldSpawner* spawner = Gold().GetSpawnerFor(target);
        // Counting below each target's own spawner ties the coin to its box: a spawner shared by
        // two targets would hold two coins, and a coin thrown elsewhere would leave this count at
        // 0.
        EXPECT_EQ(spawner->GetGameObject().GetComponentsInChildren<game::GoldCoin>(true).size(), 1u)
            << target->GetGameObject().Path();
    }
    // At sixty frames a second, the 40 frames above are about 0.67 s, past the ramp but within a
    // coin's 1.5 s. A coin thrown at the end of the ramp is over at 2 s, or frame 120, and the
    // check comes at frame 160.
    Game().RunFrames(120);  // every coin's 1.5 s are over
    EXPECT_TRUE(All<game::GoldCoin>().empty());
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedGold, AWonStageShowsItsRewardAndAnOfferThatLeavesTheContinueButtonFree) {
    Play(0);
    game::SegmentView* segment = All<game::SegmentView>().front();
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
    // Read before the stage ends and used as the expected label text, so the test holds for
    // whatever number of targets the segment has. It must be above 0, or there would be no reward
    // to show.
    const int earned = Gold().GetGoldCollectedInThisStage();
    ASSERT_GT(earned, 0);
    game::StagesControllerEvents::StageFinished.Raise(1, true);
    Game().RunFrames(360);  // the reward moment, the window's opening and the continue button's guard time

    for (game::GoldRewardLabel* label : All<game::GoldRewardLabel>())
        EXPECT_EQ(label->GetGameObject().GetComponent<engine::Label>()->text, std::to_string(earned));
    const std::vector<game::GoldMultiplyButton*> offers = All<game::GoldMultiplyButton>();
    ASSERT_EQ(offers.size(), 1u);
    game::GoldMultiplyButton& offer = *offers.front();
    ASSERT_TRUE(offer.IsShown());
    EXPECT_EQ(offer.GetGameObject().GetComponent<game::ContinueButton>(), nullptr);
    // The offer has to be reachable itself, not merely marked as shown.
    EXPECT_EQ(ButtonHitAt(offer.GetGameObject()), offer.GetGameObject().GetComponent<engine::Button>());

    engine::GameObject* continueButton = nullptr;
    // There can be more than one continue button in the scene, so the one belonging to the stage
    // result is picked by its path.
    for (game::ContinueButton* button : All<game::ContinueButton>())
        if (button->GetGameObject().Path().find("StageFinished") != std::string::npos)
            continueButton = &button->GetGameObject();
    ASSERT_NE(continueButton, nullptr);
    // Had the offer covered the centre of the continue button, the tap would reach the offer's
    // button and this comparison would fail.
    EXPECT_EQ(ButtonHitAt(*continueButton), continueButton->GetComponent<engine::Button>());
}

}  // namespace
}  // namespace economy_test
