// A plug's own motion: the capped glide toward a drag goal, the goal offsets over floors and walls,
// the magnet into a socket (fixed duration, following a socket that slides), what cancels it, popping
// out on an obstacle, and plugs that plug themselves in at the start.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "game/cables/AttachementPointMover.h"
#include "game/cables/CableTipAutoAttachOnStart.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

float Angle(const engine::Quat& a, const engine::Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Counts the magnets that finish, and where the plug was at that moment.
struct MagnetWatch {
    MagnetWatch() {
        game::CableTipView::MagnetingFinished.Add(
            this, [this](game::AttachementPoint* plug, game::AttachementPoint* to) {
                ++finished;
                socket = to;
                position = plug->GetConnectPosition();
                rotation = plug->GetConnectRotation();
            });
    }
    ~MagnetWatch() { game::CableTipView::MagnetingFinished.RemoveObject(this); }
    int finished = 0;
    game::AttachementPoint* socket = nullptr;
    Vec3 position{0.0f};
    engine::Quat rotation{1, 0, 0, 0};
};

class TipTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    game::CableView& cable = board.Get<game::CableView>("Cable");

    void Steps(int count) { board.Test().Frames(count, kStep); }
    // Steps until the condition holds; the steps taken, or -1.
    int StepsUntil(const std::function<bool()>& done, int most = 500) {
        for (int i = 1; i <= most; ++i) {
            Steps(1);
            if (done()) return i;
        }
        return -1;
    }
    // Holds a picked-up plug still at `position`.
    void HoldAt(game::CableTipView& tip, const Vec3& position) {
        tip.EnableMovement();
        tip.SetSnapPoint(position, tip.GetRigidbody()->Rotation());
        tip.GetRigidbody()->SetPosition(position);
        Steps(1);
    }
    // Starts a magnet from `offset` beside the socket, as the automatic plug-in does; the start.
    Vec3 MagnetFrom(game::CableTipView& tip, game::AttachementPoint& socket, const Vec3& offset) {
        HoldAt(tip, socket.GetConnectPosition() + offset);
        const Vec3 start = tip.GetRigidbody()->Position();
        tip.SetSnapPoint(socket.GetConnectPosition(), socket.GetConnectRotation());
        tip.AttachToPoint(&socket);
        return start;
    }
};

TEST_F(TipTest, AMagnetLastsTheSameFromNearAndFar) {
    // So that pulling a cable three units does not make it let go on the way.
    cable.stretchiness = 100.0f;
    const int expected = static_cast<int>(std::ceil(board.CableTuning().magnetingTime / kStep - 1e-3f));
    for (float distance : {0.05f, 3.0f}) {
        SCOPED_TRACE(distance);
        MagnetWatch watch;
        const Vec3 start = MagnetFrom(tip0, source, -Vec3(0, 0, distance));
        ASSERT_NEAR(glm::distance(start, source.GetConnectPosition()), distance, 1e-4f);
        // Half way through the time, half way along the way.
        Steps(expected / 2);
        const float along = glm::distance(tip0.GetRigidbody()->Position(), start) / distance;
        EXPECT_NEAR(along, static_cast<float>(expected / 2) / static_cast<float>(expected), 0.05f);
        const int steps = StepsUntil([&] { return watch.finished > 0; });
        ASSERT_GT(steps, 0);
        EXPECT_NEAR(expected / 2 + steps, expected, 1);
        EXPECT_EQ(watch.socket, &source);
        // In the socket's pose exactly when the joints are made.
        EXPECT_LT(glm::distance(watch.position, source.GetConnectPosition()), 1e-5f);
        EXPECT_LT(Angle(watch.rotation, source.GetConnectRotation()), 0.05f);
        EXPECT_FALSE(tip0.IsMoving());
        Steps(2);
        EXPECT_TRUE(source.IsAttached());
        // Out again for the next distance.
        tip0.EnableMovement();
        Steps(2);
        tip0.DisableMovement();
    }
}

