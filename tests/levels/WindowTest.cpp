// A panel's fades and its usable state, the delayed forms, "HUD_Hidden" and the banner.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/core/Window.h"
#include "game/platform/LocalPublisherBridge.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

using Kind = game::LocalPublisherBridge::AdCall::Kind;

// Checks how a window drives its canvas group over simulated time: opacity, the two input flags,
// the opened and closed events and the banner calls. The fixture builds one hidden panel in a
// fresh world, with a local publisher bridge made current and listeners that count the events.
// Tests open or close the window, step the world so that the fade advances, then read the group.
// The fade runs at about 3 per second, so a full one takes 1/3 s, or 20 frames of 1/60 s.
class Panel : public ::testing::Test {
protected:
    // The bridge becomes current before the window exists, and one frame runs at the end so that
    // tests start from a panel past its first frame.
    Panel() {
        game::PublisherBridge::SetCurrent(&bridge);
        engine::GameObject* object = world.World().CreateObject("Panel");
        group = object->AddComponent<engine::CanvasGroup>();
        group->SetShown(false);
        window = object->AddComponent<game::Window>();
        window->Opened.Add(this, [this] { ++opened; });
        window->Closed.Add(this, [this] { ++closed; });
        world.Frames(1);
    }
    ~Panel() override { game::PublisherBridge::SetCurrent(nullptr); }

    bool Usable() const { return group->interactable && group->blocksRaycasts; }

    // Declared before the world, so it is destroyed after it and outlives the window that calls
    // it.
    game::LocalPublisherBridge bridge{":memory:"};
    testing_support::TestWorld world;
    engine::CanvasGroup* group = nullptr;
    game::Window* window = nullptr;
    int opened = 0;
    int closed = 0;
};

TEST_F(Panel, FadesInOverAThirdOfASecondAndIsUsableAtOnce) {
    window->Open();
    EXPECT_TRUE(Usable());
    EXPECT_EQ(opened, 1);
    world.Frames(10);  // 1/6 s
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    world.Seconds(0.2f);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(Panel, ClosingStartsFromFullOpacityEvenMidFadeOrAfterALongTimeOpen) {
    window->Open();
    // Three frames bring the fade to only about 0.15, so the full opacity checked after the close
    // shows a jump, not a continuation.
    world.Frames(3);
    window->Close();
    EXPECT_FALSE(Usable());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->alpha, 1.0f);
    // 0.3 s at 3 per second leaves about 0.1; the next 0.05 s passes the 1/3 s mark and reaches
    // zero.
    world.Seconds(0.3f);
    EXPECT_GT(group->alpha, 0.0f);
    world.Seconds(0.05f);
    EXPECT_EQ(group->alpha, 0.0f);

    window->Open();
    world.Seconds(60.0f);
    // The timer keeps running past the end of the fade, to about 180 after 60 s. Closing must
    // restart it, or the fade-out would not be halfway after 10 frames.
    EXPECT_GT(window->AnimationTimer(), 100.0f);
    window->Close();
    world.Frames(10);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
}

TEST_F(Panel, SkippingTheAnimationShowsAndHidesInTheSameFrame) {
    window->skipAnimation = true;
    window->Open();
    world.Frames(1);
    EXPECT_EQ(group->alpha, 1.0f);
    window->Close();
    world.Frames(1);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(Panel, DelayedCloseStaysVisibleButInertThenFades) {
    window->Open();
    world.Seconds(1.0f);
    window->Close(0.5f);
    EXPECT_FALSE(Usable());
    world.Seconds(0.49f);
    EXPECT_EQ(group->alpha, 1.0f);
    // 0.69 s after the call: the 0.5 s delay is over and the fade has run for about 0.19 s. It
    // ends near 0.83 s, before the last check at 0.99 s.
    world.Seconds(0.2f);
    EXPECT_LT(group->alpha, 1.0f);
    world.Seconds(0.3f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(Panel, DelayedOpenBecomesUsableOnlyOnceFullyOpaqueWithoutTheOpenedEvent) {
    window->Open(0.5f);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(Usable());
    world.Seconds(0.6f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_FALSE(Usable());
    world.Seconds(0.3f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(Usable());
    EXPECT_EQ(opened, 0);
}

TEST_F(Panel, OpenOnStartFadesInAndThenTakesTouches) {
    engine::GameObject* object = world.World().CreateObject("Menu");
    auto* menuGroup = object->AddComponent<engine::CanvasGroup>();
    menuGroup->SetShown(false);
    auto* menu = object->AddComponent<game::Window>();
    EXPECT_FALSE(menu->IsOpened());  // added in code: its field was set after creation
    engine::GameObject* authored = world.World().CreateObject("Authored");
    // The batch lets the field be set before the window starts, so it already counts as opened
    // when the batch ends, with no frame in between.
    world.World().BeginBatch();
    auto* authoredGroup = authored->AddComponent<engine::CanvasGroup>();
    authoredGroup->SetShown(false);
    auto* authoredWindow = authored->AddComponent<game::Window>();
    authoredWindow->openOnStart = true;
    world.World().EndBatch();
    EXPECT_TRUE(authoredWindow->IsOpened());
    // 0.2 s is about 0.6 of the fade, so input is still off; at 0.4 s the fade is over and input
    // comes on.
    world.Seconds(0.2f);
    EXPECT_FALSE(authoredGroup->interactable);
    world.Seconds(0.2f);
    EXPECT_TRUE(authoredGroup->interactable);
    EXPECT_TRUE(authoredGroup->blocksRaycasts);
}

TEST_F(Panel, HiddenHudKeepsEveryWindowInvisibleButWorking) {
    world.Settings().SetInt("HUD_Hidden", 1);
    window->Open();
    world.Seconds(0.5f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(Usable());
    // The fade went on while hidden and had finished by 0.5 s, so one frame is enough to show full
    // opacity.
    world.Settings().SetInt("HUD_Hidden", 0);
    world.Frames(1);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(Panel, ABannerPanelOpensAndClosesTheBanner) {
    window->Open();
    window->Close();
    EXPECT_TRUE(bridge.AdCalls().empty());
    window->hasBanner = true;
    window->Open();
    EXPECT_TRUE(bridge.IsAdOpen("banner"));
    window->Close();
    EXPECT_FALSE(bridge.IsAdOpen("banner"));
    ASSERT_EQ(bridge.AdCalls().size(), 2u);
    EXPECT_EQ(bridge.AdCalls()[0].kind, Kind::Open);
    EXPECT_EQ(bridge.AdCalls()[1].kind, Kind::Close);
}

}  // namespace
}  // namespace levels_test
