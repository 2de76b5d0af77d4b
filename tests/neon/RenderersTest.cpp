// The two sign renderers and the companions that talk to the shaders or react to a won stage: what each
// writes into which material property, the flat idle queue, the light, the pole and the sparks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/neon/NeonFade.h"
#include "game/neon/NeonFinishedParticleSystem.h"
#include "game/neon/NeonPointLight.h"
#include "game/neon/NeonPoleSupport.h"
#include "game/neon/NeonSignFlat.h"
#include "game/neon/NeonSignFlatAnimationController.h"
#include "game/neon/NeonSignSpatial.h"
#include "tests/neon/NeonWorld.h"

namespace neon_test {
namespace {

// Yields null rather than throwing when the sign's renderer is of another type. The tests below
// only call it for stage 0, whose sign is flat, so most of them use the result unchecked.
game::NeonSignFlat* Flat(game::NeonView* sign) {
    return dynamic_cast<game::NeonSignFlat*>(sign->GetSignRenderer());
}

TEST(FlatSignTest, InitialiseGivesEachTubeADarkCopyOfItsColour) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    ASSERT_NE(Flat(sign), nullptr);
    const char* colours[] = {"Red", "Blue", "Green", "Yellow"};
    for (int i = 0; i < 4; ++i) {
        engine::Renderer* tube = world.FlatRenderer(i);
        engine::Material* m = world.FlatPart(i);
        SCOPED_TRACE(colours[i]);
        // Compares addresses, not contents: each tube must hold its own material instance, or
        // lighting one tube would change every other user of the palette's material.
        EXPECT_NE(tube->SharedMaterial(0).get(), world.Color(colours[i])->neonFlat->Shared().get());
        EXPECT_EQ(m->MainColor(), world.Color(colours[i])->neonFlat->Shared()->MainColor());
        // The fallback passed to GetFloat differs from the expected value on each of these lines,
        // so a property that was never written fails the check instead of matching by accident.
        EXPECT_FLOAT_EQ(m->GetFloat("_OverallPower", -1), 0.0f);
        EXPECT_FLOAT_EQ(m->GetFloat("_MinimumPower", -1), 0.1f);
        EXPECT_FLOAT_EQ(m->GetFloat("_EditModeMix", -1), 1.0f);
        // Here the fallback is 0, because -1 is the expected dark value and would hide a missing
        // property.
        EXPECT_FLOAT_EQ(m->GetFloat("_Value", 0), -1.0f);
        EXPECT_EQ(m->GetColor("_EditModeColor"), world.Camera().backgroundColor);
    }
    // The palette's own material is untouched.
    EXPECT_FALSE(world.Color("Red")->neonFlat->Shared()->HasProperty("_Value"));
}

TEST(FlatSignTest, LightAmountMovesPowerMixAndValueTogetherUntilTheAnimationTakesOver) {
    NeonWorld world;
    game::NeonSignFlat* flat = Flat(world.CreateStage(0));
    struct Case {
        float amount, power, mix, value;
    };
    // Power follows the amount, the mix is one minus the amount, and _Value runs in a straight
    // line from -1 to -0.15. At 0.5 that gives -1 + 0.5 * 0.85 = -0.575.
    for (const Case& c :
         {Case{0.0f, 0.0f, 1.0f, -1.0f}, Case{0.5f, 0.5f, 0.5f, -0.575f}, Case{1.0f, 1.0f, 0.0f, -0.15f}}) {
        flat->SetLightAmount(2, c.amount);
        SCOPED_TRACE(c.amount);
        EXPECT_FLOAT_EQ(world.FlatPart(2)->GetFloat("_OverallPower"), c.power);
        EXPECT_FLOAT_EQ(world.FlatPart(2)->GetFloat("_EditModeMix"), c.mix);
        EXPECT_NEAR(world.FlatPart(2)->GetFloat("_Value"), c.value, 1e-6f);
        EXPECT_FLOAT_EQ(world.FlatPart(1)->GetFloat("_OverallPower"), 0.0f) << "only its own part";
    }

    // Starting the animation gives every tube the full look at once. Parts 0, 1 and 3 were still
    // dark here, since the loop above lit part 2 alone.
    flat->StartAnimation();
    EXPECT_TRUE(flat->IsOverridenWithAnimator());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(world.FlatPart(i)->GetFloat("_OverallPower"), 1.0f);
        EXPECT_FLOAT_EQ(world.FlatPart(i)->GetFloat("_EditModeMix"), 0.0f);
        EXPECT_FLOAT_EQ(world.FlatPart(i)->GetFloat("_Value"), -0.15f);
    }
    // The idle queue now owns the tube materials. If this call still went through, the power would
    // drop to 0.25 and the two would overwrite each other.
    flat->SetLightAmount(0, 0.25f);
    EXPECT_FLOAT_EQ(world.FlatPart(0)->GetFloat("_OverallPower"), 1.0f) << "ignored once animated";
    EXPECT_TRUE(flat->AnimationController()->IsAnimating());
}

