// The testers' panel as it ships: opened by the corner gesture, its pages, its switches written to the
// stored settings, and the operations that reach other features through their events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/config/NeonsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/DebugControlPanelEvents.h"
#include "game/debug/DebugControlPanel.h"
#include "game/debug/DebugPanelOpener.h"
#include "game/economy/GoldController.h"
#include "game/levels/StagesController.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

// Each test gets a game of its own with the main scene loaded. The helpers address the panel by
// object path and work it through taps, so layout and input are tested along with the logic.
class DebugPanel : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadMain();
        game.Frames(3);
    }
    engine::StoredSettings& Settings() { return game.Engine().Settings(); }
    game::DebugControlPanel& Panel() { return game.Only<game::DebugControlPanel>(); }
    engine::GameObject& PanelObject() { return Panel().GetGameObject(); }
    // Throws when the object has no button, so a renamed or moved control fails with its path in
    // the message and not with a null dereference.
    engine::Button& PanelButton(const std::string& path) {
        auto* button = game.ObjectAt("DebugCanvas/Panel/" + path).GetComponent<engine::Button>();
        if (!button) throw std::runtime_error(path + " is no button");
        return *button;
    }
    std::string LabelOf(const std::string& path) {
        return game.ObjectAt("DebugCanvas/Panel/" + path + "/Label").GetComponent<engine::Label>()->text;
    }
    // Taps the middle of the button on screen instead of calling its handler, so a button that is
    // not interactable stays without effect, as it would for a player.
    void TapButton(const std::string& path) {
        game.TapAt(
            PanelButton(path).GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center());
    }
    // 0: the middle of the left edge, 1: of the right edge.
    void TapEdges(std::initializer_list<int> edges) {
        const float w = static_cast<float>(engine::Screen::Width()),
                    h = static_cast<float>(engine::Screen::Height());
        // Points 20 in from either side at half the screen height, worked out from the current
        // screen size.
        const engine::Vec2 points[2] = {{20, h * 0.5f}, {w - 20, h * 0.5f}};
        for (int edge : edges) game.TapAt(points[edge]);
    }
    // The opening gesture is left, right, left, right. The frame after it lets the panel become
    // active before the check.
    void OpenPanel() {
        TapEdges({0, 1, 0, 1});
        game.Frames(1);
        ASSERT_TRUE(PanelObject().ActiveInHierarchy());
    }
    // A page counts as shown only if it is fully opaque, accepts input and blocks rays; an
    // invisible page that still caught taps would not pass as hidden elsewhere. The index must be
    // 0 to 2.
    bool PageShown(int page) {
        const std::string names[] = {"GamePage", "LevelsPage", "ColorsPage"};
        auto* group = game.ObjectAt("DebugCanvas/Panel/" + names[page]).GetComponent<engine::CanvasGroup>();
        return group->alpha == 1.0f && group->interactable && group->blocksRaycasts;
    }

    ShippedGame game;
};

// Tries sequences that are wrong in order, in starting side and length, and in timing, with pauses
// of two seconds between them so that no tap counts towards the next attempt. The correct gesture
// at the end shows that the failed ones left nothing behind.
TEST_F(DebugPanel, StartsHiddenAndOpensOnlyByTheSideEdgeTaps) {
    EXPECT_FALSE(PanelObject().ActiveSelf());
    TapEdges({0, 1, 1, 0});  // wrong order
    EXPECT_FALSE(PanelObject().ActiveSelf());
    game.Seconds(2.0f);   // the half-made sequence lapses
    TapEdges({1, 0, 1});  // alternating, but from the wrong side and one short
    EXPECT_FALSE(PanelObject().ActiveSelf());
    game.Seconds(2.0f);
    TapEdges({0, 1, 0});
    game.Seconds(2.0f);  // too slow for the last one
    TapEdges({1});
    EXPECT_FALSE(PanelObject().ActiveSelf());
    // Nothing else reacted to the taps: no window opened or closed by them.
    EXPECT_FALSE(game.WindowNamed("Settings").IsOpened());

    OpenPanel();
    TapButton("Close");
    game.Frames(1);
    EXPECT_FALSE(PanelObject().ActiveSelf());
}