TEST_F(TipTest, ADraggedPlugClosesOnItsGoalInCappedSteps) {
    tip0.EnableMovement();
    const Vec3 start = tip0.GetRigidbody()->Position();
    const Vec3 goal =
        start + Vec3(0.6f, 0.3f, 0.0f) + Vec3(0, 0, board.CableTuning().floorMovementDisplacement);
    float longest = 0.0f;
    Vec3 previous = start;
    for (int i = 0; i < 60; ++i) {
        tip0.SetMovePoint(start + Vec3(0.6f, 0.3f, 0.0f), Vec3(0, 1, 0));
        Steps(1);
        const Vec3 p = tip0.GetRigidbody()->Position();
        longest = std::max(longest, glm::distance(p, previous));
        previous = p;
    }
    EXPECT_LE(longest, board.CableTuning().maxFrameMoveDistance + 1e-4f);
    EXPECT_GT(longest, board.CableTuning().maxFrameMoveDistance - 1e-3f);  // the cap was reached
    EXPECT_LT(glm::distance(tip0.GetRigidbody()->Position(), goal), 0.01f);
    tip0.DisableMovement();
}

struct GoalCase {
    const char* name;
    float tilt;  // degrees of the surface normal from vertical
    Vec3 offset;
};

TEST_F(TipTest, TheGoalIsPushedAheadOverFloorsAndLiftedOverWalls) {
    const float floor = board.CableTuning().floorMovementDisplacement;
    const float wall = board.CableTuning().wallMovementDisplacement;
    const std::vector<GoalCase> cases = {{"floor", 0.0f, {0, 0, floor}},
                                         {"slope of 59 degrees", 59.0f, {0, 0, floor}},
                                         {"slope of 61 degrees", 61.0f, {0, wall, 0}},
                                         {"wall", 90.0f, {0, wall, 0}}};
    const Vec3 target(0.2f, 0.3f, -0.2f);
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float a = glm::radians(c.tilt);
        tip0.SetMovePoint(target, Vec3(std::sin(a), std::cos(a), 0));
        EXPECT_LT(glm::distance(tip0.GetTargetPosition(), target + c.offset), 1e-5f);
    }
}

TEST_F(TipTest, AReversedPlugFacesAwayFromItsHeadingAndTurnsOverInASocket) {
    const Vec3 east = tip0.GetRigidbody()->Position() + Vec3(1, 0, 0);
    // Toward the goal, which lies ahead of the finger's point.
    const Vec3 heading = glm::normalize(Vec3(1, 0, board.CableTuning().floorMovementDisplacement));
    tip0.SetMovePoint(east, Vec3(0, 1, 0));
    EXPECT_GT(glm::dot(tip0.GetTargetRotation() * Vec3(0, 0, 1), heading), 0.9999f);
    tip0.SetSnapPoint(source.GetConnectPosition(), source.GetConnectRotation());
    EXPECT_LT(Angle(tip0.GetTargetRotation(), source.GetConnectRotation()), 0.01f);

    tip0.reverseRotation = true;
    tip0.SetMovePoint(east, Vec3(0, 1, 0));
    EXPECT_LT(glm::dot(tip0.GetTargetRotation() * Vec3(0, 0, 1), heading), -0.9999f);
    tip0.SetSnapPoint(source.GetConnectPosition(), source.GetConnectRotation());
    const engine::Quat turned =
        source.GetConnectRotation() * glm::angleAxis(glm::radians(180.0f), Vec3(1, 0, 0));
    EXPECT_LT(Angle(tip0.GetTargetRotation(), turned), 0.01f);
}

TEST_F(TipTest, AMagnetWithoutAHoverSinceTheLastDragGoalStartsFromWhereThePlugIs) {
    auto& target = board.Point("Target/Socket/Point");
    // Hovered at the target once, then dragged elsewhere and dropped onto the source.
    tip0.EnableMovement();
    tip0.SetSnapPoint(target.GetConnectPosition(), target.GetConnectRotation());
    Steps(5);
    for (int i = 0; i < 20; ++i) {
        tip0.SetMovePoint(Vec3(-0.6f, 0.3f, -0.5f), Vec3(0, 1, 0));
        Steps(1);
    }
    const Vec3 start = tip0.GetRigidbody()->Position();
    tip0.AttachToPoint(&source);
    Steps(1);
    EXPECT_LT(glm::distance(tip0.GetRigidbody()->Position(), start),
              0.1f * glm::distance(start, source.GetConnectPosition()));
}

