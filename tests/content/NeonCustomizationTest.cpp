// Recolouring a displayed neon sign as it ships: which signs the display offers for editing, moving
// between parts, the swatches, applying, and a fresh display after closing.
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonSetsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/neon/NeonView.h"
#include "game/neon/customize/CustomizeNeonController.h"
#include "game/neon/customize/CustomizeNeonMaterialWidget.h"
#include "game/neon/sets/NeonSetView.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

// Drives the shipped game through its own events and taps, then reads the result back from the
// controller, the sign and the window states. The fixture listens to two static events: a spawned
// set view lands in shown, and each colour choice is appended to selected. A set must be on
// display before an Edit button is of use, and an edit must be open before the swatches are, so
// tests call Show, then TapEdit, then TapSwatch. The pauses between steps give the windows time to
// change over.
class NeonCustomization : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadMain();
        game.Frames(2);
        game::NeonSetsControllerEvents::NeonSetSpawned.Add(this,
                                                           [this](game::NeonSetView* view) { shown = view; });
        game::CustomizeNeonController::SelectedColorChanged.Add(
            this, [this](game::ElectroColorConfig* color, int part) { selected.emplace_back(color, part); });
    }
    // The handlers capture this, and the events are reached through their types, not through the
    // game member. Left registered, they could be called after the fixture is gone.
    void TearDown() override {
        game::NeonSetsControllerEvents::NeonSetSpawned.RemoveObject(this);
        game::CustomizeNeonController::SelectedColorChanged.RemoveObject(this);
    }
    // A failed ASSERT here returns from Show only, and the calling test runs on. That is why tests
    // check shown before they dereference it.
    void Show(const char* setId) {
        auto* set = game.Engine().Content().Find<game::NeonSetConfig>(setId);
        ASSERT_NE(set, nullptr);
        game::NeonSetWidgetEvents::RequestNeonSetView.Raise(set);
        game.Seconds(0.5f);
    }
    engine::GameObject& Edit(int index) {
        return game.ObjectAt("Canvas/NeonSetDisplay/Edit" + std::to_string(index));
    }
    void TapEdit(int index) {
        game.TapAt(Edit(index).GetComponent<engine::RectTransform>()->ScreenRect().Center());
    }
    game::CustomizeNeonController& Controller() { return game.Only<game::CustomizeNeonController>(); }
    game::ElectroColorConfig* Color(const char* id) {
        return game.Engine().Content().Find<game::ElectroColorConfig>(id);
    }
    void TapSwatch(const char* color) { game.Tap(std::string("CustomizeNeon/Panel/Swatches/") + color); }
    bool Framed(const char* color) {
        return game.ObjectAt(std::string("Canvas/CustomizeNeon/Panel/Swatches/") + color)
            .GetComponent<game::CustomizeNeonMaterialWidget>()
            ->IsSelected();
    }

    ShippedGame game;
    // Last view spawned. Closing the display does not reset it, so read it only after a Show that
    // follows.
    game::NeonSetView* shown = nullptr;
    // One entry per raise, in order, repeats included.
    std::vector<std::pair<game::ElectroColorConfig*, int>> selected;
};

TEST_F(NeonCustomization, OnlySignsOfOneRendererWithASlotPerPartAreOffered) {
    Show("NeonSet_Night");  // Heart (one tube, a slot per part), Star and Cat (a tube per part)
    EXPECT_TRUE(Edit(0).ActiveSelf());
    EXPECT_FALSE(Edit(1).ActiveSelf());
    EXPECT_FALSE(Edit(2).ActiveSelf());
    EXPECT_EQ(Edit(0).GetComponentInChildren<engine::Label>()->text, "EDIT HEART");
    game.Tap("NeonSetDisplay/CloseButton");
    game.Seconds(0.5f);
    Show("NeonSet_Power");  // Bolt (a tube per part) and Plug (one tube)
    // A button's index is the sign's position in the set: Bolt is 0 and Plug is 1. Edit2 stays
    // hidden because this set has only two signs.
    EXPECT_FALSE(Edit(0).ActiveSelf());
    EXPECT_TRUE(Edit(1).ActiveSelf());
    EXPECT_FALSE(Edit(2).ActiveSelf());
    ASSERT_NE(shown, nullptr);
    // Asks the controller's rule directly, so that the buttons and CanCustomize are held to the
    // same answer.
    for (const engine::Ref<game::NeonView>& neon : shown->GetNeonsInSet())
        EXPECT_EQ(game::CustomizeNeonController::CanCustomize(*neon), neon->GetGameObject().Name() == "Plug");
}

