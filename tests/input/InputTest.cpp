// The primary pointer and the keys as game code sees them, fed by the scripted source and by the
// front end's feeding calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::ScriptedPointer;
using engine::Vec2;
using engine::Vec3;

// Plays pointer, touch and key input into a small test world and checks what the static Input
// queries answer frame by frame. Input arrives either from a ScriptedPointer, whose steps play as
// frames run, or from the Feed calls on InputSystem, which are made between frames. A recorder
// component samples the pointer during its update, so a whole gesture can be compared afterwards,
// while other tests query Input directly after running a frame. Later tests add a camera to turn
// world points into screen points, and the last ones cover key names in content.
struct PointerSample {
    bool down, held, up;
    Vec2 position;
};

// Reads the pointer where game code does: in its per-frame call.
class PointerRecorder : public engine::Component {
public:
    std::vector<PointerSample> samples;
    // Adds one sample per frame, so an index into samples is the number of the frame, counted from
    // zero.
    void OnUpdate() override {
        samples.push_back(
            {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::PointerPosition()});
    }
};

class InputTest : public ::testing::Test {
protected:
    // Declared first because the initialisers of the two members below already use the world.
    testing_support::TestWorld tw;
    PointerRecorder* recorder = tw.World().CreateObject("Recorder")->AddComponent<PointerRecorder>();
    InputSystem& input = tw.World().EnsureSystem<InputSystem>();
};

TEST_F(InputTest, ScriptedPressHoldReleaseAcrossFrames) {
    ScriptedPointer finger(tw.World());
    finger.Press({100, 200}).HoldFrames(2).Release().WaitFrames(1);
    // One frame for the press, two for the hold, one for the release and one for the wait make 5.
    EXPECT_EQ(finger.RunToEnd(tw.World()), 5);

    const std::vector<PointerSample> expected = {
        {true, true, false, {100, 200}},    // pressed
        {false, true, false, {100, 200}},   // held
        {false, true, false, {100, 200}},   // held
        {false, false, true, {100, 200}},   // released
        {false, false, false, {100, 200}},  // idle
    };
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(recorder->samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(recorder->samples[i].down, expected[i].down);
        EXPECT_EQ(recorder->samples[i].held, expected[i].held);
        EXPECT_EQ(recorder->samples[i].up, expected[i].up);
        EXPECT_EQ(recorder->samples[i].position, expected[i].position);
    }
}

TEST_F(InputTest, DragOverFramesReportsIntermediatePositions) {
    ScriptedPointer finger(tw.World());
    // The press takes a frame at the start point, four moves of (100, 25) follow, and the release
    // repeats the end point, which gives six samples. The pointer is held in all but the last.
    finger.Drag({0, 0}, {400, 100}, 4);
    finger.RunToEnd(tw.World());

    const std::vector<Vec2> positions = {{0, 0}, {100, 25}, {200, 50}, {300, 75}, {400, 100}, {400, 100}};
    ASSERT_EQ(recorder->samples.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(recorder->samples[i].position, positions[i]) << "frame " << i;
        EXPECT_EQ(recorder->samples[i].held, i + 1 < positions.size()) << "frame " << i;
    }
    EXPECT_TRUE(recorder->samples.back().up);
}

TEST_F(InputTest, HoldAndMoveCountRealSeconds) {
    ScriptedPointer finger(tw.World());
    finger.Press({10, 10}).Hold(0.5f).MoveToOverSeconds({70, 10}, 0.1f).Release();
    finger.RunToEnd(tw.World(), 1.0f / 60.0f);

    int held = 0;
    for (const PointerSample& s : recorder->samples) held += s.held;
    // The press frame, 30 frames of holding, 6 frames of moving.
    EXPECT_EQ(held, 1 + 30 + 6);
    // Sample 0 is the press and samples 1 to 30 are the hold, so 31 is the first moving frame. The
    // move covers 60 pixels in 6 frames, which puts x at 10 + 10 = 20 there.
    EXPECT_EQ(recorder->samples[30].position, Vec2(10, 10));   // the hold's last frame
    EXPECT_FLOAT_EQ(recorder->samples[31].position.x, 20.0f);  // a sixth of the way
    EXPECT_EQ(recorder->samples.back().position, Vec2(70, 10));
}

