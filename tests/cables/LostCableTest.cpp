// No cable is ever lost: a plug carried toward the far wall stays over the floor, whatever falls off
// the floor is caught below it, and a cable that leaves the board anyway is brought back to where it
// lay, out of the player's hand, and can be picked up again.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/cables/BoardBounds.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

class LostCableTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableView& cable = board.Get<game::CableView>("Cable");
    EventLog log;

    std::vector<Vec3> BodyPositions() const {
        std::vector<Vec3> out;
        for (const auto& body : cable.GetCableJoints()) out.push_back(body->GetTransform().Position());
        return out;
    }
    // Every body of the cable moved by `by`, as a shove the physics could give it.
    void Teleport(const Vec3& by) {
        for (const auto& body : cable.GetCableJoints())
            body->GetTransform().SetPosition(body->GetTransform().Position() + by);
    }
};

TEST_F(LostCableTest, TheBoardsBoundsAreTheInsideOfItsWalls) {
    const game::BoardBounds bounds = game::BoardBounds::Of(board.Board());
    ASSERT_TRUE(bounds.valid);
    EXPECT_NEAR(bounds.minX, -1.0f, 1e-4f);
    EXPECT_NEAR(bounds.maxX, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.minZ, -1.2f, 1e-4f);
    EXPECT_NEAR(bounds.maxZ, 1.3f, 1e-4f);
    EXPECT_NEAR(bounds.floorTop, 0.0f, 1e-4f);
}

// Found on the first board: a finger at z = 1.2, still inside the walls, carried the plug 0.8 ahead
// of it, past the floor's edge, and the cable fell for ever.
TEST_F(LostCableTest, APlugCarriedTowardTheFarWallStaysOverTheFloor) {
    for (const Vec3 finger : {Vec3(0.0f, 0.0f, 1.2f), Vec3(0.95f, 0.0f, 1.25f), Vec3(-0.95f, 0.0f, 1.25f)}) {
        board.Finger()
            .PressAt(board.Camera(), board.PressFor(tip0))
            .MoveToWorld(board.Camera(), finger, 30)
            .Hold(1.0f);
        board.Play();
        ASSERT_EQ(board.Input().GetControlledView(), &tip0);
        const Vec3 held = tip0.GetRigidbody()->GetTransform().Position();
        EXPECT_LE(held.z, 1.3f - game::CableTipView::kGoalWallMargin + 1e-3f) << "finger z " << finger.z;
        EXPECT_LE(std::abs(held.x), 1.0f - game::CableTipView::kGoalWallMargin + 1e-3f);
        board.Finger().Release();
        board.Play();
        board.Seconds(3.0f);
        for (const Vec3& p : BodyPositions()) {
            EXPECT_GT(p.y, -0.05f);
            EXPECT_LT(p.z, 1.45f);
        }
    }
    EXPECT_EQ(board.LostCables().ReturnedCount(), 0);
}

TEST_F(LostCableTest, WhatFallsOffTheFloorIsCaughtBelowIt) {
    engine::GameObject* ball = board.World().CreateObject("Ball");
    ball->GetTransform().SetParent(&board.Board().GetTransform(), false);
    ball->GetTransform().SetLocalPosition(Vec3(2.6f, 0.5f, 0.0f));  // beyond the floor's edge at 2
    ball->AddComponent<engine::RigidBody>();
    ball->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    board.Seconds(3.0f);
    EXPECT_GT(ball->GetTransform().Position().y, -0.5f);
    EXPECT_LT(ball->GetTransform().Position().y, -0.2f);
}

TEST_F(LostCableTest, ACableOutOfTheBoardIsBroughtBackToItsStartPoseAndCanBeTakenAgain) {
    const std::vector<Vec3> start = BodyPositions();
    struct Case {
        const char* what;
        Vec3 shove;
    };
    for (const Case& c :
         {Case{"below the floor", Vec3(0, -0.6f, 0)}, Case{"past a side wall", Vec3(-1.8f, 0, 0)},
          Case{"past the far wall", Vec3(0, 0.2f, 2.0f)}}) {
        SCOPED_TRACE(c.what);
        Teleport(c.shove);
        board.Frames(2);
        EXPECT_TRUE(board.LostCables().IsOutOfBoard(cable));
        const int before = board.LostCables().ReturnedCount();
        board.Seconds(0.5f);
        EXPECT_EQ(board.LostCables().ReturnedCount(), before + 1);
        EXPECT_TRUE(cable.IsShowingReturnCue());
        const std::vector<Vec3> now = BodyPositions();
        for (std::size_t i = 0; i < now.size(); ++i) EXPECT_LT(glm::distance(now[i], start[i]), 0.15f) << i;
        board.Seconds(1.0f);
        EXPECT_FALSE(cable.IsShowingReturnCue());
        EXPECT_FALSE(board.LostCables().IsOutOfBoard(cable));
        for (const auto& body : cable.GetCableJoints()) EXPECT_FALSE(body->isKinematic);
        // Where it lies again, a touch takes it.
        log.Clear();
        board.Finger().PressAt(board.Camera(), board.PressFor(tip0)).Release();
        board.Play();
        EXPECT_EQ(log.Count("Selected Cable/Tip0"), 1);
    }
}