TEST(FlatSignTest, LitShadowsAndVisibilityReachEveryTube) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    world.FinishStage(0, true);  // LightUp: the sign is lit
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(world.FlatRenderer(i)->castShadows);
        EXPECT_FALSE(world.FlatRenderer(i)->receiveShadows);
    }
    // Unlit is the reverse of the lit state for shadows: both flags come back on every tube.
    // Hiding, checked next, works on the renderers' enabled flag instead.
    Flat(sign)->SetAsUnlit();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(world.FlatRenderer(i)->castShadows && world.FlatRenderer(i)->receiveShadows);
    sign->HideNeon();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(world.FlatRenderer(i)->Enabled());
    sign->ShowNeon();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(world.FlatRenderer(i)->Enabled());
}

// Three groups, 0.33 s each: group 0 at 0.33 s, group 1 at 0.66 s, group 2 at 0.99 s, group 0 again at
// 1.32 s. Part3 belongs to no group and keeps the full look.
TEST(FlatSignTest, IdleQueueLightsOneGroupAtATime) {
    NeonWorld world;
    game::NeonSignFlat* flat = Flat(world.CreateStage(0));
    flat->StartAnimation();
    game::NeonSignFlatAnimationController* queue = flat->AnimationController();
    // An index of -1 means that no group has had its turn yet. All tubes keep the full look until
    // the first interval has passed.
    EXPECT_EQ(queue->CurrentRenderersIndex(), -1);

    // The set lists the tubes expected to be lit at that step. Part 1 is in both group 1 and group
    // 2, so it must stay lit across that change, while part 3 appears in every set.
    struct Step {
        float at;
        int group;
        std::set<int> lit;
    };
    const std::vector<Step> steps = {
        {0.33f, 0, {0, 3}}, {0.66f, 1, {1, 2, 3}}, {0.99f, 2, {1, 3}}, {1.32f, 0, {0, 3}}};
    float now = 0.0f;
    int before = -1;
    for (const Step& step : steps) {
        // Each change is bracketed: the world runs to 15 ms before it, then 30 ms across it. For
        // the second step, now is 0.345, so it advances 0.30 s to 0.645 and then on to 0.675. The
        // margin is wider than one 10 ms step, so a change that lands a frame early or late still
        // passes.
        world.Seconds(step.at - 0.015f - now);
        now = step.at - 0.015f;
        EXPECT_EQ(queue->CurrentRenderersIndex(), before) << "just before " << step.at;
        before = step.group;
        world.Seconds(0.03f);
        now += 0.03f;
        SCOPED_TRACE(step.at);
        EXPECT_EQ(queue->CurrentRenderersIndex(), step.group);
        for (int i = 0; i < 4; ++i) {
            engine::Material* m = world.FlatPart(i);
            const bool lit = step.lit.count(i) > 0;
            EXPECT_FLOAT_EQ(m->GetFloat("_OverallPower"), lit ? 1.0f : 0.0f) << "part " << i;
            // A tube waiting its turn in the idle queue has a mix of 0.8, not the 1.0 it has
            // before the sign is lit, so the two dark looks must not be merged.
            EXPECT_FLOAT_EQ(m->GetFloat("_EditModeMix"), lit ? 0.0f : 0.8f) << "part " << i;
            EXPECT_FLOAT_EQ(m->GetFloat("_Value"), lit ? -0.15f : -1.0f) << "part " << i;
            // Outside a neon set the grouped tubes have the background switch written as 0, and
            // the -1 fallback shows that it really was written. Part 3 is skipped because no group
            // covers it.
            if (i < 3) {
                EXPECT_FLOAT_EQ(m->GetFloat("_UseBGColor", -1), 0.0f) << "part " << i;
            }
        }
    }
}

