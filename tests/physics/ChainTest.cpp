#include <algorithm>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ChainJoint;
using engine::RigidBody;

// Moves its kinematic body along a path every physics step, as a dragged plug is moved: a circle of
// 1 unit with a bob, about 2.5 units per second, never more than 0.1 per step.
class PathDriver : public engine::Component {
public:
    RigidBody* body = nullptr;
    Vec3 start{0.0f};
    float time = 0.0f;
    void OnPhysicsStep() override {
        time += engine::Time::DeltaTime();
        const Vec3 goal =
            start + Vec3(std::cos(time * 2.0f) - 1.0f, 0.3f * std::sin(time * 5.0f), std::sin(time * 2.0f));
        const Vec3 from = body->Position();
        const Vec3 move = goal - from;
        const float length = glm::length(move);
        body->MovePosition(length > 0.1f ? from + move * (0.1f / length) : goal);
    }
};

struct Chain {
    RigidBody* anchor = nullptr;
    std::vector<RigidBody*> links;
};

constexpr int kLinks = 20;
constexpr float kSpacing = 0.05f;

class ChainTest : public PhysicsTest {
protected:
    // As in the game, a cable's links pass through each other. Folded by a yank, links that touch
    // their second neighbours jam the fold against the swing limits, a chain no cable can become.
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Physics::IgnoreLayerCollision(Layer("Cable"), Layer("Cable"), true);
        engine::Physics::IgnoreLayerCollision(Layer("Cable"), Layer("CableTip"), true);
    }

    // A cable: a kinematic end and 20 links hanging below it, each held to the one above.
    Chain MakeChain(const Vec3& top) {
        Chain chain;
        chain.anchor = Ball("Anchor", top, 0.03f, 1.0f, "CableTip");
        chain.anchor->isKinematic = true;
        RigidBody* above = chain.anchor;
        for (int i = 0; i < kLinks; ++i) {
            RigidBody* link =
                Ball("Link" + std::to_string(i), top - Vec3(0, kSpacing * (i + 1), 0), 0.02f, 1.0f, "Cable");
            link->drag = 1.0f;
            link->angularDrag = 1.0f;
            auto* joint = link->GetGameObject().AddComponent<ChainJoint>();
            joint->connectedBody = above;
            joint->anchor = Vec3(0, kSpacing * 0.5f, 0);
            joint->axis = Vec3(0, 1, 0);
            joint->swingLimit = 60.0f;
            joint->twistLimit = 20.0f;
            chain.links.push_back(link);
            above = link;
        }
        return chain;
    }
};

TEST_F(ChainTest, KinematicEndDragsAHangingChainWithoutExploding) {
    StaticBox("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), "StageFloor");
    Chain chain = MakeChain(Vec3(0, 1.5f, 0));
    auto* driver = World().CreateObject("Driver")->AddComponent<PathDriver>();
    driver->body = chain.anchor;
    driver->start = chain.anchor->Position();

    const float length = kSpacing * kLinks;
    float worstStretch = 0.0f, fastest = 0.0f;
    bool finite = true;
    for (int step = 0; step < 3000; ++step) {  // 60 simulated seconds
        Steps(1);
        const Vec3 top = chain.anchor->Position();
        Vec3 previous = top;
        for (RigidBody* link : chain.links) {
            const Vec3 p = link->Position();
            finite = finite && Finite(p) && Finite(link->Velocity());
            worstStretch = std::max(worstStretch, glm::length(p - previous));
            fastest = std::max(fastest, glm::length(link->Velocity()));
            previous = p;
        }
        if (!finite) break;
    }
    ASSERT_TRUE(finite);
    // The links stay linked: whipped round, a gap may open to at most three times the spacing.
    EXPECT_LT(worstStretch, 3.0f * kSpacing);
    EXPECT_LT(fastest, 20.0f);
    EXPECT_LT(glm::length(chain.links.back()->Position() - chain.anchor->Position()), length * 1.1f);

    // It follows: carried away 3 units and held there, the chain hangs below its end again.
    driver->SetEnabled(false);
    const Vec3 away = chain.anchor->Position() + Vec3(3, 0, 0);
    for (int step = 0; step < 150; ++step) {
        chain.anchor->MovePosition(glm::mix(away - Vec3(3, 0, 0), away, (step + 1) / 150.0f));
        Steps(1);
    }
    Seconds(5.0f);
    const Vec3 end = chain.links.back()->Position();
    EXPECT_NEAR(end.x, away.x, 0.1f);
    EXPECT_NEAR(end.z, away.z, 0.1f);
    EXPECT_LT(end.y, away.y - 0.8f * length);
}

TEST_F(ChainTest, ChainHangsStraightAndFallsAsleep) {
    Chain chain = MakeChain(Vec3(0, 2, 0));
    Seconds(8.0f);
    const Vec3 end = chain.links.back()->Position();
    EXPECT_NEAR(end.x, 0.0f, 1e-3f);
    // Its own weight stretches it a little (a few percent of its length).
    EXPECT_NEAR(end.y, 2.0f - kSpacing * kLinks, 0.03f);
    EXPECT_TRUE(chain.links.back()->IsSleeping());
    EXPECT_EQ(World().EnsureSystem<engine::PhysicsWorld>().GetStats().awakeBodies, 0);

    // Moving the end wakes the whole chain.
    chain.anchor->MovePosition(Vec3(0.5f, 2, 0));
    Steps(1);
    EXPECT_FALSE(chain.links.back()->IsSleeping());
    Seconds(10.0f);
    EXPECT_NEAR(chain.links.back()->Position().x, 0.5f, 0.03f);
}

// Carried sideways in a single step, far faster than any drag, the chain still swings back to hang
// at rest below its new top, not bent and jittering.
TEST_F(ChainTest, AChainYankedSidewaysInOneStepComesToRestBelowItsNewTop) {
    const float yanks[] = {0.5f, 0.6f, 0.7f, 0.8f};
    std::vector<Chain> chains;
    for (std::size_t i = 0; i < std::size(yanks); ++i)
        chains.push_back(MakeChain(Vec3(5.0f * static_cast<float>(i), 2, 0)));
    Seconds(8.0f);
    for (std::size_t i = 0; i < std::size(yanks); ++i)
        chains[i].anchor->MovePosition(chains[i].anchor->Position() + Vec3(yanks[i], 0, 0));
    Steps(1);
    Seconds(10.0f);
    for (std::size_t i = 0; i < std::size(yanks); ++i) {
        SCOPED_TRACE("carried " + std::to_string(yanks[i]));
        const Vec3 top = chains[i].anchor->Position();
        const Vec3 end = chains[i].links.back()->Position();
        EXPECT_NEAR(end.x, top.x, 0.03f);
        EXPECT_NEAR(end.y, top.y - kSpacing * kLinks, 0.05f);
        float fastest = 0.0f;
        for (RigidBody* link : chains[i].links) fastest = std::max(fastest, glm::length(link->Velocity()));
        EXPECT_LT(fastest, 0.1f);
    }
}

}  // namespace
}  // namespace physics_test
