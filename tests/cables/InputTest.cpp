// The finger's gestures on the test board: picking a plug up by waiting or by moving, dropping it by
// lifting the finger or by resting it over a socket, the stage bounds, and the states that switch
// grabbing off.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    game::AttachementPoint& target = board.Point("Target/Socket/Point");
    EventLog log;

    engine::ScriptedPointer& Finger() { return board.Finger(); }
    const engine::Camera& Camera() { return board.Camera(); }
    // Picks tip0 up by a short move and holds the finger on the floor at `at`.
    void DragTo(const Vec3& at, int frames = 20) {
        Finger().PressAt(Camera(), board.PressFor(tip0)).MoveToWorld(Camera(), at, frames);
        board.Play();
    }
};

TEST_F(InputTest, AStillFingerPicksThePlugUpAfterTheSelectDelay) {
    Finger().PressAt(Camera(), board.PressFor(tip0)).Hold(1.0f);
    board.Play();
    const long pressed = log.FrameOf("Selected Cable/Tip0");
    const long pickedUp = log.FrameOf("PickedUp Cable/Tip0");
    ASSERT_GE(pressed, 0);
    ASSERT_GE(pickedUp, 0);
    // The press frame counts down too: 0.66 s is over in the 40th frame of 1/60 s.
    EXPECT_EQ(pickedUp - pressed + 1,
              static_cast<long>(std::ceil(board.TouchTuning().selectCableDelay / kFrame)));
    EXPECT_TRUE(tip0.IsMoving());
    EXPECT_EQ(board.Input().GetControlledView(), &tip0);
    Finger().Release();
    board.Play();
    EXPECT_EQ(log.Only("Released"), std::vector<std::string>{"Released Cable/Tip0"});
}

TEST_F(InputTest, AFingerMovedPastTheThresholdPicksThePlugUpInThatFrame) {
    // Screen travel is a share of the screen height. The shipped threshold asks for a deliberate move:
    // 8 px on a 1920-high screen is not enough, 12 px is.
    ASSERT_FLOAT_EQ(board.TouchTuning().selectCableMoveThreshold, 0.0052f);
    const engine::Vec2 press = engine::ScriptedPointer::ToScreen(Camera(), board.PressFor(tip0));
    Finger()
        .Press(press)
        .MoveTo(press + engine::Vec2(4, 0), 1)
        .MoveTo(press + engine::Vec2(8, 0), 1)
        .HoldFrames(5);
    board.Play();
    EXPECT_EQ(log.Count("PickedUp Cable/Tip0"), 0);
    const long before = engine::Time::FrameCount();
    Finger().MoveTo(press + engine::Vec2(12, 0), 1).HoldFrames(2);
    board.Play();
    EXPECT_EQ(log.FrameOf("PickedUp Cable/Tip0"), before + 1);
    Finger().Release();
    board.Play();
}

// The same gesture on every screen: a move of the same share of the screen's height picks the plug up
// on a small window as on a tall phone (a measure in squared pixels let a small window need a longer
// move, in screen terms, than a large one).
TEST(InputScreens, TheMoveThatPicksAPlugUpIsTheSameShareOfEveryScreen) {
    for (const int height : {720, 960, 1920, 2340}) {
        SCOPED_TRACE(height);
        const int savedWidth = engine::Screen::Width(), savedHeight = engine::Screen::Height();
        engine::Screen::SetSize(height * 9 / 16, height);
        {
            CableBoard board;
            EventLog log;
            const float h = static_cast<float>(height);
            const engine::Vec2 press =
                engine::ScriptedPointer::ToScreen(board.Camera(), board.PressFor(board.Tip("Cable/Tip0")));
            board.Finger().Press(press).MoveTo(press + engine::Vec2(0.0042f * h, 0), 2).HoldFrames(3);
            board.Play();
            EXPECT_EQ(log.Count("PickedUp Cable/Tip0"), 0) << "8 px of a 1920-high screen";
            board.Finger().MoveTo(press + engine::Vec2(0.0063f * h, 0), 1).HoldFrames(2);
            board.Play();
            EXPECT_EQ(log.Count("PickedUp Cable/Tip0"), 1) << "12 px of a 1920-high screen";
            board.Finger().Release();
            board.Play();
        }
        engine::Screen::SetSize(savedWidth, savedHeight);
    }
}

