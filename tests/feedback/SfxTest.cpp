// The sound-effects controller as the buttons and the stage flow reach it: which tap each button asks
// for, the stage result sounds, and the stored switch with its toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/SFXController.h"
#include "game/feedback/ui/MusicEnabledToggle.h"
#include "game/feedback/ui/SFXButton.h"
#include "tests/feedback/FeedbackWorld.h"

namespace feedback_test {
namespace {

// Clicks real buttons and raises stage events, then checks which clips the audio device was asked
// to play and at what volume. The constructor fills the configuration and binds it. Start then
// builds the controller and its toggle, so a test that needs a stored switch value must write it
// before calling Start. Buttons are added after that with MakeButton, and Heard turns the device's
// record into clip ids that can be compared with a list.
class SfxTest : public ::testing::Test {
protected:
    SfxTest() {
        config.tapPositive = &positive;
        config.tapNegative = &negative;
        config.tapPurchase = &purchase;
        config.stageSuccess = &success;
        config.stageFailure = &failure;
        // The container gets the address of the fixture's own config, with all five clips already
        // set, before Start adds the component that plays them.
        fw.world.Container().Bind(&config);
    }

    // Kept out of the constructor so that a test can change the settings first. The controller and
    // toggle pointers stay null until this has run, and the closing frame lets the new objects
    // take part in one update before the test acts.
    void Start() {
        engine::World& w = fw.world.World();
        w.BeginBatch();
        engine::GameObject* object = w.CreateObject("SFX");
        object->AddComponent<engine::AudioSource>();
        controller = object->AddComponent<game::SFXController>();
        toggle = fw.MakeToggle<game::SFXEnabledToggle>("SfxToggle");
        w.EndBatch();
        fw.world.Frames(1);
    }
    engine::Button* MakeButton(bool isPositive, bool isNegative, bool isPurchase) {
        engine::World& w = fw.world.World();
        w.BeginBatch();
        engine::GameObject* object = w.CreateObject("Tap");
        auto* button = object->AddComponent<engine::Button>();
        auto* sfx = object->AddComponent<game::SFXButton>();
        // The flags are written while the batch is still open, so the button is fully set up
        // before it is handed back to be clicked.
        sfx->isPositive = isPositive;
        sfx->isNegative = isNegative;
        sfx->isPurchase = isPurchase;
        w.EndBatch();
        return button;
    }
    // Clip ids in the order the device was asked to play them.
    std::vector<std::string> Heard() const {
        std::vector<std::string> ids;
        // Volume is not looked at here, so a play at volume zero is listed like an audible one.
        for (const auto& record : fw.device->Plays()) ids.push_back(record.clip);
        return ids;
    }

    FeedbackWorld fw;
    Clip positive{"Positive"};
    Clip negative{"Negative"};
    Clip purchase{"Purchase"};
    Clip success{"Success"};
    Clip failure{"Failure"};
    game::SFXConfig config;
    game::SFXController* controller = nullptr;
    game::SFXEnabledToggle* toggle = nullptr;
};

TEST_F(SfxTest, EachClickAsksForOneTapByPrecedenceAndAFlaglessButtonStaysSilent) {
    struct Case {
        bool isPositive, isNegative, isPurchase;
        std::vector<std::string> heard;
    };
    // Positive wins over negative and negative over purchase: with all three flags set only
    // "Positive" is expected, and with no flag nothing at all.
    const Case cases[] = {
        {true, false, false, {"Positive"}}, {true, true, true, {"Positive"}},
        {false, true, false, {"Negative"}}, {false, true, true, {"Negative"}},
        {false, false, true, {"Purchase"}}, {false, false, false, {}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isPositive) + std::to_string(c.isNegative) +
                     std::to_string(c.isPurchase));
        fw.device->StopAll();
        // Counted after StopAll and just before the click, so the slice below holds only what this
        // click added. If five taps are already listed, the flagless button must leave the tail
        // after index 5 empty.
        const std::size_t before = fw.device->Plays().size();
        MakeButton(c.isPositive, c.isNegative, c.isPurchase)->Click();
        const std::vector<std::string> all = Heard();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.heard);
    }
}

TEST_F(SfxTest, TheStageResultPlaysItsSoundAndTapsMayOverlap) {
    Start();
    game::StagesControllerEvents::StageFinished.Raise(2, true);
    game::StagesControllerEvents::StageFinished.Raise(2, false);
    engine::Button* tap = MakeButton(true, false, false);
    // No frame runs between the two clicks, so the second tap must not replace or swallow the
    // first.
    tap->Click();
    tap->Click();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Success", "Failure", "Positive", "Positive"}));
}

TEST_F(SfxTest, TheToggleStoresTheSwitchAndTheEffectsFollowIt) {
    Start();
    engine::Button* tap = MakeButton(true, false, false);
    std::vector<bool> reported;
    // The handler captures a local vector by reference and is registered under this, so it has to
    // be removed before the test returns.
    game::SFXController::SoundEffectsEnabled.Add(this, [&](bool on) { reported.push_back(on); });

    toggle->GetButton()->Click();
    // The fallback of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(fw.world.Settings().GetInt("SfxEnabled", -1), 0);
    EXPECT_FALSE(controller->CanPlay());
    EXPECT_EQ(FeedbackWorld::Icon(*toggle), "off");
    // One click reports the new value twice, so a change in how often the event is raised fails
    // here.
    EXPECT_EQ(reported, (std::vector<bool>{false, false}));
    tap->Click();
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    // Switched-off effects still reach the device, only at volume zero, which is why the volume is
    // checked and not the absence of a play.
    EXPECT_EQ(fw.PlaysOf("Positive").back().volume, 0.0f);
    EXPECT_EQ(fw.PlaysOf("Success").back().volume, 0.0f);

    toggle->GetButton()->Click();
    EXPECT_EQ(fw.world.Settings().GetInt("SfxEnabled", -1), 1);
    EXPECT_EQ(FeedbackWorld::Icon(*toggle), "on");
    tap->Click();
    EXPECT_GT(fw.PlaysOf("Positive").back().volume, 0.0f);
    game::SFXController::SoundEffectsEnabled.RemoveObject(this);
}

TEST_F(SfxTest, StoredOffIsShownAndObeyedFromTheStart) {
    fw.world.Settings().SetInt("SfxEnabled", 0);
    Start();
    EXPECT_EQ(FeedbackWorld::Icon(*toggle), "off");
    MakeButton(true, false, false)->Click();
    // An assertion that stops the test, because calling back on an empty list is undefined.
    ASSERT_EQ(fw.PlaysOf("Positive").size(), 1u);
    EXPECT_EQ(fw.PlaysOf("Positive").back().volume, 0.0f);
    // Neither starting up nor playing a tap may overwrite the stored choice.
    EXPECT_EQ(fw.world.Settings().GetInt("SfxEnabled", -1), 0);
}

}  // namespace
}  // namespace feedback_test