// A tube or a rod whose renderer is destroyed while the sign is shown is passed over by everything
// that later walks the sign's renderers: lighting, the idle queue, hiding and the pole's fall.
TEST(FlatSignTest, ARendererDestroyedWhileShownIsPassedOver) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    game::NeonSignFlat* flat = Flat(sign);
    // The transform is looked up before anything is destroyed and stays usable, because only the
    // renderer component on the rods goes, not their object.
    engine::Transform* rods = sign->GetTransform().Find("Pole/Rods");
    world.Tw().World().Destroy(world.FlatRenderer(1));
    world.Tw().World().Destroy(rods->GetGameObject().GetComponent<engine::Renderer>());
    world.Seconds(0.02f);
    ASSERT_EQ(world.FlatRenderer(1), nullptr);
    // The list still has a slot for the lost tube, but the slot reads as empty. Code that walks
    // the renderers has to test each slot before using it.
    EXPECT_FALSE(flat->Renderers()[1]);

    // Addresses the missing tube directly. The call must return without touching a material, and
    // the steps after it show that the rest of the sign still works.
    flat->SetLightAmount(1, 0.5f);
    world.FinishStage(0, true);
    EXPECT_FALSE(world.FlatRenderer(0)->castShadows);
    flat->StartAnimation();
    // 0.7 s lies between the second change at 0.66 s and the third at 0.99 s. Group 1 has lost
    // part 1, so part 2 must light on its own while part 0 goes dark again.
    world.Seconds(0.7f);  // through group 1 (parts 1 and 2)
    EXPECT_EQ(flat->AnimationController()->CurrentRenderersIndex(), 1);
    EXPECT_FLOAT_EQ(world.FlatPart(2)->GetFloat("_OverallPower"), 1.0f);
    EXPECT_FLOAT_EQ(world.FlatPart(0)->GetFloat("_OverallPower"), 0.0f);
    sign->HideNeon();
    EXPECT_FALSE(world.FlatRenderer(3)->Enabled());
    // The pole stands still for two seconds after the win. By now 3.7 s have passed since the
    // stage was finished, so the rods must have left their starting height of 3.
    world.Seconds(3.0f);
    EXPECT_LT(rods->LocalPosition().y, 3.0f) << "the pole still falls";
}

TEST(FlatSignTest, InANeonSetUnlitGroupsShowTheBackground) {
    NeonWorld world;
    game::NeonSignFlat* flat = Flat(world.CreateStage(0));
    game::NeonSignFlatAnimationController* queue = flat->AnimationController();
    // Created: the grouped tubes start on the background look.
    queue->StartAnimation(true);
    // Moves the queue on by hand instead of waiting for the interval. Part 1 then has mix 0 and
    // background switch 1, where the same unlit tube outside a set has 0.8 and 0.
    queue->ProgressAnimation();
    EXPECT_FLOAT_EQ(world.FlatPart(1)->GetFloat("_EditModeMix"), 0.0f);
    EXPECT_FLOAT_EQ(world.FlatPart(1)->GetFloat("_UseBGColor"), 1.0f);
    EXPECT_FLOAT_EQ(world.FlatPart(0)->GetFloat("_UseBGColor"), 1.0f);
    // A later start outside a set does not clear it.
    queue->StartAnimation(false);
    EXPECT_TRUE(queue->IsInNeonSet());
    // One second covers three intervals of 0.33 s, so a queue that was still running would show a
    // group index here instead of -1.
    queue->StopAnimation();
    world.Seconds(1.0f);
    EXPECT_EQ(queue->CurrentRenderersIndex(), -1);
}

