// The local banner as it ships: a strip along the bottom while a menu with a banner is open, its
// height reported as the banner status, and the backdrop sized to it.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/LocalBannerStrip.h"
#include "game/services/BackgroundController.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

// Keeps every reported height in order, so repeats show up too. It subscribes on construction and
// is therefore made before LoadMain.
struct Heights : engine::EventSubscriber {
    std::vector<int> seen;
    Heights() { game::AdvertisingService::BannerStatusChanged.Add(this, &Heights::On); }
    void On(int height) { seen.push_back(height); }
};

TEST(LocalBanner, ShowsWhileTheNeonCollectionIsOpenAndGoesWithIt) {
    // The height is static and outlives a single game, so it is reset here and again at the end to
    // keep tests independent of their order.
    game::BackgroundController::backgroundLastHeight = 0;
    ShippedGame game({{"Stage", 1}});
    Heights heights;
    game.LoadMain();
    game.Seconds(0.5f);
    auto& strip = game.Only<game::LocalBannerStrip>();
    EXPECT_FALSE(strip.IsShowing());
    game.Tap("MainMenu/NeonSetsButton");
    game.Seconds(0.5f);
    ASSERT_TRUE(game.Bridge().IsAdOpen("banner"));
    EXPECT_TRUE(strip.IsShowing());
    EXPECT_EQ(strip.GetGameObject().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    const engine::UiRect rect = strip.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.Height(), 100.0f, 0.5f);
    EXPECT_NEAR(rect.min.y, 0.0f, 0.5f);
    auto& backdrop = game.ObjectAt("Canvas/BannerBackdrop/Backdrop");
    EXPECT_TRUE(backdrop.ActiveSelf());
    // The backdrop is 20 higher than the strip of 100 standing in front of it.
    EXPECT_NEAR(backdrop.GetComponent<engine::RectTransform>()->ScreenRect().Height(), 120.0f, 0.5f);

    game.Tap("NeonSets/Panel/CloseButton");
    game.Frames(2);
    EXPECT_FALSE(game.Bridge().IsAdOpen("banner"));
    EXPECT_FALSE(strip.IsShowing());
    // Exactly two reports: 100 on opening and 0 on closing, with no repeats in the frames between.
    EXPECT_EQ(heights.seen, (std::vector<int>{100, 0}));
    EXPECT_EQ(backdrop.GetComponent<engine::RectTransform>()->ScreenRect().Height(), 0.0f);
    game::BackgroundController::backgroundLastHeight = 0;
}

TEST(LocalBanner, AHeightOfZeroOrLessShowsNothingAndSaysSoOnce) {
    ShippedGame game({{"Stage", 1}});
    Heights heights;
    game.LoadMain();
    // Changed after loading but before the menu asks for a banner. The ad still counts as open
    // below, yet no strip is shown and no height is reported.
    game.Only<game::LocalBannerStrip>().bannerHeight = 0;
    game.Seconds(0.5f);
    game.Tap("MainMenu/NeonSetsButton");
    game.Seconds(0.5f);
    ASSERT_TRUE(game.Bridge().IsAdOpen("banner"));
    EXPECT_FALSE(game.Only<game::LocalBannerStrip>().IsShowing());
    EXPECT_TRUE(heights.seen.empty());
    int said = 0;
    // Each comparison adds 0 or 1, so the sum is the number of matching lines.
    for (const std::string& line : game.Complaints())
        said += line.find("bannerHeight 0 is not above 0") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace content_test
