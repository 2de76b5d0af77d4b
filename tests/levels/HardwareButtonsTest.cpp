// Device keys: the back key brings up the quit prompt; keys click the on-screen buttons they are bound
// to while their window is open.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/cables/PhysicalButton.h"
#include "game/cables/PhysicalButtonController.h"
#include "game/core/Window.h"
#include "game/core/events/PhysicalButtonControllerEvents.h"
#include "tests/levels/LevelGame.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

using Kind = game::LocalPublisherBridge::AdCall::Kind;

TEST(BackKey, OpensTheQuitPromptWhichItsOwnBackButtonClosesAgain) {
    LevelGame game;
    game.Start();
    game.Frames(1);
    game::Window& prompt = game.WindowNamed("Quit");
    ASSERT_FALSE(prompt.IsOpened());

    game.KeyTap(engine::KeyCode::Escape);
    EXPECT_TRUE(prompt.IsOpened());  // and not closed again by the same press
    const auto& calls = game.Bridge().AdCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].kind, Kind::Close);
    EXPECT_EQ(calls[calls.size() - 2].location, "load_msg");
    EXPECT_EQ(calls.back().kind, Kind::Open);
    EXPECT_EQ(calls.back().location, "exit_game");

    // While open the prompt ignores the key; the prompt's back button, bound to it, closes it.
    game.KeyTap(engine::KeyCode::Escape);
    EXPECT_FALSE(prompt.IsOpened());

    // A key the controller does not handle is never announced.
    game.KeyTap(engine::KeyCode::Q);
    EXPECT_FALSE(prompt.IsOpened());

    game.KeyTap(engine::KeyCode::Escape);
    ASSERT_TRUE(prompt.IsOpened());
    engine::Application::ResetQuit();
    game.Tap("Canvas/Quit/Confirm");
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();
}

// The prompt hides the native advert of the result window under it and puts it back, in the same
// place, when it closes; with no native advert up, closing the prompt opens none.
TEST(BackKey, TheQuitPromptGivesBackTheNativeAdvertItHid) {
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "native advert up" : "no native advert");
        LevelGame game;
        game.Start();
        game.Frames(1);
        game::LocalPublisherBridge& bridge = game.Bridge();
        if (placed) bridge.OpenAdInRect("load_msg", 648, 362, 36, 662);
        game.KeyTap(engine::KeyCode::Escape);
        ASSERT_TRUE(game.WindowNamed("Quit").IsOpened());
        EXPECT_FALSE(bridge.IsAdOpen("load_msg"));
        bridge.ClearAdCalls();

        game.KeyTap(engine::KeyCode::Escape);  // the prompt's back button
        ASSERT_FALSE(game.WindowNamed("Quit").IsOpened());
        EXPECT_EQ(bridge.IsAdOpen("load_msg"), placed);
        int reopened = 0;
        for (const auto& call : bridge.AdCalls()) {
            if (call.kind != Kind::OpenInRect || call.location != "load_msg") continue;
            ++reopened;
            EXPECT_EQ(call.width, 648);
            EXPECT_EQ(call.height, 362);
            EXPECT_EQ(call.x, 36);
            EXPECT_EQ(call.y, 662);
        }
        EXPECT_EQ(reopened, placed ? 1 : 0);
    }
}

// Two panels in code, each with a button bound to Escape.
class KeyBoundButtons : public ::testing::Test {
protected:
    KeyBoundButtons() {
        engine::World& w = world.World();
        auto* keys = w.CreateObject("Keys")->AddComponent<game::PhysicalButtonController>();
        keys->handledKeys = {engine::KeyCode::Escape, engine::KeyCode::Return};
        engine::GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (const char* name : {"First", "Second"}) {
            engine::GameObject* panel = w.CreateObject(name, &canvas->GetTransform());
            panel->AddComponent<engine::CanvasGroup>();
            windows.push_back(panel->AddComponent<game::Window>());
            engine::GameObject* back = w.CreateObject("Back", &panel->GetTransform());
            back->AddComponent<engine::RectTransform>();
            buttons.push_back(back->AddComponent<engine::Button>());
            back->AddComponent<game::PhysicalButton>();
            buttons.back()->OnClick.Add(this, [this, name] { clicks.push_back(name); });
        }
        game::PhysicalButtonControllerEvents::ButtonPressed.Add(
            this, [this](engine::KeyCode key) { announced.push_back(key); });
        finger = std::make_unique<engine::ScriptedPointer>(w);
        world.Frames(1);
    }
    ~KeyBoundButtons() override { game::PhysicalButtonControllerEvents::ButtonPressed.RemoveObject(this); }

    void Press(engine::KeyCode key) {
        finger->KeyTap(key);
        finger->RunToEnd(world.World());
    }

    testing_support::TestWorld world;
    std::vector<game::Window*> windows;
    std::vector<engine::Button*> buttons;
    std::vector<std::string> clicks;
    std::vector<engine::KeyCode> announced;
    std::unique_ptr<engine::ScriptedPointer> finger;
};

TEST_F(KeyBoundButtons, OnePressClicksEveryOpenWindowsButtonInSubscriptionOrder) {
    windows[0]->Open();
    windows[1]->Open();
    world.Frames(1);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(announced, std::vector<engine::KeyCode>{engine::KeyCode::Escape});
}

TEST_F(KeyBoundButtons, ClosedWindowsOtherKeysAndInertButtonsIgnoreThePress) {
    windows[0]->Open();
    world.Frames(1);
    buttons[0]->interactable = false;
    Press(engine::KeyCode::Escape);  // First is inert, Second is closed
    Press(engine::KeyCode::Return);  // announced, but no button is bound to it
    Press(engine::KeyCode::Space);   // not handled at all
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(announced, (std::vector<engine::KeyCode>{engine::KeyCode::Escape, engine::KeyCode::Return}));
    buttons[0]->interactable = true;
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(clicks, std::vector<std::string>{"First"});
}

}  // namespace
}  // namespace levels_test
