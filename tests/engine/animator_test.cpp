// The animator: parameters drive authored transitions, clips key objects below the animator, and bad
// authoring is reported with the animator's place.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Animator;
using engine::Vec3;

// A box with a lid: a trigger opens it (lid rises 0.2 and turns 90 degrees over 0.5 s), after which it
// closes again by itself; a bool makes the body glow, pulsing, until it is cleared.
constexpr const char* kBox = R"({
  "name": "Box",
  "components": [{"type": "MeshRenderer", "materials": []}],
  "children": [
    {"name": "Lid", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Animated", "components": [{
      "type": "Animator",
      "defaultState": "Closed",
      "parameters": [{"name": "Open", "kind": "Trigger"}, {"name": "Lit", "kind": "Bool"}],
      "states": [
        {"name": "Closed", "tracks": [{"path": "../Lid", "property": "Position", "keys": [[0, [0, 1, 0]]]}]},
        {"name": "Open", "tracks": [
          {"path": "../Lid", "property": "Position", "keys": [[0, [0, 1, 0]], {"time": 0.5, "value": [0, 1.2, 0]}]},
          {"path": "../Lid", "property": "Rotation", "keys": [[0, [0, 0, 0]], [0.5, [90, 0, 0]]]}]},
        {"name": "Glow", "loop": true, "tracks": [
          {"path": "..", "property": "MaterialFloat", "materialProperty": "_Glow", "keys": [[0, 0], [1, 1], [2, 0]]}]}
      ],
      "transitions": [
        {"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]},
        {"from": "Open", "to": "Closed", "afterClip": true},
        {"from": "", "to": "Glow", "conditions": [{"parameter": "Lit", "value": true}]},
        {"from": "Glow", "to": "Closed", "conditions": [{"parameter": "Lit", "value": false}]}
      ]
    }]}
  ]
})";

// Each test builds its own fixture, so no animator state carries over from one test to the next.
// The three pointers lead into objects spawned in world, which the fixture never deletes itself,
// so they must not be used once world is gone.
struct BoxFixture {
    testing_support::TestWorld world;
    engine::GameObject* box = nullptr;
    Animator* animator = nullptr;
    engine::Transform* lid = nullptr;

    // The order matters: the template has to be known under its name before Spawn can ask for it,
    // and the pointers can only be looked up once the box exists.
    BoxFixture() {
        world.AddTemplate("Box", kBox);
        box = world.Spawn("Box");
        // The animator sits on the child "Animated", not on the box, which is why its tracks reach
        // the lid as "../Lid" and the body as "..". What Find returns is used at once, so the
        // names here must stay the same as those in kBox.
        animator = box->GetTransform().Find("Animated")->GetGameObject().GetComponent<Animator>();
        lid = box->GetTransform().Find("Lid");
        world.Frames(1);  // first activation enters the default state
    }
    // The height is local, so it is measured from the box and does not depend on where the box
    // stands: 1.0 when closed and 1.2 when fully open.
    float LidHeight() const { return lid->LocalPosition().y; }
};

