/*
 * Drives rigid bodies through a stepped world and checks where they end up: falling, resting,
 * sleeping and waking, switched settings, teleports, deactivation and compound shapes. The tests
 * place bodies with the fixture's builders, change a body, its object or its ground from outside,
 * and then advance time with Seconds or Steps before reading the outcome. Positions are read from
 * the body and from the transform, which have to agree in both directions.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, BodyFallsUnderGravityAndRestsOnGroundBox) {
    // Centred at -0.5 and 1 high, the box has its top at y 0, so a ball of radius 0.5 rests at
    // 0.5.
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), "Ground");
    RigidBody* ball = Ball("Ball", Vec3(0, 3, 0), 0.5f);

    Seconds(0.5f);
    // Free fall: 3 - g t² / 2 (the integrator lags by at most one step).
    EXPECT_NEAR(ball->Position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    // Half a second of gravity gives about -4.9; the margin covers the integrator's lag.
    EXPECT_LT(ball->Velocity().y, -4.5f);

    Seconds(3.0f);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->Position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(ball->Velocity()), 0.05f);
    EXPECT_EQ(ball->GetTransform().Position(), ball->Position());
}

TEST_F(BodiesTest, RestingBodyWakesWhenItsGroundIsMovedAway) {
    engine::GameObject* ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), "Ground");
    RigidBody* ball = Ball("Ball", Vec3(0, 1, 0), 0.5f);
    Seconds(6.0f);
    // Without sleep first, the rest of the test would say nothing about waking.
    ASSERT_TRUE(ball->IsSleeping());

    // The top drops from 0 to -3, so the ball must come to rest at -2.5; one still asleep would
    // hang at 0.5.
    ground->GetTransform().SetPosition(Vec3(0, -3.5f, 0));
    Seconds(2.0f);
    EXPECT_NEAR(ball->Position().y, -2.5f, 0.05f);
}

TEST_F(BodiesTest, SettingsSwitchedByGameCodeTakeEffect) {
    RigidBody* ball = Ball("Ball", Vec3(0, 5, 0), 0.1f);
    ball->useGravity = false;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ball->Position().y, 5.0f);

    // Drag: the share of velocity lost per second.
    ball->SetVelocity(Vec3(1, 0, 0));
    ball->drag = 1.0f;
    Steps(1);
    EXPECT_NEAR(ball->Velocity().x, 1.0f - 0.02f, 1e-4f);

    // Kinematic: forces and gravity leave it alone, moves take it along.
    ball->useGravity = true;
    ball->isKinematic = true;
    ball->AddForce(Vec3(100, 0, 0));
    Seconds(1.0f);
    // Read only now, because the ball drifted along x during the drag step. Its height is still 5,
    // as gravity was off until it became kinematic.
    const Vec3 held = ball->Position();
    EXPECT_NEAR(held.y, 5.0f, 1e-4f);
    ball->MovePosition(held + Vec3(0, 0, 1));
    Steps(1);
    EXPECT_NEAR(ball->Position().z, held.z + 1.0f, 1e-4f);

    // Gravity was switched on above, so the released body falls about 1.2 in half a second.
    ball->isKinematic = false;
    Seconds(0.5f);
    EXPECT_LT(ball->Position().y, 4.0f);
}

TEST_F(BodiesTest, TransformMovedByHandTeleportsTheBody) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), "Ground");
    RigidBody* ball = Ball("Ball", Vec3(0, 0.5f, 0), 0.5f);
    Seconds(1.0f);
    ball->GetTransform().SetPosition(Vec3(3, 4, 0));
    Steps(1);
    EXPECT_NEAR(ball->Position().x, 3.0f, 1e-4f);
    // One step of gravity costs only millimetres, so the height shows that the body took the new
    // place.
    EXPECT_GT(ball->Position().y, 3.9f);
    Seconds(2.0f);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->Position().x, 3.0f, 1e-3f);
}

TEST_F(BodiesTest, InactiveBodyStandsStillAndResumesWhenActivated) {
    RigidBody* ball = Ball("Ball", Vec3(0, 10, 0), 0.5f);
    ball->GetGameObject().SetActive(false);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ball->Position().y, 10.0f);
    EXPECT_FALSE(ball->IsSimulated());
    ball->GetGameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_LT(ball->Position().y, 9.0f);
}

// A child collider offset from its body makes a compound that moves as one.
TEST_F(BodiesTest, CollidersBelowABodyMoveWithIt) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), "Ground");
    engine::GameObject* root = World().CreateObject("Dumbbell");
    root->GetTransform().SetPosition(Vec3(0, 2, 0));
    auto* body = root->AddComponent<RigidBody>();
    // The root has no collider itself: both spheres belong to the body above them, and level with
    // it they hold it at their radius, 0.25.
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject* end = World().CreateObject(x < 0 ? "Left" : "Right", &root->GetTransform());
        end->GetTransform().SetLocalPosition(Vec3(x, 0, 0));
        end->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    }
    Seconds(3.0f);
    EXPECT_NEAR(body->Position().y, 0.25f, 0.03f);
    engine::Transform* left = root->GetTransform().Find("Left");
    EXPECT_NEAR(left->Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(glm::length(left->Position() - body->Position()), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
