// The puzzle played by touches on the test board: plugs dragged into sockets light the target,
// pulling one out darkens it again, and a cable pulled too far lets go of both sockets.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/colors/ElectroColorConnector.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

class ScenarioTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    game::AttachementPoint& target = board.Point("Target/Socket/Point");
    game::ElectroColorTarget& goal = board.Get<game::ElectroColorTarget>("Target");
    game::CableView& cable = board.Get<game::CableView>("Cable");

    void ConnectBoth() {
        board.DragInto(tip0, source);
        board.DragInto(tip1, target);
    }
};

TEST_F(ScenarioTest, BothPlugsInTheirSocketsPowerTheTarget) {
    EventLog log;
    int achieved = 0;
    board.Segment().AllTargetsAchieved.Add(this, [&](game::SegmentView*) { ++achieved; });

    board.DragInto(tip0, source);
    const std::vector<std::string> first = {
        "Selected Cable/Tip0",    "PickedUp Cable/Tip0", "Announced Source/Socket",
        "Deselected Cable/Tip0",  "Announced none",      "Released Cable/Tip0",
        "Attached Source/Socket", "Attached Cable/Tip0", "Magneted Cable/Tip0"};
    EXPECT_EQ(log.entries, first);
    EXPECT_TRUE(tip0.attachementPoint->IsAttached());
    EXPECT_TRUE(source.IsAttached());
    EXPECT_LT(glm::distance(tip0.attachementPoint->GetConnectPosition(), source.GetConnectPosition()), 0.01f);
    // Powered from the source, the cable already glows red; the target is still dark.
    EXPECT_EQ(cable.GetCurrentColor(), board.Color("Red"));
    EXPECT_FALSE(goal.IsTargetAchieved());

    board.DragInto(tip1, target);
    EXPECT_TRUE(goal.IsTargetAchieved());
    EXPECT_EQ(achieved, 0);  // the segment checks its targets a while after the pass
    board.Seconds(1.1f);
    EXPECT_EQ(achieved, 1);
    EXPECT_FALSE(cable.IsOverstretching());

    // The cable is painted in its colour's skin material, tiled for its length.
    const engine::Material* painted = cable.GetMeshRenderer()->SharedMaterial(0).get();
    ASSERT_NE(painted, nullptr);
    const engine::Material& red = *board.Color("Red")->GetMaterialForCableSkin(0)->Shared();
    EXPECT_NE(painted, &red);
    EXPECT_EQ(painted->MainColor(), red.MainColor());
    EXPECT_FALSE(painted->HasProperty("_Skin"));
    EXPECT_EQ(painted->GetTextureScale("_MainTex"), engine::Vec2(5, 1));
    board.Segment().AllTargetsAchieved.RemoveObject(this);
}

TEST_F(ScenarioTest, PickingUpAPluggedCableUnplugsBothPointsOnTheNextFrame) {
    ConnectBoth();
    ASSERT_TRUE(goal.IsTargetAchieved());
    EventLog log;
    std::vector<bool> flips;
    goal.TargetFinishedChanged.Add(this, [&](bool finished) { flips.push_back(finished); });

    // A press on the plug and a move past the travel threshold picks it up at once.
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip1))
        .MoveToWorld(board.Camera(), board.PressFor(tip1) - Vec3(0, 0, 0.3f), 3);
    board.Play();
    const long pickedUp = log.FrameOf("PickedUp Cable/Tip1");
    ASSERT_GE(pickedUp, 0);
    EXPECT_EQ(log.FrameOf("Detached Cable/Tip1"), pickedUp + 1);
    EXPECT_EQ(log.FrameOf("Detached Target/Socket"), pickedUp + 1);
    EXPECT_EQ(log.Count("Detached Cable/Tip1"), 1);
    EXPECT_EQ(log.Count("Detached Target/Socket"), 1);
    // The other plug stays where it is.
    EXPECT_EQ(log.Count("Detached Cable/Tip0"), 0);
    EXPECT_TRUE(source.IsAttached());

    board.Frames(2);
    EXPECT_FALSE(goal.IsTargetAchieved());
    EXPECT_EQ(goal.GetBaseConnector()->GetCurrentColor(), board.Color("Black"));
    EXPECT_EQ(flips, std::vector<bool>{false});
    board.Finger().Release();
    board.Play();
    goal.TargetFinishedChanged.RemoveObject(this);
}

TEST_F(ScenarioTest, AShortCablePulledPastItsLimitLetsGoOfBothSocketsOnce) {
    ConnectBoth();
    ASSERT_TRUE(goal.IsTargetAchieved());
    ASSERT_EQ(cable.GetStretchLimit(), 1.4f);
    EventLog log;
    int overstretched = 0;
    cable.Overstretched.Add(this, [&](game::CableView*) { ++overstretched; });

    // The target's socket is carried away until the cable gives.
    engine::RigidBody& socketBody = board.Get<engine::RigidBody>("Target/Socket");
    float longest = 0.0f;
    for (int frame = 0; frame < 90 && overstretched == 0; ++frame) {
        socketBody.MovePosition(socketBody.Position() + Vec3(0.02f, 0, 0));
        board.Frames(1);
        longest = std::max(longest, cable.GetCurrentLength());
    }
    ASSERT_EQ(overstretched, 1);
    EXPECT_GE(longest, 1.4f);
    board.Seconds(1.0f);
    EXPECT_EQ(overstretched, 1);
    for (const char* point : {"Cable/Tip0", "Cable/Tip1", "Source/Socket", "Target/Socket"})
        EXPECT_EQ(log.Count(std::string("Detached ") + point), 1) << point;
    EXPECT_FALSE(tip0.attachementPoint->IsAttached());
    EXPECT_FALSE(tip1.attachementPoint->IsAttached());
    EXPECT_FALSE(goal.IsTargetAchieved());
    // Let go, the chain relaxes below its limit again.
    EXPECT_LT(cable.GetCurrentLength(), 1.4f);
    EXPECT_FALSE(cable.IsOverstretching());
    cable.Overstretched.RemoveObject(this);
}

}  // namespace
}  // namespace cables_test