// Time is moved by calling Advance directly, so that the sampled values are exact and do not
// depend on the length of a frame.
TEST(AnimatorTest, OneTriggerOpensOnceAndTheClipGivesItsValuesOverTime) {
    BoxFixture f;
    EXPECT_EQ(f.animator->CurrentStateName(), "Closed");

    f.animator->SetTrigger("Open");
    // A step of zero is enough to take a transition. No clip time passes, so the lid still has the
    // height of the first key, 1.0.
    f.animator->Advance(0.0f);
    EXPECT_EQ(f.animator->CurrentStateName(), "Open");
    EXPECT_FALSE(f.animator->IsTriggerSet("Open")) << "taking the transition uses the trigger up";
    EXPECT_NEAR(f.LidHeight(), 1.0f, 1e-5f);

    // The first number is a step, not a point in time; the other two are what the lid must show
    // after it. The steps add up to 0.25, 0.375 and 0.475 s. At 0.475 s the clip is 0.95 of the
    // way through, which gives 1 + 0.2 * 0.95 = 1.19 and 90 * 0.95 = 85.5 degrees.
    struct Sample {
        float advance;
        float height;
        float degrees;
    };
    // Straight lines between keys.
    for (const Sample& s :
         {Sample{0.25f, 1.1f, 45.0f}, Sample{0.125f, 1.15f, 67.5f}, Sample{0.1f, 1.19f, 85.5f}}) {
        f.animator->Advance(s.advance);
        EXPECT_NEAR(f.LidHeight(), s.height, 1e-4f) << "at " << f.animator->StateTime();
        const engine::Quat expected = engine::EulerDegrees(Vec3(s.degrees, 0.0f, 0.0f));
        // A quaternion and its negative stand for the same rotation, so the dot product of two
        // equal rotations may be 1 or -1. The absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(f.lid->LocalRotation(), expected)), 1.0f, 1e-4f)
            << "at " << f.animator->StateTime();
    }

    // The clip has played its 0.5 s: back to Closed, and the used trigger does not open it again.
    f.animator->Advance(0.1f);
    // The steps now add up to 0.575 s, past the last key at 0.5 s, so the afterClip transition has
    // been taken without any parameter being set.
    EXPECT_EQ(f.animator->CurrentStateName(), "Closed");
    // Closed has a single key at height 1, and it is applied within the same Advance that entered
    // the state, so the lid does not hang open for a step.
    EXPECT_NEAR(f.LidHeight(), 1.0f, 1e-5f);
    f.world.Seconds(1.0f);
    EXPECT_EQ(f.animator->CurrentStateName(), "Closed");
}

// Nothing calls Advance here, so the world's frames must do it. The straight line gives 1.1 at
// 0.25 s; the bounds are wide enough to allow for a frame more or less.
TEST(AnimatorTest, RunsInTheFrameLoop) {
    BoxFixture f;
    f.animator->SetTrigger("Open");
    f.world.Seconds(0.25f);
    EXPECT_EQ(f.animator->CurrentStateName(), "Open");
    EXPECT_GT(f.LidHeight(), 1.05f);
    EXPECT_LT(f.LidHeight(), 1.2f);
}

TEST(AnimatorTest, BoolHoldsItsStateUntilClearedAndLoopsItsClipOnTheRenderersOwnMaterial) {
    BoxFixture f;
    auto* renderer = f.box->GetComponent<engine::MeshRenderer>();
    // The template's renderer has an empty material list, so slot 0 is filled here. The material
    // never gets a "_Glow" of its own, which lets the check further down tell whether the animator
    // wrote to it.
    const auto shared = std::make_shared<engine::Material>("Test");
    renderer->SetSharedMaterial(shared, 0);

    f.animator->SetBool("Lit", true);
    EXPECT_TRUE(f.animator->GetBool("Lit"));
    f.animator->Advance(0.0f);
    EXPECT_EQ(f.animator->CurrentStateName(), "Glow");
    // The any-state transition must not restart the state it leads to while the bool stays set.
    f.animator->Advance(0.5f);
    f.animator->Advance(1.0f);
    EXPECT_EQ(f.animator->CurrentStateName(), "Glow");
    // The two steps of 0.5 and 1.0 s must both count. If the second had entered Glow afresh, the
    // time would read 1.0.
    EXPECT_NEAR(f.animator->StateTime(), 1.5f, 1e-5f);
    // At 1.5 s the clip is halfway down from the key 1 at 1 s to the key 0 at 2 s.
    EXPECT_NEAR(renderer->GetMaterial(0)->GetFloat("_Glow"), 0.5f, 1e-4f);
    f.animator->Advance(1.0f);  // 2.5 s into a 2 s loop
    EXPECT_NEAR(renderer->GetMaterial(0)->GetFloat("_Glow"), 0.5f, 1e-4f);
    // The value 0.5 occurs on the way up and on the way down, so one more step tells them apart:
    // 2.75 s wraps to 0.75 s on the rising side and gives 0.75, while a falling value would be
    // 0.25.
    f.animator->Advance(0.25f);
    EXPECT_NEAR(renderer->GetMaterial(0)->GetFloat("_Glow"), 0.75f, 1e-4f);
    EXPECT_FALSE(shared->HasProperty("_Glow")) << "other users of the shared material are not touched";

    // Glow loops and has no afterClip transition, so clearing the bool is its only way out.
    f.animator->SetBool("Lit", false);
    f.animator->Advance(0.0f);
    EXPECT_EQ(f.animator->CurrentStateName(), "Closed");
}

