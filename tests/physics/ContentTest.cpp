/*
 * Checks that physics described in data behaves like physics set up in code. Template texts are
 * spawned into the fixture's world and stepped, which exercises their bodies, colliders, joints
 * and triggers. Project texts are written to a temporary folder first and then loaded by a world
 * created inside the test, since layers and ignored pairs are taken from the project. Those pairs
 * are global state, so they are reset after each project test.
 */
#include <filesystem>
#include <fstream>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

// This initialiser runs before the tests start, so the type name is already known when a
// template's component list uses it.
const auto recorderRegistration = engine::RegisterComponent<TriggerRecorder>("TestTriggerRecorder");

class ContentTest : public PhysicsTest {};

TEST_F(ContentTest, BodyDeclaredInATemplateFallsLikeOneBuiltInCode) {
    test.AddTemplate("props/Ball", R"({
        "name": "Ball", "position": [5, 3, 0], "layer": "Cable",
        "components": [
            {"type": "RigidBody", "mass": 2, "drag": 0.5, "angularDrag": 1},
            {"type": "SphereCollider", "radius": 0.25, "center": [0, 0.1, 0]}
        ]})");
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 10), "Ground");
    // The twin built in code has the same mass, drags, layer and collider offset. It stands 10
    // units away on the same ground, so the two never touch.
    RigidBody* coded = Ball("Coded", Vec3(-5, 3, 0), 0.25f, 2.0f, "Cable");
    coded->drag = 0.5f;
    coded->angularDrag = 1.0f;
    coded->GetGameObject().GetComponent<engine::SphereCollider>()->center = Vec3(0, 0.1f, 0);
    RigidBody* loaded = test.Spawn("props/Ball")->GetComponent<RigidBody>();
    ASSERT_NE(loaded, nullptr);

    // Comparing at every step matters: a drag that was not loaded would show during the fall,
    // though both balls would still come to rest at the same height.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        ASSERT_NEAR(loaded->Position().y, coded->Position().y, 1e-4f) << "step " << i;
    }
    // The sphere's centre is 0.1 above the body and its radius is 0.25, so the body rests at 0.25
    // - 0.1 = 0.15.
    EXPECT_NEAR(loaded->Position().y, 0.15f, 0.02f);  // resting on its offset sphere
    EXPECT_NEAR(loaded->Position().x, 5.0f, 1e-3f);
}

TEST_F(ContentTest, JointsAndTriggersDeclaredInATemplate) {
    // Joints name their partner by its object name within the template. The link's anchor, 0.5
    // above its centre at y 1.5, falls on the socket at y 2, and the plug is fixed 0.5 below the
    // link. The beam covers x 0.5 to 0.7, clear of the pendulum at rest, so only a swing can
    // trigger it.
    test.AddTemplate("props/Pendulum", R"({
        "name": "Pendulum",
        "children": [
            {"name": "Socket", "position": [0, 2, 0],
             "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.05}]},
            {"name": "Link", "position": [0, 1.5, 0], "layer": "Cable",
             "components": [
                {"type": "RigidBody"},
                {"type": "CapsuleCollider", "radius": 0.05, "height": 0.4, "direction": "Y"},
                {"type": "ChainJoint", "connectedBody": "Socket", "anchor": [0, 0.5, 0],
                 "axis": [0, 1, 0], "swingLimit": 90, "twistLimit": 10}]},
            {"name": "Plug", "position": [0, 1, 0],
             "components": [
                {"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.05},
                {"type": "FixedJoint", "connectedBody": "Link", "breakForce": 1000}]},
            {"name": "Beam", "position": [0.6, 1.2, 0], "layer": "Laser",
             "components": [{"type": "BoxCollider", "size": [0.2, 2, 0.2], "isTrigger": true},
                            {"type": "TestTriggerRecorder"}]}
        ]})");
    engine::GameObject* pendulum = test.Spawn("props/Pendulum");
    auto* link = pendulum->GetTransform().Find("Link")->GetGameObject().GetComponent<RigidBody>();
    auto* plug = pendulum->GetTransform().Find("Plug")->GetGameObject().GetComponent<RigidBody>();
    auto* joint = plug->GetGameObject().GetComponent<engine::FixedJoint>();
    auto* beam = pendulum->GetTransform().Find("Beam")->GetGameObject().GetComponent<TriggerRecorder>();
    ASSERT_TRUE(link && plug && joint && beam);
    EXPECT_FLOAT_EQ(joint->breakForce, 1000.0f);

    // Swing it: pushed sideways, it turns about the socket and passes through the beam.
    plug->SetVelocity(Vec3(3, 0, 0));
    Seconds(3.0f);
    EXPECT_TRUE(joint->IsHolding());
    // Swinging must not change the distances the joints set: 0.5 from socket to link, and 0.5 from
    // link to plug.
    EXPECT_NEAR(glm::length(link->Position() - Vec3(0, 2, 0)), 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(plug->Position() - link->Position()), 0.5f, 0.02f);
    EXPECT_GE(beam->enters, 1);
    EXPECT_GE(beam->enters, beam->exits);
    // Link and plug can both be inside the beam when time runs out, so up to two entries may still
    // lack their exit.
    EXPECT_LE(beam->enters - beam->exits, 2);
}

// Creates no world itself: a test has to call Write first and then build its world from the folder
// returned.
class ProjectLayersTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Ignored pairs outlive the world that loaded them and would otherwise change collisions
        // in later tests.
        engine::Physics::ResetLayerCollisions();
        std::filesystem::remove_all(_root);
    }
    std::string Write(const std::string& project) {
        std::filesystem::create_directories(_root);
        std::ofstream(_root / "project.json") << project;
        return _root.string();
    }
    std::filesystem::path _root =
        std::filesystem::temp_directory_path() / ("plugline-physics-" + std::to_string(::getpid()));
};

