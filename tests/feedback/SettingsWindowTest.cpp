// The settings panel: what opening and closing it tells the board and the banner, and the panel as it
// ships — opened from the main menu's button, its switches stored, the board blocked while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/loop/Engine.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cables/InputController.h"
#include "game/core/Window.h"
#include "game/core/events/SettingsWindowEvents.h"
#include "game/feedback/MusicController.h"
#include "game/feedback/ui/SettingsButton.h"
#include "game/feedback/ui/SettingsWindow.h"
#include "game/platform/CrashReporter.h"
#include "tests/feedback/FeedbackWorld.h"

namespace feedback_test {
namespace {

using Kind = game::LocalPublisherBridge::AdCall::Kind;

// Counts the requests to close the banner at "load_msg" over the whole life of the bridge, so the
// number never goes down and repeated closes add up.
int BannerCloses(const game::LocalPublisherBridge& bridge) {
    return static_cast<int>(std::count_if(
        bridge.AdCalls().begin(), bridge.AdCalls().end(),
        [](const auto& call) { return call.kind == Kind::Close && call.location == "load_msg"; }));
}

// Holds only the panel's object, without a scene around it, to show what the panel itself sends
// out.
class SettingsPanel : public ::testing::Test {
protected:
    SettingsPanel() {
        engine::World& w = fw.world.World();
        w.BeginBatch();
        engine::GameObject* object = w.CreateObject("Settings");
        object->AddComponent<engine::CanvasGroup>();
        window = object->AddComponent<game::Window>();
        settings = object->AddComponent<game::SettingsWindow>();
        w.EndBatch();
        // Added before the first frame, so a message sent while the panel settles in would show up
        // in the exact lists the tests compare.
        game::SettingsWindowEvents::RequestInputBlock.Add(
            this, [this](bool blocked) { blocks.push_back(blocked); });
        fw.world.Frames(1);
    }
    ~SettingsPanel() override { game::SettingsWindowEvents::RequestInputBlock.RemoveObject(this); }

