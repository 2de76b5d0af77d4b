// The shop's pieces on their own, driven by the gold and skin-price events: when the unlock button can
// be pressed or disappears, when the purchase reminder shows and how it pulses, and what a shop whose
// entry template is unusable does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/config/SkinsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/economy/GoldController.h"
#include "game/economy/SkinsController.h"
#include "game/economy/ui/SkinReadyToPurchaseNotification.h"
#include "game/economy/ui/SkinUnlockButton.h"
#include "game/economy/ui/SkinsLayout.h"
#include "tests/support/TestWorld.h"

namespace economy_test {
namespace {

using game::GoldController;
using game::SkinsController;
using game::SkinType;

// A tab window with a cable unlock button and its reminder.
constexpr const char* kTab = R"({
  "name": "Tab",
  "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Window", "skipAnimation": true}],
  "children": [{
    "name": "Unlock",
    "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                   {"type": "SkinUnlockButton", "assosiatedSkinType": "Cable"}],
    "children": [{"name": "Ready", "components": [{"type": "RectTransform"}, {"type": "Image"},
                  {"type": "SkinReadyToPurchaseNotification", "skinType": "Cable"}]}]
  }]
})";

// Builds one small tab in a test world and drives it only by raising events and opening its
// window, with no gold or skins controller behind it. The raw pointers are filled once in the
// constructor and belong to the world's objects.
class ShopPieces : public ::testing::Test {
protected:
    ShopPieces() {
        world.AddTemplate("Tab", kTab);
        tab = world.Spawn("Tab");
        window = tab->GetComponent<game::Window>();
        unlock = tab->GetComponentInChildren<game::SkinUnlockButton>(true);
        reminder = tab->GetComponentInChildren<game::SkinReadyToPurchaseNotification>(true);
        // The tab gets one frame before a test raises its first event.
        world.Frames(1);
    }

    bool UnlockShown() const { return unlock->GetGameObject().ActiveSelf(); }
    bool Pressable() const { return unlock->GetButton()->interactable; }
    // Reads the reminder's own flag. It is a child of the unlock button, so its state in the
    // hierarchy would also change whenever the button is hidden and would not show what the
    // reminder itself decided.
    bool ReminderShown() const { return reminder->GetGameObject().ActiveSelf(); }

    testing_support::TestWorld world;
    engine::GameObject* tab = nullptr;
    game::Window* window = nullptr;
    game::SkinUnlockButton* unlock = nullptr;
    game::SkinReadyToPurchaseNotification* reminder = nullptr;
};

TEST_F(ShopPieces, AWindowOpenedBeforeAnyPriceRemovesTheUnlockButton) {
    EXPECT_FALSE(ReminderShown()) << "nothing heard yet";
    // Even a balance of 1000 does not keep the button: with no price announced, opening the window
    // has the same result as a price of 0.
    game::GoldControllerEvents::GoldAmountChanged.Raise(1000);
    window->Open();
    EXPECT_FALSE(UnlockShown());
}

