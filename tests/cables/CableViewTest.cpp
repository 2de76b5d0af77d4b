// A cable's body and looks: its length limit by class and stretchiness, one over-stretch per excursion,
// the chain's tuning, and the material it paints itself in (colour, skin, tiling, highlight, warning).
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Instantiate.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/storage/StoredSettings.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/core/events/InputControllerEvents.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// One row of the limit table: the template to spawn, the two fields written over it, and the limit
// expected from them.
struct LimitCase {
    const char* cable;
    game::CableLengthType type;
    float stretchiness;
    float limit;
};

// The limit is the class length times the stretchiness: Long is 2.5, and at stretchiness 1.5 it
// becomes 3.75. Class None gets the same 1.4 as Short. The figures pin the shipped CableConfig, so
// retuning a class length there means changing its rows here.
TEST(CableView, TheLengthLimitComesFromTheClassAndTheCablesStretchiness) {
    CableBoard board({"boards/TestBoard", false, {}});
    const std::vector<LimitCase> cases = {
        {"cables/MicroCable", game::CableLengthType::Micro, 1.0f, 0.4f},
        {"cables/TinyCable", game::CableLengthType::Tiny, 1.0f, 0.7f},
        {"cables/ShortCable", game::CableLengthType::Short, 1.0f, 1.4f},
        {"cables/ShortCable", game::CableLengthType::None, 1.0f, 1.4f},
        {"cables/MediumCable", game::CableLengthType::Medium, 1.0f, 2.0f},
        {"cables/LongCable", game::CableLengthType::Long, 1.0f, 2.5f},
        {"cables/LongCable", game::CableLengthType::Long, 1.5f, 3.75f},
    };
    std::vector<game::CableView*> cables;
    for (const LimitCase& c : cases) {
        auto* cable =
            engine::Instantiate(c.cable, &board.Board().GetTransform())->GetComponent<game::CableView>();
        // Written between the spawn and the first frame, so that the first activation already sees
        // them.
        cable->cableLengthType = c.type;
        cable->stretchiness = c.stretchiness;
        cables.push_back(cable);
    }
    board.Frames(1);  // their first activation
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Names the row in a failure message; the stretchiness tells the two LongCable rows apart.
        SCOPED_TRACE(std::string(cases[i].cable) + " x" + std::to_string(cases[i].stretchiness));
        EXPECT_FLOAT_EQ(cables[i]->GetStretchLimit(), cases[i].limit);
    }
}

TEST(CableView, FirstActivationTunesEveryBodyOfTheChain) {
    CableBoard board({"boards/TestBoard", false, {}});
    // Changed before the cable is spawned, because its bodies take these values on first
    // activation. All three are exact in binary, so the checks below can compare without a
    // tolerance.
    board.CableTuning().segmentMass = 0.5f;
    board.CableTuning().segmentDrag = 2.0f;
    board.CableTuning().segmentAngularDrag = 3.0f;
    auto* cable = engine::Instantiate("cables/TinyCable", &board.Board().GetTransform())
                      ->GetComponent<game::CableView>();
    board.Frames(1);
    // Also keeps the loop from passing on an empty chain.
    ASSERT_EQ(cable->GetCableJoints().size(), 6u);
    for (const auto& body : cable->GetCableJoints()) {
        EXPECT_EQ(body->mass, 0.5f);
        EXPECT_EQ(body->drag, 2.0f);
        EXPECT_EQ(body->angularDrag, 3.0f);
    }
}

