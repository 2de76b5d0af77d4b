// Which moments of play vibrate and with which pattern, the throttle between unforced patterns, the
// steady buzz of a cut, and the stored switch as the controller and the settings button read it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/cables/AttachementPoint.h"
#include "game/core/events/AttachementPointEvents.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/ui/ToggleHapticsButton.h"
#include "tests/feedback/FeedbackWorld.h"

namespace feedback_test {
namespace {

using game::HapticTypes;

// Raises the game's events directly and reads the patterns back from the recording haptics layer,
// so no cables, lasers or stages have to exist.
class HapticsTest : public ::testing::Test {
protected:
    // Binds the address of the member, so a test can still change the configuration before it
    // creates the controller.
    HapticsTest() { fw.world.Container().Bind(&config); }

    // The stored switch is read at creation, so tests set it first.
    game::HapticFeedbackController* MakeController() {
        controller = fw.world.World().CreateObject("Haptics")->AddComponent<game::HapticFeedbackController>();
        return controller;
    }
    // Keeps the order the controller needs: the switch is stored first, then the controller is
    // created, then one frame runs before any event is raised.
    void TurnOn() {
        fw.world.Settings().SetInt("HapticsEnabled", 1);
        MakeController();
        fw.world.Frames(1);
    }
    const std::deque<HapticTypes>& Played() const { return fw.haptics.Plays(); }

    FeedbackWorld fw;
    game::HapticFeedbackConfig config;
    // Null until MakeController runs, and dangling once a test has destroyed the object.
    game::HapticFeedbackController* controller = nullptr;
    game::AttachementPoint* point = nullptr;  // the events carry it; the haptics do not look at it
};

// A stage result matters only when lost: the same event gives Failure for false and no pattern for
// true.
TEST_F(HapticsTest, EachMomentPlaysItsConfiguredPatternAndAWonStagePlaysNone) {
    struct Case {
        const char* moment;
        // A plain function pointer, so the lambdas in the table cannot capture anything. The
        // events they raise are reachable without an object.
        void (*raise)();
        std::vector<HapticTypes> expected;
    };
    const Case cases[] = {
        {"pick-up",
         [] { game::InputControllerEvents::CablePickedUp.Raise(nullptr); },
         {HapticTypes::LightImpact}},
        {"attach",
         [] { game::AttachementPointEvents::Attached.Raise(nullptr); },
         {HapticTypes::MediumImpact}},
        {"detach", [] { game::AttachementPointEvents::Detached.Raise(nullptr); }, {HapticTypes::HeavyImpact}},
        {"segment",
         [] { game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0); },
         {HapticTypes::Success}},
        {"stage lost",
         [] { game::StagesControllerEvents::StageFinished.Raise(3, false); },
         {HapticTypes::Failure}},
        {"stage won", [] { game::StagesControllerEvents::StageFinished.Raise(3, true); }, {}},
    };
    TurnOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        // Dropping the earlier patterns lets each case compare the whole record with its own
        // expectation. The pause that follows keeps one case from throttling the next.
        fw.haptics.ClearPlays();
        fw.world.Seconds(0.5f);  // well past any wait
        c.raise();
        EXPECT_EQ(std::vector<HapticTypes>(Played().begin(), Played().end()), c.expected);
    }
}

// The configuration is changed before TurnOn, and the two values differ from the patterns the
// other tests see by default.
TEST_F(HapticsTest, PatternsComeFromTheConfiguration) {
    config.cableConnected = HapticTypes::Selection;
    config.stageFailure = HapticTypes::Warning;
    TurnOn();
    game::AttachementPointEvents::Attached.Raise(nullptr);
    // No time passes after the attach, yet this pattern plays as well, because a lost stage is
    // forced past the wait.
    game::StagesControllerEvents::StageFinished.Raise(0, false);
    EXPECT_EQ(std::vector<HapticTypes>(Played().begin(), Played().end()),
              (std::vector<HapticTypes>{HapticTypes::Selection, HapticTypes::Warning}));
}

TEST_F(HapticsTest, UnforcedPatternsWaitTheIntervalWhileResultsAlwaysPlayAndRestartIt) {
    TurnOn();
    game::InputControllerEvents::CablePickedUp.Raise(nullptr);
    fw.world.Seconds(0.1f);
    game::AttachementPointEvents::Attached.Raise(nullptr);  // 0.1 s after the pick-up: swallowed
    EXPECT_EQ(Played().size(), 1u);

    game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0);  // forced
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played().back(), HapticTypes::Success);

    fw.world.Seconds(0.15f);  // the forced pattern restarted the wait
    // By now 0.25 s have passed since the pick-up but only 0.15 s since the forced pattern. A wait
    // still counted from the pick-up would let this one through.
    game::AttachementPointEvents::Detached.Raise(nullptr);
    EXPECT_EQ(Played().size(), 2u);
    fw.world.Seconds(0.1f);
    // Plays 0.25 s after the forced pattern, although the last dropped attempt was only 0.1 s ago:
    // a dropped pattern does not restart the wait.
    game::AttachementPointEvents::Detached.Raise(nullptr);
    ASSERT_EQ(Played().size(), 3u);
    EXPECT_EQ(Played().back(), HapticTypes::HeavyImpact);
}

