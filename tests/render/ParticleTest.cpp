// Particle systems: bursts, lifetimes and emission simulated every frame (headless as well), drawn as
// glowing billboards.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// Leaves the system's settings at their defaults and does not start it; a test changes what it
// needs before calling Play.
engine::ParticleSystem* AddSystem(engine::World& world, const engine::Vec3& at) {
    engine::GameObject* go = world.CreateObject("Sparks");
    go->GetTransform().SetPosition(at);
    return go->AddComponent<engine::ParticleSystem>();
}

// The checks fall at 0.2, 0.7 and 1.2 simulated seconds: before the 0.5 s lifetime ends, after it,
// and after the emission cycle ends.
TEST(ParticleSystemTest, ABurstLivesItsLifetimeAndStopsEmitting) {
    testing_support::TestWorld tw;
    engine::ParticleSystem* sparks = AddSystem(tw.World(), {0, 0, 0});
    sparks->main.startLifetime = 0.5f;
    sparks->emission.burstCount = 20;
    EXPECT_FALSE(sparks->IsPlaying());
    sparks->Play();
    // Play itself releases the burst; no frame has run yet.
    EXPECT_EQ(sparks->ParticleCount(), 20);
    tw.Seconds(0.2f);
    EXPECT_EQ(sparks->ParticleCount(), 20);
    tw.Seconds(0.5f);
    EXPECT_EQ(sparks->ParticleCount(), 0) << "every particle outlived";
    tw.Seconds(0.5f);
    EXPECT_FALSE(sparks->IsPlaying()) << "a one-second cycle without loop is over";
}

TEST(ParticleSystemTest, RateLoopAndTheCap) {
    testing_support::TestWorld tw;
    engine::ParticleSystem* rain = AddSystem(tw.World(), {0, 0, 0});
    rain->main.loop = true;
    // Longer than the three seconds simulated, so no particle dies and the count equals the number
    // emitted.
    rain->main.startLifetime = 10.0f;
    rain->main.maxParticles = 50;
    rain->emission.burstCount = 0;
    rain->emission.rateOverTime = 30.0f;
    rain->Play();
    tw.Seconds(1.0f);
    // 30 per second for one second, with a margin of 2 for how emission falls on frame steps.
    // After three seconds 90 would be due, so the cap of 50 decides.
    EXPECT_NEAR(rain->ParticleCount(), 30, 2);
    tw.Seconds(2.0f);
    EXPECT_EQ(rain->ParticleCount(), 50) << "capped at maxParticles";
    EXPECT_TRUE(rain->IsEmitting());
    // Stop ends emission but keeps the live particles, which is why IsPlaying stays true until
    // Clear removes them.
    rain->Stop();
    EXPECT_FALSE(rain->IsEmitting());
    EXPECT_TRUE(rain->IsPlaying()) << "the live ones fade out on their own";
    rain->Clear();
    EXPECT_FALSE(rain->IsPlaying());
}

TEST(ParticleSystemTest, PlayOnAwakeAndStartColour) {
    testing_support::TestWorld tw;
    engine::GameObject* go = tw.World().CreateObject("Burst");
    auto* sparks = go->AddComponent<engine::ParticleSystem>();
    // Set after the component is added but before the first frame, which must start the system
    // without a call to Play.
    sparks->main.playOnAwake = true;
    sparks->main.startColor = {0.2f, 0.4f, 1.0f, 1.0f};
    tw.Frames(1);
    ASSERT_GT(sparks->ParticleCount(), 0);
    // The ASSERT above keeps front() off an empty list. The parentheses stop the macro from
    // splitting the colour at its commas.
    EXPECT_EQ(sparks->Particles().front().color, (engine::Color{0.2f, 0.4f, 1.0f, 1.0f}));
}

// Only the drawing test needs the window; the tests above use a bare TestWorld and run without
// one.
class ParticleDrawTest : public render_test::RenderTest {};

TEST_F(ParticleDrawTest, LiveParticlesLightTheFrame) {
    AddCamera({0, 0, -3}, {0, 0, 0}, {0, 0, 0, 1});
    engine::ParticleSystem* sparks = AddSystem(World(), {0, 0, 0});
    // No speed, gravity or emission radius: the particles stay at the origin, the very point whose
    // colour is read before and after Play.
    sparks->main.startSpeed = 0.0f;
    sparks->main.gravityModifier = 0.0f;
    sparks->main.startSize = 0.4f;
    sparks->main.startLifetime = 5.0f;
    sparks->main.startColor = {1.0f, 0.6f, 0.1f, 1.0f};
    sparks->shape.radius = 0.0f;
    Tw().Frames(1);
    const render_test::Color dark = ColorAt(Render(), {0, 0, 0});
    sparks->Play();
    Tw().Frames(1);
    const render_test::Color lit = ColorAt(Render(), {0, 0, 0});
    EXPECT_LT(dark.r, 0.05f);
    EXPECT_GT(lit.r, 0.5f) << render_test::Describe(lit);
    EXPECT_GT(_window->Scene().LastStats().particles, 0);
}

}  // namespace
