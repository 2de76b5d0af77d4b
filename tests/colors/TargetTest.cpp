// Targets: the achieved state, TargetFinishedChanged once per flip, the blink burst on the skin model,
// and the skin change with its colour override.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

// A source, a cable and a target that start out unplugged, with the segment already set to begin.
// The target's reports are kept in order, so a test can compare the whole history and thereby
// catch repeated or surplus ones.
struct TargetBoard {
    Board board;
    game::ElectroColorSource* source = nullptr;
    ElectroColorConnector* cable = nullptr;
    game::ElectroColorTarget* target = nullptr;
    std::vector<bool> reports;

    explicit TargetBoard(const std::string& sourceColor = "Red", const std::string& expected = "Red") {
        source = board.Source(sourceColor);
        cable = board.Connector("Cable");
        target = board.Target(expected);
        target->TargetFinishedChanged.Add(this, [this](bool achieved) { reports.push_back(achieved); });
        board.StartSegment({cable, target->GetBaseConnector()});
    }
    // The cable's two plugs: one in the source's socket, one in the target's.
    void PlugIn() {
        Board::Plug(source->GetBaseConnector(), cable);
        Board::Plug(cable, target->GetBaseConnector());
    }
    // Frees the source's end only. The cable stays in the target, so the target has to lose its
    // colour through a cable that is still plugged in.
    void PullOut() { Board::Unplug(source->GetBaseConnector(), cable); }
    // Looks the skin up on each call, so after a skin change it reads the new model. The model
    // must have a renderer on its own object.
    engine::Material& SkinMaterial() {
        return *target->GetBoxSkinObject()->GetGameObject().GetComponent<engine::Renderer>()->GetMaterial(0);
    }
};

TEST(TargetTest, ReportsOncePerFlip) {
    TargetBoard t;
    t.board.Frame();  // segment start: Black, not achieved, and nothing to report
    EXPECT_FALSE(t.target->IsTargetAchieved());
    EXPECT_TRUE(t.reports.empty());

    t.PlugIn();
    t.board.Frame();
    EXPECT_TRUE(t.target->IsTargetAchieved());
    EXPECT_EQ(t.reports, std::vector<bool>{true});

    // Reports follow the achieved state, not the passes: three more passes with Red arriving must
    // add nothing.
    for (int i = 0; i < 3; ++i) {  // later passes bring the same colour
        t.board.Controller().RefreshElectroColors();
        t.board.Frame();
    }
    EXPECT_EQ(t.reports, std::vector<bool>{true});

    t.PullOut();
    t.board.Frame();
    EXPECT_FALSE(t.target->IsTargetAchieved());
    EXPECT_EQ(IdOf(t.target->GetBaseConnector()->GetCurrentColor()), "Black");
    // The outer parentheses are needed because the comma inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ((t.reports), (std::vector<bool>{true, false}));
}

TEST(TargetTest, TheWrongColourOrAMixtureIsNotAchieved) {
    struct Case {
        std::vector<std::string> sources;
        std::string expected;
        bool achieved;
    };
    // The whole mixture is compared, not its parts: Red and Blue satisfy Purple, but not Red,
    // although Red is one of the sources.
    for (const Case& c : std::vector<Case>{{{"Red"}, "Red", true},
                                           {{"Blue"}, "Red", false},
                                           {{"Red", "Blue"}, "Purple", true},
                                           {{"Red", "Blue"}, "Red", false},
                                           {{"Red", "Green", "Blue"}, "White", true},
                                           {{}, "Black", true}}) {  // unpowered is exactly what it wants
        SCOPED_TRACE(c.expected);
        Board board;
        game::ElectroColorTarget* target = board.Target(c.expected);
        int reports = 0;
        target->TargetFinishedChanged.Add(&reports, [&](bool) { ++reports; });
        for (const std::string& color : c.sources)
            Board::Plug(board.Source(color)->GetBaseConnector(), target->GetBaseConnector());
        board.StartSegment({target->GetBaseConnector()});
        board.Frame();
        // Blinking stands for the achieved state here, so the two have to agree in each case.
        EXPECT_EQ(target->IsBlinking(), c.achieved);
        // A target starts out as not achieved. Reaching the colour is therefore one flip, even for
        // the unpowered Black, while a wrong colour is no flip and gives no report.
        EXPECT_EQ(reports, c.achieved ? 1 : 0);
    }
}