TEST_F(ProjectLayersTest, IgnoredLayerPairsComeFromTheProject) {
    // The pairs stand before the layer list in the text, and still have to resolve to the layers
    // it defines.
    testing_support::TestWorld world(Write(R"({
        "ignoreCollisions": [["Cable", "Cable"], ["Neon", "Ground"]],
        "layers": ["Ground", "Cable", "Neon"]})"));
    const int cable = engine::Layers::NameToLayer("Cable");
    const int ground = engine::Layers::NameToLayer("Ground");
    const int neon = engine::Layers::NameToLayer("Neon");
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(cable, cable));
    // The project lists this pair as Neon, Ground; asking in the other order shows that a pair
    // holds both ways.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(ground, neon));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(cable, ground));

    // Two cable bodies pass through each other; a cable body still lands on the ground.
    auto make = [&](const char* name, const Vec3& at, int layer, bool dynamic) {
        engine::GameObject* object = world.World().CreateObject(name);
        object->GetTransform().SetPosition(at);
        object->SetLayer(layer);
        // Without a body the object is fixed, which makes the ground; the others are cubes of 0.5
        // that rest at 0.25.
        if (dynamic) object->AddComponent<RigidBody>();
        object->AddComponent<engine::BoxCollider>()->size = dynamic ? Vec3(0.5f) : Vec3(10, 1, 10);
        return object;
    };
    make("Ground", Vec3(0, -0.5f, 0), ground, false);
    engine::GameObject* lower = make("Lower", Vec3(0, 0.25f, 0), cable, true);
    // Straight above the lower cube: if the two collided, it would stop at 0.75 instead of sinking
    // to 0.25.
    engine::GameObject* upper = make("Upper", Vec3(0, 2, 0), cable, true);
    world.Seconds(3.0f, 0.02f);
    EXPECT_NEAR(lower->GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(upper->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(ProjectLayersTest, UnknownLayerInIgnoredPairIsNamedWithItsPlace) {
    // The misspelt "Cabel" is the second name of the first pair, hence the place
    // /ignoreCollisions/0/1 expected below.
    const std::string root = Write(R"({"layers": ["Cable"], "ignoreCollisions": [["Cable", "Cabel"]]})");
    try {
        testing_support::TestWorld world(root);
        // Reached only if loading did not throw, which would otherwise let the test pass without a
        // single check.
        FAIL() << "loaded a project with an unknown layer";
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("project.json"), std::string::npos) << message;
        EXPECT_NE(message.find("/ignoreCollisions/0/1"), std::string::npos) << message;
        EXPECT_NE(message.find("Cabel"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace physics_test