TEST(CableView, StretchedToItsLimitACableRaisesOnceUntilItComesBackBelow) {
    CableBoard board({"boards/TestBoard", false, {}});
    // Brings the Micro length to 1, a total that the spans laid below can hit exactly.
    board.CableTuning().strechDistanceMicro = 1.0f;
    auto* cable = engine::Instantiate("cables/MicroCable", nullptr)->GetComponent<game::CableView>();
    int raised = 0;
    // The address of the counter serves as the subscription key, which the removal at the end uses
    // again.
    cable->Overstretched.Add(&raised, [&](game::CableView* c) {
        EXPECT_EQ(c, cable);
        ++raised;
    });
    const auto& bodies = cable->GetCableJoints();
    // Kinematic bodies ignore gravity and the pull of the joints, so the chain keeps the shape
    // that `lay` gives it.
    for (const auto& body : bodies) body->isKinematic = true;
    const auto& tips = cable->GetTips();
    // Spans of 0.25, 0.25 and 0.5 add up to exactly 1 (the last body at x).
    auto lay = [&](float x) {
        const float xs[4] = {0.0f, 0.25f, 0.5f, x};
        for (int i = 0; i < 4; ++i) bodies[i]->SetPosition(Vec3(xs[i], 1, 0));
        // Held, the plugs glide toward their goal: give them the spot they are put at.
        for (game::CableTipView* tip : tips)
            tip->SetSnapPoint(tip->GetRigidbody()->Position(), tip->GetRigidbody()->Rotation());
        board.Test().Frames(1, 0.02f);
    };
    // Spans of 0.25, 0.25 and 0.4 stay short of the limit.
    lay(0.9f);
    EXPECT_EQ(raised, 0);
    // Reaching the limit is enough; the cable need not pass it.
    lay(1.0f);
    ASSERT_EQ(cable->GetCurrentLength(), 1.0f);
    EXPECT_EQ(raised, 1);
    // Six more frames at or over the limit, one of them further out at 1.2, belong to the same
    // excursion and raise nothing new.
    for (int i = 0; i < 5; ++i) lay(1.0f);
    lay(1.2f);
    EXPECT_EQ(raised, 1);
    // Dropping just below the limit ends the excursion, so the next lay at 1.0 raises a second
    // time.
    lay(0.99f);
    EXPECT_FALSE(cable->IsOverstretching());
    lay(1.0f);
    EXPECT_EQ(raised, 2);
    // The handler refers to locals that are destroyed before the board, so it must not stay
    // subscribed.
    cable->Overstretched.RemoveObject(&raised);
}

class CablePaintTest : public ::testing::Test {
protected:
    // Must be declared first: members are initialised in order, and the two references below are
    // looked up on this board.
    CableBoard board;
    game::CableView& cable = board.Get<game::CableView>("Cable");
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");

    // Looks the material up on each call, since a repaint can put another one in the slot. Don't
    // keep the reference across a colour or skin change.
    const engine::Material& Painted() const { return *cable.GetMeshRenderer()->SharedMaterial(0); }
    engine::MaterialAsset& SkinMaterial(const std::string& color, int skin) {
        return *board.Color(color)->cableSkins.at(skin);
    }
    // The caller owns the config and has to keep it alive while the cable is handed the raw
    // pointer.
    static std::unique_ptr<game::SkinConfig> Skin(game::SkinType type, int id) {
        auto skin = std::make_unique<game::SkinConfig>();
        skin->type = type;
        skin->skinId = id;
        return skin;
    }
};

TEST_F(CablePaintTest, AColourPaintsACopyOfItsSkinMaterialTiledForTheLength) {
    cable.ChangeCableColor(board.Color("Blue"));
    EXPECT_EQ(cable.GetCurrentColor(), board.Color("Blue"));
    // Only the skin added at index 1 by CableBoard carries _Skin, so its absence shows that skin 0
    // was used.
    EXPECT_FALSE(Painted().HasProperty("_Skin"));
    EXPECT_EQ(Painted().MainColor(), SkinMaterial("Blue", 0).Shared()->MainColor());
    EXPECT_EQ(Painted().GetTextureScale("_MainTex"), board.Skins().shortCableTailing);
    // The colour's own material is left alone.
    EXPECT_NE(&Painted(), SkinMaterial("Blue", 0).Shared().get());
    // Tiling depends on a cable's length, while the colour's material is shared. Written there,
    // one cable's tiling would reach the others of that colour.
    EXPECT_NE(SkinMaterial("Blue", 0).Shared()->GetTextureScale("_MainTex"), board.Skins().shortCableTailing);
}

