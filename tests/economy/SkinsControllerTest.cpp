// The skins controller's rules: what a first run owns and shows, the cyclic price list, purchases in
// their fixed order with their events, selections of owned skins only, the re-apply after a spawn, the
// shop's requests, and what a damaged store does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/economy/SkinsController.h"
#include "tests/support/TestWorld.h"

namespace economy_test {
namespace {

using game::SkinConfig;
using game::SkinsController;
using game::SkinType;

// The result is used both in the recorded event lines and as the prefix of asset ids, so PowerBox
// with id 2 becomes the asset "PowerBox2". Changing a word here changes the expected strings
// throughout the tests.
std::string Name(SkinType type) {
    switch (type) {
        case SkinType::Cable:
            return "Cable";
        case SkinType::PowerBox:
            return "PowerBox";
        default:
            return "None";
    }
}

// Ids and orders chosen so that shop order, id order and unlock order all differ.
struct Catalogue {
    // Orders list skin ids, while prices are looked up by how many skins are owned. The first
    // cable purchase therefore unlocks id 2, from order entry 1, and costs 500, from price entry
    // 1, although id 2 stands beside 1000 in the lists.
    std::vector<int> cableIds = {0, 1, 2, 3};
    std::vector<int> cableOrder = {0, 2, 1, 3};
    std::vector<int> cablePrices = {0, 500, 1000, 2000};
    std::vector<int> boxIds = {0, 1, 2};
    std::vector<int> boxOrder = {0, 2, 1};
    std::vector<int> boxPrices = {0, 750, 1500};
};

// All five controller events are written as text into one list, so a test can check the order
// between different events as well as their arguments. A test calls Build, puts any stored values
// in the settings, calls Start, and then compares or clears `events`.
class SkinsTest : public ::testing::Test {
protected:
    // The handlers are added before any controller exists, so the announcements of its first frame
    // are recorded too. Passing `this` as the owner is what lets the destructor remove them again.
    SkinsTest() {
        game::SkinsControllerEvents::SkinCostChanged.Add(this, [this](int price, SkinType type) {
            events.push_back("cost " + std::to_string(price) + " " + Name(type));
        });
        game::SkinsControllerEvents::RequestPayment.Add(this, [this](int price, SkinType type) {
            events.push_back("pay " + std::to_string(price) + " " + Name(type));
        });
        game::SkinsControllerEvents::SkinUnlocked.Add(
            this, [this](int id, SkinConfig* skin) { Record("unlocked", id, skin); });
        game::SkinsControllerEvents::SkinChanged.Add(
            this, [this](int id, SkinConfig* skin) { Record("changed", id, skin); });
        game::SkinsControllerEvents::RequestSkinApply.Add(
            this, [this](int id, SkinConfig* skin) { Record("apply", id, skin); });
    }
    // The events are shared by the whole program and outlive the fixture. A handler left behind
    // would write through a dangling `this` when a later test raises the event.
    ~SkinsTest() override {
        game::SkinsControllerEvents::SkinCostChanged.RemoveObject(this);
        game::SkinsControllerEvents::RequestPayment.RemoveObject(this);
        game::SkinsControllerEvents::SkinUnlocked.RemoveObject(this);
        game::SkinsControllerEvents::SkinChanged.RemoveObject(this);
        game::SkinsControllerEvents::RequestSkinApply.RemoveObject(this);
    }

    // The skin passed along must be the catalogue's own asset for that kind and id.
    void Record(const std::string& what, int id, SkinConfig* skin) {
        // A line reads like "unlocked 2 Cable2": the id passed by the event, then the id of the
        // asset passed with it. A mismatched pair, or a null skin written as "none", thus fails
        // the string comparison.
        std::string line = what + " " + std::to_string(id) + " ";
        if (!skin)
            line += "none";
        else
            line += skin->Id();
        events.push_back(line);
    }

