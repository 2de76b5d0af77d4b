// A cable put back by a reset: every body at its pose of creation, dynamic again.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/cables/ResetableCable.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

TEST(CableReset, EveryBodyIsBackWhereItStartedAndDynamic) {
    testing_support::TestWorld world;
    engine::World& w = world.World();
    engine::GameObject* cable = w.CreateObject("Cable");
    w.BeginBatch();
    std::vector<engine::RigidBody*> bodies;
    std::vector<engine::Vec3> start;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* link = w.CreateObject("Link" + std::to_string(i), &cable->GetTransform());
        link->GetTransform().SetPosition({static_cast<float>(i) * 0.3f, 2.0f, 0.0f});
        link->GetTransform().SetEulerAngles({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        link->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        bodies.push_back(link->AddComponent<engine::RigidBody>());
        start.push_back(link->GetTransform().Position());
    }
    auto* resetable = cable->AddComponent<game::ResetableCable>();
    w.EndBatch();

    world.Seconds(0.5f);  // falling
    EXPECT_LT(bodies[0]->Position().y, 1.5f);
    // One plug held by the player and carried far away.
    bodies[3]->isKinematic = true;
    bodies[3]->MovePosition({20.0f, 5.0f, 20.0f});
    world.Frames(3);
    ASSERT_GT(glm::length(bodies[3]->Position() - start[3]), 10.0f);

    resetable->ResetObject();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::length(bodies[i]->Position() - start[i]), 1e-5f);
        EXPECT_LT(
            glm::length(glm::eulerAngles(bodies[i]->Rotation()) -
                        glm::eulerAngles(engine::EulerDegrees({0.0f, 0.0f, 10.0f * static_cast<float>(i)}))),
            1e-4f);
        EXPECT_FALSE(bodies[i]->isKinematic);
    }
    // Dynamic again: the physics takes them from there, the carried plug included.
    world.Seconds(0.3f);
    EXPECT_LT(bodies[3]->Position().y, start[3].y - 0.1f);
    EXPECT_LT(glm::length(bodies[3]->Position() - start[3]), 2.0f);
}

}  // namespace
}  // namespace levels_test
