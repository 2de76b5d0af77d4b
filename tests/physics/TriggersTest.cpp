#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

class TriggersTest : public PhysicsTest {
protected:
    // A beam: a static trigger box of 1 × 1 × 1 at the origin.
    TriggerRecorder* Beam(const char* layer = "Laser") {
        engine::GameObject* beam = StaticBox("Beam", Vec3(0), Vec3(1), layer);
        beam->GetComponent<engine::BoxCollider>()->isTrigger = true;
        return beam->AddComponent<TriggerRecorder>();
    }
    // A ball flying along +x through the beam without gravity.
    RigidBody* Flier(float radius, float speed, const char* layer = "Cable") {
        RigidBody* ball = Ball("Flier", Vec3(-3, 0, 0), radius, 1.0f, layer);
        ball->useGravity = false;
        ball->SetVelocity(Vec3(speed, 0, 0));
        return ball;
    }
};

TEST_F(TriggersTest, SpherePassingThroughABoxEntersAndLeavesOnce) {
    TriggerRecorder* beam = Beam();
    RigidBody* ball = Flier(0.2f, 2.0f);
    auto* ballRecorder = ball->GetGameObject().AddComponent<TriggerRecorder>();
    auto* sphere = ball->GetGameObject().GetComponent<engine::Collider>();
    auto* box = beam->GetGameObject().GetComponent<engine::Collider>();

    // Until it touches: nothing. Surfaces meet at x = -0.7.
    Seconds(1.1f);
    EXPECT_EQ(beam->enters, 0);
    Seconds(0.1f);
    ASSERT_EQ(beam->enters, 1);
    // Reported in the step in which it first overlaps, not a step later (one step is 0.04 here).
    EXPECT_GE(beam->enterPositions[0].x, -0.7f - 1e-3f);
    EXPECT_LE(beam->enterPositions[0].x, -0.7f + 0.04f + 1e-3f);
    EXPECT_EQ(beam->entered[0], sphere);
    EXPECT_EQ(beam->exits, 0);

    Seconds(3.0f);
    EXPECT_EQ(beam->enters, 1);
    EXPECT_EQ(beam->exits, 1);
    EXPECT_EQ(beam->exited[0], sphere);
    // The other object hears it too, with the trigger as the other collider.
    EXPECT_EQ(ballRecorder->enters, 1);
    EXPECT_EQ(ballRecorder->exits, 1);
    ASSERT_EQ(ballRecorder->entered.size(), 1u);
    EXPECT_EQ(ballRecorder->entered[0], box);
    EXPECT_GT(ball->Position().x, 2.0f);  // a trigger stops nothing
}

TEST_F(TriggersTest, EachColliderOfOneObjectEntersAndLeavesOnItsOwn) {
    TriggerRecorder* beam = Beam();
    engine::GameObject* root = World().CreateObject("Cable");
    root->GetTransform().SetPosition(Vec3(-3, 0, 0));
    root->SetLayer(Layer("Cable"));
    auto* body = root->AddComponent<RigidBody>();
    body->useGravity = false;
    auto* rootRecorder = root->AddComponent<TriggerRecorder>();
    auto* first = root->AddComponent<engine::SphereCollider>();
    first->radius = 0.1f;
    first->center = Vec3(0, 0, -0.2f);
    auto* second = root->AddComponent<engine::SphereCollider>();
    second->radius = 0.1f;
    second->center = Vec3(0, 0, 0.2f);
    body->SetVelocity(Vec3(2, 0, 0));

    Seconds(1.5f);  // both spheres are inside
    EXPECT_EQ(beam->enters, 2);
    EXPECT_EQ(beam->exits, 0);
    EXPECT_EQ(rootRecorder->enters, 2);
    ASSERT_EQ(beam->entered.size(), 2u);
    EXPECT_NE(beam->entered[0], beam->entered[1]);

    // Switched off inside: that one leaves at once, the other stays in.
    second->SetEnabled(false);
    EXPECT_EQ(beam->exits, 1);
    ASSERT_EQ(beam->exited.size(), 1u);
    EXPECT_EQ(beam->exited[0], second);
    Steps(3);
    EXPECT_EQ(beam->enters, 2);
    EXPECT_EQ(beam->exits, 1);

    // Back on inside: a fresh enter.
    second->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(beam->enters, 3);

    Seconds(2.0f);
    EXPECT_EQ(beam->enters, 3);
    EXPECT_EQ(beam->exits, 3);
    EXPECT_EQ(rootRecorder->exits, 3);
}