TEST_F(InputTest, APressAndReleaseWithoutPickUpOnlySelectsAndDeselects) {
    Finger().PressAt(Camera(), board.PressFor(tip0)).Hold(0.5f).Release();
    board.Play();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Selected Cable/Tip0", "Deselected Cable/Tip0"}));
    EXPECT_FALSE(tip0.IsMoving());
}

TEST_F(InputTest, ReleasedOverNoSocketThePlugFallsWhereItIs) {
    // Well away from both sockets.
    DragTo(Vec3(-0.9f, 0, -0.9f));
    board.Seconds(0.3f);
    const Vec3 held = tip0.GetRigidbody()->Position();
    EXPECT_GT(held.y, 0.2f);  // carried above the floor
    Finger().Release();
    board.Play();
    board.Seconds(1.0f);
    const Vec3 lying = tip0.GetRigidbody()->Position();
    EXPECT_FALSE(tip0.IsMoving());
    EXPECT_TRUE(tip0.GetRigidbody()->useGravity);
    EXPECT_LT(lying.y, 0.1f);
    EXPECT_LT(glm::distance(Vec3(lying.x, 0, lying.z), Vec3(held.x, 0, held.z)), 0.3f);
    EXPECT_EQ(log.Count("Attached Cable/Tip0"), 0);
}

TEST_F(InputTest, AFingerRestingOverASocketDropsThePlugIntoIt) {
    DragTo(board.FingerFor(source));
    ASSERT_EQ(board.Input().GetCurrentAttachementPoint(), &source);
    const long announced = log.FrameOf("Announced Source/Socket");
    Finger().Hold(1.5f);
    board.Play();
    const long released = log.FrameOf("Released Cable/Tip0");
    ASSERT_GE(released, 0);
    // About a second of rest from the first frame the socket counted, while the finger never lifted.
    EXPECT_NEAR((released - announced) * kFrame, board.TouchTuning().autoconnectingFingerStayTime,
                3 * kFrame);
    EXPECT_TRUE(Finger().Pressed());
    EXPECT_LT(log.FrameOf("Deselected Cable/Tip0"), released + 1);
    EXPECT_EQ(log.Count("Attached Cable/Tip0"), 1);
    EXPECT_TRUE(source.IsAttached());
    // The lifted finger afterwards changes nothing.
    Finger().Release();
    board.Play();
    EXPECT_EQ(log.Count("Released Cable/Tip0"), 1);
}

// Resting is a speed: at any frame rate a finger held still over a socket drops the plug after about
// a second, and a finger that keeps moving over it (slowly, but faster than a resting one) does not,
// however little it moves from one frame to the next.
TEST_F(InputTest, RestingOverASocketIsTheSameAtEveryFrameRate) {
    const float h = static_cast<float>(engine::Screen::Height());
    const float resting = board.TouchTuning().autoconnectingFingerMoveThreshold;
    ASSERT_GT(resting, 0.0f);
    for (const int fps : {20, 60, 240}) {
        SCOPED_TRACE(fps);
        const float step = 1.0f / static_cast<float>(fps);
        log.Clear();
        DragTo(board.FingerFor(source));
        ASSERT_EQ(board.Input().GetCurrentAttachementPoint(), &source);
        // Back and forth over the socket at twice the resting speed for 1.5 s, a few pixels each way.
        const engine::Vec2 at = Finger().Position();
        const float sway = 2.0f * resting * h * 0.05f;  // pixels in a twentieth of a second
        for (int i = 0; i < 15; ++i)
            Finger().MoveToOverSeconds(at + engine::Vec2(sway, 0), 0.05f).MoveToOverSeconds(at, 0.05f);
        Finger().RunToEnd(board.World(), step);
        EXPECT_EQ(log.Count("Released Cable/Tip0"), 0) << "a moving finger is not resting";
        // Then still: dropped after about a second.
        const long before = engine::Time::FrameCount();
        Finger().Hold(1.5f);
        Finger().RunToEnd(board.World(), step);
        const long released = log.FrameOf("Released Cable/Tip0");
        ASSERT_GE(released, 0);
        EXPECT_NEAR(static_cast<float>(released - before) * step,
                    board.TouchTuning().autoconnectingFingerStayTime, 2.5f * step);
        EXPECT_TRUE(source.IsAttached());
        Finger().Release();
        board.Play();
        // Out again for the next frame rate.
        Finger()
            .PressAt(Camera(), board.PressFor(tip0))
            .MoveToWorld(Camera(), Vec3(-0.9f, 0, -0.9f), 20)
            .Release();
        board.Play();
        board.Seconds(0.5f);
        ASSERT_FALSE(source.IsAttached());
    }
}

