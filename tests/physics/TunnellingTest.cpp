// Small fast bodies do not pass through what they hit: a cable link flung at a thin wall (a plug
// snapping back after its cable let go) stays on its side of it.
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

class TunnellingTest : public PhysicsTest {};

TEST_F(TunnellingTest, AFastLinkStopsAtAThinWall) {
    for (const float speed : {10.0f, 40.0f, 80.0f}) {
        SCOPED_TRACE(speed);
        StaticBox("Wall" + std::to_string(speed), Vec3(0, 10.0f * speed, 0.5f), Vec3(2, 2, 0.02f),
                  "StageBounds");
        RigidBody* link = Ball("Link", Vec3(0, 10.0f * speed, 0), 0.03f, 1.0f, "Cable");
        link->useGravity = false;
        link->SetVelocity(Vec3(0, 0, speed));
        Steps(10);
        EXPECT_LT(link->GetTransform().Position().z, 0.5f) << "the link went through the wall";
    }
}

}  // namespace
}  // namespace physics_test
