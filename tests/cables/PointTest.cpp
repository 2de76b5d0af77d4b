// How a connection comes apart: a point notices its joint is gone in the frame after it went, unlinks
// the colours and breaks its partner's joint, which notices one frame later; pulling both at once
// (a pick-up, a reset) parts them in the same frame. And a finished segment's connections hold for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/cables/ResetableAttachementPoint.h"
#include "game/cables/ResetingController.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/core/events/RestartSegmentAfterFailButtonEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// Runs an action once, in its next frame update, as game code would.
class RunInFrame : public engine::Component {
public:
    std::function<void()> action;
    void OnUpdate() override {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

bool Linked(const game::AttachementPoint& from, const game::AttachementPoint& to) {
    const auto& links = from.assosiatedConnector->GetAttachedConnectors();
    return std::find(links.begin(), links.end(), to.assosiatedConnector) != links.end();
}

class PointTest : public ::testing::Test {
protected:
    void SetUp() override { board.DragInto(tip0, source); }

    // Runs `action` inside the next frame; returns that frame's number.
    long InNextFrame(std::function<void()> action) {
        runner->action = std::move(action);
        board.Frames(1);
        return engine::Time::FrameCount();
    }

    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::AttachementPoint& plug = *tip0.attachementPoint;
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    RunInFrame* runner = board.World().CreateObject("Runner")->AddComponent<RunInFrame>();
    EventLog log;
};

TEST_F(PointTest, BothPointsOfAPlugInASocketHoldAJointOfTheirOwn) {
    ASSERT_TRUE(plug.IsAttached());
    ASSERT_TRUE(source.IsAttached());
    EXPECT_EQ(plug.GetConnectedPoint(), &source);
    EXPECT_EQ(source.GetConnectedPoint(), &plug);
    EXPECT_EQ(plug.GetJoint()->connectedBody, source.GetAssosiatedRigidbody());
    EXPECT_EQ(source.GetJoint()->connectedBody, plug.GetAssosiatedRigidbody());
    EXPECT_TRUE(Linked(plug, source));
    EXPECT_TRUE(Linked(source, plug));
}

TEST_F(PointTest, ABrokenJointIsNoticedNextFrameAndThePartnerFollowsAFrameLater) {
    const long broken = InNextFrame([&] { source.ForceBreakJoint(); });
    // Still counted as plugged for the rest of that frame.
    EXPECT_TRUE(source.IsConnected());
    board.Frames(3);
    EXPECT_EQ(log.FrameOf("Detached Source/Socket"), broken + 1);
    EXPECT_EQ(log.FrameOf("Detached Cable/Tip0"), broken + 2);
    EXPECT_EQ(log.Count("Detached Source/Socket"), 1);
    EXPECT_EQ(log.Count("Detached Cable/Tip0"), 1);
    EXPECT_FALSE(plug.IsAttached());
    EXPECT_FALSE(source.IsAttached());
    EXPECT_EQ(plug.GetConnectedPoint(), nullptr);
    // The colour link is gone both ways (the plug keeps its link to the cable's other plug).
    EXPECT_FALSE(Linked(plug, source));
    EXPECT_FALSE(Linked(source, plug));
}

TEST_F(PointTest, AForcedDetachPartsBothPointsInTheSameNextFrame) {
    const long pulled = InNextFrame([&] { plug.ForceDetach(); });
    board.Frames(3);
    EXPECT_EQ(log.FrameOf("Detached Source/Socket"), pulled + 1);
    EXPECT_EQ(log.FrameOf("Detached Cable/Tip0"), pulled + 1);
}

TEST_F(PointTest, ASocketWhoseConnectorIsDestroyedReadsNoneAndStillParts) {
    // A cable cut while plugged takes its connector with it; the point that named it must not keep a
    // pointer to the freed connector and touch it when the connection comes apart.
    engine::Destroy(source.assosiatedConnector.Get());
    board.Frames(1);
    EXPECT_FALSE(source.assosiatedConnector);
    EXPECT_EQ(source.assosiatedConnector.Get(), nullptr);
    const long pulled = InNextFrame([&] { plug.ForceDetach(); });
    board.Frames(2);
    EXPECT_EQ(log.FrameOf("Detached Source/Socket"), pulled + 1);
    EXPECT_EQ(log.FrameOf("Detached Cable/Tip0"), pulled + 1);
    EXPECT_FALSE(plug.IsAttached());
    EXPECT_FALSE(source.IsAttached());
}

TEST_F(PointTest, AResetOfASocketUnplugsItsPlugOnTheNextFrame) {
    const long reset =
        InNextFrame([&] { board.Get<game::ResetableAttachementPoint>("Source/Socket/Point").ResetObject(); });
    board.Frames(3);
    EXPECT_EQ(log.FrameOf("Detached Source/Socket"), reset + 1);
    EXPECT_EQ(log.FrameOf("Detached Cable/Tip0"), reset + 1);
    EXPECT_EQ(board.Get<game::CableView>("Cable").GetCurrentColor(), board.Color("Black"));
}

TEST_F(PointTest, AFinishedSegmentMakesItsConnectionsUnbreakable) {
    // Another segment finishing changes nothing here.
    game::SegmentView* other = board.World().CreateObject("Other")->AddComponent<game::SegmentView>();
    game::SegmentsControllerEvents::SegmentFinished.Raise(other, 1);
    EXPECT_EQ(plug.GetJoint()->breakForce, std::numeric_limits<float>::infinity());
    game::SegmentsControllerEvents::SegmentFinished.Raise(&board.Segment(), 0);
    EXPECT_EQ(plug.GetJoint()->breakForce, std::numeric_limits<float>::max());
    EXPECT_EQ(source.GetJoint()->breakForce, std::numeric_limits<float>::max());
}

TEST_F(PointTest, AJointTheLoadBreaksPartsTheConnectionToo) {
    source.GetJoint()->breakForce = 1.0f;
    plug.GetJoint()->breakForce = 1.0f;
    // The plug is pulled down hard.
    tip0.GetRigidbody()->AddForce(Vec3(0, -500, 0), engine::ForceMode::Impulse);
    board.Frames(5);
    EXPECT_EQ(log.Count("Detached Source/Socket"), 1);
    EXPECT_EQ(log.Count("Detached Cable/Tip0"), 1);
    EXPECT_FALSE(source.assosiatedConnector->IsAttached());
}

}  // namespace
}  // namespace cables_test