TEST_F(TipTest, PickingAPlugUpDuringItsMagnetCancelsIt) {
    MagnetWatch watch;
    MagnetFrom(tip0, source, Vec3(0, 0, -0.5f));
    Steps(10);
    ASSERT_TRUE(tip0.IsAttaching());
    tip0.EnableMovement();
    EXPECT_FALSE(tip0.IsAttaching());
    Steps(60);
    EXPECT_EQ(watch.finished, 0);
    EXPECT_FALSE(source.IsAttached());
    tip0.DisableMovement();
}

TEST_F(TipTest, AnOverstretchedCableCancelsAMagnet) {
    // The other end held too far from the socket while the plug is magneted in; the cable's limit
    // comes back once the magnet has begun.
    cable.stretchiness = 100.0f;
    HoldAt(tip1, source.GetConnectPosition() - Vec3(0, 0, 1.8f));
    MagnetWatch watch;
    int overstretched = 0;
    cable.Overstretched.Add(this, [&](game::CableView*) { ++overstretched; });
    MagnetFrom(tip0, source, Vec3(0, 0, -0.05f));
    Steps(2);
    ASSERT_TRUE(tip0.IsAttaching());
    cable.stretchiness = 1.0f;
    Steps(40);
    EXPECT_EQ(overstretched, 1);
    EXPECT_EQ(watch.finished, 0);
    EXPECT_FALSE(tip0.IsAttaching());
    EXPECT_FALSE(tip0.IsMoving());  // let go, under gravity again
    cable.Overstretched.RemoveObject(this);
    tip1.DisableMovement();
}

TEST_F(TipTest, APluggedPlugTouchedByAnObstaclePopsOut) {
    board.DragInto(tip0, source);
    ASSERT_TRUE(source.IsAttached());
    EventLog log;
    // A free plug is not bothered by it.
    engine::GameObject* obstacle = board.World().CreateObject("Obstacle");
    obstacle->SetTag("Obstacle");
    obstacle->SetLayer(engine::Layers::NameToLayer("Obstacles"));
    obstacle->AddComponent<engine::BoxCollider>()->size = Vec3(0.1f);
    obstacle->GetTransform().SetPosition(tip1.GetRigidbody()->Position());
    board.Frames(10);
    EXPECT_TRUE(log.entries.empty());
    // Moved onto the plugged one, it knocks it out.
    obstacle->GetTransform().SetPosition(tip0.GetRigidbody()->Position());
    board.Frames(10);
    EXPECT_EQ(log.Count("Detached Cable/Tip0"), 1);
    EXPECT_EQ(log.Count("Detached Source/Socket"), 1);
    EXPECT_FALSE(source.IsAttached());
}

// A sliding socket on the board, plugged into by a magnet.
const char* kSlidingBoard = R"({
  "template": "boards/TestBoard",
  "name": "SlidingBoard",
  "children": [{"template": "boxes/SlidingSocket", "name": "Slide", "position": [-0.6, 0.3, -0.2]}]
})";

