// The camera's easing between the game's situations, the finger tilt and the neon sway.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "game/config/CameraConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/CameraController.h"
#include "game/levels/SegmentView.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

// Gives the angle in degrees between two rotations. The absolute value is there because q and -q
// are the same rotation, and the cap at 1 because rounding can push the dot product past 1, where
// acos returns NaN. A dot of 0.5 has an acos of 60°, so the result is 120°. The largest float
// below 1 already yields about 0.04°, so the tighter tolerances in the tests ask for a dot that
// rounds to 1.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// Puts a camera under a rig with its controller, plus one board and a scripted finger. The four
// modes differ in position, rotation, clipping and field of view, so easing to the wrong mode
// shows. The menu and neon rates arrive within one frame and can be compared exactly; the segment
// and loading rates need seconds and a tolerance.
class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        config.backgroundColor = {0.2f, 0.1f, 0.3f, 1.0f};
        config.mainMenuPosition = {0, 8, -14};
        config.mainMenuRotation = {20, 0, 0};
        config.mainMenuClipping = {0.3f, 100};
        config.mainMenuFOV = 50;
        SetRates(config.mainMenuMoveSpeed, config.mainMenuRotateSpeed, config.mainMenuClippingChangeSpeed,
                 config.mainMenuFOVChangeSpeed, 120.0f);  // 120/s × 1/60 s: there in one frame
        config.segmentPosition = {0, 10, -6};
        config.segmentRotation = {55, 0, 0};
        config.segmentClipping = {0.5f, 60};
        config.segmentFOV = 45;
        SetRates(config.segmentMoveSpeed, config.segmentRotateSpeed, config.segmentClippingChangeSpeed,
                 config.segmentFOVChangeSpeed, 5.0f);
        config.loadingPosition = {0, 30, -14};
        config.loadingRotation = {30, 0, 0};
        config.loadingClipping = {1, 200};
        config.loadingFOV = 60;
        // 3/s covers a twentieth of the remaining gap per frame. After 6 s, or 360 frames,
        // 0.95^360 of it is left, about 1e-8.
        SetRates(config.loadingMoveSpeed, config.loadingRotateSpeed, config.loadingClippingChangeSpeed,
                 config.loadingFOVChangeSpeed, 3.0f);
        config.neonPosition = {0, 4, 12};
        config.neonRotation = {10, 180, 0};
        config.neonClipping = {0.3f, 80};
        config.neonFOV = 40;
        SetRates(config.neonMoveSpeed, config.neonRotateSpeed, config.neonClippingChangeSpeed,
                 config.neonFOVChangeSpeed, 120.0f);
        // Bound before the controller is added, so that whatever a component resolves on creation
        // is already there. The container gets the addresses of the fixture's own objects, which
        // the tests also read for their expected values.
        world.Container().Bind<game::CameraConfig>(&config);
        world.Container().Bind<game::SegmentsConfig>(&segments);
        world.Container().Bind<game::ElectroColorsConfig>(&colors);

        engine::GameObject* rig = world.World().CreateObject("CameraRig");
        world.World().BeginBatch();
        engine::GameObject* cameraObject = world.World().CreateObject("Camera", &rig->GetTransform());
        // A position that no mode uses, so an untouched camera can be told from one moved to a
        // configured pose.
        cameraObject->GetTransform().SetPosition({1, 2, 3});
        camera = cameraObject->AddComponent<engine::Camera>();
        controller = rig->AddComponent<game::CameraController>();
        world.World().EndBatch();

        engine::GameObject* board = world.World().CreateObject("Board");
        // Off the origin, so that a segment pose has to be taken relative to its board to pass.
        board->GetTransform().SetPosition({10, 0, 0});
        segment = board->AddComponent<game::SegmentView>();
        finger = std::make_unique<engine::ScriptedPointer>(world.World());
    }
    static void SetRates(float& move, float& rotate, float& clipping, float& fov, float rate) {
        move = rotate = clipping = fov = rate;
    }
    engine::Transform& T() { return camera->GetTransform(); }
    // Replaces the pointer's script with one long press. The 100 s outlast the waits of each test,
    // so the finger stays down until the script is changed again.
    void Hold(const engine::Vec2& screen) {
        finger->Clear();
        finger->Press(screen).Hold(100.0f);
    }

    testing_support::TestWorld world;
    game::CameraConfig config;
    game::SegmentsConfig segments;
    game::ElectroColorsConfig colors;
    engine::Camera* camera = nullptr;
    game::CameraController* controller = nullptr;
    game::SegmentView* segment = nullptr;
    // Made from the world and declared after it, so it is destroyed while the world still exists.
    std::unique_ptr<engine::ScriptedPointer> finger;
};