TEST_F(CablePaintTest, ACableSkinRepaintsInTheCurrentColourOrTheEmptyOne) {
    // No colour has reached the cable yet.
    auto cableSkin = Skin(game::SkinType::Cable, 1);
    cable.OnSkinApplyRequested(1, cableSkin.get());
    EXPECT_EQ(cable.GetCurrentSkinId(), 1);
    // With no colour received, the cable falls back to "Black" so that the skin has a material to
    // come from.
    EXPECT_EQ(cable.GetCurrentColor(), board.Color("Black"));
    // The fallback of -1 makes a missing property fail the check instead of passing as a skin
    // number.
    EXPECT_EQ(Painted().GetFloat("_Skin", -1), 1.0f);

    cable.ChangeCableColor(board.Color("Red"));
    auto boxSkin = Skin(game::SkinType::PowerBox, 0);
    // Kept for its address alone: a skin of another type must not even cause a repaint in the same
    // look.
    const engine::Material* before = &Painted();
    cable.OnSkinApplyRequested(0, boxSkin.get());
    EXPECT_EQ(&Painted(), before);
    EXPECT_EQ(cable.GetCurrentSkinId(), 1);
    EXPECT_EQ(Painted().GetFloat("_Skin", -1), 1.0f);
    EXPECT_EQ(cable.GetCurrentColor(), board.Color("Red"));
}

TEST_F(CablePaintTest, SelectingAPlugHighlightsItsCableOnly) {
    cable.ChangeCableColor(board.Color("Red"));
    game::InputControllerEvents::CableSelected.Raise(&tip0);
    // The fallback is the opposite of the expected value, here and in the checks below, so a
    // property that was never written fails.
    EXPECT_EQ(Painted().GetFloat("_Animate", 0), 1.0f);
    // The highlight survives a repaint.
    cable.ChangeCableColor(board.Color("Green"));
    EXPECT_EQ(Painted().GetFloat("_Animate", 0), 1.0f);
    game::InputControllerEvents::CableDeselected.Raise(&tip0);
    EXPECT_EQ(Painted().GetFloat("_Animate", 1), 0.0f);

    // Another cable's plug leaves this one alone.
    auto* other = engine::Instantiate("cables/MicroCable", &board.Board().GetTransform());
    game::CableTipView* otherTip = other->GetComponentInChildren<game::CableTipView>();
    // The event reaches every cable, and each has to tell by the plug whether it is meant.
    game::InputControllerEvents::CableSelected.Raise(otherTip);
    EXPECT_EQ(Painted().GetFloat("_Animate", 1), 0.0f);
    game::InputControllerEvents::CableDeselected.Raise(otherTip);
}

TEST_F(CablePaintTest, WithBlinkingSwitchedOffSelectionLeavesTheCableAlone) {
    cable.ChangeCableColor(board.Color("Red"));
    // A stored 0 switches the highlight off; with the key deleted, further down, it works again.
    board.Test().Settings().SetInt("DEBUG_NOBLING", 0);
    // An unchanged version shows that nothing at all was written to the material, which a look at
    // _Animate alone would not.
    const unsigned version = Painted().Version();
    game::InputControllerEvents::CableSelected.Raise(&tip0);
    EXPECT_EQ(Painted().Version(), version);
    EXPECT_FALSE(Painted().HasProperty("_Animate"));
    game::InputControllerEvents::CableDeselected.Raise(&tip0);
    board.Test().Settings().DeleteKey("DEBUG_NOBLING");
    game::InputControllerEvents::CableSelected.Raise(&tip0);
    EXPECT_EQ(Painted().GetFloat("_Animate", 0), 1.0f);
}

TEST_F(CablePaintTest, TheWarningBlinkMarksTheCableDamagedAndKeepsItsPlugsOut) {
    cable.ChangeCableColor(board.Color("Red"));
    // One call drives three things: the damaged flag, the shader keyword and whether the plugs may
    // attach.
    cable.ToggleWarningBlink(true);
    EXPECT_TRUE(cable.IsDamaged());
    EXPECT_TRUE(Painted().IsKeywordEnabled("_WARNINGBLINK_ON"));
    EXPECT_FALSE(tip0.CanAttach());
    // A new colour brings a fresh copy of a skin material, so the cable has to set the keyword
    // again while the warning lasts.
    cable.ChangeCableColor(board.Color("Blue"));
    EXPECT_TRUE(Painted().IsKeywordEnabled("_WARNINGBLINK_ON"));
    cable.ToggleWarningBlink(false);
    EXPECT_FALSE(cable.IsDamaged());
    EXPECT_FALSE(Painted().IsKeywordEnabled("_WARNINGBLINK_ON"));
    EXPECT_TRUE(tip0.CanAttach());
}

}  // namespace
}  // namespace cables_test
