// What a touch takes, with the shipped tuning: the plug nearest the finger within a reach the size of
// a fingertip's miss, never a plugged plug when a free one is under the finger, never a plug half the
// board away; the plug a press would take is marked on the board.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

class ReachTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    EventLog log;

    // The plug held still at a point (kinematic, its goal there, so it stays exactly there).
    void Put(game::CableTipView& tip, const Vec3& at) {
        // The cable may stretch: only the choice of plug is looked at here.
        board.Get<game::CableView>("Cable").stretchiness = 1000.0f;
        tip.GetRigidbody()->isKinematic = true;
        tip.GetRigidbody()->SetPosition(at);
        tip.SetSnapPoint(at, tip.GetRigidbody()->Rotation());
        board.Frames(2);
    }
    std::string PressAt(const Vec3& world) {
        log.Clear();
        board.Finger().PressAt(board.Camera(), world).HoldFrames(1);
        board.Play();
        const std::vector<std::string> selected = log.Only("Selected");
        board.Finger().Release();
        board.Play();
        return selected.empty() ? "none" : selected.front();
    }
};

// Found on main: a press 1.9 away selected a plug; almost any touch grabbed something.
TEST_F(ReachTest, APressFarFromEveryPlugTakesNothing) {
    const Vec3 plug = tip0.attachementPoint->GetConnectPosition();
    EXPECT_EQ(PressAt(CableBoard::Floor(plug) + Vec3(0, 0, 0.15f)), "Selected Cable/Tip0");
    EXPECT_EQ(PressAt(CableBoard::Floor(plug) + Vec3(0.2f, 0, 0)), "Selected Cable/Tip0");
    EXPECT_EQ(PressAt(CableBoard::Floor(plug) + Vec3(0.6f, 0, 0.4f)), "none");
    EXPECT_EQ(PressAt(CableBoard::Floor(plug) + Vec3(1.9f, 0, 0.0f)), "none");
}

// Found on main: a press right on a plugged plug took a free plug a metre away instead.
TEST_F(ReachTest, APressOnAPluggedPlugTakesItUnlessAFreeOneIsUnderTheFinger) {
    board.DragInto(tip0, source);
    ASSERT_TRUE(tip0.attachementPoint->IsAttached());
    const Vec3 plugged = tip0.attachementPoint->GetConnectPosition();
    Put(tip1, CableBoard::Floor(plugged) + Vec3(0.45f, 0.04f, -0.2f));
    EXPECT_EQ(PressAt(plugged), "Selected Cable/Tip0");
    // A free plug right under the finger wins over the plugged one beside it.
    Put(tip1, plugged + Vec3(0.05f, 0.0f, -0.04f));
    EXPECT_EQ(PressAt(plugged + Vec3(0.04f, 0.0f, -0.03f)), "Selected Cable/Tip1");
    EXPECT_TRUE(tip0.attachementPoint->IsAttached()) << "the plugged plug stays in";
}

TEST_F(ReachTest, ThePlugAPressWouldTakeIsMarked) {
    engine::GameObject& ring0 = board.At("Cable/Tip0/Aim");
    engine::GameObject& ring1 = board.At("Cable/Tip1/Aim");
    EXPECT_FALSE(ring0.ActiveSelf());
    // A mouse over the board, no button down, aims at the plug under it.
    engine::InputSystem& input = board.World().EnsureSystem<engine::InputSystem>();
    auto hover = [&](const Vec3& at) {
        input.FeedPointerMove(engine::ScriptedPointer::ToScreen(board.Camera(), at));
        board.Frames(2);
    };
    hover(board.PressFor(tip1));
    EXPECT_EQ(board.Input().GetAimedView(), &tip1);
    EXPECT_TRUE(ring1.ActiveSelf());
    EXPECT_FALSE(ring0.ActiveSelf());
    // Held, the plug in hand stays marked; over nothing, nothing is.
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip0))
        .MoveToWorld(board.Camera(), Vec3(0, 0, -0.5f), 10);
    board.Play();
    EXPECT_EQ(board.Input().GetAimedView(), &tip0);
    EXPECT_TRUE(ring0.ActiveSelf());
    board.Finger().Release();
    board.Play();
    hover(Vec3(0.8f, 0, -1.0f));
    EXPECT_EQ(board.Input().GetAimedView(), nullptr);
    EXPECT_FALSE(ring0.ActiveSelf());
    EXPECT_FALSE(ring1.ActiveSelf());
}

}  // namespace
}  // namespace cables_test
