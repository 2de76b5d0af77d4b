/*
 * Casts rays at boxes standing in a row on the x axis and checks which collider is reported, how
 * far away, and with what point and normal. The parameterised test varies the layers, the reach
 * and the trigger setting over an unchanged row. The other tests alter the row between casts, or
 * cast down at a body whose two spheres are on different layers.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Layers;
using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;

struct RayCase {
    const char* name;
    std::vector<std::string> layers;  // none: every layer
    float maxDistance;
    QueryTriggers triggers;
    const char* expected;  // object hit, or nullptr for a miss
    // Doubles as the expected x of the hit point, because the ray starts at the origin and runs
    // along +x. Not read for a miss.
    float distance;
};

// The TEST_F tests share this row of boxes but have no parameter, so they must not call GetParam.
class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        // Must come first: it defines the layer names that StaticBox looks up.
        PhysicsTest::SetUp();
        // Along +x from the origin: a trigger, an obstacle, then two ground boxes, the far one scaled.
        StaticBox("Trigger", Vec3(1, 0, 0), Vec3(1), "Laser")
            ->GetComponent<engine::BoxCollider>()
            ->isTrigger = true;
        // A box is centred on its position, so this one of size 1 has its near face at 2.5 - 0.5 =
        // 2. In the same way the trigger starts at 0.5 and Near at 3.5, which gives the distances
        // in the case table.
        StaticBox("Obstacle", Vec3(2.5f, 0, 0), Vec3(1), "Obstacles");
        StaticBox("Near", Vec3(4, 0, 0), Vec3(1), "Ground");
        StaticBox("Far", Vec3(8, 0, 0), Vec3(1), "Ground")->GetTransform().SetLocalScale(Vec3(4, 1, 1));
    }
};

TEST_P(RaycastTest, ReturnsTheNearestHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    // Named layers are added to an empty mask; starting from all layers would make the list
    // meaningless.
    unsigned mask = c.layers.empty() ? engine::kAllLayers : 0u;
    for (const auto& layer : c.layers) mask |= 1u << Layers::NameToLayer(layer);
    RaycastHit hit;
    // The direction has length 2 on purpose: reach and distance are in world units, not multiples
    // of it. With a reach of 1.9 the obstacle at 2 is missed, though 1.9 times the direction would
    // get to 3.8.
    const bool found = Physics::Raycast(Vec3(0), Vec3(2, 0, 0), c.maxDistance, mask, hit, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"Everything", {}, 100, QueryTriggers::Ignore, "Obstacle", 2.0f},
        RayCase{"WithTriggers", {}, 100, QueryTriggers::Collide, "Trigger", 0.5f},
        RayCase{"GroundOnly", {"Ground"}, 100, QueryTriggers::Ignore, "Near", 3.5f},
        RayCase{"GroundAndFloor", {"StageFloor", "Ground"}, 100, QueryTriggers::Ignore, "Near", 3.5f},
        RayCase{"OutOfReach", {}, 1.9f, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"NothingOnLayer", {"StageBounds"}, 100, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"TriggerLayerIgnoringTriggers", {"Laser"}, 100, QueryTriggers::Ignore, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, FollowsCollidersMovedScaledOrSwitchedOff) {
    RaycastHit hit;
    const unsigned ground = Layers::Mask({"Ground"});
    // The far box is 4 long: its near face is at 6.
    World().Find("Near")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    // No physics step runs between a change and the next cast in this test, so each query has to
    // see the current state of the scene by itself.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, ground, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

    // Half of the new length 2 lies before the centre at 8, so the near face moves to 7.
    World().Find("Far")->GetTransform().SetLocalScale(Vec3(2, 1, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, ground, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);

    World().Find("Near")->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    // Near is in front again, now from 4.5 to 5.5.
    World().Find("Near")->GetTransform().SetPosition(Vec3(5, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, ground, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // The layer is the object's, read at the time of the query.
    World().Find("Obstacle")->SetLayer(Layers::NameToLayer("Ground"));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, ground, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Obstacle");
}

TEST_F(RaycastTest, HitsThePartOfABodyOnTheMaskedLayer) {
    engine::GameObject* root = World().CreateObject("Plug");
    root->GetTransform().SetPosition(Vec3(0, 3, 0));
    root->SetLayer(Layers::NameToLayer("Cable"));
    auto* body = root->AddComponent<engine::RigidBody>();
    // Keeps gravity from pulling the body down during the step below, as the heights checked later
    // count on it staying at 3.
    body->isKinematic = true;
    root->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    engine::GameObject* tip = World().CreateObject("Tip", &root->GetTransform());
    tip->SetLayer(Layers::NameToLayer("CableTip"));
    tip->GetTransform().SetLocalPosition(Vec3(0, 0, 1));
    tip->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    Steps(1);

    RaycastHit hit;
    // From above, straight down through the tip.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 1), Vec3(0, -1, 0), 10, Layers::Mask({"CableTip"}), hit));
    EXPECT_EQ(hit.collider, tip->GetComponent<engine::Collider>());
    // The tip has no body of its own, so the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody, body);
    // The sphere's top: centre height 3 plus radius 0.2.
    EXPECT_NEAR(hit.point.y, 3.2f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The body's own sphere is on "Cable": a ray through it asking for "CableTip" misses.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Layers::Mask({"CableTip"}), hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Layers::Mask({"Cable"}), hit));
    EXPECT_EQ(hit.collider, root->GetComponent<engine::Collider>());
}

}  // namespace
}  // namespace physics_test