    // Call it once per test, before the controller is created. A second call would add assets
    // under ids that are already taken.
    void Build(const Catalogue& catalogue = {}) {
        auto config = std::make_unique<game::SkinsConfig>();
        for (int id : catalogue.cableIds) config->cableSkins.push_back(Skin(SkinType::Cable, id));
        for (int id : catalogue.boxIds) config->powerBoxSkins.push_back(Skin(SkinType::PowerBox, id));
        config->cableSkinsUnlockOrder = catalogue.cableOrder;
        config->cableSkinPrices = catalogue.cablePrices;
        config->powerBoxSkinsUnlockOrder = catalogue.boxOrder;
        config->powerBoxSkinPrices = catalogue.boxPrices;
        // The raw pointer has to be taken before the move below, which leaves `config` null. The
        // content store owns the object from then on.
        skins = config.get();
        world.Content().AddAsset(std::move(config), "Skins");
        world.Container().Bind<game::SkinsConfig>(skins);
    }

    // Reads the store now; the first frame runs the start-up refresh and apply.
    SkinsController& Start() {
        // `controller` is overwritten on each call. Tests that start several controllers destroy
        // the previous one first, so that two never answer the same events.
        controller = world.World().CreateObject("Skins")->AddComponent<SkinsController>();
        world.Frames(1);
        return *controller;
    }

    // The asset goes into the content store under its kind and number, which is how Find gets the
    // same pointer back for identity checks.
    SkinConfig* Skin(SkinType type, int id) {
        const std::string assetId = Name(type) + std::to_string(id);
        auto skin = std::make_unique<SkinConfig>();
        skin->type = type;
        skin->skinId = id;
        skin->SetId(assetId);
        return static_cast<SkinConfig*>(world.Content().AddAsset(std::move(skin), assetId));
    }
    SkinConfig* Find(SkinType type, int id) const {
        return world.Content().Find<SkinConfig>(Name(type) + std::to_string(id));
    }
    // The ids come out in list order, not in the order of purchase. With every cable skin owned
    // the result is 0, 1, 2, 3, although they were unlocked as 0, 2, 1, 3.
    std::vector<int> Unlocked(const std::vector<SkinConfig*>& list) const {
        std::vector<int> ids;
        for (const SkinConfig* skin : list)
            if (skin->IsUnlocked()) ids.push_back(skin->skinId);
        return ids;
    }

