// A slow phone: the game loop runs 10 to 30 frames a second, so each frame carries several fixed
// physics steps and the finger jumps far between frames. A dragged cable stays whole, on the board,
// and its plug ends where the finger holds it.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

TEST(LowFrameRate, ADragKeepsTheCableWholeAndThePlugUnderTheFinger) {
    for (const float fps : {10.0f, 14.0f, 20.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        CableBoard board;
        game::CableTipView& tip = board.Tip("Cable/Tip0");
        game::CableView& cable = board.Get<game::CableView>("Cable");
        const float frame = 1.0f / fps;
        int overstretched = 0;
        cable.Overstretched.Add(&overstretched, [&overstretched](game::CableView*) { ++overstretched; });
        // A quick zigzag over the board, a third of a second a leg, then the finger rests.
        const int legFrames = std::max(2, static_cast<int>(fps / 3.0f));
        const Vec3 rest(0.1f, 0.0f, -0.7f);  // no socket in reach: the plug stays in hand
        board.Finger()
            .PressAt(board.Camera(), board.PressFor(tip))
            .MoveToWorld(board.Camera(), Vec3(0.4f, 0, -0.6f), legFrames)
            .MoveToWorld(board.Camera(), Vec3(-0.6f, 0, 0.2f), legFrames)
            .MoveToWorld(board.Camera(), rest, legFrames)
            .Hold(1.0f);
        board.Finger().RunToEnd(board.World(), frame);
        ASSERT_EQ(board.Input().GetControlledView(), &tip);

        // Under the finger: where the goal over a floor is, ahead of and above the finger's point.
        const Vec3 goal = tip.GetTargetPosition();
        EXPECT_LT(glm::distance(tip.GetRigidbody()->GetTransform().Position(), goal), 0.05f);
        EXPECT_NEAR(goal.x, rest.x, 0.05f);
        // Whole: neighbours stay a link apart, nothing fell through the floor or left the board.
        const auto& chain = cable.GetCableJointsTransforms();
        for (std::size_t i = 1; i < chain.size(); ++i)
            EXPECT_LT(glm::distance(chain[i - 1]->Position(), chain[i]->Position()), 0.2f) << "link " << i;
        for (const auto* link : chain) EXPECT_GT(link->Position().y, -0.05f);
        EXPECT_EQ(board.LostCables().ReturnedCount(), 0);
        EXPECT_EQ(overstretched, 0);
        EXPECT_TRUE(cable.GetGameObject().ActiveSelf());

        board.Finger().Release();
        board.Finger().RunToEnd(board.World(), frame);
        board.Test().Seconds(2.0f, frame);
        for (const auto* link : chain) EXPECT_GT(link->Position().y, -0.05f);
        EXPECT_EQ(board.LostCables().ReturnedCount(), 0);
        cable.Overstretched.RemoveObject(&overstretched);
    }
}

}  // namespace
}  // namespace cables_test