TEST_F(InputTest, ADropOntoASocketAnnouncedInTheFrameBeforeStartsFromWhereThePlugIs) {
    DragTo(Vec3(-0.6f, 0, -1.0f));
    Finger().HoldFrames(20);
    board.Play();
    ASSERT_EQ(board.Input().GetCurrentAttachementPoint(), nullptr);
    log.Clear();
    Vec3 atRelease{0.0f};
    game::InputControllerEvents::CableReleased.Add(
        this, [&](game::CableTipView* tip) { atRelease = tip->GetRigidbody()->Position(); });
    // One frame onto the socket, released in the next: no hover goal was ever set for it.
    Finger().MoveToWorld(Camera(), board.FingerFor(source), 1).Release();
    board.Play();
    game::InputControllerEvents::CableReleased.RemoveObject(this);
    ASSERT_EQ(log.FrameOf("Announced Source/Socket") + 1, log.FrameOf("Released Cable/Tip0"));
    ASSERT_TRUE(tip0.IsAttaching());
    const float way = glm::distance(atRelease, source.GetConnectPosition());
    ASSERT_GT(way, 0.5f);
    // A step or two of the magnet later, the plug has gone a little of the way from where it was.
    board.Frames(1);
    const Vec3 now = tip0.GetRigidbody()->Position();
    EXPECT_LT(glm::distance(now, atRelease), 0.15f * way);
    EXPECT_LT(glm::distance(now, source.GetConnectPosition()), way);
    board.Seconds(0.6f);
    EXPECT_TRUE(source.IsAttached());
}

TEST_F(InputTest, ASocketThatRefusesRestingDropsTakesThePlugOnlyOnRelease) {
    source.disableAutoAttaching = true;
    DragTo(board.FingerFor(source));
    Finger().Hold(2.0f);
    board.Play();
    EXPECT_EQ(log.Count("Released Cable/Tip0"), 0);
    EXPECT_TRUE(tip0.IsMoving());
    Finger().Release();
    board.Play();
    board.Seconds(0.6f);
    EXPECT_EQ(log.Count("Attached Cable/Tip0"), 1);
}

TEST_F(InputTest, OverTheStageBoundsThePlugKeepsItsLastGoal) {
    DragTo(Vec3(-0.9f, 0, -0.3f));
    // Onto the top of the stage's left wall, which stands on the floor: the ray against the floor
    // still hits behind it.
    Finger().MoveToWorld(Camera(), Vec3(-1.1f, 0.5f, -0.3f), 10);
    board.Play();
    const Vec3 goal = tip0.GetTargetPosition();
    const Vec3 fingerGoal = board.Input().GetTargetMovePoint();
    // Along the wall.
    Finger().MoveToWorld(Camera(), Vec3(-1.1f, 0.5f, 0.4f), 10);
    board.Play();
    EXPECT_EQ(board.Input().GetTargetMovePoint(), fingerGoal);
    EXPECT_EQ(tip0.GetTargetPosition(), goal);
    // Back over the floor, it follows again.
    Finger().MoveToWorld(Camera(), Vec3(-0.9f, 0, 0.2f), 5).HoldFrames(1);
    board.Play();
    EXPECT_GT(glm::distance(tip0.GetTargetPosition(), goal), 0.4f);
    Finger().Release();
    board.Play();
}

