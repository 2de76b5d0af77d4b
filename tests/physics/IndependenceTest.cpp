// A board simulates the same whatever else is in the world: a body awake elsewhere, or boards that
// were played and destroyed before it, change nothing in how its cable moves.
#include <algorithm>
#include <memory>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

// Drags its kinematic body along a fixed path every physics step.
class Dragger : public engine::Component {
public:
    RigidBody* body = nullptr;
    Vec3 start{0.0f};
    int step = 0;
    void OnPhysicsStep() override {
        const float t = 0.02f * static_cast<float>(++step);
        body->MovePosition(start + Vec3(0.4f * std::sin(t * 2.0f), 0.1f, 0.5f * (1.0f - std::cos(t * 1.5f))));
    }
};

// Keeps a ball rolling to and fro far away, so that something is always awake.
class Pusher : public engine::Component {
public:
    RigidBody* body = nullptr;
    int step = 0;
    void OnPhysicsStep() override { body->SetVelocity(Vec3((++step / 25) % 2 ? 1.0f : -1.0f, 0.0f, 0.0f)); }
};

// One world, with builders for a small board: a floor, a box, and a plug dragged along a fixed path
// with a cable of 12 links behind it.
class Sandbox {
public:
    Sandbox() {
        engine::Layers::Define({"Ground", "StageFloor", "StageBounds", "Obstacles", "Cable", "CableTip",
                                "AttachementPoint", "Laser", "UI", "Neon"});
        engine::Physics::ResetLayerCollisions();
    }
    ~Sandbox() { engine::Physics::ResetLayerCollisions(); }
    engine::World& World() { return _test.World(); }
    void Steps(int count) { _test.Frames(count, engine::Time::FixedDeltaTime()); }

    engine::GameObject* Object(const std::string& name, const Vec3& position, const char* layer,
                               engine::GameObject* parent) {
        engine::GameObject* object = World().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object->GetTransform().SetPosition(position);
        object->SetLayer(engine::Layers::NameToLayer(layer));
        return object;
    }
    RigidBody* Ball(const std::string& name, const Vec3& position, float radius, const char* layer,
                    engine::GameObject* parent) {
        engine::GameObject* object = Object(name, position, layer, parent);
        auto* body = object->AddComponent<RigidBody>();
        object->AddComponent<engine::SphereCollider>()->radius = radius;
        return body;
    }
    engine::GameObject* Board(const Vec3& origin) {
        engine::GameObject* root = World().CreateObject("Board");
        root->GetTransform().SetPosition(origin);
        Object("Floor", origin + Vec3(0, -0.1f, 0), "StageFloor", root)
            ->AddComponent<engine::BoxCollider>()
            ->size = Vec3(4, 0.2f, 4);
        Object("Box", origin + Vec3(0.3f, 0.1f, 0.4f), "Obstacles", root)
            ->AddComponent<engine::BoxCollider>()
            ->size = Vec3(0.3f, 0.2f, 0.3f);
        RigidBody* above = Ball("Plug", origin + Vec3(-0.5f, 0.04f, 0), 0.04f, "CableTip", root);
        above->isKinematic = true;
        auto* dragger = above->GetGameObject().AddComponent<Dragger>();
        dragger->body = above;
        dragger->start = origin + Vec3(-0.5f, 0.04f, 0);
        for (int i = 0; i < 12; ++i) {
            RigidBody* link = Ball("Link", origin + Vec3(-0.4f + 0.1f * i, 0.04f, 0), 0.03f, "Cable", root);
            link->drag = link->angularDrag = 1.0f;
            auto* joint = link->GetGameObject().AddComponent<engine::ChainJoint>();
            joint->connectedBody = above;
            joint->anchor = Vec3(-0.05f, 0, 0);
            joint->axis = Vec3(1, 0, 0);
            joint->swingLimit = 50.0f;
            joint->twistLimit = 20.0f;
            above = link;
        }
        return root;
    }
    // Plays a board at the origin; where each of its bodies ends, from the board's origin.
    std::vector<Vec3> PlayBoard() {
        engine::GameObject* board = Board(Vec3(0, 0, 0));
        Steps(150);
        std::vector<Vec3> out;
        for (RigidBody* body : board->GetComponentsInChildren<RigidBody>())
            out.push_back(body->GetTransform().Position() - board->GetTransform().Position());
        return out;
    }

private:
    testing_support::TestWorld _test;
};

std::vector<Vec3> PlayedAlone() {
    Sandbox sandbox;
    return sandbox.PlayBoard();
}

void ExpectSame(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    ASSERT_EQ(a.size(), b.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, glm::distance(a[i], b[i]));
    EXPECT_LT(worst, 1e-5f);
}

TEST(PhysicsIndependence, ABodyAwakeElsewhereChangesNothing) {
    const std::vector<Vec3> alone = PlayedAlone();
    Sandbox sandbox;
    RigidBody* ball = sandbox.Ball("Far", Vec3(20, 0.05f, 0), 0.05f, "Default", nullptr);
    sandbox.Object("FarFloor", Vec3(20, -0.1f, 0), "Default", nullptr)
        ->AddComponent<engine::BoxCollider>()
        ->size = Vec3(6, 0.2f, 6);
    ball->GetGameObject().AddComponent<Pusher>()->body = ball;
    sandbox.Steps(10);
    ExpectSame(alone, sandbox.PlayBoard());
}

// Found on main: the bot lost stage 8 from a save and won it after the stages before.
TEST(PhysicsIndependence, BoardsPlayedAndDestroyedBeforeChangeNothing) {
    const std::vector<Vec3> alone = PlayedAlone();
    Sandbox sandbox;
    engine::GameObject* before = sandbox.Board(Vec3(10.0f, 0, 0));
    sandbox.Board(Vec3(20.0f, 0, 0));  // a board that stays, resting, as the rest of a stage does
    sandbox.Steps(40);
    // The next board spawns in the frame the one before is destroyed, as a stage change does.
    sandbox.World().Destroy(before);
    ExpectSame(alone, sandbox.PlayBoard());
}

}  // namespace
}  // namespace physics_test