// A move over seconds follows the clock at any frame rate (a slow one takes bigger steps); at a steady
// rate that fits it a whole number of times it lands where a move counted in frames does, exactly.
TEST(InputTimedMoveTest, AMoveOverSecondsTakesTheSameTimeAtAnyFrameRate) {
    // Each run gets a world of its own, so no input state carries over between frame rates. The
    // press frame is left out of the result, so its first entry is the first step of the move.
    auto positions = [](float fps, bool inFrames) {
        testing_support::TestWorld tw;
        auto* recorder = tw.World().CreateObject("Recorder")->AddComponent<PointerRecorder>();
        ScriptedPointer finger(tw.World());
        finger.Press({0, 0});
        if (inFrames)
            finger.MoveTo({120, 0}, 30);
        else
            finger.MoveToOverSeconds({120, 0}, 0.5f);
        finger.RunToEnd(tw.World(), 1.0f / fps);
        std::vector<float> xs;
        for (std::size_t i = 1; i < recorder->samples.size(); ++i)
            xs.push_back(recorder->samples[i].position.x);
        return xs;
    };
    for (const float fps : {15.0f, 24.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        const std::vector<float> xs = positions(fps, false);
        // Half a second at 15 frames per second is 7.5 frames, so the move needs 8. The small
        // amount taken off before rounding up keeps a float error from turning a whole count, such
        // as 30, into 31.
        ASSERT_EQ(static_cast<int>(xs.size()), static_cast<int>(std::ceil(0.5f * fps - 1e-3f)));
        // The speed is 240 pixels a second. At 15 frames per second that is 16 a frame, and the
        // eighth step would reach 128, so it is capped at the target of 120.
        for (std::size_t k = 0; k < xs.size(); ++k)
            EXPECT_NEAR(xs[k], std::min(120.0f, 240.0f * static_cast<float>(k + 1) / fps), 1e-3f) << k;
    }
    // Compared exactly, without a tolerance: both forms must produce the same floats over their 30
    // frames.
    EXPECT_EQ(positions(60.0f, false), positions(60.0f, true));
}

TEST_F(InputTest, KeysGoDownAndUpInTheirOwnFrames) {
    ScriptedPointer script(tw.World());
    // A tap spreads over two frames, with the key down in the first and up in the second. The
    // third frame checks that the release is reported only once.
    script.KeyTap(KeyCode::Escape);

    tw.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    tw.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    tw.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, ChangesFedBetweenTwoFramesAreNotLost) {
    // A quick click and a quick key press both arrive before one frame.
    input.FeedPointer(true, {5, 5});
    // Fed before any frame has run, so the press must be kept and shown first, with its own
    // position and not this newer one.
    input.FeedPointer(false, {6, 6});
    input.FeedKey(KeyCode::Alpha3, true);
    input.FeedKey(KeyCode::Alpha3, true);  // key repeat
    input.FeedKey(KeyCode::Alpha3, false);

    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(5, 5));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha3));  // waits behind the pointer's release
    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(6, 6));
    // The key press shares a frame with the pointer's release, but the key's own release has to
    // wait for the next frame, or the press would be lost.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    tw.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha3));
    // One more frame, in which a second press would show if the repeated key-down had been queued
    // as a change.
    tw.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha3));
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha3));
}

TEST_F(InputTest, ALiftAndATouchBetweenFramesAreAReleaseThenAPress) {
    input.FeedTouch(1, true, {10, 10});
    tw.Frames(1);
    input.FeedTouch(1, false, {10, 10});
    // The same finger id comes back at another place before a frame has run. If only the latest
    // state were kept, the pointer would seem to jump to (90, 90) while held, so the release gets
    // this frame and the press the next one.
    input.FeedTouch(1, true, {90, 90});
    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(90, 90));
}

TEST_F(InputTest, BackKeyIsEscape) {
    input.FeedBackKey(true);
    tw.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, MouseIsTrackedWhileUpFingersOnlyWhileDown) {
    // No button is down, yet the position must follow, as it does for a mouse that only hovers.
    input.FeedPointerMove({30, 40});
    tw.Frames(1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 40));
    EXPECT_FALSE(Input::GetPointer());

    // Finger 7 never touched down, so its move must leave the position at (30, 40).
    input.FeedTouchMove(7, {300, 400});  // a finger that is not on the screen
    tw.Frames(1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 40));
}

