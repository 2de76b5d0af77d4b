// The shipped shop, headless: the entries of each kind follow purchases and selections, the unlock
// button, its price and its reminder follow the balance and the next price, and the unlock window
// reveals each bought skin and can select it at once. Everything goes through the real scene, so the
// shop's templates and the skins and gold controllers are the shipped ones (cable unlock order
// 0, 2, 1, 3 at 200, 250, 300; power boxes 0, 1, 2 at 250, 300).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Window.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/economy/GoldController.h"
#include "game/economy/ui/SkinCostLabel.h"
#include "game/economy/ui/SkinReadyToPurchaseNotification.h"
#include "game/economy/ui/SkinUnlockButton.h"
#include "game/economy/ui/SkinUnlockedWindow.h"
#include "game/economy/ui/SkinWidget.h"
#include "game/economy/ui/SkinsLayout.h"
#include "game/economy/ui/SkinsWindow.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"

namespace economy_test {
namespace {

using game::SkinType;

class QuietCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

class ShopScreens : public ::testing::Test {
protected:
    ShopScreens() {
        engine::Log::SetConsoleEnabled(false);
        game::PublisherBridge::SetCurrent(&_bridge);
        game::CrashReporter::SetCurrent(&_crash);
    }
    ~ShopScreens() override {
        _engine.reset();
        game::PublisherBridge::SetCurrent(nullptr);
        game::CrashReporter::SetCurrent(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // "Main" with these stored values, with the shop opened from the main menu's button.
    void OpenShop(const std::map<std::string, int>& stored) {
        engine::EngineOptions options;
        options.inMemorySettings = true;
        _engine = std::make_unique<engine::Engine>(options);
        for (const auto& [key, value] : stored) _engine->Settings().SetInt(key, value);
        _engine->LoadSceneNow("Main");
        _engine->RunFrames(2);
        One<game::SkinsShopButton>().GetGameObject().GetComponent<engine::Button>()->Click();
        Settle();
        ASSERT_TRUE(ShopWindow().IsOpened());
    }
    // Long enough for any window to finish fading.
    void Settle() { _engine->RunFrames(30); }

    template <class T>
    std::vector<T*> All() const {
        return _engine->GetWorld().FindAll<T>(true);
    }
    template <class T>
    T& One() const {
        std::vector<T*> all = All<T>();
        EXPECT_EQ(all.size(), 1u);
        return *all.at(0);
    }
    game::Window& ShopWindow() const {
        return *One<game::SkinsWindow>().GetGameObject().GetComponent<game::Window>();
    }
    game::SkinsLayout& Layout(SkinType type) const {
        for (game::SkinsLayout* layout : All<game::SkinsLayout>())
            if (layout->assosiatedSkinsType == type) return *layout;
        throw std::runtime_error("no layout of that kind");
    }
    template <class T>
    T& OfKind(SkinType type) const {
        for (T* piece : All<T>()) {
            if constexpr (requires { piece->skinType; }) {
                if (piece->skinType == type) return *piece;
            } else {
                if (piece->assosiatedSkinType == type) return *piece;
            }
        }
        throw std::runtime_error("no piece of that kind");
    }
    game::SkinWidget& Entry(SkinType type, int skinId) const {
        for (const auto& entry : Layout(type).SpawnedWidgets())
            if (entry.Get() && entry->GetAssosiatedSkinId() == skinId) return *entry.Get();
        throw std::runtime_error("no entry for skin " + std::to_string(skinId));
    }
    // "locked", "owned" or "selected": the one look that is active, "" when not exactly one.
    static std::string Look(const game::SkinWidget& entry) {
        std::string look;
        int shown = 0;
        for (const auto& [object, name] : {std::pair{entry.lockedState, "locked"},
                                           {entry.unlockedState, "owned"},
                                           {entry.selectedState, "selected"}})
            if (object->ActiveSelf()) look = name, ++shown;
        return shown == 1 ? look : "";
    }
    // As a finger's tap: nothing happens unless the button can be pressed now.
    static bool Tap(engine::Button* button) {
        if (!button || !button->IsInteractable()) return false;
        button->Click();
        return true;
    }
    bool TapUnlock(SkinType type) { return Tap(OfKind<game::SkinUnlockButton>(type).GetButton()); }
    bool TapEntry(SkinType type, int skinId) { return Tap(Entry(type, skinId).GetButton()); }
    engine::Button* ChildButton(const engine::GameObject& root, const std::string& name) const {
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
            if (button->GetGameObject().Name() == name) return button;
        return nullptr;
    }

    int Gold() const { return One<game::GoldController>().GetGoldAmount(); }
    std::string Cost(SkinType type) const {
        return OfKind<game::SkinCostLabel>(type).GetGameObject().GetComponent<engine::Label>()->text;
    }
    bool ReminderShown(SkinType type) const {
        return OfKind<game::SkinReadyToPurchaseNotification>(type).GetGameObject().ActiveInHierarchy();
    }
    bool UnlockShown(SkinType type) const {
        return OfKind<game::SkinUnlockButton>(type).GetGameObject().ActiveSelf();
    }
    game::SkinUnlockedWindow& Reveal() const { return One<game::SkinUnlockedWindow>(); }
    bool RevealOpen() const { return Reveal().GetGameObject().GetComponent<game::Window>()->IsOpened(); }
    // The name of the one rarity variation shown by the unlock window.
    std::string RevealRarity() const {
        std::string shown;
        for (const auto& variation : Reveal().rarityVariations)
            if (variation->ActiveSelf()) shown += variation->Name();
        return shown;
    }
    int Stored(const std::string& key) const { return _engine->Settings().GetInt(key, -1); }

    std::unique_ptr<engine::Engine> _engine;
    game::LocalPublisherBridge _bridge{":memory:"};
    QuietCrashReporter _crash;
};

// A first run with exactly the first price in hand: one entry per skin in shop order, the first skin
// selected, the price and the reminder shown; buying takes the gold, moves to the next price (which
// the balance no longer covers), marks the new entry owned and reveals it; its select button applies
// it at once.
TEST_F(ShopScreens, APurchaseRevealsTheSkinAndSelectsItOnRequest) {
    OpenShop({{"Stage", 1}, {"Gold", 200}});
    std::vector<int> ids;
    for (const auto& entry : Layout(SkinType::Cable).SpawnedWidgets())
        ids.push_back(entry->GetAssosiatedSkinId());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Layout(SkinType::PowerBox).SpawnedWidgets().size(), 3u);
    EXPECT_EQ(Look(Entry(SkinType::Cable, 0)), "selected");
    EXPECT_EQ(Look(Entry(SkinType::Cable, 2)), "locked");
    EXPECT_EQ(Cost(SkinType::Cable), "200");
    EXPECT_EQ(Cost(SkinType::PowerBox), "250");
    EXPECT_TRUE(ReminderShown(SkinType::Cable)) << "the balance equals the price";
    EXPECT_FALSE(ReminderShown(SkinType::PowerBox));
    EXPECT_FALSE(RevealOpen());

    ASSERT_TRUE(TapUnlock(SkinType::Cable));
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Cost(SkinType::Cable), "250");
    EXPECT_FALSE(ReminderShown(SkinType::Cable));
    EXPECT_FALSE(OfKind<game::SkinUnlockButton>(SkinType::Cable).GetButton()->interactable);
    EXPECT_EQ(Look(Entry(SkinType::Cable, 2)), "owned");
    EXPECT_EQ(Look(Entry(SkinType::Cable, 0)), "selected") << "a purchase does not select";
    EXPECT_EQ(Stored("SelectedCableSkin"), -1);

