// The back key in the shipped game: it closes the topmost panel it can close, and offers to quit only
// when none is open. One table case per panel, opened the way the player opens it where that is a tap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "game/config/NeonSetsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

using ::testing::IsEmpty;

struct BackCase {
    std::string window;                      // the panel the case opens
    std::function<void(ShippedGame&)> open;  // how it gets opened
    std::string under;                       // a panel that stays open beneath it ("" for none)
};

// A case prints as its panel (gtest would otherwise dump the struct's bytes, padding included).
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.window;
}

void OpenDirectly(ShippedGame& game, const std::string& name) {
    game.WindowNamed(name).Open();
}

const BackCase kCases[] = {
    {"Settings", [](ShippedGame& g) { g.Tap("MainMenu/SettingsButton"); }, "MainMenu"},
    {"Skins", [](ShippedGame& g) { g.Tap("MainMenu/SkinsShopButton"); }, "MainMenu"},
    {"NeonSets", [](ShippedGame& g) { g.Tap("MainMenu/NeonSetsButton"); }, "MainMenu"},
    {"NeonSetDisplay",
     [](ShippedGame& g) {
         g.Tap("MainMenu/NeonSetsButton");
         g.Seconds(0.5f);
         game::NeonSetsConfig& sets = *g.Engine().Content().AssetsOfType<game::NeonSetsConfig>().front();
         game::NeonSetWidgetEvents::RequestNeonSetView.Raise(sets.neonSets.front());
     },
     "NeonSets"},
    {"SkinUnlocked",
     [](ShippedGame& g) {
         g.Tap("MainMenu/SkinsShopButton");
         g.Seconds(0.5f);
         OpenDirectly(g, "SkinUnlocked");
     },
     "Skins"},
    {"GiftClaim", [](ShippedGame& g) { OpenDirectly(g, "GiftClaim"); }, "MainMenu"},
    {"QuitGame", [](ShippedGame& g) { g.KeyTap(engine::KeyCode::Escape); }, "MainMenu"},
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, ClosesTheTopmostPanelAndOnlyThenOffersToQuit) {
    const BackCase& c = GetParam();
    ShippedGame game({{"Stage", 1}});
    game.StartFromLoader();
    game.Seconds(0.5f);
    game::Window& prompt = game.WindowNamed("QuitGame");
    c.open(game);
    game.Seconds(0.5f);
    game::Window& panel = game.WindowNamed(c.window);
    ASSERT_TRUE(panel.IsOpened());

    game.KeyTap(engine::KeyCode::Escape);
    game.Seconds(0.5f);
    EXPECT_FALSE(panel.IsOpened()) << "the back key closes the topmost panel";
    EXPECT_FALSE(prompt.IsOpened()) << "no quit prompt while a panel was open";
    if (!c.under.empty()) {
        EXPECT_TRUE(game.WindowNamed(c.under).IsOpened()) << c.under << " stays open";
    }

    // Back again walks down the stack of panels; once none is left it offers to quit, once.
    for (int i = 0; i < 4 && !prompt.IsOpened(); ++i) {
        game.KeyTap(engine::KeyCode::Escape);
        game.Seconds(0.5f);
    }
    ASSERT_TRUE(prompt.IsOpened());
    for (const char* name : {"Settings", "Skins", "NeonSets", "NeonSetDisplay", "SkinUnlocked", "GiftClaim"})
        EXPECT_FALSE(game.WindowNamed(name).IsOpened()) << name << " left open under the quit prompt";
    game.KeyTap(engine::KeyCode::Escape);
    EXPECT_FALSE(prompt.IsOpened()) << "the back key closes the quit prompt itself";
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, BackKey, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.window; });

TEST(BackKeyPresses, TwoPressesInOneFrameCloseOnePanel) {
    ShippedGame game({{"Stage", 1}});
    game.StartFromLoader();
    game.Seconds(0.5f);
    game.Tap("MainMenu/SkinsShopButton");
    game.Seconds(0.5f);
    game.WindowNamed("SkinUnlocked").Open();
    game::Window* top = game::Window::TopmostClosableOnBack();
    ASSERT_EQ(top, &game.WindowNamed("SkinUnlocked"));
    EXPECT_TRUE(top->Back());
    EXPECT_FALSE(top->Back()) << "a second press on the same opening is refused";
    EXPECT_TRUE(game.WindowNamed("Skins").IsOpened());
    EXPECT_EQ(game::Window::TopmostClosableOnBack(), &game.WindowNamed("Skins"));
}

}  // namespace
}  // namespace content_test