// The balance against the next price of the button's kind; a price of another kind changes nothing.
TEST_F(ShopPieces, ThePriceAndTheBalanceDecideTheButtonAndTheReminder) {
    struct Case {
        int gold;
        int cost;
        bool pressable;
        bool reminder;
    };
    game::SkinsControllerEvents::SkinCostChanged.Raise(500, SkinType::Cable);
    // 499 and 500 against a price of 500 mark the boundary, where an equal balance is enough. The
    // last case follows an affordable one, so it also shows the button and reminder switching back
    // off.
    for (const Case& c :
         {Case{0, 500, false, false}, Case{499, 500, false, false}, Case{500, 500, true, true},
          Case{2000, 1000, true, true}, Case{999, 1000, false, false}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, price " + std::to_string(c.cost));
        game::SkinsControllerEvents::SkinCostChanged.Raise(c.cost, SkinType::Cable);
        game::GoldControllerEvents::GoldAmountChanged.Raise(c.gold);
        // Raised last and set to 1 so that a mix-up of kinds would show: with 499 gold, a price of
        // 1 would make the cable button pressable.
        game::SkinsControllerEvents::SkinCostChanged.Raise(1, SkinType::PowerBox);
        window->Open();
        EXPECT_TRUE(UnlockShown());
        EXPECT_EQ(Pressable(), c.pressable);
        EXPECT_EQ(ReminderShown(), c.reminder);
    }

    // A purchase brings the price to 0: the button goes for good, the reminder hides.
    game::SkinsControllerEvents::SkinCostChanged.Raise(0, SkinType::Cable);
    // Neither a frame nor a window opening lies between the event and these checks, so both pieces
    // must react during the event itself.
    EXPECT_FALSE(UnlockShown());
    EXPECT_FALSE(ReminderShown());
    // A balance of 5000 against a price of 500 would normally enable the button, so its staying
    // away shows that the removal is final and not a matter of the current numbers.
    game::GoldControllerEvents::GoldAmountChanged.Raise(5000);
    game::SkinsControllerEvents::SkinCostChanged.Raise(500, SkinType::Cable);
    window->Open();
    EXPECT_FALSE(UnlockShown());
}

// The reminder stays listening while hidden and, once shown, pulses between 0.9 and 1.1 on every axis.
TEST_F(ShopPieces, TheReminderComesBackAndPulses) {
    game::SkinsControllerEvents::SkinCostChanged.Raise(800, SkinType::Cable);
    game::GoldControllerEvents::GoldAmountChanged.Raise(100);
    EXPECT_FALSE(ReminderShown());
    // Reaches the price exactly while the reminder is hidden, so it must still receive events in
    // that state. The window is not opened in this test; the events alone bring the reminder back.
    game::GoldControllerEvents::GoldAmountChanged.Raise(800);
    ASSERT_TRUE(ReminderShown());

    // Both start outside the expected range on the far side, so the first sample replaces them: a
    // first scale of 1.0 sets low and high to 1.0.
    float low = 2.0f;
    float high = 0.0f;
    // The scale is sampled after every frame, and the 60 frames have to take in both ends of the
    // pulse for the two checks below to hold.
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        const engine::Vec3 scale = reminder->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        low = std::min(low, scale.x);
        high = std::max(high, scale.x);
    }
    // Frames sample the pulse at fixed steps and may just miss its peak, hence the tolerance of
    // 0.01.
    EXPECT_NEAR(low, 0.9f, 0.01f);
    EXPECT_NEAR(high, 1.1f, 0.01f);
}

// A shop whose entry template has no entry on it shows no entries and says which template is wrong.
TEST(ShopLayout, AnEntryTemplateWithoutAnEntryIsReported) {
    // Uses a world of its own instead of the fixture, because the config, the binding and the
    // templates must all be in place before the layout is spawned.
    testing_support::TestWorld world;
    std::vector<std::string> errors;
    engine::Log::SetConsoleEnabled(false);
    // Keeps errors only, so warnings do not disturb the exact count below. The console is off
    // because an error is expected here.
    const auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    world.AddTemplate("NotAnEntry", R"({"name": "NotAnEntry", "components": [{"type": "RectTransform"}]})");
    auto config = std::make_unique<game::SkinsConfig>();
    // One cable skin is enough to make the layout try to create an entry. Ownership moves to the
    // content database, and the config's list holds just the pointer that AddAsset returns.
    auto skin = std::make_unique<game::SkinConfig>();
    skin->type = SkinType::Cable;
    config->cableSkins.push_back(
        static_cast<game::SkinConfig*>(world.Content().AddAsset(std::move(skin), "Skin0")));
    config->skinWidgetPrefab.path = "NotAnEntry";
    // Taken before the move below, after which config is empty and could no longer supply the
    // pointer for the binding.
    game::SkinsConfig* skins = config.get();
    world.Content().AddAsset(std::move(config), "Skins");
    world.Container().Bind<game::SkinsConfig>(skins);
    world.AddTemplate("Layout", R"({"name": "Layout", "components": [
        {"type": "RectTransform"}, {"type": "SkinsLayout", "assosiatedSkinsType": "Cable"}]})");

    engine::GameObject* layout = world.Spawn("Layout");
    world.Frames(1);
    // The sink refers to the local errors list, so it is removed before the checks; a failing
    // ASSERT leaves the function at once and would otherwise skip the removal.
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);

    EXPECT_TRUE(layout->GetComponent<game::SkinsLayout>()->SpawnedWidgets().empty());
    // The object made from the unusable template must not stay behind as a child either.
    EXPECT_EQ(layout->GetTransform().ChildCount(), 0);
    // Exactly one report for the one skin. It is an ASSERT because the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NotAnEntry"), std::string::npos) << errors[0];
    // The message must name the layout as well as the template, so that whoever reads it can find
    // the place that uses the wrong one.
    EXPECT_NE(errors[0].find("Layout"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace economy_test