    // Mutable so that the const method Find can still go through Content().
    mutable testing_support::TestWorld world;
    game::SkinsConfig* skins = nullptr;
    SkinsController* controller = nullptr;
    std::vector<std::string> events;
};

TEST_F(SkinsTest, AFirstRunOwnsTheFirstSkinOfEachOrderAndAppliesSkinZeroOfBothKinds) {
    Build();
    // Before the first frame no skin counts as owned.
    controller = world.World().CreateObject("Skins")->AddComponent<SkinsController>();
    // The unlocked flags live on the skin assets and are set by the refresh in the first frame, so
    // creating the component alone must leave them, and the event list, untouched.
    EXPECT_TRUE(Unlocked(skins->cableSkins).empty());
    EXPECT_TRUE(events.empty());
    world.Frames(1);

    EXPECT_EQ(controller->GetUnlockedCableSkinsAmount(), 1);
    EXPECT_EQ(controller->GetUnlockedPowerBoxSkinsAmount(), 1);
    EXPECT_EQ(Unlocked(skins->cableSkins), std::vector<int>{0});
    EXPECT_EQ(Unlocked(skins->powerBoxSkins), std::vector<int>{0});
    EXPECT_EQ(controller->GetCurrentCableSkin(), Find(SkinType::Cable, 0));
    EXPECT_EQ(controller->GetCurrentPowerBoxSkin(), Find(SkinType::PowerBox, 0));
    // The announced prices are entry 1 of each list: the first purchase's.
    EXPECT_EQ(events, (std::vector<std::string>{"cost 500 Cable", "cost 750 PowerBox", "apply 0 Cable0",
                                                "apply 0 PowerBox0"}));
    EXPECT_EQ(controller->GetCurrectCableSkinPrice(), 500);
    EXPECT_EQ(controller->GetCurrectPowerBoxSkinPrice(), 750);
    // Nothing is written at start-up.
    for (std::string_view key :
         {SkinsController::kSelectedCableSkinKey, SkinsController::kUnlockedCableSkinsKey,
          SkinsController::kSelectedPowerBoxSkinKey, SkinsController::kUnlockedPowerBoxSkinsKey})
        EXPECT_FALSE(world.Settings().HasKey(key)) << key;
}

TEST_F(SkinsTest, ThePriceListIsReadCyclicallyByTheUnlockedCount) {
    // Six skins but five prices: with five owned the next purchase costs entry 0 again.
    Catalogue catalogue;
    // The order has six entries so that a stored count of 5 or 6 is still in range and is not
    // corrected before the price is read.
    catalogue.cableIds = {0, 1, 2, 3, 4, 5};
    catalogue.cableOrder = {0, 1, 2, 3, 4, 5};
    catalogue.cablePrices = {7, 10, 20, 30, 40};
    Build(catalogue);
    // The entry is the count modulo the five prices: 4 gives entry 4, which is 40, 5 wraps to
    // entry 0, which is 7, and 6 gives entry 1, which is 10. Owning all six skins does not by
    // itself make the price zero.
    const std::vector<std::pair<int, int>> cases = {{1, 10}, {4, 40}, {5, 7}, {6, 10}};
    for (const auto& [count, price] : cases) {
        SCOPED_TRACE(count);
        world.Settings().SetInt(SkinsController::kUnlockedCableSkinsKey, count);
        SkinsController& skinsController = Start();
        EXPECT_EQ(skinsController.GetCurrectCableSkinPrice(), price);
        EXPECT_EQ(events.front(), "cost " + std::to_string(price) + " Cable");
        // The old controller has to be gone before the next pass starts one. The list is cleared
        // only after the extra frame, so that front() sees nothing but the new controller's first
        // announcement.
        world.World().Destroy(&skinsController.GetGameObject());
        world.Frames(1);
        events.clear();
    }
}

TEST_F(SkinsTest, APurchasePaysTheOldPriceThenAnnouncesTheNextThenTheSkinAndSelectsNothing) {
    struct Case {
        SkinType type;
        std::string_view key;
        std::vector<std::string> events;
        std::vector<int> unlocked;
    };
    // With one skin owned, price entry 1 is paid. The count then rises to 2, so entry 2 is
    // announced, and order entry 1 names the unlocked skin, which is id 2 for both kinds.
    const std::vector<Case> cases = {
        {SkinType::Cable,
         SkinsController::kUnlockedCableSkinsKey,
         {"pay 500 Cable", "cost 1000 Cable", "unlocked 2 Cable2"},
         {0, 2}},
        {SkinType::PowerBox,
         SkinsController::kUnlockedPowerBoxSkinsKey,
         {"pay 750 PowerBox", "cost 1500 PowerBox", "unlocked 2 PowerBox2"},
         {0, 2}},
    };
    Build();
    Start();
    // Both kinds run on the same controller, so the power-box case also shows that the cable
    // purchase before it left the power-box count and price alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.type));
        events.clear();
        controller->OnSkinPurchaseRequested(c.type);
        EXPECT_EQ(events, c.events);
        // The default of -1 can't be mistaken for a count, so a key that was never written fails
        // the check.
        EXPECT_EQ(world.Settings().GetInt(c.key, -1), 2);
        const bool cable = c.type == SkinType::Cable;
        EXPECT_EQ(Unlocked(cable ? skins->cableSkins : skins->powerBoxSkins), c.unlocked);
        EXPECT_EQ(cable ? controller->GetCurrentCableSkinId() : controller->GetCurrentPowerBoxSkinId(), 0);
    }
}

// The final price of zero comes from the cyclic list: four owned skins and four prices lead back
// to entry 0, which is 0 in this catalogue.
TEST_F(SkinsTest, BuyingEverythingEndsAtPriceZeroAndAFurtherPurchaseTakesNothing) {
    Build();
    Start();
    // These two purchases unlock ids 2 and 1 and bring the count to 3. The third then pays entry
    // 3, which is 2000, and unlocks id 3.
    controller->UnlockNextCableSkin();
    controller->UnlockNextCableSkin();
    events.clear();
    controller->UnlockNextCableSkin();
    EXPECT_EQ(events, (std::vector<std::string>{"pay 2000 Cable", "cost 0 Cable", "unlocked 3 Cable3"}));
    EXPECT_EQ(Unlocked(skins->cableSkins), (std::vector<int>{0, 1, 2, 3}));

    events.clear();
    engine::LogCapture log;
    // The refusal has to come before the payment request: an empty event list means the player is
    // not charged, and the stored count stays at 4.
    controller->UnlockNextCableSkin();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(world.Settings().GetInt(SkinsController::kUnlockedCableSkinsKey), 4);
    EXPECT_TRUE(log.Contains("nothing to unlock"));
}

TEST_F(SkinsTest, SelectingAnOwnedSkinAnnouncesAppliesAndStoresIt) {
    Build();
    Start();
    controller->UnlockNextPowerBoxSkin();  // owns power-box skins 0 and 2
    events.clear();
    // Selecting leaves the owned count at 2, so the cost event repeats the 1500 already announced
    // by the purchase. It comes first, then the change, and the apply last.
    controller->OnSkinSelectRequested(2, SkinType::PowerBox);
    EXPECT_EQ(events,
              (std::vector<std::string>{"cost 1500 PowerBox", "changed 2 PowerBox2", "apply 2 PowerBox2"}));
    EXPECT_EQ(controller->GetCurrentPowerBoxSkin(), Find(SkinType::PowerBox, 2));
    EXPECT_EQ(world.Settings().GetInt(SkinsController::kSelectedPowerBoxSkinKey, -1), 2);
    // The other kind is untouched.
    EXPECT_EQ(controller->GetCurrentCableSkinId(), 0);
    EXPECT_FALSE(world.Settings().HasKey(SkinsController::kSelectedCableSkinKey));
}

TEST_F(SkinsTest, ALockedOrUnknownSkinOrAnotherKindSelectsAndStoresNothing) {
    struct Case {
        std::string what;
        int skinId;
        SkinType type;
    };
    // A first run owns only skin 0 of each kind, so ids 2 and 1 exist but are locked, while 9 and
    // -1 match no skin. The last case uses id 0, which both kinds own, so only the kind can be the
    // reason for refusal.
    const std::vector<Case> cases = {
        {"locked cable skin", 2, SkinType::Cable},        {"unknown cable skin", 9, SkinType::Cable},
        {"locked power-box skin", 1, SkinType::PowerBox}, {"unknown power-box skin", -1, SkinType::PowerBox},
        {"a kind that is neither", 0, SkinType::None},
    };
    Build();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        controller->OnSkinSelectRequested(c.skinId, c.type);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(controller->GetCurrentCableSkinId(), 0);
        EXPECT_EQ(controller->GetCurrentPowerBoxSkinId(), 0);
        // HasKey is needed here because a wrongly stored 0 would look the same as the default
        // selection when read back.
        EXPECT_FALSE(world.Settings().HasKey(SkinsController::kSelectedCableSkinKey));
        EXPECT_FALSE(world.Settings().HasKey(SkinsController::kSelectedPowerBoxSkinKey));
    }
    // A purchase for neither kind must also end before any payment is requested.
    controller->OnSkinPurchaseRequested(SkinType::None);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinsTest, ASpawnOfSegmentsReappliesBothSelectedSkinsCableFirst) {
    Build();
    // Three owned skins cover ids 0, 2 and 1 of the unlock order, which makes the stored selection
    // 1 valid. With a count of 2 only 0 and 2 would be owned, and the selection would fall back to
    // 0.
    world.Settings().SetInt(SkinsController::kUnlockedCableSkinsKey, 3);
    world.Settings().SetInt(SkinsController::kSelectedCableSkinKey, 1);
    Start();
    events.clear();
    game::SegmentsControllerEvents::SegmentsSpawned.Raise({});
    // Only apply events are expected. A spawn is not a new selection, so neither a cost nor a
    // change is announced.
    EXPECT_EQ(events, (std::vector<std::string>{"apply 1 Cable1", "apply 0 PowerBox0"}));
}