// The template mixes five faults with one good state change and one good track. Each fault must be
// logged once, and none of them may stop the animator from working.
TEST(AnimatorTest, ReportsBadAuthoringWithItsPlaceAndKeepsTheRest) {
    testing_support::TestWorld world;
    world.AddTemplate("Bad", R"({
      "name": "Bad",
      "children": [{"name": "Part"}],
      "components": [{
        "type": "Animator",
        "defaultState": "Missing",
        "parameters": [{"name": "Go", "kind": "Trigger"}],
        "states": [
          {"name": "Idle"},
          {"name": "Moved", "tracks": [
            {"path": "Nowhere", "property": "Position", "keys": [[0, [0, 0, 0]]]},
            {"path": "Part", "property": "Position", "keys": [[1, [0, 0, 0]], [0, [1, 1, 1]]]},
            {"path": "Part", "property": "Scale", "keys": [[0, [2, 2, 2]]]}]}
        ],
        "transitions": [
          {"from": "Idle", "to": "Gone", "conditions": [{"parameter": "Go"}]},
          {"from": "Idle", "to": "Moved", "conditions": [{"parameter": "Typo"}]},
          {"from": "Idle", "to": "Moved", "conditions": [{"parameter": "Go"}]}
        ]
      }]
    })");
    // The capture has to exist before Spawn, so that faults logged while the object is made are
    // caught as well as those from its first frame.
    engine::LogCapture logs;
    engine::GameObject* bad = world.Spawn("Bad");
    auto* animator = bad->GetComponent<Animator>();
    world.Frames(1);
    for (const char* fault :
         {"default state \"Missing\"", "track \"Nowhere\": no object", "not in time order",
          "\"Gone\"): unknown state", "unknown parameter \"Typo\""}) {
        EXPECT_EQ(logs.Count(fault), 1) << fault;
    }
    EXPECT_TRUE(logs.Contains("Animator on Bad"));
    // The default state does not exist, so the animator starts in Idle, the first state in the
    // list.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // Game code asking for a parameter that is not there is told once per name.
    animator->SetBool("Go", true);  // a trigger, not a bool
    animator->SetBool("Go", true);
    animator->SetTrigger("Nope");
    // The name "Go" exists, but as a trigger, so a bool lookup treats it as missing. Two calls
    // were made and only one message may appear.
    EXPECT_EQ(logs.Count("no bool parameter \"Go\""), 1);
    EXPECT_EQ(logs.Count("no trigger parameter \"Nope\""), 1);

    // The sound transition and track still work.
    animator->SetTrigger("Go");
    // All three transitions leave Idle. The first also waits for "Go" but leads to an unknown
    // state, so arriving in Moved shows that it was passed over and did not block the good one
    // after it.
    world.Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Moved");
    // Moved also carries the two faulty tracks. The scale of 2 shows that its third track is still
    // applied.
    EXPECT_NEAR(bad->GetTransform().Find("Part")->LocalScale().x, 2.0f, 1e-5f);
}

TEST(AnimatorTest, AMalformedKeyIsAContentFaultNamingItsPlace) {
    testing_support::TestWorld world;
    const std::string text = R"({"name": "K", "components": [{"type": "Animator", "states": [
        {"name": "S", "tracks": [{"path": "", "keys": [[0, [1, 2]]]}]}]}]})";
    // Both calls stand inside the try because the test does not settle which of them finds the
    // fault, only that a ContentError comes out.
    try {
        world.AddTemplate("K", text);
        world.Spawn("K");
        FAIL() << "a key value of two numbers was accepted";
    } catch (const engine::ContentError& error) {
        // The place counts from zero: key 0 of the track, then element 1 of that key, which is its
        // value; element 0 is the time.
        EXPECT_NE(std::string(error.what()).find("keys/0/1"), std::string::npos) << error.what();
    }
}

}  // namespace
