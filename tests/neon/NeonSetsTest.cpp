// The neon collection through its real events: loading the stored collection, unlocking signs by
// winning stages, the widgets' progress, claiming a set and showing it, and closing the display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/neon/NeonSignFlatAnimationController.h"
#include "game/neon/NeonView.h"
#include "game/neon/sets/NeonSetIcon.h"
#include "game/neon/sets/NeonSetView.h"
#include "game/neon/sets/NeonSetsDisplayCloseButton.h"
#include "tests/neon/NeonSetsWorld.h"

namespace {

using game::NeonSetsController;
using game::NeonSetWidget;
using neon_test::NeonSetsWorld;

// Counts the collection's events for the lifetime of a test.
struct EventLog {
    std::vector<std::string> unlocked;
    int changed = 0;
    int readyToClaim = 0;
    std::vector<std::string> claimed;
    NeonSetsController::UnlockedNeons lastMap;

    EventLog() {
        game::NeonSetsControllerEvents::NeonUnlocked.Add(
            this, [this](const std::string& id) { unlocked.push_back(id); });
        game::NeonSetsControllerEvents::UnlockedNeonsChanged.Add(
            this, [this](NeonSetsController::UnlockedNeons& map) {
                ++changed;
                lastMap = map;
            });
        game::NeonSetWidgetEvents::NeonSetReadyToClaim.Add(this, [this] { ++readyToClaim; });
        game::NeonSetsControllerEvents::NeonSetClaimed.Add(
            this, [this](game::NeonSetConfig* set) { claimed.push_back(set->setId); });
    }
    ~EventLog() {
        game::NeonSetsControllerEvents::NeonUnlocked.RemoveObject(this);
        game::NeonSetsControllerEvents::UnlockedNeonsChanged.RemoveObject(this);
        game::NeonSetWidgetEvents::NeonSetReadyToClaim.RemoveObject(this);
        game::NeonSetsControllerEvents::NeonSetClaimed.RemoveObject(this);
    }
};

float FillWidth(NeonSetsWorld& w, int widget) {
    return w.WidgetPart(widget, "Bar/Fill")->GetComponent<engine::RectTransform>()->Size().x;
}

bool Shown(engine::GameObject* object) {
    return object->ActiveSelf();
}

TEST(NeonSets, FirstLaunchLoadsAnEmptyCollectionOnce) {
    NeonSetsWorld w;
    EventLog log;
    w.Start();

    EXPECT_EQ(log.changed, 1);
    EXPECT_EQ(log.lastMap, (NeonSetsController::UnlockedNeons{{"A", false}, {"B", false}, {"C", false}}));
    EXPECT_FALSE(w.Settings().HasKey("UnlockedNeons"));
    // The authored claim on "Solo" is replaced by the stored state: nothing stored, nothing claimed.
    EXPECT_FALSE(w.Set("Set_Solo")->claimed);

    NeonSetWidget& pair = w.Widget(0);
    EXPECT_EQ(pair.nameLabel->text, "PAIR");
    EXPECT_TRUE(Shown(w.WidgetPart(0, "Locked")));
    EXPECT_FALSE(Shown(w.WidgetPart(0, "Claimed")));
    EXPECT_FALSE(Shown(w.WidgetPart(0, "Claim")));
    EXPECT_TRUE(Shown(w.WidgetPart(0, "Bar")));
    EXPECT_FLOAT_EQ(FillWidth(w, 0), 115.0f);
    EXPECT_EQ(pair.neonIcons[1]->GetAssosiatedNeonId(), "B");
    EXPECT_EQ(pair.neonIcons[1]->GetImage()->sprite, "ui/b");
    EXPECT_EQ(pair.neonIcons[1]->GetImage()->color, pair.neonIcons[1]->lockedMaterial);
    EXPECT_EQ(log.readyToClaim, 0);
    EXPECT_FALSE(w.Badge().ActiveSelf());

    // The header counts lit signs over all the sets' signs (three here).
    EXPECT_EQ(w.Collection().progressBarLabel->text, "0/3");
    EXPECT_FLOAT_EQ(w.Collection().progressBar->Size().x, 130.0f);
}

// What a stored collection text loads as, and what is written back after B is next unlocked.
TEST(NeonSets, StoredCollectionTextIsReadAndWrittenBack) {
    struct Case {
        const char* stored;
        std::vector<std::string> unlocked;  // true in the loaded map
        const char* afterUnlockingB;
        bool keptAside;  // the unreadable text is kept under the damaged key
    };
    const Case cases[] = {
        // Written in the order of the sign list (C, A, B), not in stored or name order.
        {"A;C", {"A", "C"}, "C;A;B", false},
        {"C;A", {"A", "C"}, "C;A;B", false},
        {"A;;B", {"A"}, "A;B", true},
        {";A", {}, "B", true},
        {"A;", {"A"}, "A;B", false},
        // Ids no sign has any more survive, after the signs, in the order they were read.
        {"Zed;A;Old", {"A", "Old", "Zed"}, "A;B;Zed;Old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        NeonSetsWorld w;
        w.Settings().SetString("UnlockedNeons", c.stored);
        EventLog log;
        w.Start();
        std::vector<std::string> loaded;
        for (const auto& [id, on] : log.lastMap)
            if (on) loaded.push_back(id);
        EXPECT_EQ(loaded, c.unlocked);
        EXPECT_TRUE(log.lastMap.count("B"));
        EXPECT_EQ(w.Settings().HasKey("UnlockedNeons_Damaged"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(w.Settings().GetString("UnlockedNeons_Damaged"), c.stored);
        }

        w.PlayStage("B", true);
        EXPECT_EQ(w.Settings().GetString("UnlockedNeons"), c.afterUnlockingB);
    }
}

TEST(NeonSets, OnlyANewlyWonSignIsUnlocked) {
    NeonSetsWorld w;
    EventLog log;
    w.Start();

    w.PlayStage("A", false);
    EXPECT_TRUE(log.unlocked.empty());
    EXPECT_EQ(log.changed, 1);
    EXPECT_FALSE(w.Settings().HasKey("UnlockedNeons"));

    w.PlayStage("A", true);
    EXPECT_EQ(log.unlocked, std::vector<std::string>{"A"});
    EXPECT_EQ(log.changed, 2);
    EXPECT_EQ(w.Settings().GetString("UnlockedNeons"), "A");
    EXPECT_TRUE(w.UnlockAnimator().GetComponent<engine::Animator>()->IsTriggerSet("UnlockNeon"));
    EXPECT_FLOAT_EQ(FillWidth(w, 0), 115.0f + (1125.0f - 115.0f) * 0.5f);
    EXPECT_EQ(w.Widget(0).neonIcons[0]->GetImage()->color, w.Widget(0).neonIcons[0]->unlockedMaterial);

    // Winning again with the same sign: no event and no write (a changed stored text stays as it is).
    w.Settings().SetString("UnlockedNeons", "sentinel");
    w.PlayStage("A", true);
    EXPECT_EQ(log.unlocked.size(), 1u);
    EXPECT_EQ(log.changed, 2);
    EXPECT_EQ(w.Settings().GetString("UnlockedNeons"), "sentinel");
}

TEST(NeonSets, ClaimingACompleteSetPaysStoresAndShowsIt) {
    NeonSetsWorld w;
    EventLog log;
    w.Start();
    const int goldBefore = w.Gold().GetGoldAmount();

    w.PlayStage("A", true);
    EXPECT_EQ(log.readyToClaim, 0);
    w.PlayStage("B", true);
    EXPECT_EQ(log.readyToClaim, 1);
    EXPECT_TRUE(w.Badge().ActiveSelf());
    EXPECT_TRUE(Shown(w.WidgetPart(0, "Claim")));
    EXPECT_FALSE(Shown(w.WidgetPart(0, "Bar")));
    EXPECT_FLOAT_EQ(FillWidth(w, 0), 1125.0f);
    // Still incomplete: the other set offers nothing.
    EXPECT_TRUE(Shown(w.WidgetPart(1, "Bar")));
    EXPECT_FALSE(Shown(w.WidgetPart(1, "Claim")));

    // The collection is open when the player claims.
    game::Window* collection = w.Collection().GetGameObject().GetComponent<game::Window>();
    collection->Open();
    const int changedBefore = log.changed;
    w.Press(w.WidgetPart(0, "Claim"));

    EXPECT_EQ(log.claimed, std::vector<std::string>{"Pair"});
    EXPECT_EQ(w.Settings().GetInt("NeonSet_Pair", -1), 1);
    EXPECT_FALSE(w.Settings().HasKey("NeonSet_Solo"));
    EXPECT_EQ(w.Gold().GetGoldAmount(), goldBefore + 300);
    EXPECT_FALSE(w.Badge().ActiveSelf());
    EXPECT_EQ(log.changed, changedBefore + 1);
    EXPECT_EQ(log.readyToClaim, 1);  // a claimed set no longer asks
    EXPECT_TRUE(Shown(w.WidgetPart(0, "Claimed")));
    EXPECT_FALSE(Shown(w.WidgetPart(0, "Locked")));
    EXPECT_FALSE(Shown(w.WidgetPart(0, "Claim")));
    EXPECT_EQ(w.Widget(0).neonIcons[1]->GetImage()->color, w.Widget(0).neonIcons[1]->claimedMaterial);
    EXPECT_EQ(w.Collection().progressBarLabel->text, "2/3");  // the lit signs, claimed or not
    EXPECT_FLOAT_EQ(w.Collection().progressBar->Size().x, 130.0f + 520.0f * 2.0f / 3.0f);

    // The set is on display, lit, and the windows changed places.
    game::NeonSetView* view = w.Controller().GetCurrentlyDisplayedNeonSet();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().Position(), engine::Vec3(0, 1, 40));
    ASSERT_EQ(view->GetNeonsInSet().size(), 2u);
    for (const engine::Ref<game::NeonView>& sign : view->GetNeonsInSet()) {
        EXPECT_EQ(sign->LitPartsAmount(), sign->PartCount());  // every part asked to light
        auto* flat =
            sign->GetGameObject().GetComponentInChildren<game::NeonSignFlatAnimationController>(true);
        EXPECT_TRUE(flat->IsAnimating());
        EXPECT_TRUE(flat->IsInNeonSet());
    }
    EXPECT_FALSE(collection->IsOpened());
    EXPECT_TRUE(w.Display().GetTargetWindow()->IsOpened());
    EXPECT_EQ(w.Display().neonSetNameLabel->text, "PAIR已收藏!");
    EXPECT_TRUE(w.Display().bonusRewardLabel->ActiveSelf());
}

TEST(NeonSets, StoredClaimsLoadBeforeTheFirstRefresh) {
    NeonSetsWorld w;
    // "Pair" is authored unclaimed: only the stored key can make its first refresh a claimed one.
    w.Settings().SetInt("NeonSet_Pair", 0);  // presence alone counts
    w.Settings().SetString("UnlockedNeons", "A;B");
    EventLog log;
    w.Start();
    EXPECT_TRUE(w.Set("Set_Pair")->claimed);
    EXPECT_FALSE(w.Set("Set_Solo")->claimed);
    EXPECT_TRUE(Shown(w.WidgetPart(0, "Claimed")));
    EXPECT_FALSE(Shown(w.WidgetPart(0, "Claim")));
    EXPECT_EQ(log.readyToClaim, 0);
    EXPECT_FALSE(w.Badge().ActiveSelf());
}

TEST(NeonSets, ClosingTheDisplayRemovesTheSetAfterTheFade) {
    NeonSetsWorld w;
    w.Start();
    game::Window* collection = w.Collection().GetGameObject().GetComponent<game::Window>();
    collection->Open();
    w.Press(w.WidgetPart(1, "View"));
    game::NeonSetView* first = w.Controller().GetCurrentlyDisplayedNeonSet();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(w.Display().bonusRewardLabel->ActiveSelf());  // viewing pays nothing
    EXPECT_EQ(w.Display().neonSetNameLabel->text, "SOLO已收藏!");

    // Showing another set replaces the first one.
    w.Press(w.WidgetPart(0, "View"));
    w.Seconds(0.05f);
    game::NeonSetView* second = w.Controller().GetCurrentlyDisplayedNeonSet();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(w.Tw().World().FindAll<game::NeonSetView>(true).size(), 1u);

    w.Press(&w.Display().GetTransform().Find("Close")->GetGameObject());
    EXPECT_FALSE(w.Display().GetTargetWindow()->IsOpened());
    EXPECT_TRUE(collection->IsOpened());
    w.Seconds(0.2f);
    EXPECT_NE(w.Controller().GetCurrentlyDisplayedNeonSet(), nullptr);
    w.Seconds(0.2f);
    EXPECT_EQ(w.Controller().GetCurrentlyDisplayedNeonSet(), nullptr);
    EXPECT_TRUE(w.Tw().World().FindAll<game::NeonSetView>(true).empty());
}

TEST(NeonSets, ASetShownWhileAnotherFadesOutStays) {
    NeonSetsWorld w;
    w.Start();
    w.Press(w.WidgetPart(0, "View"));
    game::NeonSetsDisplayCloseButton::NeonSetDisplayCloseRequested.Raise();
    w.Seconds(0.1f);
    w.Press(w.WidgetPart(1, "View"));
    w.Seconds(0.5f);
    game::NeonSetView* shown = w.Controller().GetCurrentlyDisplayedNeonSet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetNeonsInSet().size(), 1u);
}

// A sign of the displayed set, or an icon of a widget, destroyed while shown is passed over the next
// time the set lights or the widget refreshes.
TEST(NeonSets, ASignOrIconDestroyedWhileShownIsPassedOver) {
    NeonSetsWorld w;
    w.Start();
    w.Press(w.WidgetPart(0, "View"));
    game::NeonSetView* view = w.Controller().GetCurrentlyDisplayedNeonSet();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetNeonsInSet().size(), 2u);
    w.Tw().World().Destroy(&view->GetNeonsInSet()[0]->GetGameObject());
    w.Tw().World().Destroy(&w.Widget(0).neonIcons[0]->GetGameObject());
    w.Seconds(0.05f);
    EXPECT_FALSE(view->GetNeonsInSet()[0]);
    EXPECT_FALSE(w.Widget(0).neonIcons[0]);

    view->DisplayNeons(false);
    game::NeonView* kept = view->GetNeonsInSet()[1].Get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->LitPartsAmount(), kept->PartCount());
    w.PlayStage("B", true);
    EXPECT_EQ(w.Widget(0).neonIcons[1]->GetImage()->color, w.Widget(0).neonIcons[1]->unlockedMaterial);
}

}  // namespace