// Runs the same gesture with multi-touch on and off. The switch belongs to the application and not
// to the test's world, so it is put back afterwards to keep other tests unaffected.
class MultiTouchTest : public InputTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { engine::Application::SetMultiTouchEnabled(GetParam()); }
    void TearDown() override { engine::Application::SetMultiTouchEnabled(saved); }
    // Read while the fixture is being constructed, which is before SetUp changes the switch.
    bool saved = engine::Application::MultiTouchEnabled();
};

TEST_P(MultiTouchTest, OnlyTheFirstFingerIsThePointer) {
    const bool multiTouch = GetParam();
    input.FeedTouch(1, true, {100, 100});
    tw.Frames(1);
    input.FeedTouch(2, true, {500, 500});
    tw.Frames(1);
    // With multi-touch off the second finger is not even counted. In both modes it must not cause
    // another pointer press.
    EXPECT_EQ(Input::TouchCount(), multiTouch ? 2 : 1);
    EXPECT_FALSE(Input::GetPointerDown());

    // Both fingers move before the same frame, and only the first one's position may come through.
    input.FeedTouchMove(2, {600, 600});
    input.FeedTouchMove(1, {120, 100});
    tw.Frames(1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(120, 100));

    // The first finger lifts: the pointer is up although the second one stays.
    input.FeedTouch(1, false, {120, 100});
    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    tw.Frames(1);
    EXPECT_FALSE(Input::GetPointer());
    // With multi-touch on, finger 2 is still down here, but it is not promoted to pointer: that
    // role stays free until a new finger touches.
    EXPECT_EQ(Input::TouchCount(), multiTouch ? 1 : 0);

    // With the pointer free again, the next finger down is the new primary.
    input.FeedTouch(3, true, {50, 60});
    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(50, 60));
}

// Bool runs the suite once with false and once with true, and the lambda gives each run a readable
// name.
INSTANTIATE_TEST_SUITE_P(Switch, MultiTouchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MultiTouchOn" : "MultiTouchOff"; });

TEST(InputWindowTest, WindowPositionsBecomeBottomLeftScreenPixels) {
    // A 540×960 window on a screen drawn at 1080×1920 (high DPI).
    EXPECT_EQ(InputSystem::WindowToScreen({0, 0}, {540, 960}), Vec2(0, 1920));
    EXPECT_EQ(InputSystem::WindowToScreen({540, 960}, {540, 960}), Vec2(1080, 0));
    // Window y grows downwards and screen y upwards. With a scale of 2, x becomes 270 and y
    // becomes 1920 - 480 = 1440.
    EXPECT_EQ(InputSystem::WindowToScreen({135, 240}, {540, 960}), Vec2(270, 1440));
}

// No test world is created here, so the static queries have to answer with neutral values and not
// rely on a system being there.
TEST(InputWindowTest, NoWorldMeansNothingPressed) {
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::PointerPosition(), Vec2(0.0f));
}

TEST(InputLifetimeTest, ASourceOutlivingItsWorldIsDetached) {
    // Declared outside the inner block so that the world is destroyed first and the pointer
    // second.
    std::unique_ptr<ScriptedPointer> finger;
    {
        testing_support::TestWorld tw;
        finger = std::make_unique<ScriptedPointer>(tw.World());
        // These steps are never played, so the pointer still has work queued when its world goes
        // away.
        finger->Tap({1, 1});
        EXPECT_NE(finger->AttachedTo(), nullptr);
    }
    EXPECT_EQ(finger->AttachedTo(), nullptr);
    finger.reset();  // must not reach the gone system
}

// ---- the scripted helpers through a camera ------------------------------------------------------

class ScriptedCameraTest : public InputTest {
protected:
    // The base fixture is built before this initialiser runs, so the world can already be used
    // here. The camera stands above and behind the origin and is tilted down by 50 degrees.
    engine::Camera* camera = [this] {
        engine::GameObject* go = tw.World().CreateObject("Camera");
        go->GetTransform().SetPosition({0, 8, -6});
        go->GetTransform().SetEulerAngles({50, 0, 0});
        return go->AddComponent<engine::Camera>();
    }();
};

