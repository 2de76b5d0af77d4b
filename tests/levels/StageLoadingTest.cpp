// The 3D pieces that follow the stage flow: the loading animation between stages and the two feeders
// of the floor gradient material.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/GradientParameters.h"
#include "game/levels/StageFakeLoading.h"
#include "game/levels/StageFloorController.h"
#include "game/levels/StagesController.h"
#include "game/levels/WorldSpaceGradientShader.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

using game::StagesController;

constexpr float kPi = 3.14159265f;

// Ownership moves into the world's content, and the returned pointer is borrowed. The id is what
// the templates below list under "materials", so a material has to be added before an object
// naming it is spawned.
engine::MaterialAsset* AddMaterial(testing_support::TestWorld& world, const std::string& id) {
    auto asset = std::make_unique<engine::MaterialAsset>();
    asset->shader = "Test";
    return static_cast<engine::MaterialAsset*>(world.Content().AddAsset(std::move(asset), id));
}

// A palette of `count` colours, each with a cable material of its own and a light colour of its own
// (red channel = index / 10), and the loading object built from `curveJson`.
struct Loading {
    // The order matters: materials first, then the palette bound in the container, then the spawn,
    // because the spawned component looks for both. With `active` false the object starts hidden,
    // as in a game that opens without a loading phase.
    explicit Loading(int count = 5,
                     const std::string& curveJson = R"({"keys": [[0, 0], [1, 1]], "tangents": "Linear"})",
                     bool active = true) {
        AddMaterial(world, "Fill");
        AddMaterial(world, "Circle");
        for (int i = 0; i < count; ++i) {
            // Each config lives in its own heap allocation, so the raw pointers kept in
            // `palette.colors` stay valid when the `colors` vector grows and moves its elements.
            auto& color = *colors.emplace_back(std::make_unique<game::ElectroColorConfig>());
            color.cableSkins.push_back(AddMaterial(world, "Cable" + std::to_string(i)));
            color.neonPointLightColor = engine::Color(i / 10.0f, 0.5f, 0.25f, 1.0f);
            palette.colors.push_back(&color);
        }
        world.Container().Bind<game::ElectroColorsConfig>(&palette);
        // The order of the children is part of the fixture: Start, Tube and Finish are fetched by
        // index 0, 1 and 2. The bone paths begin at the template root, hence "Tube/A" although the
        // renderer sits on Tube itself.
        world.AddTemplate("world/Loading",
                          R"({"name": "Loading", "active": )" + std::string(active ? "true" : "false") +
                              R"(, "components": [{"type": "StageFakeLoading", "loadingAnimationCurve": )" +
                              curveJson + R"(, "startingCircle": "Start", "finishingCircle": "Finish"}],
            "children": [
              {"name": "Start", "components": [{"type": "MeshRenderer", "materials": ["Circle"]}]},
              {"name": "Tube", "components": [{"type": "TubeRenderer", "bones": ["Tube/A", "Tube/B"], "materials": ["Fill"]}],
               "children": [{"name": "A"}, {"name": "B", "position": [1, 0, 0]}]},
              {"name": "Finish", "components": [{"type": "MeshRenderer", "materials": ["Circle"]}]}]})");
        object = world.Spawn("world/Loading");
        loading = object->GetComponent<game::StageFakeLoading>();
        start = object->GetTransform().Children()[0]->GetGameObject().GetComponent<engine::MeshRenderer>();
        finish = object->GetTransform().Children()[2]->GetGameObject().GetComponent<engine::MeshRenderer>();
    }
    // Returned as a pointer so that tests can compare identity: a renderer showing this cable
    // holds the very same material object, not one that merely looks alike.
    const engine::Material* CableOf(int index) const { return colors[index]->cableSkins[0]->Shared().get(); }
    // The tube's own material instance, which the loading object paints. The shared "Fill" asset
    // has to be read through the content instead.
    engine::Material* Fill() const { return loading->FillingShape()->GetMaterial(0); }
    bool Shown() const { return object->ActiveSelf(); }

    testing_support::TestWorld world;
    std::vector<std::unique_ptr<game::ElectroColorConfig>> colors;
    game::ElectroColorsConfig palette;
    engine::GameObject* object = nullptr;
    game::StageFakeLoading* loading = nullptr;
    engine::MeshRenderer* start = nullptr;
    engine::MeshRenderer* finish = nullptr;
};

