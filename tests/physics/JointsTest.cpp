#include <limits>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::FixedJoint;
using engine::RigidBody;

class JointsTest : public PhysicsTest {};

TEST_F(JointsTest, FixedJointHoldsAndIsGoneTheFrameAfterItIsDestroyed) {
    RigidBody* socket = Ball("Socket", Vec3(0, 2, 0), 0.1f);
    socket->isKinematic = true;
    RigidBody* plug = Ball("Plug", Vec3(0.3f, 2, 0), 0.1f);
    // A second body held sideways off the plug loads the joint with a twist as well.
    RigidBody* weight = Ball("Weight", Vec3(0.6f, 2, 0), 0.1f);
    auto* joint = plug->GetGameObject().AddComponent<FixedJoint>(socket);
    weight->GetGameObject().AddComponent<FixedJoint>(plug);

    Seconds(2.0f);
    EXPECT_TRUE(joint->IsHolding());
    EXPECT_NEAR(glm::length(plug->Position() - Vec3(0.3f, 2, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(weight->Position() - Vec3(0.6f, 2, 0)), 0.0f, 0.02f);
    // It carries both bodies' weight.
    EXPECT_NEAR(glm::length(joint->CurrentForce()), 2.0f * 9.81f, 0.5f);

    // The socket moves; what it holds comes along.
    socket->MovePosition(Vec3(0, 2.2f, 0));
    Seconds(0.5f);
    EXPECT_NEAR(plug->Position().y, 2.2f, 0.01f);

    engine::Ref<FixedJoint> ref(joint);
    engine::Destroy(joint);
    EXPECT_FALSE(joint->Exists());
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Steps(1);
    EXPECT_FALSE(ref);
    Seconds(0.5f);
    EXPECT_LT(plug->Position().y, 1.5f);
    EXPECT_NEAR(glm::length(weight->Position() - plug->Position()), 0.3f, 0.01f);
}

struct BreakCase {
    const char* name;
    float breakForce;
    float breakTorque;
    bool breaks;
};

class JointBreakTest : public JointsTest, public ::testing::WithParamInterface<BreakCase> {};

// A body held to the world, carrying a second body at arm's length: the joint to the world bears
// twice the weight (19.6 N) and the arm's torque (9.8 N m).
TEST_P(JointBreakTest, BreaksOnlyWhenLoadedBeyondItsLimit) {
    const BreakCase& c = GetParam();
    RigidBody* arm = Ball("Arm", Vec3(0, 2, 0), 0.1f);
    RigidBody* load = Ball("Load", Vec3(1, 2, 0), 0.1f);
    load->GetGameObject().AddComponent<FixedJoint>(arm);
    auto* joint = arm->GetGameObject().AddComponent<FixedJoint>();
    joint->breakForce = c.breakForce;
    joint->breakTorque = c.breakTorque;
    int broken = 0;
    joint->Broken.Add(this, [&broken, joint](engine::Joint* j) { broken += j == joint ? 1 : 100; });
    engine::Ref<FixedJoint> ref(joint);

    Seconds(1.0f);
    if (!c.breaks) {
        EXPECT_TRUE(ref);
        EXPECT_EQ(broken, 0);
        EXPECT_NEAR(arm->Position().y, 2.0f, 0.01f);
        return;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_FALSE(ref);
    EXPECT_LT(arm->Position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, JointBreakTest,
    ::testing::Values(BreakCase{"Default", std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::infinity(), false},
                      BreakCase{"WeakForce", 10.0f, std::numeric_limits<float>::infinity(), true},
                      BreakCase{"StrongForce", 40.0f, std::numeric_limits<float>::infinity(), false},
                      BreakCase{"WeakTorque", std::numeric_limits<float>::infinity(), 5.0f, true},
                      BreakCase{"StrongTorque", std::numeric_limits<float>::infinity(), 20.0f, false},
                      BreakCase{"Indestructible", 3.4028235e38f, 3.4028235e38f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointsTest, JointToABodyDestroyedBeforeItWasEverSimulatedHoldsToTheWorld) {
    // The partner's object never was active, so the physics never heard of the body: only the joint's
    // own handle can tell that it is gone.
    engine::GameObject* hidden = World().CreateObject("Partner");
    hidden->SetActive(false);
    RigidBody* partner = hidden->AddComponent<RigidBody>();
    RigidBody* plug = Ball("Plug", Vec3(0, 1.8f, 0), 0.1f);
    auto* joint = plug->GetGameObject().AddComponent<FixedJoint>(partner);
    engine::Destroy(hidden);
    Seconds(1.0f);
    EXPECT_EQ(joint->connectedBody, nullptr);
    EXPECT_NEAR(plug->Position().y, 1.8f, 0.01f);
}

TEST_F(JointsTest, JointToABodyThatIsDestroyedHoldsToTheWorld) {
    RigidBody* partner = Ball("Partner", Vec3(0, 2, 0), 0.1f);
    partner->isKinematic = true;
    RigidBody* plug = Ball("Plug", Vec3(0, 1.8f, 0), 0.1f);
    auto* joint = plug->GetGameObject().AddComponent<FixedJoint>(partner);
    Seconds(0.5f);
    engine::Destroy(&partner->GetGameObject());
    Seconds(1.0f);
    EXPECT_EQ(joint->connectedBody, nullptr);
    EXPECT_NEAR(plug->Position().y, 1.8f, 0.01f);
}

}  // namespace
}  // namespace physics_test