// A spatial sign has a single renderer, and a part number is an index into its material slots.
// Stage 1 uses the template with two parts, coloured Green and Blue in slot order.
TEST(SpatialSignTest, OneRendererWithOneSlotPerPart) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(1);
    auto* spatial = dynamic_cast<game::NeonSignSpatial*>(sign->GetSignRenderer());
    ASSERT_NE(spatial, nullptr);
    engine::Renderer* tube = spatial->GetNeonRenderer();
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(sign->GetRenderer(), tube);
    ASSERT_EQ(tube->MaterialCount(), 2);
    const char* colours[] = {"Green", "Blue"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tube->GetMaterial(i)->MainColor(),
                  world.Color(colours[i])->neonSpatial->Shared()->MainColor());
        EXPECT_FLOAT_EQ(tube->GetMaterial(i)->GetFloat("_OverallPower", -1), 0.0f);
    }
    spatial->SetLightAmount(1, 0.3f);
    EXPECT_FLOAT_EQ(tube->GetMaterial(1)->GetFloat("_OverallPower"), 0.3f);
    EXPECT_FLOAT_EQ(tube->GetMaterial(0)->GetFloat("_OverallPower"), 0.0f);
    // On a flat sign this call would raise every part to full power. Here slot 0 must stay dark,
    // so code that starts the animation cannot count on it to light a spatial sign.
    spatial->StartAnimation();
    EXPECT_FLOAT_EQ(tube->GetMaterial(0)->GetFloat("_OverallPower"), 0.0f) << "no idle animation of its own";

    world.FinishStage(1, true);
    EXPECT_FALSE(tube->castShadows || tube->receiveShadows);
    spatial->SetAsUnlit();
    EXPECT_TRUE(tube->castShadows && tube->receiveShadows);
    sign->HideNeon();
    EXPECT_FALSE(tube->Enabled());
    sign->ShowNeon();
    EXPECT_TRUE(tube->Enabled());

    // Colours given at initialisation replace the sign's own.
    const std::vector<game::ElectroColorConfig*> custom = {world.Color("Yellow"), world.Color("Red")};
    // Initialising a second time is allowed and writes the colours anew: slot 0 goes from Green to
    // Yellow. The list is passed by address and lives until the end of the test.
    sign->Initialize(&custom);
    EXPECT_EQ(tube->GetMaterial(0)->MainColor(), world.Color("Yellow")->neonSpatial->Shared()->MainColor());
}

struct AngleCase {
    engine::Vec3 start, end;
    float degrees;
};