// The expected index is 1 + stageId % (count - 1). With five colours, stage 3 gives 1 + 3 % 4 = 4,
// stage 4 wraps to 1 and stage 7 gives 4.
TEST(FakeLoading, TheLoadingColourCyclesThroughThePaletteWithoutItsFirstEntry) {
    Loading l(5);
    // -1 means that no colour has been picked yet; the first finished stage replaces it.
    EXPECT_EQ(l.loading->CurrentMaterial(), -1);
    EXPECT_EQ(l.loading->FillingShape(),
              l.object->GetTransform().Children()[1]->GetGameObject().GetComponent<engine::TubeRenderer>());
    struct Case {
        int stageId;
        bool success;
        int colour;
    };
    // One fixture serves the whole table, and each expected colour differs from the one before it,
    // so a value left over from the previous row would fail. The last row is a failed stage, which
    // picks its colour by the same rule.
    for (const Case& c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 3}, Case{3, true, 4},
                          Case{4, true, 1}, Case{7, true, 4}, Case{8, false, 1}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stageId));
        // StageFinished settles the index, and LoadingStarted then shows the object with that
        // colour. The raises must keep this order for the checks below to see the new colour.
        game::StagesControllerEvents::StageFinished.Raise(c.stageId, c.success);
        EXPECT_EQ(l.loading->CurrentMaterial(), c.colour);
        game::StagesControllerEvents::LoadingStarted.Raise();
        EXPECT_TRUE(l.Shown());
        const engine::Color fill = l.Fill()->GetColor("_Color");
        // The red channel identifies the palette entry: entry 3 was built with 0.3.
        EXPECT_FLOAT_EQ(fill.r, c.colour / 10.0f);
        EXPECT_EQ(l.start->SharedMaterial(0).get(), l.CableOf(c.colour));
    }
    // The tube paints a copy of its own: the authored look stays as it was.
    EXPECT_FALSE(l.world.Content().Find<engine::MaterialAsset>("Fill")->Shared()->HasProperty("_Color"));
}

// The limit runs from -8 (empty) to 14.5 (full), so it is -8 + 22.5 * t, where t is the curve
// value held between 0 and 1. Half way gives -8 + 11.25 = 3.25.
TEST(FakeLoading, TheFillFollowsTheCurveAndTheEndLightsOnlyOnceFull) {
    struct Case {
        const char* curve;
        float progress;
        float limit;
        bool endLit;
    };
    const char* linear = R"({"keys": [[0, 0], [1, 1]], "tangents": "Linear"})";
    // This curve yields -1 + 3 * progress. At 0 that is -1, held at 0; at 0.75 it is 1.25, held at
    // 1. The end therefore lights before progress reaches 1, since the curve value decides and not
    // the raw progress.
    const char* overshooting = R"({"keys": [[0, -1], [1, 2]], "tangents": "Linear"})";
    for (const Case& c : {Case{linear, 0.0f, -8.0f, false}, Case{linear, 0.5f, 3.25f, false},
                          Case{linear, 0.99f, -8.0f + 22.5f * 0.99f, false}, Case{linear, 1.0f, 14.5f, true},
                          Case{linear, 1.2f, 14.5f, true},
                          // The fill parameter stays in range whatever the curve gives.
                          Case{overshooting, 0.0f, -8.0f, false}, Case{overshooting, 0.75f, 14.5f, true}}) {
        SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.progress));
        // A new fixture for each row, so that an end lit by one case cannot carry over into the
        // next.
        Loading l(5, c.curve);
        game::StagesControllerEvents::StageFinished.Raise(2, true);
        game::StagesControllerEvents::LoadingStarted.Raise();
        game::StagesControllerEvents::LoadingProgressChanged.Raise(c.progress);
        EXPECT_NEAR(l.Fill()->GetFloat("_ColorDistanceLimit"), c.limit, 1e-4f);
        // Stage 2 picks colour 3. An unlit end wears the cable of entry 0, the one the cycle
        // leaves out, so it can't be mistaken for a loading colour.
        EXPECT_EQ(l.finish->SharedMaterial(0).get(), l.CableOf(c.endLit ? 3 : 0));
    }
}

TEST(FakeLoading, StaysHalfASecondAfterTheNextStageIsSpawned) {
    Loading l;
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    game::StagesControllerEvents::LoadingStarted.Raise();
    // Twice the hide delay passes without a spawn: time alone doesn't hide the object, the
    // countdown needs RequestStageSpawn.
    l.world.Seconds(1.0f);
    EXPECT_TRUE(l.Shown());
    game::StagesControllerEvents::RequestStageSpawn.Raise(1, nullptr);
    EXPECT_FLOAT_EQ(l.loading->HideDelay(), 0.5f);
    // The two waits bracket the 0.5 s delay: still shown after 0.45 s, gone after 0.55 s.
    l.world.Seconds(0.45f);
    EXPECT_TRUE(l.Shown());
    l.world.Seconds(0.1f);
    EXPECT_FALSE(l.Shown());
    // Hidden, it counts no further and stays hidden until the next loading.
    l.world.Seconds(1.0f);
    EXPECT_FALSE(l.Shown());
    game::StagesControllerEvents::LoadingStarted.Raise();
    EXPECT_TRUE(l.Shown());
}

