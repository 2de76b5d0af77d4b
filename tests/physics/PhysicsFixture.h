/*
 * Gives each physics test its own world, in which time passes just when the test calls Steps or
 * Seconds. Objects are therefore placed and configured first, then stepped, then checked.
 * StaticBox and Ball look up the layer by name, so they work after SetUp has defined the names. A
 * TriggerRecorder added to an object logs the trigger calls that reach it, for the test to read
 * between steps.
 */
#pragma once
// Shared set-up for the physics tests: a TestWorld with the game's layers, and quick builders for
// bodies and colliders made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

using engine::Vec3;

inline bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Counts the trigger calls its object hears.
class TriggerRecorder : public engine::Component {
public:
    int enters = 0;
    int exits = 0;
    // Borrowed pointers: the recorder does not keep a collider alive, so follow one only while its
    // object still exists.
    std::vector<engine::Collider*> entered;
    std::vector<engine::Collider*> exited;
    // Runs index for index with entered, and keeps where the other object was at the call, since
    // it moves on afterwards.
    std::vector<Vec3> enterPositions;
    void OnTriggerEnter(engine::Collider& other) override {
        ++enters;
        entered.push_back(&other);
        enterPositions.push_back(other.GetTransform().Position());
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++exits;
        exited.push_back(&other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Layers::Define({"Ground", "StageFloor", "StageBounds", "Obstacles", "Cable", "CableTip",
                                "AttachementPoint", "Laser", "UI", "Neon"});
        engine::Physics::ResetLayerCollisions();
    }
    // The ignored layer pairs are not held by the test's world, so a pair ignored in one test
    // could carry over to the next.
    void TearDown() override { engine::Physics::ResetLayerCollisions(); }

    engine::World& World() { return test.World(); }
    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

    engine::GameObject* StaticBox(const std::string& name, const Vec3& position, const Vec3& size,
                                  const char* layer = "Default") {
        engine::GameObject* object = World().CreateObject(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(Layer(layer));
        object->AddComponent<engine::BoxCollider>()->size = size;
        return object;
    }

    engine::RigidBody* Ball(const std::string& name, const Vec3& position, float radius, float mass = 1.0f,
                            const char* layer = "Default") {
        engine::GameObject* object = World().CreateObject(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(Layer(layer));
        auto* body = object->AddComponent<engine::RigidBody>();
        body->mass = mass;
        object->AddComponent<engine::SphereCollider>()->radius = radius;
        return body;
    }

    // Runs whole physics steps: one per frame.
    void Steps(int count) { test.Frames(count, engine::Time::FixedDeltaTime()); }
    void Seconds(float seconds) {
        // Rounds rather than truncates: with a step of 0.02, 1.1 seconds is 55 steps even if the
        // float quotient falls just below 55.
        Steps(static_cast<int>(std::lround(seconds / engine::Time::FixedDeltaTime())));
    }

    testing_support::TestWorld test;
};

}  // namespace physics_test