    FeedbackWorld fw;
    game::Window* window = nullptr;
    game::SettingsWindow* settings = nullptr;
    // Each input block message in order: true when the board is to be held, false when it is
    // released.
    std::vector<bool> blocks;
};

// Opening an open panel repeats its messages, but blocks are not counted: after two opens, a
// single close sends the one false that releases the board.
TEST_F(SettingsPanel, EveryOpenBlocksAndTakesTheBannerDownAndOneCloseUnblocks) {
    window->Open();
    window->Open();
    EXPECT_EQ(blocks, (std::vector<bool>{true, true}));
    EXPECT_EQ(BannerCloses(fw.bridge), 2);
    window->Close();
    EXPECT_EQ(blocks, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(BannerCloses(fw.bridge), 2);  // closing does not bring the banner back
    EXPECT_FALSE(fw.bridge.IsAdOpen("load_msg"));
}

// Each Open sends a block, even on a panel that is already open. A single true after two clicks
// therefore proves that the second click did not call Open again.
TEST_F(SettingsPanel, TheMenuButtonOpensThePanelOnlyWhenItIsClosed) {
    engine::World& w = fw.world.World();
    w.BeginBatch();
    engine::GameObject* object = w.CreateObject("SettingsButton");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<game::SettingsButton>();
    w.EndBatch();

    button->Click();
    EXPECT_TRUE(window->IsOpened());
    button->Click();
    EXPECT_EQ(blocks, std::vector<bool>{true});
}

// The request is raised directly, as the menu button would do it. The window sits on the same
// object as the settings component, so both pointers are stale from here on and only the recorded
// blocks may be read.
TEST_F(SettingsPanel, ADestroyedPanelNoLongerAnswersTheMenuButton) {
    engine::Destroy(&settings->GetGameObject());
    fw.world.Frames(1);
    game::SettingsButton::RequestSettingsOpen.Raise();
    EXPECT_TRUE(blocks.empty());
}

// The shipped game, headless at the design size, played through taps on the real buttons.
class ShippedSettings : public ::testing::Test {
protected:
    // Does nothing in each of its calls, so running the whole game inside a test installs no
    // exception handler.
    class QuietCrashReporter final : public game::CrashReporter {
    public:
        void SetDebugMode(bool) override {}
        void Initialize(const std::string&) override {}
        void EnableExceptionHandler() override {}
    };

    // The order matters: the platform services are made current before the engine is built, and
    // the stored stage is written before the scene loads, because it decides how the menu starts.
    ShippedSettings() {
        engine::Log::SetConsoleEnabled(false);
        engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
        engine::Application::ResetQuit();
        game::PublisherBridge::SetCurrent(&bridge);
        game::CrashReporter::SetCurrent(&crash);
        game::Haptics::SetCurrent(&haptics);
        // Settings are kept in memory, so a test neither reads nor changes what is stored on the
        // machine.
        engine::EngineOptions options;
        options.inMemorySettings = true;
        engine = std::make_unique<engine::Engine>(options);
        // A returning player: the menu waits for PLAY instead of starting the first stage at once.
        engine->Settings().SetInt("Stage", 1);
        engine->LoadSceneNow("Main");
        finger = std::make_unique<engine::ScriptedPointer>(engine->GetWorld());
        // Half a second of play at 60 steps a second lets the menu settle before the first tap.
        Frames(30);
    }
    // Takes things down in reverse. The pointer was built on the engine's world and goes first,
    // then the engine, and the services are unset only after that, so objects can still reach them
    // while they are being destroyed.
    ~ShippedSettings() override {
        finger.reset();
        engine.reset();
        game::Haptics::SetCurrent(nullptr);
        game::CrashReporter::SetCurrent(nullptr);
        game::PublisherBridge::SetCurrent(nullptr);
        engine::Application::ResetQuit();
        engine::Log::SetConsoleEnabled(true);
    }

    // Paths start below the canvas. A wrong one throws with the full path, which fails the test
    // with a readable message where a null reference would crash it.
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* object = engine->GetWorld().Find("Canvas/" + path);
        if (!object) throw std::runtime_error("no object Canvas/" + path);
        return *object;
    }
    engine::UiRect RectOf(const std::string& path) {
        return At(path).GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // Looks up the rectangle at the moment of the tap, so it follows the current layout. The
    // script is run to its end here, and the tap is over when this returns.
    void Tap(const std::string& path) {
        finger->Tap(RectOf(path).Center());
        finger->RunToEnd(engine->GetWorld(), kStep);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(kStep);
    }
    game::Window& Panel() { return *At("Settings").GetComponent<game::Window>(); }
    game::InputController& Input() { return *engine->GetWorld().FindFirst<game::InputController>(true); }
    // Returns the sprite name of the row's switch image, which is how on and off show on screen.
    const std::string& Switch(const std::string& row) {
        return At("Settings/Panel/" + row + "/Switch").GetComponent<engine::Image>()->sprite;
    }

    static constexpr float kStep = 1.0f / 60.0f;
    game::LocalPublisherBridge bridge{":memory:"};
    QuietCrashReporter crash;
    game::LocalHaptics haptics;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScriptedPointer> finger;
};

// Goes the whole way by touch: open, close, then start the game from the menu underneath.
TEST_F(ShippedSettings, TheMenuButtonOpensThePanelThatDoneCloses) {
    EXPECT_FALSE(Panel().IsOpened());
    Tap("MainMenu/SettingsButton");
    EXPECT_TRUE(Panel().IsOpened());
    EXPECT_FALSE(Input().CanGrabCables());
    Frames(30);
    Tap("Settings/Panel/CloseButton");
    EXPECT_FALSE(Panel().IsOpened());
    // The panel counts as closed at once, but its canvas group is checked only after another half
    // second.
    Frames(30);
    EXPECT_FALSE(Panel().GetCanvasGroup()->blocksRaycasts);  // the menu under it takes touches again
    // Closing the menu by its start button proves that the touch got through to it and was not
    // caught by the closed panel.
    Tap("MainMenu/StartButton");
    EXPECT_FALSE(At("MainMenu").GetComponent<game::Window>()->IsOpened());
}

// The taps go to the whole row, not to the small switch image inside it. Each is checked in the
// store and on screen, and music also at its source.
TEST_F(ShippedSettings, TheSwitchesStoreTheirSettingsAndShowThem) {
    Tap("MainMenu/SettingsButton");
    Frames(30);
    EXPECT_EQ(Switch("Sound"), "ui/feedback/switch_on");
    EXPECT_EQ(Switch("Music"), "ui/feedback/switch_on");
    EXPECT_EQ(Switch("Haptics"), "ui/feedback/switch_on");  // absent, on a device that can vibrate

    for (const char* row : {"Sound", "Music", "Haptics"}) Tap(std::string("Settings/Panel/") + row);
    engine::StoredSettings& settings = engine->Settings();
    EXPECT_EQ(settings.GetInt("SfxEnabled", -1), 0);
    EXPECT_EQ(settings.GetInt("MusicEnabled", -1), 0);
    EXPECT_EQ(settings.GetInt("HapticsEnabled", -1), 0);
    for (const char* row : {"Sound", "Music", "Haptics"})
        EXPECT_EQ(Switch(row), "ui/feedback/switch_off") << row;
    auto* music = engine->GetWorld().FindFirst<game::MusicController>(true);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->BgmSource()->mute);
    EXPECT_TRUE(music->BgmSource()->IsPlaying());
}

// The menu is gone during play, so the panel is opened directly. Two opens and one close must free
// the board: a counted block would stand at 2 - 1 = 1 and still hold it.
TEST_F(ShippedSettings, DuringPlayThePanelHoldsTheBoardUntilItCloses) {
    Tap("MainMenu/StartButton");
    Frames(120);
    // Must hold before the panel opens, or the later refusal to grab cables would prove nothing.
    ASSERT_TRUE(Input().CanGrabCables());
    Panel().Open();
    Panel().Open();
    EXPECT_FALSE(Input().CanGrabCables());
    Panel().Close();
    EXPECT_TRUE(Input().CanGrabCables());
}

}  // namespace
}  // namespace feedback_test