TEST_F(NeonCustomization, EditingMovesBetweenPartsRecoloursThemAndAppliesBackToTheDisplay) {
    Show("NeonSet_Power");
    TapEdit(1);
    game.Seconds(0.5f);
    game::NeonView* plug = Controller().CurrentNeon();
    ASSERT_NE(plug, nullptr);
    EXPECT_EQ(plug->GetGameObject().Name(), "Plug");
    // The editor and the display take turns: opening one closes the other, and applying swaps them
    // back.
    EXPECT_TRUE(game.WindowNamed("CustomizeNeon").IsOpened());
    EXPECT_FALSE(game.WindowNamed("NeonSetDisplay").IsOpened());
    ASSERT_EQ(plug->PartCount(), 3);  // Green, Blue, White
    EXPECT_TRUE(Framed("Green"));
    EXPECT_FALSE(Framed("Blue"));

    // Looks the label up on each call, so it gives the current text. The hint counts from 1: index
    // 2 of three parts reads "PART 3/3".
    auto part = [&] {
        return game.ObjectAt("Canvas/CustomizeNeon/Panel/PartHint").GetComponent<engine::Label>()->text;
    };
    EXPECT_EQ(part(), "PART 1/3");
    game.Tap("CustomizeNeon/Panel/Previous");  // from part 0 to the last
    EXPECT_EQ(Controller().CurrentMaterialIndex(), 2);
    EXPECT_EQ(part(), "PART 3/3");
    EXPECT_TRUE(Framed("White"));
    game.Tap("CustomizeNeon/Panel/Next");  // from the last back to 0
    EXPECT_EQ(Controller().CurrentMaterialIndex(), 0);

    engine::Renderer* renderer = plug->GetRenderer();
    // A copy of the list, so before[1] still names the material part 1 had before the tap, even if
    // the renderer's slots change.
    const auto before = renderer->SharedMaterials();
    // Drops whatever was raised while opening the editor and moving between parts, so the counts
    // below cover the swatch taps alone.
    selected.clear();
    TapSwatch("Red");
    EXPECT_EQ(plug->neonColors[0], Color("Red"));
    // Compares colours, not material pointers, so the part may wear the shared material or a copy
    // of it.
    EXPECT_EQ(renderer->SharedMaterial(0)->MainColor(),
              Color("Red")->GetMaterialForType(game::ElectroColorType::NeonSpatial)->Shared()->MainColor());
    EXPECT_EQ(plug->neonColors[1], Color("Blue"));  // other parts untouched
    EXPECT_EQ(renderer->SharedMaterial(1)->MainColor(), before[1]->MainColor());
    EXPECT_TRUE(Framed("Red"));
    EXPECT_FALSE(Framed("Green"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], std::make_pair(Color("Red"), 0));

    // The colour it already has: raised again, the look unchanged.
    const engine::Color look = renderer->SharedMaterial(0)->MainColor();
    TapSwatch("Red");
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_EQ(plug->neonColors[0], Color("Red"));
    EXPECT_EQ(renderer->SharedMaterial(0)->MainColor(), look);
    EXPECT_TRUE(Framed("Red"));

    game.Tap("CustomizeNeon/Panel/ApplyButton");
    game.Seconds(0.5f);
    EXPECT_FALSE(game.WindowNamed("CustomizeNeon").IsOpened());
    EXPECT_TRUE(game.WindowNamed("NeonSetDisplay").IsOpened());

    // Closing and showing the set again starts from the authored colours.
    game.Tap("NeonSetDisplay/CloseButton");
    game.Seconds(0.5f);
    Show("NeonSet_Power");
    ASSERT_NE(shown, nullptr);
    // Index 1 is Plug again. Its part 0 was left Red above, so Green here shows that the edit did
    // not reach the set's authored colours.
    game::NeonView* again = shown->GetNeonsInSet()[1].Get();
    // Only the address is compared; plug may no longer point to a live view.
    EXPECT_NE(again, plug);
    EXPECT_EQ(again->neonColors[0], Color("Green"));
}

TEST_F(NeonCustomization, AnIndexPastTheEndEditsTheFirstSignAndNoSetMeansNothingToEdit) {
    engine::LogCapture log;
    // No set has been shown yet, so the call logs a complaint and leaves the current sign null.
    Controller().StartNeonEdit(0);
    EXPECT_EQ(Controller().CurrentNeon(), nullptr);
    EXPECT_EQ(log.Count("no neon set is on display"), 1);
    Show("NeonSet_Night");
    ASSERT_NE(shown, nullptr);
    // The size is one past the last index: with the three signs of this set, 3 falls back to 0,
    // which is Heart, a sign that can be edited.
    Controller().StartNeonEdit(static_cast<int>(shown->GetNeonsInSet().size()));
    EXPECT_EQ(Controller().CurrentNeon(), shown->GetNeonsInSet()[0]);
    EXPECT_EQ(Controller().CurrentMaterialIndex(), 0);
}

}  // namespace
}  // namespace content_test