TEST(TipMagnet, AMagnetFollowsASlidingSocketWhichStopsWhenTheMagnetEnds) {
    CableBoard board({"boards/SlidingBoard", true, {{"boards/SlidingBoard", kSlidingBoard}}});
    auto& mover = board.Get<game::AttachementPointMover>("Slide/Mover");
    auto& socket = board.Point("Slide/Mover/Socket/Point");
    auto& tip = board.Tip("Cable/Tip0");
    ASSERT_TRUE(mover.IsMoving());
    MagnetWatch watch;
    tip.EnableMovement();
    tip.SetSnapPoint(socket.GetConnectPosition(), socket.GetConnectRotation());
    tip.AttachToPoint(&socket);
    const Vec3 where = socket.GetConnectPosition();
    bool stillSliding = true;
    bool stoppedAtTheEnd = false;
    for (int i = 0; i < 60 && watch.finished == 0; ++i) {
        stillSliding = stillSliding && mover.IsMoving();
        board.Test().Frames(1, kStep);
        if (watch.finished) stoppedAtTheEnd = !mover.IsMoving();
    }
    ASSERT_EQ(watch.finished, 1);
    EXPECT_TRUE(stillSliding);  // dropping the plug did not stop it
    EXPECT_TRUE(stoppedAtTheEnd);
    EXPECT_GT(glm::distance(socket.GetConnectPosition(), where), 0.005f);  // it moved meanwhile
    EXPECT_LT(glm::distance(tip.attachementPoint->GetConnectPosition(), socket.GetConnectPosition()), 1e-3f);
    const Vec3 stopped = mover.GetTransform().LocalPosition();
    const float phase = mover.GetMoveTimer();
    board.Seconds(0.5f);
    EXPECT_EQ(mover.GetTransform().LocalPosition(), stopped);

    // Pulled out, it slides on from the same phase once the points notice (the frame after).
    tip.EnableMovement();
    board.Frames(3);
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_GT(mover.GetMoveTimer(), phase);
    EXPECT_LE(mover.GetMoveTimer(), phase + 2.0f / 60.0f + 1e-5f);
    tip.DisableMovement();
}

// The cable's first plug plugs itself into the source at the start; the second into a socket that
// is hidden at first.
const char* kAutoBoard = R"({
  "template": "boards/TestBoard",
  "name": "AutoBoard",
  "set": {
    "Cable/Tip0": {"CableTipAutoAttachOnStart": {"targetPoint": "Source/Socket/Point"}},
    "Cable/Tip1": {"CableTipAutoAttachOnStart": {"targetPoint": "Target/Socket/Point"}},
    "Target/Socket": {"active": false}
  }
})";

TEST(TipAutoAttach, APlugPlugsItselfInAndWaitsForAHiddenSocket) {
    EventLog log;
    CableBoard board({"boards/AutoBoard", true, {{"boards/AutoBoard", kAutoBoard}}});
    // The board's first frame was the first of the set-up's 30.
    const long first = engine::Time::FrameCount() - 29;
    auto& tip0 = board.Tip("Cable/Tip0");
    auto& tip1 = board.Tip("Cable/Tip1");
    board.Seconds(0.3f);
    // 0.1 s of delay, then half a second of magnet.
    const long magneted = log.FrameOf("Magneted Cable/Tip0");
    ASSERT_GE(magneted, 0);
    EXPECT_NEAR((magneted - first) / 60.0f, 0.1f + board.CableTuning().magnetingTime, 3.0f / 60.0f);
    EXPECT_TRUE(board.Point("Source/Socket/Point").IsAttached());
    EXPECT_FALSE(tip1.IsAttaching());
    EXPECT_FALSE(board.Get<game::CableTipAutoAttachOnStart>("Cable/Tip1").IsConnected());

    board.Seconds(1.0f);
    EXPECT_FALSE(tip1.IsAttaching());
    board.At("Target/Socket").SetActive(true);
    board.Frames(1);
    EXPECT_TRUE(tip1.IsAttaching());
    board.Seconds(0.6f);
    EXPECT_TRUE(board.Point("Target/Socket/Point").IsAttached());
    EXPECT_TRUE(board.Get<game::ElectroColorTarget>("Target").IsTargetAchieved());

    // A restart pulls the plug and it plugs itself in again 0.1 s later.
    log.Clear();
    board.Get<game::CableTipAutoAttachOnStart>("Cable/Tip0").ResetObject();
    tip0.attachementPoint->ForceDetach();
    board.Seconds(0.05f);
    EXPECT_FALSE(tip0.IsAttaching());
    board.Seconds(0.1f);
    EXPECT_TRUE(tip0.IsAttaching());
    board.Seconds(0.6f);
    EXPECT_EQ(log.Count("Magneted Cable/Tip0"), 1);
    EXPECT_TRUE(board.Point("Source/Socket/Point").IsAttached());
}

}  // namespace
}  // namespace cables_test
