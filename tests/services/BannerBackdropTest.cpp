// The backdrop behind the banner follows the banner's height, also for a backdrop made later.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/AdvertisingService.h"
#include "game/services/BackgroundController.h"
#include "tests/support/TestWorld.h"

namespace services_test {
namespace {

// Spawns backdrops from a JSON template, raises banner heights through a static event and reads
// back the image's size and position. The last height is a static field of the controller, so it
// outlives both the objects and the tests; the fixture therefore zeroes it before and after each
// test. A height can reach a backdrop in two ways, and both are checked: by the event while it is
// alive, or from the stored value when it is spawned later.
class BannerBackdrop : public ::testing::Test {
protected:
    BannerBackdrop() {
        engine::Log::SetConsoleEnabled(false);
        game::BackgroundController::backgroundLastHeight = 0;
        world.AddTemplate(
            "test/Backdrop",
            R"({"name": "Holder", "components": [{"type": "BackgroundController", "backgroundImage": "Image"}],
            "children": [{"name": "Image", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [1080, 0]}]}]})");
    }
    ~BannerBackdrop() override {
        game::BackgroundController::backgroundLastHeight = 0;
        engine::Log::SetConsoleEnabled(true);
    }
    engine::GameObject& Image(engine::GameObject* holder) {
        return holder->GetTransform().Find("Image")->GetGameObject();
    }
    engine::RectTransform& Rect(engine::GameObject* holder) {
        return *Image(holder).GetComponent<engine::RectTransform>();
    }

    testing_support::TestWorld world;
};

TEST_F(BannerBackdrop, FollowsEachBannerStatusChange) {
    engine::GameObject* holder = world.Spawn("test/Backdrop");
    EXPECT_FALSE(Image(holder).ActiveSelf());  // nothing received yet
    struct Case {
        int banner;
        float height, y;
    };
    // The height is the banner plus 20 and y is half the banner: 150 gives 170 and 75. Zero and
    // negative banners both give 0 and 0, without the extra 20, and the image is still active.
    for (const Case& c : {Case{150, 170, 75}, Case{0, 0, 0}, Case{90, 110, 45}, Case{-5, 0, 0}}) {
        SCOPED_TRACE(c.banner);
        game::AdvertisingService::BannerStatusChanged.Raise(c.banner);
        EXPECT_TRUE(Image(holder).ActiveSelf());
        EXPECT_EQ(Rect(holder).Size().y, c.height);
        EXPECT_EQ(Rect(holder).anchoredPosition.y, c.y);
        EXPECT_EQ(Rect(holder).Size().x, 1080.0f);
        // The raw value is stored, so -5 stays -5 although it is shown as 0.
        EXPECT_EQ(game::BackgroundController::backgroundLastHeight, c.banner);
    }
}

TEST_F(BannerBackdrop, ABackdropMadeAfterABannerRestoresAtOnce) {
    world.Spawn("test/Backdrop");
    game::AdvertisingService::BannerStatusChanged.Raise(150);  // received by the first backdrop
    engine::GameObject* late = world.Spawn("test/Backdrop");
    // No event follows this spawn, so the values can come only from the stored 150.
    EXPECT_TRUE(Image(late).ActiveSelf());
    EXPECT_EQ(Rect(late).Size().y, 170.0f);
    EXPECT_EQ(Rect(late).anchoredPosition.y, 75.0f);
    world.World().Destroy(late);
    world.Frames(1);
    game::AdvertisingService::BannerStatusChanged.Raise(60);  // the destroyed one no longer listens
}

}  // namespace
}  // namespace services_test