// A damaged store: the game goes on with the nearest sound values, says so once per value, and leaves
// the stored values for the next purchase or selection to rewrite.
TEST_F(SkinsTest, StoredValuesOutOfRangeAreCorrectedForThisRunOnly) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string_view, int>> stored;
        int cableCount;
        int cableSkin;
        std::vector<int> unlocked;
        std::string warning;  // empty: none
    };
    // Counts below 1 become 1, and 99 is cut to 4, the length of the cable order. A selection that
    // is unknown or not owned falls back to skin 0. Skin 2 appears twice: it is refused with the
    // default count of 1 and accepted with a count of 2, because it is second in the unlock order.
    const std::vector<Case> cases = {
        {"a negative count",
         {{SkinsController::kUnlockedCableSkinsKey, -3}},
         1,
         0,
         {0},
         "\"UnlockedCableSkins\" is -3"},
        {"a zero count",
         {{SkinsController::kUnlockedCableSkinsKey, 0}},
         1,
         0,
         {0},
         "\"UnlockedCableSkins\" is 0"},
        {"a count past the order",
         {{SkinsController::kUnlockedCableSkinsKey, 99}},
         4,
         0,
         {0, 1, 2, 3},
         "\"UnlockedCableSkins\" is 99"},
        {"an id no skin has",
         {{SkinsController::kSelectedCableSkinKey, 42}},
         1,
         0,
         {0},
         "\"SelectedCableSkin\" is 42"},
        {"a skin not owned",
         {{SkinsController::kSelectedCableSkinKey, 2}},
         1,
         0,
         {0},
         "\"SelectedCableSkin\" is 2"},
        {"an owned skin",
         {{SkinsController::kUnlockedCableSkinsKey, 2}, {SkinsController::kSelectedCableSkinKey, 2}},
         2,
         2,
         {0, 2},
         ""},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world is shared by all cases, so without this a count stored by one case would
        // decide which skins the next one owns.
        world.Settings().DeleteAll();
        for (const auto& [key, value] : c.stored) world.Settings().SetInt(key, value);
        // The capture must exist before Start, since the warnings come while the controller reads
        // the store and runs its first frame.
        engine::LogCapture log;
        SkinsController& started = Start();
        EXPECT_EQ(started.GetUnlockedCableSkinsAmount(), c.cableCount);
        EXPECT_EQ(started.GetCurrentCableSkinId(), c.cableSkin);
        EXPECT_EQ(started.GetCurrentCableSkin(), Find(SkinType::Cable, c.cableSkin));
        EXPECT_EQ(Unlocked(skins->cableSkins), c.unlocked);
        // A sound store must log nothing at all, while a damaged value must be reported exactly
        // once, even though the start-up has more than one step that could mention it.
        if (c.warning.empty())
            EXPECT_TRUE(log.Lines().empty());
        else
            EXPECT_EQ(log.Count(c.warning), 1);
        // The corrected value is used only in memory: after a stored 99 the controller reports 4,
        // yet the settings still hold 99.
        for (const auto& [key, value] : c.stored) EXPECT_EQ(world.Settings().GetInt(key), value) << key;
        // Destroying the controller and running a frame keeps it from reacting alongside the one
        // started by the next case.
        world.World().Destroy(&started.GetGameObject());
        world.Frames(1);
    }
}

}  // namespace
}  // namespace economy_test