// The default follows the kind of build, so both values are then set by hand to cover both
// behaviours in any build.
TEST_F(DebugPanel, TheDebugKeyOpensItOnlyWhereEnabled) {
    auto& opener = game.Only<game::DebugPanelOpener>();
    EXPECT_EQ(opener.keyEnabled, game::DebugPanelOpener::IsDebugBuild());
    opener.keyEnabled = false;
    game.KeyTap(engine::KeyCode::F9);
    EXPECT_FALSE(PanelObject().ActiveSelf());
    opener.keyEnabled = true;
    game.KeyTap(engine::KeyCode::F9);
    EXPECT_TRUE(PanelObject().ActiveSelf());
}

// With three pages the index runs from 0 to 2. Two taps on Next reach 2, a third changes nothing,
// and one on Previous gives 1, where that arrow works again.
TEST_F(DebugPanel, PagesShowOneAtATimeAndTheArrowsStopAtTheEnds) {
    OpenPanel();
    ASSERT_EQ(Panel().PageCount(), 3);
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
    EXPECT_FALSE(PanelButton("Previous").interactable);
    EXPECT_TRUE(PanelButton("Next").interactable);
    TapButton("Next");
    TapButton("Next");
    EXPECT_EQ(Panel().CurrentPage(), 2);
    EXPECT_TRUE(PageShown(2));
    EXPECT_FALSE(PageShown(0));
    EXPECT_FALSE(PanelButton("Next").interactable);
    TapButton("Next");  // not interactable: nothing happens
    EXPECT_EQ(Panel().CurrentPage(), 2);
    TapButton("Previous");
    EXPECT_EQ(Panel().CurrentPage(), 1);
    EXPECT_TRUE(PanelButton("Previous").interactable);
}

TEST_F(DebugPanel, SwitchesWriteTheirKeysAndNameTheirState) {
    OpenPanel();
    TapButton("Next");
    struct Case {
        const char* button;
        const char* key;
        const char* on;
        const char* off;
    };
    // The on text belongs to the stored value 1. The key for the cable bling is a negative one, so
    // storing 1 there reads as OFF and an absent key as ON.
    for (const Case& c :
         {Case{"SimpleLevels", "DEBUG_SIMPLELEVELS", "Simple levels: ON", "Simple levels: OFF"},
          Case{"NeonCamera", "DEBUG_NEONCAMERA", "Mid Level Neon Camera: ON", "Mid Level Neon Camera: OFF"},
          Case{"CableBling", "DEBUG_NOBLING", "Cable Bling: OFF", "Cable Bling: ON"}}) {
        SCOPED_TRACE(c.button);
        const std::string path = std::string("LevelsPage/") + c.button;
        EXPECT_EQ(LabelOf(path), c.off);
        TapButton(path);
        EXPECT_EQ(Settings().GetInt(c.key, 0), 1);
        EXPECT_EQ(LabelOf(path), c.on);
        TapButton(path);
        // Switching off removes the key instead of storing 0, which leaves the settings as they
        // were before the first tap.
        EXPECT_FALSE(Settings().HasKey(c.key));
        EXPECT_EQ(LabelOf(path), c.off);
    }
}

