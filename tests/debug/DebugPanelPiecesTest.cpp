// Pieces of the testers' panel on small fixtures: a panel of one page, the live editor's window, and
// the window hider against a window that keeps fading itself.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/DebugConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/Window.h"
#include "game/debug/DebugControlPanel.h"
#include "game/debug/DebugPanelOpener.h"
#include "game/debug/ScriptableInspectorWindow.h"
#include "tests/support/TestWorld.h"

namespace debug_test {
namespace {

// Paging has nowhere to go with one page, so both buttons must be off and the page index must hold
// at 0.
TEST(DebugPanelPieces, WithASinglePageNeitherArrowIsInteractable) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestWorld world;
    game::DebugConfig debugConfig;
    game::NeonsConfig neons;
    game::ElectroColorsConfig colors;
    std::vector<game::StageConfig*> stages;
    world.Container().Bind<game::DebugConfig>(&debugConfig, "test");
    world.Container().Bind<game::NeonsConfig>(&neons, "test");
    world.Container().Bind<game::ElectroColorsConfig>(&colors, "test");
    world.Container().Bind<std::vector<game::StageConfig*>>(&stages, "test");
    // The button paths start at the template's root, not at the object that carries the component,
    // which is why they read Panel/Next and Panel/Previous.
    world.AddTemplate("test/Panel", R"({"name": "Root", "children": [{"name": "Panel",
        "components": [{"type": "DebugControlPanel", "nextPageButton": "Panel/Next", "previousPageButton": "Panel/Previous"}],
        "children": [{"name": "OnlyPage", "components": [{"type": "CanvasGroup", "alpha": 0}]},
                     {"name": "Next", "components": [{"type": "Button"}]},
                     {"name": "Previous", "components": [{"type": "Button"}]}]}]})");
    engine::GameObject* root = world.Spawn("test/Panel");
    engine::GameObject& panelObject = root->GetTransform().Find("Panel")->GetGameObject();
    EXPECT_FALSE(panelObject.ActiveSelf());  // starts hidden
    panelObject.SetActive(true);
    // The panel is inactive after the spawn, so the frame has to come after SetActive for the
    // checks below to see it set up.
    world.Frames(1);
    auto* panel = panelObject.GetComponent<game::DebugControlPanel>();
    ASSERT_EQ(panel->PageCount(), 1);
    EXPECT_FALSE(panel->nextPageButton->interactable);
    EXPECT_FALSE(panel->previousPageButton->interactable);
    auto* page =
        root->GetTransform().Find("Panel/OnlyPage")->GetGameObject().GetComponent<engine::CanvasGroup>();
    // The template gives the page alpha 0, so an alpha of 1 here can only have been set while the
    // panel came up.
    EXPECT_EQ(page->alpha, 1.0f);
    // Called directly because the button is not interactable; the index must neither run past the
    // end nor turn negative.
    panel->ShowNextPage();
    EXPECT_EQ(panel->CurrentPage(), 0);
    engine::Log::SetConsoleEnabled(true);
}

// The template leaves Scroll active, so the first check already shows that spawning the editor
// switches it off. No frame runs between the calls, so Open and Close must switch it before they
// return.
TEST(DebugPanelPieces, TheEditorsScrollViewExistsOnlyWhileItsWindowIsOpen) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestWorld world;
    world.AddTemplate("test/Inspector", R"({"name": "Inspector",
        "components": [{"type": "CanvasGroup"}, {"type": "Window"}, {"type": "ScriptableInspectorWindow", "scrollView": "Scroll"}],
        "children": [{"name": "Scroll"}]})");
    engine::GameObject* inspector = world.Spawn("test/Inspector");
    engine::GameObject& scroll = inspector->GetTransform().Find("Scroll")->GetGameObject();
    EXPECT_FALSE(scroll.ActiveSelf());
    auto* window = inspector->GetComponent<game::Window>();
    window->Open();
    EXPECT_TRUE(scroll.ActiveSelf());
    window->Close();
    EXPECT_FALSE(scroll.ActiveSelf());
    engine::Log::SetConsoleEnabled(true);
}

// Zone 0 is the left edge, 1 the right and -1 neither. On this 1000 by 2000 screen x = 100 and x =
// 900 still count while x = 101 does not, so each zone is a tenth of the width. Vertically 801 and
// 1199 are inside and 790 is outside, which fits a band from 800 to 1200.
TEST(DebugPanelPieces, TheGestureZonesAreTheMiddlesOfTheSideEdges) {
    const engine::Vec2 screen(1000.0f, 2000.0f);
    struct Case {
        engine::Vec2 point;
        int zone;
    };
    for (const Case& c : {Case{{10, 1000}, 0}, Case{{100, 801}, 0}, Case{{990, 1199}, 1},
                          Case{{900, 1000}, 1}, Case{{500, 1000}, -1}, Case{{101, 1000}, -1},
                          Case{{10, 1990}, -1}, Case{{990, 10}, -1}, Case{{10, 790}, -1}}) {
        EXPECT_EQ(game::DebugPanelOpener::ZoneOf(c.point, screen), c.zone) << c.point.x << "," << c.point.y;
    }
}

TEST(DebugPanelPieces, InAReleaseBuildTheSpeedKeysWaitForThePanel) {
    if (game::DebugPanelOpener::IsDebugBuild()) GTEST_SKIP() << "debug builds take the keys at once";
    // This is asked of the class, not of an object in the world below; were it already true, the
    // key check would prove nothing. It comes before the console is silenced because a failed
    // ASSERT leaves the test at once.
    ASSERT_FALSE(game::DebugPanelOpener::WasOpened());
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestWorld world;
    world.AddTemplate("test/Speed",
                      R"({"name": "Speed", "components": [{"type": "DebugGameSpeedController"}]})");
    world.Spawn("test/Speed");
    auto& input = world.World().EnsureSystem<engine::InputSystem>();
    // The key stays down through the frame, so the controller has its chance to react to it.
    input.FeedKey(engine::KeyCode::Alpha1, true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The time scale is global and outlives the world. A failed EXPECT carries on to this line, so
    // later tests start at normal speed either way.
    engine::Time::SetTimeScale(1.0f);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace debug_test