TEST_F(InputTest, ACableBeingCutNeverHoversAtOrGoesIntoASocket) {
    board.Get<game::CableView>("Cable").ToggleWarningBlink(true);
    // Beside the socket, within its reach.
    DragTo(board.FingerFor(source) + Vec3(0.2f, 0, 0));
    Finger().HoldFrames(10);
    board.Play();
    // The socket is in reach, but the plug is held beside the finger, not in front of the socket.
    EXPECT_EQ(board.Input().GetCurrentAttachementPoint(), &source);
    EXPECT_LT(glm::distance(tip0.GetTargetPosition(), source.GetConnectPosition() + Vec3(0.2f, 0, 0)), 1e-3f);
    Finger().Hold(1.5f).Release();
    board.Play();
    board.Seconds(0.6f);
    EXPECT_EQ(log.Count("Attached Cable/Tip0"), 0);
    EXPECT_FALSE(tip0.IsAttaching());
}

TEST_F(InputTest, AGestureThatBeganOnTheInterfaceIsLeftToIt) {
    // A panel over the whole screen catches every touch.
    engine::GameObject* canvas = board.World().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = board.World().CreateObject("Panel", &canvas->GetTransform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = engine::Vec2(0.0f);
    rect->anchorMax = engine::Vec2(1.0f);
    rect->sizeDelta = engine::Vec2(0.0f);
    panel->AddComponent<engine::Image>();
    Finger().PressAt(Camera(), board.PressFor(tip0)).Hold(1.0f).Release();
    board.Play();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(tip0.IsMoving());

    canvas->SetActive(false);
    Finger().PressAt(Camera(), board.PressFor(tip0)).Release();
    board.Play();
    EXPECT_EQ(log.Count("Selected Cable/Tip0"), 1);
}

TEST_F(InputTest, BlockedInputKeepsAHeldPlugUntilTheFirstReleaseAfterwards) {
    DragTo(Vec3(-0.6f, 0, -0.3f));
    board.Input().OnInputBlockRequested(true);
    Finger()
        .MoveToWorld(Camera(), Vec3(0.0f, 0, -0.3f), 10)
        .Release()
        .PressAt(Camera(), board.PressFor(tip1))
        .Hold(1.0f)
        .Release();
    board.Play();
    // Nothing is seen while blocked: the plug stays held, no other plug is chosen.
    EXPECT_TRUE(tip0.IsMoving());
    EXPECT_EQ(log.Count("Released Cable/Tip0"), 0);
    EXPECT_EQ(log.Count("Selected Cable/Tip1"), 0);
    board.Input().OnInputBlockRequested(false);
    // A press that takes another plug clears the socket the held one hovered over, so it falls free.
    Finger().PressAt(Camera(), board.PressFor(tip1)).Release();
    board.Play();
    EXPECT_EQ(log.Count("Released Cable/Tip0"), 1);
    EXPECT_FALSE(tip0.IsMoving());
}

TEST_F(InputTest, AFinishedSegmentLetsGoAndStopsGrabbingUntilARestart) {
    DragTo(Vec3(-0.6f, 0, -0.3f));
    game::SegmentsControllerEvents::SegmentFinished.Raise(&board.Segment(), 0);
    EXPECT_EQ(log.Only("Deselected"), std::vector<std::string>{"Deselected Cable/Tip0"});
    EXPECT_EQ(log.Only("Released"), std::vector<std::string>{"Released Cable/Tip0"});
    EXPECT_FALSE(board.Input().CanGrabCables());
    Finger().Release().PressAt(Camera(), board.PressFor(tip1)).Hold(1.0f).Release();
    board.Play();
    EXPECT_EQ(log.Count("Selected Cable/Tip1"), 0);

    game::ResetingControllerEvents::SegmentRestarted.Raise(true);
    EXPECT_TRUE(board.Input().CanGrabCables());
    Finger().PressAt(Camera(), board.PressFor(tip1)).Release();
    board.Play();
    EXPECT_EQ(log.Count("Selected Cable/Tip1"), 1);
}

}  // namespace
}  // namespace cables_test