// The direction measured is start minus end, not end minus start. For start (1,0,1) and end
// (0,0,0) it is (1,0,1), which needs a turn of -45 degrees to reach forward (0,0,1). When both
// points coincide there is no direction, and the result must be 0.
TEST(FadeTest, RotationIsTheSignedAngleFromStartMinusEndToForwardAboutUp) {
    for (const AngleCase& c :
         {AngleCase{{0, 0, 0}, {0, 0, 1}, 180.0f}, AngleCase{{0, 0, 1}, {0, 0, 0}, 0.0f},
          AngleCase{{-1, 0, 0}, {1, 0, 0}, 90.0f}, AngleCase{{1, 0, 0}, {-1, 0, 0}, -90.0f},
          AngleCase{{1, 0, 1}, {0, 0, 0}, -45.0f}, AngleCase{{0, 0, 0}, {0, 0, 0}, 0.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.start.x << "," << c.start.z << " -> " << c.end.x << "," << c.end.z);
        // The magnitude is compared first because 180 and -180 degrees are the same turn and
        // either may come back. The sign is checked only for angles strictly between 0 and 180,
        // where it matters.
        EXPECT_NEAR(std::abs(game::neon_fade::FadeRotation(c.start, c.end)), std::abs(c.degrees), 1e-3f);
        if (std::abs(c.degrees) > 0.0f && std::abs(c.degrees) < 180.0f) {
            EXPECT_NEAR(game::neon_fade::FadeRotation(c.start, c.end), c.degrees, 1e-3f);
        }
    }
}

TEST(FadeTest, FlatSignTellsEveryTubeTheFadeLineInWorldSpace) {
    NeonWorld world;
    // Flat: markers at local x -1 and +1; the sign is turned 90 degrees about up and scaled 2.
    world.CreateStage(0);
    // The fade line is read only after one frame has run, not straight after the stage is created.
    world.Tw().Frames(1);
    engine::Material* tube = world.FlatPart(0);
    const engine::Vec4 start = tube->GetVector("_StartPoint");
    const engine::Vec4 end = tube->GetVector("_EndPoint");
    // The sign stands at (1, 2, 5) and its local x axis points along world -z. With scale 2, the
    // marker at -1 lands at z = 5 + 2 = 7 and the one at +1 at z = 5 - 2 = 3, while x stays 1.
    EXPECT_NEAR(start.x, 1.0f, 1e-4f);
    EXPECT_NEAR(start.z, 7.0f, 1e-4f);
    EXPECT_NEAR(end.z, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(start.w, 0.0f);
    // Start minus end is (0, 0, 4), already forward, so the rotation is 0.
    EXPECT_NEAR(tube->GetFloat("_Rotation"), game::neon_fade::FadeRotation({1, 2, 7}, {1, 2, 3}), 1e-3f);
    EXPECT_NEAR(std::abs(tube->GetFloat("_Rotation")), 0.0f, 1e-3f);
}

TEST(FadeTest, SpatialSignTellsEverySlotTheFadeLineInWorldSpace) {
    // Markers at local z -1 and +1, so along world -x .. +x after the turn.
    NeonWorld spatialWorld;
    game::NeonView* sign = spatialWorld.CreateStage(1);
    spatialWorld.Tw().Frames(1);
    engine::Renderer* renderer = sign->GetRenderer();
    for (int i = 0; i < renderer->MaterialCount(); ++i) {
        engine::Material* m = renderer->GetMaterial(i);
        // After the turn the local z axis points along world +x. The sign stands at x = 1 with
        // scale 2, so the markers land at 1 - 2 = -1 and 1 + 2 = 3. Start minus end then points
        // along -x, which gives the 90 degrees below.
        EXPECT_NEAR(m->GetVector("_StartPoint").x, -1.0f, 1e-4f);
        EXPECT_NEAR(m->GetVector("_EndPoint").x, 3.0f, 1e-4f);
        EXPECT_NEAR(m->GetFloat("_Rotation"), 90.0f, 1e-3f);
        EXPECT_EQ(m->GetColor("_EditModeColor"), engine::Color::Black()) << "no camera: nothing kept";
    }
}

TEST(PointLightTest, DarkUntilLitThenRisesAfterTwoSecondsInThePartColour) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(1);
    auto* neonLight = sign->GetGameObject().GetComponentInChildren<game::NeonPointLight>(true);
    engine::Light* light = neonLight->GetLight();
    // No colour of its own: the sign's first part colour.
    EXPECT_EQ(neonLight->ChosenColor(), world.Color("Green"));
    EXPECT_EQ(light->color, world.Color("Green")->neonPointLightColor);
    EXPECT_FALSE(light->Enabled());
    EXPECT_FLOAT_EQ(neonLight->TargetIntensity(), 2.0f);
    // Three seconds is longer than the two second delay. The light must still be off, which shows
    // that the delay counts from the won stage and not from the sign's creation.
    world.Seconds(3.0f);
    EXPECT_FALSE(light->Enabled());

    world.FinishStage(1, true);
    // The light component is switched on at once, but its intensity stays at 0 through the delay.
    // Enabled therefore does not mean visibly bright.
    EXPECT_TRUE(light->Enabled());
    struct Sample {
        float at, intensity;
    };
    float now = 0.0f;
    for (const Sample& s :
         {Sample{1.0f, 0.0f}, Sample{1.99f, 0.0f}, Sample{2.5f, 1.0f}, Sample{3.5f, 2.0f}}) {
        // Sample times count from the win, so only the difference is run each time. At 2.5 s the
        // straight curve is halfway to the target of 2.0, which gives 1.0. The intensity climbs
        // 0.02 per 10 ms step there, so the tolerance of 0.03 allows about one frame of drift.
        world.Seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(light->intensity, s.intensity, 0.03f) << "at " << s.at;
    }
}

TEST(PointLightTest, OwnColourWins) {
    NeonWorld world;
    // The sign's only part is Red while the light names Blue, so the test can tell which of the
    // two was used.
    world.Tw().AddTemplate("LitThing", R"({"name": "LitThing",
        "components": [{"type": "NeonView", "neonColors": ["Red"]}],
        "children": [{"name": "Sign", "components": [{"type": "NeonSignSpatial"}],
                      "children": [{"name": "Tube", "components": [{"type": "MeshRenderer"}]}]},
                     {"name": "Light", "components": [{"type": "Light", "intensity": 4},
                        {"type": "NeonPointLight", "color": "Blue", "intensityMultiplier": 0.5}]}]})");
    engine::GameObject* thing = world.Tw().Spawn("LitThing");
    auto* sign = thing->GetComponent<game::NeonView>();
    auto* neonLight = thing->GetComponentInChildren<game::NeonPointLight>(true);
    EXPECT_EQ(neonLight->GetLight()->color, world.Color("Blue")->neonPointLightColor);
    sign->LightUp();
    world.Seconds(3.5f);
    // The target is the light's authored intensity times the multiplier: 4 * 0.5 = 2. By 3.5 s the
    // rise is over, so the tolerance can be tight.
    EXPECT_NEAR(neonLight->GetLight()->intensity, 2.0f, 1e-4f);
}