// Two material properties are followed: _Animate shows whether the target is achieved, and
// _AnimSpeed jumps to 30 on a flip in either direction and then settles at 1.
TEST(TargetTest, AFlipBlinksFastThenSettles) {
    TargetBoard t;
    t.PlugIn();
    t.board.World().Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_Animate", -1), 1.0f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_AnimSpeed", -1), 30.0f);
    t.board.World().Frames(3, 0.1f);  // 0.3 s of the 0.33 s burst
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_AnimSpeed", -1), 30.0f);
    // This frame brings the time since the flip to 0.4 s, past the 0.33 s of the burst, so the
    // speed drops to 1 while the animation stays on.
    t.board.World().Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_AnimSpeed", -1), 1.0f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_Animate", -1), 1.0f);

    t.PullOut();
    t.board.World().Frames(1, 0.1f);
    // Losing the colour turns the animation off at once, yet the speed still bursts; after four
    // more frames it is back at 1 with the animation still off.
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_Animate", -1), 0.0f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_AnimSpeed", -1), 30.0f);
    t.board.World().Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_AnimSpeed", -1), 1.0f);
    EXPECT_FLOAT_EQ(t.SkinMaterial().GetFloat("_Animate", -1), 0.0f);
}

TEST(TargetTest, ADestroyedConnectorDoesNotTakeTheTargetWithIt) {
    TargetBoard t;
    t.PlugIn();
    t.board.Frame();
    // Destroys the connector's object while the target is achieved and goes on living without it.
    engine::Destroy(&t.target->GetBaseConnector()->GetGameObject());
    t.board.World().Frames(3);
    EXPECT_FALSE(t.target->IsTargetAchieved());
    engine::Destroy(&t.target->GetGameObject());
    t.board.Frame();
    // The target has stopped being achieved, but neither the loss of its connector nor its own
    // destruction is reported, so the first true remains the only entry.
    EXPECT_EQ(t.reports, std::vector<bool>{true});
}

// Gives each test a fresh board with a small model registered under the path that the tests pass
// to ApplyPowerBoxSkin. Its slots refer to the child nodes by name, so renaming "Body", "Lid" or
// "Glow" means changing both places.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A model with two coloured parts: slot 1 of the body takes the colour's material 1 for the
        // skin, slot 0 of the lid its material 0.
        board.World().AddTemplate("skins/BoxSkin", R"({
            "name": "BoxSkin",
            "components": [ { "type": "SkinPowerBoxView", "targetType": "Square", "skinId": 1, "glowPosition": "Glow",
                              "defaultMaterialSlots": [ { "meshRenderer": "Body", "materialIndex": 1, "configIndex": 1 },
                                                        { "meshRenderer": "Lid", "materialIndex": 0, "configIndex": 0 } ] } ],
            "children": [
                { "name": "Body", "components": [ { "type": "MeshRenderer" } ] },
                { "name": "Lid", "components": [ { "type": "MeshRenderer" } ] },
                { "name": "Glow", "position": [0, 2, 0] } ] })");
    }
    Board board;
};

TEST_F(SkinTest, ApplyingASkinPaintsTheNewModelInTheExpectedColour) {
    game::ElectroColorTarget* target = board.Target("Green");
    target->GetTransform().SetPosition({5, 0, 0});
    // Kept to compare with the new model. It is last used before the frame below, after which just
    // one view is left under the target.
    game::SkinPowerBoxView* old = target->GetBoxSkinObject();
    target->ApplyPowerBoxSkin(1, {"skins/BoxSkin"});
    game::SkinPowerBoxView* skin = target->GetBoxSkinObject();
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin, old);
    // The new model has to hang in the same place as the old one.
    EXPECT_EQ(skin->GetTransform().Parent(), old->GetTransform().Parent());
    board.Frame();
    EXPECT_EQ(target->GetBoxSkinObject(), skin);
    EXPECT_EQ(target->GetGameObject().GetComponentsInChildren<game::SkinPowerBoxView>().size(), 1u);

    auto* body =
        skin->GetGameObject().GetTransform().Find("Body")->GetGameObject().GetComponent<engine::Renderer>();
    auto* lid =
        skin->GetGameObject().GetTransform().Find("Lid")->GetGameObject().GetComponent<engine::Renderer>();
    // The body's colour goes into slot 1, so its list must hold two materials; asserted because
    // the next lines read that slot.
    ASSERT_EQ(body->MaterialCount(), 2);
    // The name joins colour, skin and material index: skin 1 with configIndex 1 for the body, and
    // with configIndex 0 for the lid.
    EXPECT_EQ(body->SharedMaterial(1)->Name(), "Green_box1_1");
    EXPECT_EQ(lid->SharedMaterial(0)->Name(), "Green_box1_0");
    // The box stands at (5, 0, 0) and the model's Glow node at (0, 2, 0) within it, which adds up
    // to (5, 2, 0).
    EXPECT_EQ(body->SharedMaterial(1)->GetVector("_Pos"), engine::Vec4(5, 2, 0, 0));
    // With -1 as the fallback, a 0 proves that the property was really written.
    EXPECT_EQ(body->SharedMaterial(1)->GetFloat("_Animate", -1), 0.0f);
    EXPECT_EQ(body->SharedMaterial(1)->GetFloat("_AnimSpeed", -1), 0.0f);
    // The glow centre belongs to this box, not to every box sharing the colour's material.
    EXPECT_FALSE(board.Material("Green_box1_1")->Shared()->HasProperty("_Pos"));
}