TEST_F(DebugPanel, LevelAndNeonOverridesCycleThroughTheListsThenOff) {
    OpenPanel();
    TapButton("Next");
    EXPECT_EQ(LabelOf("LevelsPage/OverrideLevel"), "Override Level (turned off)");
    TapButton("LevelsPage/OverrideLevel");
    // The stored index counts from 0 while the label counts from 1, so 0 is shown as level 1. The
    // default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Settings().GetInt("DEBUG_OVERRIDELEVEL", -1), 0);
    EXPECT_EQ(LabelOf("LevelsPage/OverrideLevel"), "Override level (1)");
    const auto* stages = game.Only<game::StagesController>().GetStages();
    ASSERT_NE(stages, nullptr);
    // Starts at 1 because one tap was made already. With N stages, N - 1 more taps lead to the
    // last index, and the next one switches the override off.
    for (std::size_t i = 1; i < stages->size(); ++i) TapButton("LevelsPage/OverrideLevel");
    EXPECT_EQ(Settings().GetInt("DEBUG_OVERRIDELEVEL", -1), static_cast<int>(stages->size()) - 1);
    TapButton("LevelsPage/OverrideLevel");
    EXPECT_FALSE(Settings().HasKey("DEBUG_OVERRIDELEVEL"));
    EXPECT_EQ(LabelOf("LevelsPage/OverrideLevel"), "Override Level (turned off)");

    TapButton("LevelsPage/OverrideNeon");
    // Signs are stored by id and not by index, unlike levels.
    EXPECT_EQ(Settings().GetString("DEBUG_NEONSIGN"), "Neon_Bolt");
    EXPECT_EQ(LabelOf("LevelsPage/OverrideNeon"), "Override Neon (Neon_Bolt)");
    // One tap per entry of the sign list (a sign may come back on later stages), then off.
    const auto* neons = game.Engine().Content().Find<game::NeonsConfig>("Neons");
    ASSERT_NE(neons, nullptr);
    for (std::size_t i = 1; i < neons->neons.size(); ++i) TapButton("LevelsPage/OverrideNeon");
    EXPECT_EQ(Settings().GetString("DEBUG_NEONSIGN"), neons->neons.back()->id);
    TapButton("LevelsPage/OverrideNeon");
    EXPECT_FALSE(Settings().HasKey("DEBUG_NEONSIGN"));
    EXPECT_EQ(LabelOf("LevelsPage/OverrideNeon"), "Override Neon (turned off)");
}

TEST_F(DebugPanel, ColourOverrideCyclesColoursOneToCountMinusTwoThenOff) {
    OpenPanel();
    TapButton("Next");
    TapButton("Next");
    // The palette: Black, White, Red, Green, Blue, Yellow, Cyan, Magenta.
    const std::string path = "ColorsPage/RedOverride";
    // The first tap stores 1 for White and the sixth stores 6 for Cyan; the seventh switches off.
    // Black at 0 and Magenta at 7 are not on offer, which makes six choices out of eight colours.
    const char* expected[] = {"White", "Red", "Green", "Blue", "Yellow", "Cyan", ""};
    for (int i = 0; i < 7; ++i) {
        TapButton(path);
        EXPECT_EQ(LabelOf(path), std::string("Override Red (") + expected[i] + ")");
        // The empty name stands for the tap that switches the override off, where no index is
        // stored to compare.
        if (expected[i][0]) {
            EXPECT_EQ(Settings().GetInt("Red", -1), i + 1);
        }
    }
    EXPECT_FALSE(Settings().HasKey("Red"));

    engine::LogCapture log;
    // A value of 99 lies outside the palette of eight. The next tap drops it and logs one
    // complaint, instead of counting on from 99 or reading past the colours.
    Settings().SetInt("Red", 99);  // not a palette index
    TapButton(path);
    EXPECT_FALSE(Settings().HasKey("Red"));
    EXPECT_EQ(LabelOf(path), "Override Red ()");
    EXPECT_EQ(log.Count("stored override of colour \"Red\""), 1);
}

TEST_F(DebugPanel, AddGoldAndUnlockNeonSetsReachTheirControllers) {
    OpenPanel();
    auto& gold = game.Only<game::GoldController>();
    // The gain is checked against the amount before the tap, so the test does not depend on the
    // starting gold.
    const int before = gold.GetGoldAmount();
    TapButton("GamePage/AddGold");
    EXPECT_EQ(gold.GetGoldAmount(), before + game::GoldController::kDebugGold);
    // The result is a single string joined with semicolons, so comparing it whole also catches a
    // changed order or a sign listed twice.
    TapButton("GamePage/UnlockNeonSets");
    // Every sign once, in the order the stages first light them.
    EXPECT_EQ(Settings().GetString("UnlockedNeons"),
              "Neon_Bolt;Neon_Heart;Neon_Star;Neon_Plug;Neon_Cat;Neon_Bulb;Neon_Moon;Neon_Battery;Neon_Note;"
              "Neon_Diamond;Neon_Crown;Neon_Cocktail");
}