// No event is raised here, so no mode is in force. The 60° are the camera's own default, since the
// fixture sets no field of view on it.
TEST_F(CameraRig, StaysWhereTheScenePutItUntilAModeIsApplied) {
    world.Seconds(1.0f);
    EXPECT_EQ(T().Position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(camera->backgroundColor, config.backgroundColor);  // applied when first activated
}

TEST_F(CameraRig, EasesToEachModesPoseClippingAndFieldOfView) {
    world.Frames(1);
    game::StagesControllerEvents::RequestStageSpawn.Raise(0, nullptr);
    world.Frames(1);  // a rate of 120/s reaches the target in one 1/60 s frame
    // Exact equality also checks that the step is clamped: 120/60 is a factor of 2, and an
    // unclamped ease from x = 1 to x = 0 would land on -1.
    EXPECT_EQ(T().Position(), config.mainMenuPosition);
    EXPECT_LT(AngleBetween(T().Rotation(), engine::EulerDegrees(config.mainMenuRotation)), 0.01f);
    EXPECT_FLOAT_EQ(camera->nearClip, 0.3f);
    EXPECT_FLOAT_EQ(camera->farClip, 100.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

    // Segment mode eases at 5/s: a twelfth of the way in the first frame, there within seconds.
    game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
    // This is (10, 10, -6). Its distance from the menu position (0, 8, -14) is the root of 100 + 4
    // + 64, about 12.96, so the first frame should move the camera about 1.08.
    const engine::Vec3 target = config.segmentPosition + engine::Vec3(10, 0, 0);
    world.Frames(1);
    EXPECT_NEAR(glm::length(T().Position() - config.mainMenuPosition),
                glm::length(target - config.mainMenuPosition) / 12.0f, 1e-3f);
    world.Seconds(4.0f);
    EXPECT_LT(glm::length(T().Position() - target), 1e-3f);
    EXPECT_LT(AngleBetween(T().Rotation(), engine::EulerDegrees(config.segmentRotation)), 0.01f);
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);
    EXPECT_NEAR(camera->farClip, 60.0f, 1e-3f);

    game::StagesControllerEvents::LoadingStarted.Raise();
    world.Seconds(6.0f);
    EXPECT_LT(glm::length(T().Position() - config.loadingPosition), 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
}

// The height of the finger drives the first angle and its sideways position the second, with
// screen y counted from the bottom. The size of 2° is not set by the fixture, so changing it in
// the game means changing this table.
TEST_F(CameraRig, TheFingerTiltsTheViewTowardsTheCorners) {
    world.Frames(1);
    game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
    struct Case {
        engine::Vec2 screen;
        engine::Vec3 tilt;  // added to segmentRotation
    };
    const std::vector<Case> cases = {
        {{0, 0}, {2, -2, 0}},        // bottom-left
        {{1080, 1920}, {-2, 2, 0}},  // top-right
        {{540, 960}, {0, 0, 0}},     // centre: none
        {{1080, 0}, {2, 2, 0}},      // bottom-right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y));
        Hold(c.screen);
        world.Seconds(3.0f);
        // The tilt is added to the Euler angles before they become a quaternion: bottom-left gives
        // (55, 0, 0) + (2, -2, 0) = (57, -2, 0).
        const engine::Quat expected = engine::EulerDegrees(config.segmentRotation + c.tilt);
        // The target is checked apart from the camera, so a failure tells a wrong tilt from an
        // ease that has not arrived.
        EXPECT_LT(AngleBetween(controller->TargetRotation(), expected), 1e-3f);
        EXPECT_LT(AngleBetween(T().Rotation(), expected), 0.01f);
    }
    // Let go: back to the plain segment rotation.
    finger->Clear();
    finger->Release();
    world.Seconds(3.0f);
    EXPECT_LT(AngleBetween(T().Rotation(), engine::EulerDegrees(config.segmentRotation)), 0.01f);

    // A lost stage turns the tilt off and leaves the camera on the board.
    game::StagesControllerEvents::StageFinished.Raise(0, false);
    // The finger is pressed in a corner after the loss, where it would tilt the view by 2° on both
    // axes if the gameplay rotation were still on.
    Hold({0, 0});
    world.Seconds(1.0f);
    EXPECT_FALSE(controller->UsesGameplayRotations());
    EXPECT_LT(AngleBetween(T().Rotation(), engine::EulerDegrees(config.segmentRotation)), 0.01f);
}

// Found on main: the tilt moved the board under the finger while the player aimed a plug.
TEST_F(CameraRig, WhileAPlugIsHeldTheTiltHoldsStill) {
    world.Frames(1);
    game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
    world.Seconds(3.0f);
    const engine::Quat before = T().Rotation();
    // A press in a corner on a plug: selected at once, the view must not turn.
    game::InputControllerEvents::CableSelected.Raise(nullptr);
    // The press follows the selection, so the tilt is already frozen when the finger comes down.
    // The other way round, the view could start turning first.
    Hold({0, 0});
    world.Seconds(2.0f);
    EXPECT_TRUE(controller->IsTiltFrozen());
    EXPECT_LT(AngleBetween(T().Rotation(), before), 1e-4f);
    // Let go of the plug, the finger still down: the tilt follows the finger again.
    game::InputControllerEvents::CableDeselected.Raise(nullptr);
    world.Seconds(3.0f);
    EXPECT_LT(
        AngleBetween(T().Rotation(), engine::EulerDegrees(config.segmentRotation + engine::Vec3(2, -2, 0))),
        0.01f);
}

// Follows a win through its three phases: the menu pose at once, the neon pose after the delay,
// then the sway until loading starts.
TEST_F(CameraRig, AWonStageShowsTheSignAfterTheDelayAndSways) {
    world.Frames(1);
    game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
    world.Seconds(0.5f);
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    EXPECT_FALSE(controller->UsesGameplayRotations());
    world.Frames(1);
    EXPECT_EQ(T().Position(), config.mainMenuPosition);
    // With the frame before it this makes about 1.97 s since the win, just short of the 2 s delay,
    // so the sign must still be pending.
    world.Seconds(1.95f);
    EXPECT_TRUE(controller->IsNeonDisplayScheduled());
    while (!controller->UsesNeonAnimation()) world.Frames(1);
    const double neonFrom = engine::Time::TimeSinceStart();
    EXPECT_NEAR(neonFrom, 2.5 + 1.0 / 60.0 * 2, 0.02);  // 2 s after the win
    EXPECT_EQ(T().Position(), config.neonPosition);
    // For a second the camera rests on the neon pose, then sways: ±1.5 sideways, ±5° about the vertical,
    // the sway's clock starting at -1 in the frame the view began.
    world.Seconds(0.9f);
    EXPECT_EQ(controller->TargetPosition(), config.neonPosition);
    float maxOffset = 0.0f;
    // The sway's period is 2π / 0.5, about 12.6 s. Fourteen seconds therefore cover both peaks,
    // near clock values of 3.14 and 9.42, where the offset is -1.5 and then +1.5.
    for (int i = 0; i < 60 * 14; ++i) {
        world.Frames(1);
        const float clock =
            static_cast<float>(engine::Time::TimeSinceStart() - neonFrom) - 1.0f + 1.0f / 60.0f;
        // The formula does not hold during the rest: a clock of -0.067 would predict an offset of
        // about +0.05 while the target has not moved yet.
        if (clock < 0.0f) continue;
        const float s = std::sin(clock * 0.5f);
        EXPECT_NEAR(controller->TargetPosition().x, -1.5f * s, 1e-3f);
        EXPECT_LT(AngleBetween(controller->TargetRotation(),
                               engine::EulerDegrees(config.neonRotation + engine::Vec3(0, 5 * s, 0))),
                  0.1f);
        // neonPosition.x is 0, so the absolute x of the camera is the sway offset itself.
        maxOffset = std::max(maxOffset, std::abs(T().Position().x));
    }
    EXPECT_NEAR(maxOffset, 1.5f, 0.02f);

    // Loading ends the sway.
    game::StagesControllerEvents::LoadingStarted.Raise();
    world.Seconds(8.0f);
    EXPECT_FALSE(controller->UsesNeonAnimation());
    EXPECT_LT(glm::length(T().Position() - config.loadingPosition), 1e-3f);
}

TEST_F(CameraRig, LeavingAWonStageWithinTheDelayNeverReachesTheSign) {
    world.Frames(1);
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    world.Seconds(1.0f);
    game::StagesControllerEvents::LoadingStarted.Raise();
    // Runs well past the moment, 2 s after the win, when the sign would have appeared, so a
    // display left scheduled would show up here.
    world.Seconds(6.0f);
    EXPECT_FALSE(controller->UsesNeonAnimation());
    EXPECT_FALSE(controller->IsNeonDisplayScheduled());
    EXPECT_LT(glm::length(T().Position() - config.loadingPosition), 1e-3f);
}

TEST_F(CameraRig, UnderTheNeonCameraKeyEverySegmentFinishReturnsToTheMenuPose) {
    world.Frames(1);
    game::SegmentsControllerEvents::SegmentStarted.Raise(segment, 0);
    world.Seconds(1.0f);
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
    world.Frames(1);
    EXPECT_NE(T().Position(), config.mainMenuPosition);  // without the key the finish changes nothing
    // Set after the controller was created and has handled one finish, so the key has to be looked
    // up when a segment finishes.
    world.Settings().SetInt("DEBUG_NEONCAMERA", 1);
    game::SegmentsControllerEvents::SegmentFinished.Raise(segment, 0);
    world.Frames(1);
    EXPECT_EQ(T().Position(), config.mainMenuPosition);
    EXPECT_FALSE(controller->UsesGameplayRotations());
    EXPECT_FALSE(controller->IsNeonDisplayScheduled());
}

}  // namespace
}  // namespace levels_test