    Settle();
    ASSERT_TRUE(RevealOpen());
    EXPECT_EQ(RevealRarity(), "Rare");
    EXPECT_EQ(Reveal().cableIcon->sprite, "preview/cable/2") << "the shop's picture of the skin";
    engine::Animator* animator = Reveal().GetGameObject().GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsTriggerSet("Reveal")) << "the reveal trigger was not taken";

    ASSERT_TRUE(Tap(ChildButton(Reveal().GetGameObject(), "SelectButton")));
    EXPECT_EQ(Stored("SelectedCableSkin"), 2);
    EXPECT_EQ(Look(Entry(SkinType::Cable, 2)), "selected");
    EXPECT_EQ(Look(Entry(SkinType::Cable, 0)), "owned");
    Settle();
    EXPECT_FALSE(RevealOpen());
}

// Owned entries other than the selected one can be pressed, and pressing one moves the selected look
// to it; the selected entry and locked entries cannot be pressed. Each entry shows its own rarity.
TEST_F(ShopScreens, OnlyOwnedEntriesOtherThanTheSelectedOneCanBePressed) {
    OpenShop({{"Stage", 1}, {"UnlockedCableSkins", 2}});
    struct Case {
        int skinId;
        const char* look;
        bool pressable;
        const char* rarity;
    };
    for (const Case& c : {Case{0, "selected", false, "Common"}, Case{1, "locked", false, "Common"},
                          Case{2, "owned", true, "Rare"}, Case{3, "locked", false, "Legendary"}}) {
        SCOPED_TRACE("skin " + std::to_string(c.skinId));
        const game::SkinWidget& entry = Entry(SkinType::Cable, c.skinId);
        EXPECT_EQ(Look(entry), c.look);
        EXPECT_EQ(entry.GetButton()->IsInteractable(), c.pressable);
        std::string rarity;
        for (const auto& badge : entry.raritiyIcons)
            if (badge->ActiveSelf()) rarity += badge->Name();
        EXPECT_EQ(rarity, c.rarity);
    }
    EXPECT_FALSE(TapEntry(SkinType::Cable, 1));
    EXPECT_EQ(Stored("SelectedCableSkin"), -1);

    ASSERT_TRUE(TapEntry(SkinType::Cable, 2));
    EXPECT_EQ(Stored("SelectedCableSkin"), 2);
    EXPECT_EQ(Look(Entry(SkinType::Cable, 2)), "selected");
    EXPECT_FALSE(Entry(SkinType::Cable, 2).GetButton()->IsInteractable());
    EXPECT_EQ(Look(Entry(SkinType::Cable, 0)), "owned");
    EXPECT_TRUE(Entry(SkinType::Cable, 0).GetButton()->IsInteractable());
    EXPECT_EQ(Look(Entry(SkinType::PowerBox, 0)), "selected") << "the other kind is left alone";
}

// The tab buttons show one kind at a time; the hidden tab's entries cannot be pressed.
TEST_F(ShopScreens, TabsShowOneKindAtATime) {
    OpenShop({{"Stage", 1}, {"UnlockedCableSkins", 2}, {"UnlockedPowerBoxSkins", 2}});
    const engine::GameObject& shop = One<game::SkinsWindow>().GetGameObject();
    EXPECT_TRUE(Entry(SkinType::Cable, 2).GetButton()->IsInteractable());
    EXPECT_FALSE(Entry(SkinType::PowerBox, 1).GetButton()->IsInteractable());

    ASSERT_TRUE(Tap(ChildButton(shop, "PowerBoxesTabButton")));
    Settle();
    EXPECT_FALSE(One<game::SkinsWindow>().cablesSkinsLayout->IsOpened());
    EXPECT_TRUE(One<game::SkinsWindow>().powerBoxesSkinsLayout->IsOpened());
    EXPECT_FALSE(Entry(SkinType::Cable, 2).GetButton()->IsInteractable());
    EXPECT_TRUE(Entry(SkinType::PowerBox, 1).GetButton()->IsInteractable());

    ASSERT_TRUE(Tap(ChildButton(shop, "CablesTabButton")));
    Settle();
    EXPECT_TRUE(One<game::SkinsWindow>().cablesSkinsLayout->IsOpened());
    EXPECT_FALSE(One<game::SkinsWindow>().powerBoxesSkinsLayout->IsOpened());
}

// Everything of a kind owned: the announced price is 0, so that kind's unlock button is gone for good
// (a tab opening or a later price does not bring it back) and its reminder hides, however rich the
// player is.
TEST_F(ShopScreens, NothingLeftToBuyRemovesTheUnlockButtonForGood) {
    OpenShop({{"Stage", 1}, {"Gold", 100000}, {"UnlockedPowerBoxSkins", 3}});
    EXPECT_EQ(Cost(SkinType::PowerBox), "0");
    EXPECT_FALSE(UnlockShown(SkinType::PowerBox));
    EXPECT_FALSE(ReminderShown(SkinType::PowerBox));
    EXPECT_TRUE(UnlockShown(SkinType::Cable));
    EXPECT_TRUE(ReminderShown(SkinType::Cable));

    ASSERT_TRUE(Tap(ChildButton(One<game::SkinsWindow>().GetGameObject(), "PowerBoxesTabButton")));
    Settle();
    game::SkinsControllerEvents::SkinCostChanged.Raise(750, SkinType::PowerBox);
    EXPECT_FALSE(UnlockShown(SkinType::PowerBox));
    EXPECT_FALSE(TapUnlock(SkinType::PowerBox));
    EXPECT_EQ(Gold(), 100000);
}

// A second purchase while the unlock window still shows the first fills it with the newer skin;
// closing it without the select button leaves the skin owned but not selected.
TEST_F(ShopScreens, ASecondUnlockRefillsTheOpenUnlockWindow) {
    OpenShop({{"Stage", 1}, {"Gold", 5000}});
    ASSERT_TRUE(TapUnlock(SkinType::Cable));
    Settle();
    ASSERT_TRUE(RevealOpen());
    EXPECT_EQ(RevealRarity(), "Rare");

    ASSERT_TRUE(TapUnlock(SkinType::Cable));
    Settle();
    EXPECT_TRUE(RevealOpen());
    EXPECT_EQ(Reveal().UnlockedSkinId(), 1);
    EXPECT_EQ(Reveal().CurrentlyViewedSkins(), SkinType::Cable);
    EXPECT_EQ(RevealRarity(), "Common");
    EXPECT_EQ(Gold(), 5000 - 200 - 250);

    ASSERT_TRUE(Tap(ChildButton(Reveal().GetGameObject(), "LaterButton")));
    Settle();
    EXPECT_FALSE(RevealOpen());
    EXPECT_EQ(Stored("SelectedCableSkin"), -1);
    EXPECT_EQ(Look(Entry(SkinType::Cable, 1)), "owned");
    EXPECT_EQ(Look(Entry(SkinType::Cable, 0)), "selected");
}

}  // namespace
}  // namespace economy_test