TEST_F(DebugPanel, HidingTheInterfaceForcesWindowsInvisibleUntilShownAgain) {
    OpenPanel();
    // Time for windows to finish fading in, since the search below accepts only those that are
    // almost opaque.
    game.Seconds(0.5f);
    game::Window* shown = nullptr;
    for (game::Window* window : game.World().FindAll<game::Window>())
        if (window->IsOpened() && window->GetCanvasGroup()->alpha > 0.99f) shown = window;
    ASSERT_NE(shown, nullptr);
    game::Window& menu = *shown;
    TapButton("GamePage/HideUI");
    game.Frames(2);
    // Hiding acts on the transparency alone: the window still counts as open, so it can come back
    // without being opened again.
    EXPECT_EQ(menu.GetCanvasGroup()->alpha, 0.0f);
    EXPECT_TRUE(menu.IsOpened());
    // The panel itself must remain visible, or the button that brings the interface back could not
    // be found.
    EXPECT_EQ(game.ObjectAt("DebugCanvas/Panel").GetComponent<engine::Graphic>()->color.a > 0.5f, true);
    TapButton("GamePage/ShowUI");
    game.Frames(2);
    EXPECT_GT(menu.GetCanvasGroup()->alpha, 0.99f);
}

TEST_F(DebugPanel, GreenScreenSwapsTheFloorAndBackgroundAndBack) {
    OpenPanel();
    engine::Renderer* floor = game.ObjectAt("Environment/Studio Floor").GetComponent<engine::Renderer>();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(camera, nullptr);
    // Material and background colour are remembered before the switch, so the second tap can be
    // checked to restore the very same material object and not a lookalike.
    const auto original = floor->SharedMaterial();
    const engine::Color background = camera->backgroundColor;
    TapButton("GamePage/Greenscreen");
    EXPECT_TRUE(Panel().IsGreenscreen());
    EXPECT_NE(floor->SharedMaterial(), original);
    // The background takes the main colour of the replacement floor material, so floor and
    // background form one even surface.
    EXPECT_EQ(camera->backgroundColor, floor->SharedMaterial()->MainColor());
    TapButton("GamePage/Greenscreen");
    EXPECT_EQ(floor->SharedMaterial(), original);
    EXPECT_EQ(camera->backgroundColor, background);
}