// The first two fields are the inputs. The last is the expected outcome, true only for a won stage
// whose pole may be hidden.
struct PoleCase {
    bool success;
    bool doNotHide;
    bool moves;
};

class PoleTest : public ::testing::TestWithParam<PoleCase> {};

TEST_P(PoleTest, EasesToItsRestAfterAWonStageOnly) {
    const PoleCase& c = GetParam();
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    auto* pole = sign->GetGameObject().GetComponentInChildren<game::NeonPoleSupport>(true);
    // Set before the stage ends, since the finished event is what starts the pole's move.
    pole->doNotHide = c.doNotHide;
    engine::Transform* rods = sign->GetTransform().Find("Pole/Rods");
    auto* rodRenderer = rods->GetGameObject().GetComponent<engine::Renderer>();
    EXPECT_TRUE(rodRenderer->castShadows);

    world.FinishStage(0, c.success);
    world.Seconds(1.9f);
    EXPECT_FLOAT_EQ(rods->LocalPosition().y, 3.0f) << "still during the first two seconds";
    // Now 2.4 s after the event: a pole that moves is already below 3 and has stopped casting
    // shadows. Another 6 s brings it to its rest height of 0.5.
    world.Seconds(0.5f);
    if (c.moves) {
        EXPECT_LT(rods->LocalPosition().y, 3.0f);
        EXPECT_FALSE(rodRenderer->castShadows);
        world.Seconds(6.0f);
        EXPECT_NEAR(rods->LocalPosition().y, 0.5f, 1e-3f);
    } else {
        // Waits as long as the moving case does, so a late start would be caught too.
        world.Seconds(6.0f);
        EXPECT_FLOAT_EQ(rods->LocalPosition().y, 3.0f);
        EXPECT_TRUE(rodRenderer->castShadows);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, PoleTest,
                         ::testing::Values(PoleCase{true, false, true}, PoleCase{false, false, false},
                                           PoleCase{true, true, false}));

TEST(SparksTest, WonStageFiresBurstsAgainAndAgainInAPartColour) {
    NeonWorld world;
    game::NeonView* sign = world.CreateStage(0);
    auto* sparks = sign->GetGameObject().GetComponentInChildren<game::NeonFinishedParticleSystem>(true);
    world.Tw().Frames(1);  // first frame: the colour is picked
    const engine::Color picked = sparks->GetParticleSystem()->main.startColor;
    // The pick is random among the sign's colours, so the test accepts any of them instead of one
    // fixed value.
    EXPECT_TRUE(
        std::any_of(sign->neonColors.begin(), sign->neonColors.end(),
                    [&](game::ElectroColorConfig* colour) { return colour->particlesColor == picked; }))
        << "start colour is one of the parts' particle colours";

    world.FinishStage(0, false);
    // The first burst after a win comes within two seconds, so four seconds without a particle
    // shows that no timer was started.
    world.Seconds(4.0f);
    EXPECT_EQ(sparks->GetParticleSystem()->ParticleCount(), 0) << "a lost stage fires nothing";

    world.FinishStage(0, true);
    const float first = sparks->FireTimer();
    EXPECT_GE(first, 1.0f);
    EXPECT_LE(first, 2.0f);
    std::vector<float> bursts;
    float t = 0.0f;
    // Twelve seconds is enough for the slowest run: a first burst at 2 s and gaps of 3 s give
    // bursts at 2, 5, 8 and 11, more than the three required below.
    for (; t < 12.0f; t += NeonWorld::kStep) {
        // A burst is counted when emission goes from off to on within one step, so a burst that
        // lasts several frames is recorded once, at the end of the step where it began.
        const bool wasEmitting = sparks->GetParticleSystem()->IsEmitting();
        world.Seconds(NeonWorld::kStep);
        if (sparks->GetParticleSystem()->IsEmitting() && !wasEmitting) bursts.push_back(t + NeonWorld::kStep);
    }
    ASSERT_GE(bursts.size(), 3u);
    EXPECT_NEAR(bursts[0], first, 0.02f);
    for (std::size_t i = 1; i < bursts.size(); ++i) {
        // Later gaps are 2 to 3 s, longer than the first wait of 1 to 2 s. The slack of 0.02 is
        // two steps, one for the rounding at each end of the gap.
        EXPECT_GE(bursts[i] - bursts[i - 1], 2.0f - 0.02f);
        EXPECT_LE(bursts[i] - bursts[i - 1], 3.0f + 0.02f);
    }
}

}  // namespace
}  // namespace neon_test
