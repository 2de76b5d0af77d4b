// Which sign stands on a stage, where it stands, and that each stage's sign replaces the last.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/NeonControllerEvents.h"
#include "game/neon/NeonView.h"
#include "tests/neon/NeonWorld.h"

namespace neon_test {
namespace {

// With nullopt the stored setting is never written, so the stage number alone decides the sign.
struct ChoiceCase {
    int stage;
    std::optional<std::string> storedSign;
    std::string expectedId;
    std::string expectedTemplate;
};

class SignChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SignChoiceTest, StageGetsItsSign) {
    const ChoiceCase& c = GetParam();
    NeonWorld world;
    // Has to be stored before CreateStage, because the sign is chosen while the stage is being
    // created.
    if (c.storedSign) world.Tw().Settings().SetString("DEBUG_NEONSIGN", *c.storedSign);
    std::string spawnedId;
    // The listener writes to a local by reference and is registered under the world's address,
    // which is the key used to remove it.
    game::NeonControllerEvents::NeonSpawned.Add(
        &world, [&](game::NeonConfig* neon) { spawnedId = neon ? neon->id : "(none)"; });

    game::NeonView* sign = world.CreateStage(c.stage);
    // Removed before the first ASSERT, which would leave the test early and keep a listener that
    // points at dead locals.
    game::NeonControllerEvents::NeonSpawned.RemoveObject(&world);

    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(spawnedId, c.expectedId);
    EXPECT_EQ(world.Controller().GetNeonConfigForStage(c.stage)->id, c.expectedId);
    EXPECT_EQ(sign->GetGameObject().Name(), c.expectedTemplate);
}

// Without a forced sign the index is the stage number modulo the five signs: 5 gives 0 (Bolt), 7
// gives 2 (Star) and 13 gives 3 (Plug).
INSTANTIATE_TEST_SUITE_P(Stages, SignChoiceTest,
                         ::testing::Values(ChoiceCase{0, std::nullopt, "Bolt", "Flat4"},
                                           // Five signs, stage 7: the third.
                                           ChoiceCase{7, std::nullopt, "Star", "Flat4"},
                                           ChoiceCase{5, std::nullopt, "Bolt", "Flat4"},
                                           ChoiceCase{13, std::nullopt, "Plug", "Spatial2"},
                                           ChoiceCase{2, std::string("Heart"), "Heart", "Spatial2"},
                                           ChoiceCase{9, std::string("Bolt"), "Bolt", "Flat4"},
                                           // A forced sign that does not exist falls back to the stage rule.
                                           ChoiceCase{3, std::string("Lighthouse"), "Plug", "Spatial2"},
                                           ChoiceCase{3, std::string(""), "Plug", "Spatial2"}));

TEST(SignPlacementTest, SignStandsAtTheConfiguredPoseAndIsReplacedByTheNextStage) {
    NeonWorld world;
    game::NeonView* first = world.CreateStage(0, 2);
    ASSERT_NE(first, nullptr);
    // This reference belongs to the first sign and must not be read once the next stage has been
    // created.
    const engine::Transform& t = first->GetTransform();
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(t.Position().z, 5.0f, 1e-5f);
    // Turned 90 degrees about up.
    EXPECT_NEAR(t.Right().z, -1.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-6f);
    EXPECT_NEAR(t.LocalScale().z, 2.0f, 1e-6f);
    EXPECT_EQ(world.Controller().GetSegmentsAmount(), 2);
    // Placed and initialised: parts waiting, none allowed to light yet.
    EXPECT_EQ(first->ColorDelays().size(), 4u);
    EXPECT_EQ(first->LitPartsAmount(), 0);

    // The Ref turns empty when its object is destroyed, so it can be tested afterwards, whereas
    // the raw pointer would dangle.
    engine::Ref<game::NeonView> old(first);
    game::NeonView* second = world.CreateStage(1, 4);
    // One frame is run so that the destruction has taken effect before the old sign is checked and
    // the views are counted.
    world.Tw().Frames(1);
    EXPECT_FALSE(old.Get()) << "the old sign is destroyed when the next is placed";
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject().Name(), "Spatial2");
    EXPECT_EQ(world.Controller().GetSegmentsAmount(), 4);
    EXPECT_EQ(world.Tw().World().FindAll<game::NeonView>().size(), 1u);
}

}  // namespace
}  // namespace neon_test