TEST(FakeLoading, ASpawnSeenWhileHiddenDoesNotCutTheNextLoadingShort) {
    // Authored hidden: the first stage is spawned without a loading phase.
    Loading l(5, R"({"keys": [[0, 0], [1, 1]]})", false);
    // The spawn arrives while the object is inactive, and the 2 s that follow outlast the hide
    // delay. Neither may leave a countdown behind.
    game::StagesControllerEvents::RequestStageSpawn.Raise(0, nullptr);
    l.world.Seconds(2.0f);
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    game::StagesControllerEvents::LoadingStarted.Raise();
    // Well over 0.5 s, so a countdown left from the earlier spawn would already have hidden the
    // object here. The spawn raised next is the one that has to hide it.
    l.world.Seconds(1.4f);
    EXPECT_TRUE(l.Shown());
    game::StagesControllerEvents::RequestStageSpawn.Raise(1, nullptr);
    l.world.Seconds(0.6f);
    EXPECT_FALSE(l.Shown());
}

TEST(FakeLoading, APaletteOfOneColourIsReportedAndLeavesTheColoursAlone) {
    // The capture has to exist before the fixture, because the message is logged while the fixture
    // is being built.
    engine::LogCapture log;
    Loading l(1);
    EXPECT_TRUE(log.Contains("the palette needs at least two colours"));
    game::StagesControllerEvents::StageFinished.Raise(3, true);
    // With one colour the cycle length, count - 1, is zero and there is nothing to choose from, so
    // the index stays at -1 even after a finished stage.
    EXPECT_EQ(l.loading->CurrentMaterial(), -1);
    game::StagesControllerEvents::LoadingStarted.Raise();
    game::StagesControllerEvents::LoadingProgressChanged.Raise(1.0f);
    EXPECT_TRUE(l.Shown());
    // The start circle still wears its authored material, while showing the object and moving the
    // fill go on working without a colour.
    EXPECT_EQ(l.start->SharedMaterial(0).get(),
              l.world.Content().Find<engine::MaterialAsset>("Circle")->Shared().get());
    EXPECT_FLOAT_EQ(l.Fill()->GetFloat("_ColorDistanceLimit"), 14.5f);
}

// --- Gradient feeders ---------------------------------------------------------------------------

TEST(GradientParameters, RotationIsTheAngleToForwardAboutUpPlusAHalfTurn) {
    struct Case {
        engine::Vec3 start;
        engine::Vec3 end;
        float rotation;
    };
    // Worked example: from the direction +x to forward is a quarter turn of -pi/2, and the added
    // half turn makes pi/2. Straight back gives pi + pi, which stays 2 * pi and isn't wrapped to
    // 0. Points that differ in height alone have no horizontal direction and count as angle 0,
    // hence pi.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, kPi}, Case{{0, 0, 0}, {1, 0, 0}, kPi / 2},
                          Case{{0, 0, 0}, {-1, 0, 0}, 1.5f * kPi}, Case{{0, 0, 0}, {0, 0, -1}, 2 * kPi},
                          Case{{0, 0, 0}, {1, 0, 1}, 0.75f * kPi}, Case{{2, 0, 2}, {1, 0, 1}, 1.75f * kPi},
                          // Heights do not tilt a horizontal gradient.
                          Case{{0, 0, 0}, {0, 3, 2}, kPi}, Case{{5, 1, 5}, {5, 4, 5}, kPi}}) {
        EXPECT_NEAR(game::GradientRotation(c.start, c.end), c.rotation, 1e-5f)
            << "from (" << c.start.x << "," << c.start.y << "," << c.start.z << ") to (" << c.end.x << ","
            << c.end.y << "," << c.end.z << ")";
    }
}

// Two floors sharing one material; the points sit under a moved parent so world and local differ.
struct GradientFloors {
    // `component` is the JSON of the feeder under test and is placed ahead of the renderer in the
    // list. Start's world position is (10 + 2, 0, 0 + 3) = (12, 0, 3), and End lies one unit
    // further along z.
    explicit GradientFloors(const std::string& component) {
        AddMaterial(world, "Floor");
        world.AddTemplate("world/Floor", R"({"name": "Floor", "position": [10, 0, 0], "components": [)" +
                                             component +
                                             R"(, {"type": "MeshRenderer", "materials": ["Floor"]}],
            "children": [{"name": "Points", "position": [2, 0, 3], "children": [
              {"name": "Start", "position": [0, 0, 0]}, {"name": "End", "position": [0, 0, 1]}]}]})");
        world.AddTemplate(
            "world/Other",
            R"({"name": "Other", "components": [{"type": "MeshRenderer", "materials": ["Floor"]}]})");
        floor = world.Spawn("world/Floor");
        other = world.Spawn("world/Other")->GetComponent<engine::MeshRenderer>();
        end = floor->GetTransform().Children()[0]->Children()[1];
    }
    // Reads through the other floor, which has no feeder, so a value shows up here only if it was
    // written to the shared material rather than to a copy.
    const engine::Material& Seen() const { return *other->SharedMaterial(0); }

    testing_support::TestWorld world;
    engine::GameObject* floor = nullptr;
    engine::MeshRenderer* other = nullptr;
    engine::Transform* end = nullptr;
};