// The event is raised once at the start of the cut and once at its end. In between, the controller
// repeats the pattern by itself from frame to frame.
TEST_F(HapticsTest, ACutBuzzesOncePerIntervalForAsLongAsItLasts) {
    // Steps and interval that are exact in binary: a pattern every fourth frame.
    config.minimumHapticInterval = 0.25f;
    TurnOn();
    game::LaserObstaclesControllerEvents::CuttingInProgress.Raise(true);
    // Sixteen steps of 0.0625 s make one second, which holds four intervals of 0.25 s, hence four
    // patterns.
    fw.world.Frames(16, 0.0625f);
    EXPECT_EQ(std::vector<HapticTypes>(Played().begin(), Played().end()),
              std::vector<HapticTypes>(4, HapticTypes::LightImpact));

    // A pick-up during the cut competes for the same wait: it is dropped unless the wait is over.
    game::InputControllerEvents::CablePickedUp.Raise(nullptr);
    EXPECT_EQ(Played().size(), 4u);

    game::LaserObstaclesControllerEvents::CuttingInProgress.Raise(false);
    fw.world.Frames(16, 0.0625f);
    EXPECT_EQ(Played().size(), 4u);
}

// With no stored value the two readers disagree: the controller takes it as off, while the button
// shows on for a device that can vibrate. The first click therefore turns off what the button
// shows and stores 0, and only the second click makes the controller play.
TEST_F(HapticsTest, AbsentSwitchMeansSilenceWhileTheButtonShowsOnUntilTheFirstClickStoresOff) {
    MakeController();
    auto* button = fw.MakeToggle<game::ToggleHapticsButton>("Toggle");
    std::vector<bool> toggled;
    // The handler refers to a local vector, and the event outlives this test, so the handler has
    // to be removed before the test ends.
    game::ToggleHapticsButton::HapticsToggled.Add(this, [&](bool on) { toggled.push_back(on); });
    fw.world.Frames(1);

    game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(button->CurrentlyActive());
    EXPECT_EQ(FeedbackWorld::Icon(*button), "on");
    EXPECT_FALSE(fw.world.Settings().HasKey("HapticsEnabled"));  // showing is not storing

    button->GetButton()->Click();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(fw.world.Settings().GetInt("HapticsEnabled", -1), 0);
    EXPECT_EQ(toggled, std::vector<bool>{false});
    EXPECT_EQ(FeedbackWorld::Icon(*button), "off");
    game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0);
    EXPECT_TRUE(Played().empty());

    button->GetButton()->Click();
    EXPECT_EQ(fw.world.Settings().GetInt("HapticsEnabled", -1), 1);
    EXPECT_EQ(toggled, (std::vector<bool>{false, true}));
    EXPECT_EQ(FeedbackWorld::Icon(*button), "on");
    // Heard without creating a new controller, so the click reaches the existing one and not just
    // the store.
    game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0);
    EXPECT_EQ(Played().size(), 1u);
    game::ToggleHapticsButton::HapticsToggled.RemoveObject(this);
}

// A stored 1 shows on even if the device cannot vibrate, and another stored number shows off. Only
// a missing value lets the device decide.
TEST_F(HapticsTest, TheButtonsFirstLookFollowsTheStoreAndWhetherTheDeviceCanVibrate) {
    struct Case {
        int stored;  // -1: absent
        bool supported;
        const char* icon;
    };
    const Case cases[] = {
        {-1, true, "on"}, {-1, false, "off"}, {0, true, "off"}, {1, false, "on"}, {2, true, "off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) +
                     (c.supported ? ", can vibrate" : ", cannot vibrate"));
        fw.haptics.SetSupported(c.supported);
        if (c.stored < 0)
            fw.world.Settings().DeleteKey("HapticsEnabled");
        else
            fw.world.Settings().SetInt("HapticsEnabled", c.stored);
        // No frame is run before the check, so the icon has to be right as soon as the toggle is
        // created. Earlier toggles stay in the world, and each check uses the pointer returned
        // here.
        auto* button = fw.MakeToggle<game::ToggleHapticsButton>("Toggle");
        EXPECT_EQ(FeedbackWorld::Icon(*button), c.icon);
    }
}

// Two controllers read the same value 7. The store must still hold it afterwards, and the log must
// mention it once, not once per controller.
TEST_F(HapticsTest, AnOddStoredValueIsOffReportedOnceAndKept) {
    fw.world.Settings().SetInt("HapticsEnabled", 7);
    MakeController();
    fw.world.World().CreateObject("Second")->AddComponent<game::HapticFeedbackController>();
    fw.world.Frames(1);
    game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(fw.world.Settings().GetInt("HapticsEnabled", 0), 7);
    int reports = 0;
    // The warnings are searched by text, so unrelated ones do not disturb the count.
    for (const std::string& line : fw.warnings)
        if (line.find("\"HapticsEnabled\" is 7") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

// The switch is on and a finished segment is forced, so neither the setting nor the wait can
// explain the silence. The frame in between lets the destruction finish before the event is
// raised.
TEST_F(HapticsTest, ADestroyedControllerNoLongerListens) {
    TurnOn();
    engine::Destroy(&controller->GetGameObject());
    fw.world.Frames(1);
    game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, 0);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace feedback_test