// A target treats a stored override differently from a source, which uses it in its first frame:
// here the authored Green still counts until a skin is applied.
TEST_F(SkinTest, TheOverrideOfTheExpectedColourTakesEffectWithASkin) {
    board.World().Settings().SetInt("Green", 2);  // the palette's Red
    game::ElectroColorTarget* target = board.Target("Green");
    Board::Plug(board.Source("Red")->GetBaseConnector(), target->GetBaseConnector());
    board.StartSegment({target->GetBaseConnector()});
    board.Frame();
    EXPECT_FALSE(target->IsTargetAchieved());  // the override waits for a skin
    target->ApplyPowerBoxSkin(0, {"skins/BoxSkin"});
    EXPECT_EQ(IdOf(target->expectedColor), "Red");
    // No frame runs after the skin is applied, so the call itself must compare the Red already on
    // the connector with the new expected colour.
    EXPECT_TRUE(target->IsTargetAchieved());
}

// An unusable index must not stop the skin change: the target keeps Green, and the new model is
// still painted, its lid with material 0 of skin 0.
TEST_F(SkinTest, AnOverrideOutsideThePaletteKeepsTheAuthoredColour) {
    board.World().Settings().SetInt("Green", 42);
    game::ElectroColorTarget* target = board.Target("Green", "Goal");
    engine::LogCapture logs;
    target->ApplyPowerBoxSkin(0, {"skins/BoxSkin"});
    EXPECT_EQ(IdOf(target->expectedColor), "Green");
    // Exactly one line, naming both the target and the rejected index, so the bad setting can be
    // found.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_TRUE(logs.Contains("Goal"));
    EXPECT_TRUE(logs.Contains("42"));
    EXPECT_EQ(target->GetBoxSkinObject()
                  ->GetGameObject()
                  .GetTransform()
                  .Find("Lid")
                  ->GetGameObject()
                  .GetComponent<engine::Renderer>()
                  ->SharedMaterial(0)
                  ->Name(),
              "Green_box0_0");
}

// A model without slots of its own gets one on first painting, pointing at material 0 of the
// renderer on its own object.
TEST_F(SkinTest, DefaultSlotIsTheModelsOwnRenderer) {
    game::ElectroColorTarget* target = board.Target("Blue");
    game::SkinPowerBoxView* skin = target->GetBoxSkinObject();
    // Set before painting; the radius of 0.35 checked below is the one written for this type.
    skin->type = game::ColorTargetType::Tiny;
    skin->ApplyColorMaterial(board.Color("Blue"), 5, {1, 2, 3});  // no such skin: skin 0, material 0
    // Has to follow the painting, which creates the slot; the speed is then read back from that
    // slot's material.
    skin->ToggleBlinking(true, 7.0f);
    // Asserted because the first slot is indexed next.
    ASSERT_EQ(skin->defaultMaterialSlots.size(), 1u);
    engine::Renderer* own = skin->GetGameObject().GetComponent<engine::Renderer>();
    EXPECT_EQ(skin->defaultMaterialSlots[0].meshRenderer, own);
    EXPECT_EQ(own->SharedMaterial(0)->Name(), "Blue_box0_0");
    EXPECT_FLOAT_EQ(own->SharedMaterial(0)->GetFloat("_Rad"), 0.35f);
    EXPECT_FLOAT_EQ(own->SharedMaterial(0)->GetFloat("_AnimSpeed"), 7.0f);
}

}  // namespace
}  // namespace colors_test