TEST_F(DebugPanel, ClearProgressDeletesEverythingStoredAndQuits) {
    // Written after loading, so the keys surely exist when progress is cleared. Quitting is only a
    // request that can be read back, which lets the test go on.
    Settings().SetInt("Gold", 1234);
    Settings().SetString("UnlockedNeons", "Neon_Bolt");
    OpenPanel();
    TapButton("GamePage/ClearProgress");
    EXPECT_FALSE(Settings().HasKey("Gold"));
    EXPECT_FALSE(Settings().HasKey("UnlockedNeons"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DebugPanel, NumberKeysSetTheGameSpeedTheLastKeyOfAFrameWinning) {
    OpenPanel();  // in a release build the keys wait for the panel
    struct Case {
        engine::KeyCode key;
        float scale;
    };
    for (const Case& c : {Case{engine::KeyCode::Alpha1, 0.0f}, Case{engine::KeyCode::Alpha3, 0.25f},
                          Case{engine::KeyCode::Alpha9, 10.0f}, Case{engine::KeyCode::Alpha5, 1.0f}}) {
        game.KeyTap(c.key);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale);
    }
    auto* input = game.World().GetSystem<engine::InputSystem>();
    // Fed directly so that both keys go down within the same frame. 8 is pressed before 2 and
    // still wins, so the keys are taken in ascending order and not in order of pressing.
    input->FeedKey(engine::KeyCode::Alpha8, true);
    input->FeedKey(engine::KeyCode::Alpha2, true);
    game.Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 4.0f);  // 2 applies, then 8
    // Both keys are released and a frame is run, so no key is left held down.
    input->FeedKey(engine::KeyCode::Alpha8, false);
    input->FeedKey(engine::KeyCode::Alpha2, false);
    game.Frames(1);
    // The time scale is static, so without this reset the speed of 4 would carry over into later
    // tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST(DebugPanelAbGroups, AStoredGroupThatMatchesNoneRaisesNothingAndTheNextPressPicksTheFirst) {
    ShippedGame game;
    // Stored before the scene loads, as a value left by an earlier session would be.
    game.Engine().Settings().SetString("overrideTestGroup", "NoSuchFeatures");
    std::vector<std::string> raised;
    struct Listener : engine::EventSubscriber {
        std::vector<std::string>* out;
        void On(std::string name) { out->push_back(std::move(name)); }
    } listener;
    listener.out = &raised;
    // Subscribed before loading, so an event raised at any point from then on would be recorded.
    game::DebugControlPanelEvents::ABTestGroupOverriden.Add(&listener, &Listener::On);
    game.LoadMain();
    game.Frames(2);
    auto& panel = game.Only<game::DebugControlPanel>();
    engine::LogCapture log;
    panel.GetGameObject().SetActive(true);  // its first frame runs now
    game.Frames(1);
    EXPECT_TRUE(raised.empty());
    // -1 means that no group is overridden.
    EXPECT_EQ(panel.CurrentOverridenAbTestGroup(), -1);
    EXPECT_EQ(log.Count("\"overrideTestGroup\" \"NoSuchFeatures\" names no A/B group"), 1);

    engine::Label& version = *game.ObjectAt("Canvas/Settings/VersionLabel").GetComponent<engine::Label>();
    const std::string plain = "v." + engine::Application::Version() + " - 0.1";
    EXPECT_EQ(version.text, plain);
    // Called directly, without a tap. From -1 the first call picks group 0, the second group 1,
    // and the third goes past the end and back to -1.
    panel.DebugChangeABGroup();
    EXPECT_EQ(panel.CurrentOverridenAbTestGroup(), 0);
    EXPECT_EQ(game.Engine().Settings().GetString("overrideTestGroup"), "FunnelB:0");
    EXPECT_EQ(version.text, "OVERRIDEN: v." + engine::Application::Version() + " - Control");
    panel.DebugChangeABGroup();
    panel.DebugChangeABGroup();  // past the last group: off
    EXPECT_EQ(panel.CurrentOverridenAbTestGroup(), -1);
    EXPECT_FALSE(game.Engine().Settings().HasKey("overrideTestGroup"));
    // Three entries for three calls: the unknown stored name added none, and switching off is
    // reported as an empty name.
    EXPECT_EQ(raised, (std::vector<std::string>{"Control", "Funnel B", ""}));
    EXPECT_EQ(version.text, plain);
    // The listener is a local object while the event is static, so it is taken off the list before
    // it goes out of scope.
    game::DebugControlPanelEvents::ABTestGroupOverriden.RemoveObject(&listener);
}

TEST(DebugPanelAbGroups, AStoredGroupIsRaisedByNameOnThePanelsFirstFrame) {
    ShippedGame game;
    // The stored form is a name, a colon and the index of the group, so this value must select
    // group 1.
    game.Engine().Settings().SetString("overrideTestGroup", "FunnelB:1");
    game.LoadMain();
    game.Frames(2);
    auto& panel = game.Only<game::DebugControlPanel>();
    panel.GetGameObject().SetActive(true);
    game.Frames(1);
    EXPECT_EQ(panel.CurrentOverridenAbTestGroup(), 1);
}

}  // namespace
}  // namespace content_test