TEST_F(ScriptedCameraTest, ScreenPointOfAWorldPointCastsBackThroughIt) {
    for (const Vec3& world : {Vec3(0, 0, 0), Vec3(2.5f, 0.3f, 1.0f), Vec3(-3, 0, 4)}) {
        const Vec2 screen = ScriptedPointer::ToScreen(*camera, world);
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        const Vec3 toPoint = world - ray.origin;
        // Projects the point onto the ray to find the spot on the ray nearest to it, which works
        // because the direction has length one. A correct round trip through the screen leaves
        // almost no distance between that spot and the point.
        const Vec3 closest = ray.origin + ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_NEAR(glm::length(closest - world), 0.0f, 1e-3f) << world.x << "," << world.y << "," << world.z;
    }
}

TEST_F(ScriptedCameraTest, WorldPointsAreSeenWhenTheirStepBegins) {
    const Vec3 plug(1, 0, 2), socket(-2, 0, 3);
    ScriptedPointer finger(tw.World());
    finger.DragWorld(*camera, plug, socket, 3);
    // The camera moves after the script was written, before it plays.
    camera->GetTransform().SetPosition({0.5f, 8, -6});

    tw.Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    // Worked out after the camera has moved, so a script that had turned the world point into
    // pixels when it was written would miss this position.
    const Vec2 expectedPress = ScriptedPointer::ToScreen(*camera, plug);
    EXPECT_NEAR(Input::PointerPosition().x, expectedPress.x, 1e-3f);
    EXPECT_NEAR(Input::PointerPosition().y, expectedPress.y, 1e-3f);

    // Plays the remaining steps up to the release, whose frame is the last one run, so the
    // pointer-up flag can still be read afterwards.
    finger.RunToEnd(tw.World());
    const Vec2 expectedRelease = ScriptedPointer::ToScreen(*camera, socket);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_NEAR(Input::PointerPosition().x, expectedRelease.x, 1e-3f);
    EXPECT_NEAR(Input::PointerPosition().y, expectedRelease.y, 1e-3f);
}

TEST_F(ScriptedCameraTest, APressThroughAGoneCameraIsSkippedWithOneLine) {
    engine::LogCapture log;
    ScriptedPointer finger(tw.World());
    finger.PressAt(*camera, {0, 0, 0});
    // The camera goes away after the step was queued and before it plays. The step must be dropped
    // with one log line and still count as done, or a script would never finish.
    tw.World().DestroyImmediate(&camera->GetGameObject());
    tw.Frames(1);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(finger.Done());
    EXPECT_EQ(log.Count("Scripted pointer: the target of a press step is gone"), 1);
}

// ---- key names in content ------------------------------------------------------------------------

TEST(KeyCodeTest, EveryKeyReadsBackFromItsName) {
    engine::ReadContext context;
    // Starts at 1, so the value 0 is left out. Resetting read to None in each pass keeps the
    // previous key's result from hiding a read that stored nothing.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const KeyCode key = static_cast<KeyCode>(i);
        KeyCode read = KeyCode::None;
        engine::FieldTraits<KeyCode>::Read(read, nlohmann::json(std::string(engine::KeyCodeName(key))),
                                           context);
        EXPECT_EQ(read, key) << engine::KeyCodeName(key);
    }
    EXPECT_EQ(engine::DigitKey(7), KeyCode::Alpha7);
    EXPECT_EQ(engine::KeyCodeName(KeyCode::F12), "F12");
}

TEST(KeyCodeTest, AnUnknownKeyNameIsAContentFault) {
    engine::ReadContext context;
    // The file and the path inside it are carried by the context, and the error text must join
    // them as "file at path" so that the faulty entry can be found.
    context.origin = {"templates/ui/Quit.json", "/components/1/triggerKey"};
    // Starts with a real key and not None, so the last check can show that a failed read leaves
    // the target untouched.
    KeyCode read = KeyCode::Escape;
    try {
        engine::FieldTraits<KeyCode>::Read(read, nlohmann::json("Back"), context);
        // Reached only if Read returns without throwing.
        FAIL() << "an unknown key name was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("templates/ui/Quit.json at /components/1/triggerKey"),
                  std::string::npos);
        EXPECT_NE(e.Message().find("\"Back\" is not a KeyCode"), std::string::npos);
    }
    EXPECT_EQ(read, KeyCode::Escape);
}

}  // namespace