TEST(GradientFeeders, TheWorldSpaceGradientIsSetWhenFirstActivatedForEveryUserOfTheMaterial) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "DebugGrad" : "set once");
        GradientFloors f(
            std::string(
                R"({"type": "WorldSpaceGradientShader", "StartPoint": "Points/Start", "EndPoint": "Points/End", "DebugGrad": )") +
            (debug ? "true" : "false") + "}");
        EXPECT_FALSE(f.Seen().HasProperty("_Start"));  // not before its first activation
        f.world.Frames(1);
        EXPECT_NEAR(f.Seen().GetFloat("_Rotation"), kPi, 1e-5f);
        EXPECT_EQ(f.Seen().GetVector("_Start"), engine::Vec4(12, 0, 3, 0));
        EXPECT_EQ(f.Seen().GetVector("_End"), engine::Vec4(12, 0, 4, 0));

        // End moves to world (13, 0, 3), turning the direction from +z to +x. With DebugGrad the
        // next frame recomputes the rotation as pi / 2; without it the first values stay.
        f.end->SetLocalPosition({1, 0, 0});
        f.world.Frames(1);
        EXPECT_NEAR(f.Seen().GetFloat("_Rotation"), debug ? kPi / 2 : kPi, 1e-5f);
        EXPECT_EQ(f.Seen().GetVector("_End"), debug ? engine::Vec4(13, 0, 3, 0) : engine::Vec4(12, 0, 4, 0));
    }
}

TEST(GradientFeeders, TheStageFloorIsSetAtCreationLinearInTheWorldOrRadialInItsOwnSpace) {
    {
        // Listed before its renderer: the material is found all the same.
        GradientFloors f(
            R"({"type": "StageFloorController", "startPoint": "Points/Start", "endPoint": "Points/End"})");
        // No frame has run yet: unlike the world-space feeder above, this one has written its
        // values by the time the spawn returns.
        EXPECT_NEAR(f.Seen().GetFloat("_Rotation"), kPi, 1e-5f);
        EXPECT_EQ(f.Seen().GetVector("_Start"), engine::Vec4(12, 0, 3, 0));
        EXPECT_EQ(f.Seen().GetVector("_End"), engine::Vec4(12, 0, 4, 0));
    }
    {
        GradientFloors f(
            R"({"type": "StageFloorController", "startPoint": "Points/Start", "endPoint": "Points/End", "radialGradient": true})");
        // A radial gradient has no direction, so no rotation is written.
        EXPECT_FALSE(f.Seen().HasProperty("_Rotation"));
        // Local positions: the points' own, not their world ones.
        EXPECT_EQ(f.Seen().GetVector("_Start"), engine::Vec4(0, 0, 0, 0));
        EXPECT_EQ(f.Seen().GetVector("_End"), engine::Vec4(0, 0, 1, 0));
        // Without debugGrad the values are fixed at creation, so moving the point has no effect
        // even after two frames.
        f.end->SetLocalPosition({0, 0, 5});
        f.world.Frames(2);
        EXPECT_EQ(f.Seen().GetVector("_End"), engine::Vec4(0, 0, 1, 0));
    }
    {
        GradientFloors f(
            R"({"type": "StageFloorController", "startPoint": "Points/Start", "endPoint": "Points/End", "radialGradient": true, "debugGrad": true})");
        // The same move with debugGrad on: one frame is enough for the new local position to reach
        // the material.
        f.end->SetLocalPosition({0, 0, 5});
        f.world.Frames(1);
        EXPECT_EQ(f.Seen().GetVector("_End"), engine::Vec4(0, 0, 5, 0));
    }
}

TEST(GradientFeeders, MissingPointsAreReported) {
    engine::LogCapture log;
    // endPoint is left out on purpose. The report names the component and its object, and the
    // material is left untouched, with not even the valid start point written.
    GradientFloors f(R"({"type": "StageFloorController", "startPoint": "Points/Start"})");
    EXPECT_TRUE(log.Contains("StageFloorController Floor: startPoint and endPoint must both be set"));
    EXPECT_FALSE(f.Seen().HasProperty("_Start"));
}

}  // namespace
}  // namespace levels_test
