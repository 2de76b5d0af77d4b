// Lighting a placed sign through the level flow's events: the parts' delays and fade-in, the idle
// animation, a lost stage, and the neon-camera mode that lights a share of the parts per segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/neon/NeonAnimationController.h"
#include "game/neon/NeonSignFlat.h"
#include "game/neon/NeonSignSpatial.h"
#include "game/neon/NeonView.h"
#include "tests/neon/NeonWorld.h"

namespace neon_test {
namespace {

// Seconds part i waits before brightening, as the sign drew it.
std::vector<float> WaitTimes(const game::NeonView& sign, float speed) {
    std::vector<float> out;
    for (float progress : sign.ColorDelays()) out.push_back(-progress / speed);
    return out;
}

TEST(LightingTest, WonStageBrightensEachPartAfterItsOwnDelayThenStartsTheIdleAnimation) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    ASSERT_NE(sign, nullptr);
    int litRaised = 0;
    sign->Lit.Add(&world, [&] { ++litRaised; });

    // Placed but not asked: every part stays dark however long it waits.
    world.Seconds(5.0f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world.PartPower(i), 0.0f) << "part " << i;
    EXPECT_FALSE(sign->IsLitUp());

    const std::vector<float> waits = WaitTimes(*sign, world.Config().lightUpAnimationSpeed);
    for (float wait : waits) {
        EXPECT_GE(wait, 1.0f);
        EXPECT_LE(wait, 2.0f);
    }
    world.FinishStage(0, true);
    EXPECT_EQ(litRaised, 1);
    EXPECT_EQ(sign->LitPartsAmount(), 4);

    // Follow every part frame by frame: when it starts to brighten, and whether the sign is lit.
    std::vector<float> started(4, -1.0f);
    float idleStartedAt = -1.0f;
    const float last = waits[3];
    for (float t = NeonWorld::kStep; t < 5.0f && !sign->IsLitUp(); t += NeonWorld::kStep) {
        world.Seconds(NeonWorld::kStep);
        for (int i = 0; i < 4; ++i)
            if (started[i] < 0.0f && world.PartPower(i) > 0.0f) started[i] = t;
        if (sign->IsLitUp()) idleStartedAt = t;
    }
    // The idle animation starts when the last part passes 0.9 of its fade-in (2 s at default speed).
    EXPECT_NEAR(idleStartedAt, last + 0.9f / 0.5f, 0.03f);
    EXPECT_NEAR(started[3], last, 0.03f);
    for (int i = 0; i < 3; ++i)
        if (waits[i] < idleStartedAt) {
            EXPECT_NEAR(started[i], waits[i], 0.03f) << "part " << i;
        }
    // A flat sign's idle animation shows every tube fully lit.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world.PartPower(i), 1.0f) << "part " << i;
    sign->Lit.RemoveObject(&world);
}

TEST(LightingTest, PartReachesFullBrightnessTwoSecondsAfterItStarts) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(1);  // the spatial sign: its parts are not taken over
    auto* spatial = dynamic_cast<game::NeonSignSpatial*>(sign->GetSignRenderer());
    ASSERT_NE(spatial, nullptr);
    // The last part waits longest, so the first is still driven when it reaches the top.
    for (int tries = 0; tries < 200 && WaitTimes(*sign, 0.5f)[1] - WaitTimes(*sign, 0.5f)[0] < 0.4f; ++tries)
        sign->Initialize(nullptr);
    const std::vector<float> waits = WaitTimes(*sign, 0.5f);
    ASSERT_GE(waits[1] - waits[0], 0.4f);
    engine::Material* first = spatial->GetNeonRenderer()->GetMaterial(0);

    world.FinishStage(1, true);
    world.Seconds(waits[0] + 1.0f);
    EXPECT_NEAR(first->GetFloat("_OverallPower"), 0.5f, 0.02f);
    world.Seconds(1.02f);
    EXPECT_FLOAT_EQ(first->GetFloat("_OverallPower"), 1.0f);
    EXPECT_FALSE(sign->IsLitUp());
}

TEST(LightingTest, LostStageLightsNothingButStartsTheAnimatorRamp) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    auto* ramp = sign->GetGameObject().GetComponent<game::NeonAnimationController>();
    auto* animator = sign->GetGameObject().GetComponent<engine::Animator>();
    auto* light = sign->GetGameObject().GetComponentInChildren<engine::Light>(true);
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(animator, nullptr);
    // The authored speed is 1; the sign holds its animator still until a stage ends.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    world.Seconds(1.0f);
    EXPECT_FLOAT_EQ(sign->GetTransform().Find("Sign")->LocalPosition().y, 0.0f);

    world.FinishStage(0, false);
    EXPECT_TRUE(ramp->IsAnimating());
    EXPECT_FLOAT_EQ(ramp->AnimationTimer(), -3.0f);
    world.Seconds(6.0f);
    EXPECT_EQ(sign->LitPartsAmount(), 0);
    EXPECT_FALSE(sign->IsLitUp());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world.PartPower(i), 0.0f) << "part " << i;
    EXPECT_FALSE(light->Enabled());
    // 3 s past the delay the curve (0 -> 1 over 2 s) is at its end, and the animation has moved.
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 1e-4f);
    EXPECT_GT(sign->GetTransform().Find("Sign")->LocalPosition().y, 0.0f);
}