// Found by the level bot at 15 frames a second: a plug dragged up to the side wall swung its cable's
// tail out over the wall, and the cable was snatched from the finger although the plug never left
// the board. Held, the cable hangs out over the wall for as long as the player likes; let go there,
// it is brought back.
TEST_F(LostCableTest, ACableHeldOutOverASideWallStaysInHandUntilLetGo) {
    const std::vector<Vec3> start = BodyPositions();
    const float link = glm::distance(start[0], start[1]);
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip0))
        .MoveToWorld(board.Camera(), Vec3(0.95f, 0, -0.7f), 20)  // no socket in reach
        .Hold(0.5f);
    board.Play();
    ASSERT_EQ(board.Input().GetControlledView(), &tip0);
    // The chain goes from the plug up over the right wall (inside face at x 1, outer face at 1.2, top
    // at 0.5) and hangs down outside it, above the floor, held there for a second of slow frames.
    const auto& bodies = cable.GetCableJoints();
    const bool tipFirst = bodies.front().Get() == tip0.GetRigidbody();
    const std::size_t tail = tipFirst ? bodies.size() - 1 : 0;
    const auto drape = [&] {
        const Vec3 plug = tip0.GetRigidbody()->GetTransform().Position();
        const std::vector<Vec3> path{plug, Vec3(1.0f, 0.65f, plug.z), Vec3(1.42f, 0.65f, plug.z),
                                     Vec3(1.42f, 0.05f, plug.z)};
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            float along = static_cast<float>(tipFirst ? i : bodies.size() - 1 - i) * link;
            Vec3 at = path.back();
            for (std::size_t leg = 1; leg < path.size(); ++leg) {
                const float length = glm::distance(path[leg - 1], path[leg]);
                if (along <= length) {
                    at = path[leg - 1] + (path[leg] - path[leg - 1]) * (along / length);
                    break;
                }
                along -= length;
            }
            bodies[i]->GetTransform().SetPosition(at);
        }
    };
    drape();
    board.Frames(1);
    ASSERT_GT(BodyPositions()[tail].x, 1.25f) << "the tail is not out over the wall";
    for (int frame = 0; frame < 15; ++frame) {
        drape();
        board.Test().Seconds(1.0f / 15.0f, 1.0f / 15.0f);
    }
    EXPECT_EQ(board.LostCables().ReturnedCount(), 0);
    EXPECT_EQ(board.Input().GetControlledView(), &tip0);
    EXPECT_TRUE(tip0.IsMoving());
    // Let go with the tail still out: now it has left the board.
    drape();
    board.Finger().Release();
    board.Play();
    drape();
    board.Frames(1);
    EXPECT_TRUE(board.LostCables().IsOutOfBoard(cable));
    board.Seconds(0.5f);
    EXPECT_EQ(board.LostCables().ReturnedCount(), 1);
}

TEST_F(LostCableTest, ACableBroughtBackWhileHeldIsLetGoIntoNoSocket) {
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip0))
        .MoveToWorld(board.Camera(), Vec3(0, 0, 0.2f), 20);
    board.Play();
    ASSERT_EQ(board.Input().GetControlledView(), &tip0);
    // The rest of the chain is knocked under the floor while the plug is in hand.
    for (const auto& body : cable.GetCableJoints())
        if (body.Get() != tip0.GetRigidbody())
            body->GetTransform().SetPosition(body->GetTransform().Position() - Vec3(0, 0.8f, 0));
    board.Seconds(0.5f);
    EXPECT_EQ(board.LostCables().ReturnedCount(), 1);
    EXPECT_EQ(board.Input().GetControlledView(), nullptr);
    EXPECT_EQ(board.Input().GetSelectedView(), nullptr);
    EXPECT_EQ(log.Count("Released Cable/Tip0"), 1);
    EXPECT_FALSE(tip0.IsMoving());
    EXPECT_FALSE(tip0.attachementPoint->IsAttached());
    board.Finger().Release();
    board.Play();
    EXPECT_EQ(log.Count("Released Cable/Tip0"), 1);
}

}  // namespace
}  // namespace cables_test