namespace cables_test {
namespace {

TEST(BoardRestart, ARestartPullsThePlugsOutAndLaysTheCableBack) {
    CableBoard board({"boards/TestBoard", false, {}});
    board.World().CreateObject("Reseting")->AddComponent<game::ResetingController>();
    board.StartSegment();
    auto& tip0 = board.Tip("Cable/Tip0");
    const Vec3 lying = tip0.GetRigidbody()->Position();
    board.DragInto(tip0, board.Point("Source/Socket/Point"));
    ASSERT_TRUE(tip0.attachementPoint->IsAttached());
    EventLog log;
    game::RestartSegmentAfterFailButtonEvents::RestartRequested.Raise();
    board.Frames(2);
    EXPECT_EQ(log.Count("Detached Cable/Tip0"), 1);
    EXPECT_EQ(log.Count("Detached Source/Socket"), 1);
    EXPECT_EQ(log.FrameOf("Detached Cable/Tip0"), log.FrameOf("Detached Source/Socket"));
    // Back where the board put it, and it stays out.
    board.Seconds(0.5f);
    EXPECT_LT(glm::distance(tip0.GetRigidbody()->Position(), lying), 0.1f);
    EXPECT_FALSE(tip0.attachementPoint->IsAttached());
    EXPECT_TRUE(board.Input().CanGrabCables());
}

}  // namespace
}  // namespace cables_test