TEST_F(TriggersTest, DestroyedOrDeactivatedWhileInsideLeaves) {
    TriggerRecorder* beam = Beam();
    RigidBody* a = Ball("A", Vec3(0, 0, -0.2f), 0.1f, 1.0f, "Cable");
    RigidBody* b = Ball("B", Vec3(0, 0, 0.2f), 0.1f, 1.0f, "Cable");
    a->useGravity = b->useGravity = false;
    Steps(1);
    ASSERT_EQ(beam->enters, 2);

    engine::Destroy(&a->GetGameObject());
    EXPECT_EQ(beam->exits, 0);  // destruction comes at the end of the frame
    Steps(1);
    EXPECT_EQ(beam->exits, 1);
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(beam->exits, 2);
    Steps(2);
    EXPECT_EQ(beam->exits, 2);

    // The trigger itself switched off: everything inside leaves.
    b->GetGameObject().SetActive(true);
    Steps(1);
    ASSERT_EQ(beam->enters, 3);
    beam->GetGameObject().GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(beam->exits, 3);
}

TEST_F(TriggersTest, IgnoredLayerPairsAndStaticPairsAreSilent) {
    TriggerRecorder* beam = Beam("Laser");
    StaticBox("Wall", Vec3(0, 0, 0.3f), Vec3(0.2f), "Obstacles");  // static inside a static trigger
    engine::Physics::IgnoreLayerCollision(Layer("Laser"), Layer("Neon"));
    Flier(0.2f, 2.0f, "Neon");
    Seconds(3.0f);
    EXPECT_EQ(beam->enters, 0);

    engine::Physics::IgnoreLayerCollision(Layer("Laser"), Layer("Neon"), false);
    RigidBody* ball = Ball("Second", Vec3(0, 0, -0.3f), 0.1f, 1.0f, "Neon");
    ball->useGravity = false;
    Steps(1);
    EXPECT_EQ(beam->enters, 1);
}

TEST_F(TriggersTest, TriggerCarriedByABodyReportsToTheBodysObject) {
    StaticBox("Obstacle", Vec3(0), Vec3(1), "Obstacles")->SetTag("Obstacle");
    engine::GameObject* plug = World().CreateObject("Plug");
    plug->GetTransform().SetPosition(Vec3(0, 3, 0));
    auto* body = plug->AddComponent<RigidBody>();
    body->isKinematic = true;
    auto* plugRecorder = plug->AddComponent<TriggerRecorder>();
    engine::GameObject* sensor = World().CreateObject("Sensor", &plug->GetTransform());
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.2f;
    sphere->isTrigger = true;
    Steps(1);

    // Down 0.3 per step: the sensor (radius 0.2) first reaches the box (top at 0.5) at height 0.6,
    // in the eighth step, and is reported in that step.
    for (int i = 1; i <= 10; ++i) {
        body->MovePosition(Vec3(0, 3 - 0.3f * i, 0));
        Steps(1);
        EXPECT_EQ(plugRecorder->enters, i >= 8 ? 1 : 0) << "step " << i;
    }
    ASSERT_EQ(plugRecorder->enters, 1);
    EXPECT_TRUE(plugRecorder->entered[0]->GetGameObject().CompareTag("Obstacle"));
}

}  // namespace
}  // namespace physics_test