TEST(LightingTest, RampReadsTheCurveAtNegativeTimesDuringTheDelay) {
    NeonWorld world;
    world.Config().animationSpeed = engine::Curve::Linear(-3.0f, 0.25f, 1.0f, 1.0f);
    game::NeonView* sign = world.CreateStage(0);
    auto* animator = sign->GetGameObject().GetComponent<engine::Animator>();
    world.FinishStage(0, true);
    world.Seconds(1.0f);  // timer at -2
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.25f + 0.75f * 0.25f, 0.01f);
    world.Seconds(3.0f);  // timer at +1
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 0.01f);
}

TEST(LightingTest, NeonCameraLightsAShareOfThePartsPerFinishedSegment) {
    NeonWorld world;
    world.Tw().Settings().SetInt("DEBUG_NEONCAMERA", 1);
    game::NeonView* sign = world.CreateStage(0, 3);
    // Parts wait at most 0.4 s at the default speed.
    for (float wait : WaitTimes(*sign, 0.5f)) {
        EXPECT_GE(wait, 0.0f);
        EXPECT_LE(wait, 0.4f);
    }
    const int expectedLit[] = {1, 2, 4};
    for (int segment = 0; segment < 3; ++segment) {
        world.FinishSegment(segment);
        EXPECT_EQ(sign->LitPartsAmount(), expectedLit[segment]) << "after segment " << segment;
        world.Seconds(1.0f);
        for (int i = 0; i < 4; ++i) {
            if (i < expectedLit[segment])
                EXPECT_GT(world.PartPower(i), 0.0f) << "part " << i << " after segment " << segment;
            else
                EXPECT_FLOAT_EQ(world.PartPower(i), 0.0f) << "part " << i << " after segment " << segment;
        }
        // The last part is left out until the end: no idle animation before.
        EXPECT_EQ(sign->IsLitUp(), false) << "after segment " << segment;
    }
    world.Seconds(2.0f);
    EXPECT_TRUE(sign->IsLitUp());
}

TEST(LightingTest, FinishedSegmentsLightNothingWithoutTheNeonCamera) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0, 3);
    world.FinishSegment(0);
    world.FinishSegment(1);
    world.Seconds(4.0f);
    EXPECT_EQ(sign->LitPartsAmount(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world.PartPower(i), 0.0f);
}

// The last part has the shortest delay: the idle animation starts while earlier parts still wait or
// brighten. The flat sign's animation lights every tube anyway; on the spatial sign they stay put.
TEST(LightingTest, LastPartFirstStartsTheIdleAnimationEarly) {
    for (const int stage : {0, 1}) {
        NeonWorld world;
        game::NeonView* sign = world.CreateStage(stage);
        // Draw the delays again until the last part waits clearly less than the first.
        for (int tries = 0; tries < 200; ++tries) {
            const std::vector<float> waits = WaitTimes(*sign, 0.5f);
            if (waits.front() - waits.back() > 0.6f) break;
            sign->Initialize(nullptr);
        }
        const std::vector<float> waits = WaitTimes(*sign, 0.5f);
        ASSERT_GT(waits.front() - waits.back(), 0.6f);

        world.FinishStage(stage, true);
        ASSERT_TRUE([&] {
            for (float t = 0.0f; t < 5.0f; t += NeonWorld::kStep) {
                if (sign->IsLitUp()) return true;
                world.Seconds(NeonWorld::kStep);
            }
            return false;
        }());
        // The first part had at most (last wait + 1.8 - its wait) < 1.2 s of fade: below full.
        if (stage == 0) {
            for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world.PartPower(i), 1.0f) << "flat part " << i;
        } else {
            auto* spatial = dynamic_cast<game::NeonSignSpatial*>(sign->GetSignRenderer());
            engine::Material* first = spatial->GetNeonRenderer()->GetMaterial(0);
            const float held = first->GetFloat("_OverallPower");
            EXPECT_LT(held, 0.9f);
            world.Seconds(3.0f);
            EXPECT_FLOAT_EQ(first->GetFloat("_OverallPower"), held) << "no longer driven";
        }
    }
}

TEST(LightingTest, AllSegmentsFinishedShowsAHiddenSign) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    sign->HideNeon();
    EXPECT_FALSE(world.FlatRenderer(0)->Enabled());
    // A hidden sign re-arms its hide timer when a segment starts.
    game::SegmentsControllerEvents::SegmentStarted.Raise(nullptr, 0);
    EXPECT_FLOAT_EQ(sign->HideNeonTimer(), 2.0f);
    game::SegmentsControllerEvents::AllSegmentsFinished.Raise();
    EXPECT_FLOAT_EQ(sign->HideNeonTimer(), -1.0f);
    EXPECT_FALSE(sign->IsHidden());
    world.Seconds(3.0f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(world.FlatRenderer(i)->Enabled()) << "part " << i;
}

}  // namespace
}  // namespace neon_test
