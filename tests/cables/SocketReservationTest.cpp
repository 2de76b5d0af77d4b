// Two plugs never share a socket: a socket a magnet is heading for is offered to no other plug, and a
// magnet that arrives at a socket something else took meanwhile ends with the plug dropping free.
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

class SocketReservationTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    EventLog log;

    void StartMagnet(game::CableTipView& tip, game::AttachementPoint& socket) {
        tip.SetSnapPoint(socket.GetConnectPosition(), socket.GetConnectRotation());
        tip.AttachToPoint(&socket);
    }
    int JointsOn(const game::AttachementPoint& socket) const {
        return static_cast<int>(socket.GetAssosiatedRigidbody()
                                    ->GetGameObject()
                                    .template GetComponents<engine::FixedJoint>()
                                    .size());
    }
};

// Found on main: the second plug was offered the socket the first was still magneting into, and both
// ended up in it, held by two joints.
TEST_F(SocketReservationTest, ASocketAMagnetIsHeadingForIsOfferedToNoOtherPlug) {
    StartMagnet(tip0, source);
    EXPECT_EQ(source.GetReservedBy(), tip0.attachementPoint);
    EXPECT_FALSE(source.CanAttach());
    EXPECT_EQ(game::AttachementPointsController::SocketForDroppedPlug(
                  board.Sockets().GetAttachementPointsOnStage(), *tip1.attachementPoint,
                  source.GetConnectPosition(), board.SocketTuning(), board.CableTuning()),
              nullptr);
    // Through the finger: the other plug rushed over the socket and dropped there during the magnet.
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip1))
        .MoveToWorld(board.Camera(), board.FingerFor(source), 4)
        .Release();
    board.Play();
    EXPECT_EQ(log.Count("Announced Source/Socket"), 0);
    board.Seconds(1.0f);
    EXPECT_TRUE(tip0.attachementPoint->IsAttached());
    EXPECT_FALSE(tip1.attachementPoint->IsAttached());
    EXPECT_FALSE(tip1.IsAttaching());
    EXPECT_EQ(source.GetConnectedPoint(), tip0.attachementPoint);
    EXPECT_EQ(JointsOn(source), 1);
    EXPECT_EQ(source.GetReservedBy(), nullptr);
}

TEST_F(SocketReservationTest, AMagnetThatArrivesAtATakenSocketEndsWithThePlugFree) {
    StartMagnet(tip0, source);
    // Meanwhile the other plug is joined to that socket by another path.
    tip1.attachementPoint->Attach(&source);
    source.Attach(tip1.attachementPoint.Get());
    board.Seconds(1.0f);
    EXPECT_EQ(log.Count("Magneted Cable/Tip0"), 0);
    EXPECT_FALSE(tip0.IsAttaching());
    EXPECT_FALSE(tip0.IsMoving());  // dynamic again: it drops
    EXPECT_FALSE(tip0.attachementPoint->IsAttached());
    EXPECT_EQ(source.GetConnectedPoint(), tip1.attachementPoint);
    EXPECT_EQ(JointsOn(source), 1);
    // Pulled out, the socket is truly free and takes the first plug.
    tip1.attachementPoint->ForceDetach();
    board.Frames(3);
    EXPECT_TRUE(source.CanAttach());
    board.DragInto(tip0, source);
    EXPECT_TRUE(tip0.attachementPoint->IsAttached());
    EXPECT_EQ(JointsOn(source), 1);
}

TEST_F(SocketReservationTest, PickingThePlugUpAgainFreesTheSocketItWasHeadingFor) {
    StartMagnet(tip0, source);
    ASSERT_FALSE(source.CanAttach());
    tip0.EnableMovement();
    EXPECT_EQ(source.GetReservedBy(), nullptr);
    EXPECT_TRUE(source.CanAttach());
    tip0.DisableMovement();
}

}  // namespace
}  // namespace cables_test
