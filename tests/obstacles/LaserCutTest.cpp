// Lasers cutting cables on a board through the real physics: a cable lying in an active beam blinks
// and is cut after the cut time, input stops, every laser goes off, the stage fails after the wait
// unless the segment is restarted, and a restart puts the cable back.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/cables/DamagedCable.h"
#include "game/config/StageConfig.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/StagesController.h"
#include "game/obstacles/LaserBeam.h"
#include "game/obstacles/LaserObstacle.h"
#include "tests/obstacles/LaserBoard.h"

namespace obstacles_test {
namespace {

// A post in front of the cable whose beam runs along +z across the cable's middle.
const char* kLaserAcross =
    R"({"template": "obstacles/LaserPost", "name": "Laser", "position": [0, 0, -0.5]})";
// The same post off to the side: its beam misses the cable.
const char* kLaserBeside =
    R"({"template": "obstacles/LaserPost", "name": "Laser", "position": [0.9, 0, -0.5]})";

class LaserCutTest : public ::testing::Test {
protected:
    LaserEvents events;

    static game::LaserBeam& Beam(LaserBoard& board, const std::string& laser = "Laser") {
        return board.Get<game::LaserBeam>(laser + "/Beam0");
    }
    // Seconds from now until the cable is cut (or `limit` when it was not).
    static float SecondsUntilCut(LaserBoard& board, float limit) {
        const double start = engine::Time::TimeSinceStart();
        board.RunUntil([&] { return board.Lasers().IsCableDamaged(); }, limit);
        return static_cast<float>(engine::Time::TimeSinceStart() - start);
    }
};

TEST_F(LaserCutTest, ACableInABeamBlinksFromTheFirstContactAndIsCutAfterTheCutTime) {
    LaserBoard board(kLaserAcross);
    game::CableView& cable = board.Cable();
    ASSERT_TRUE(board.RunUntil([&] { return !board.Lasers().GetHitColliders().empty(); }, 0.5f))
        << "the beam should reach the cable soon after the segment starts";
    EXPECT_FALSE(cable.IsDamaged());  // the timers run in the next frame
    board.Frames(1);
    EXPECT_TRUE(cable.IsDamaged());
    EXPECT_EQ(events.cutting, std::vector<bool>{true});
    // Sparks play where the beam meets the cable.
    ASSERT_NE(Beam(board).GetLaserParticles(), nullptr);
    EXPECT_TRUE(Beam(board).GetLaserParticles()->IsEmitting());

    const float cutAfter = SecondsUntilCut(board, 4.0f) + 1.0f / 60.0f;
    EXPECT_NEAR(cutAfter, board.LaserTuning().cutCableTime, 2.0f / 60.0f);
    ASSERT_EQ(events.damaged, std::vector<game::CableView*>{&cable});
    EXPECT_EQ(events.cutting, (std::vector<bool>{true, false}));
    EXPECT_FALSE(cable.GetGameObject().ActiveSelf());
    EXPECT_EQ(board.Lasers().GetHiddenCable(), &cable);
    EXPECT_FALSE(Beam(board).IsTurnedOn());
    EXPECT_FALSE(board.Input().CanGrabCables());

    // Two pieces on the segment: one from the first end of the chain, one from the last, meeting at
    // the cut.
    const std::vector<game::DamagedCable*> pieces = board.Lasers().GetSpawnedCables();
    ASSERT_EQ(pieces.size(), 2u);
    const auto& chain = cable.GetCableJointsTransforms();
    for (game::DamagedCable* piece : pieces)
        EXPECT_EQ(piece->GetTransform().Parent(), &board.Segment().GetTransform());
    EXPECT_LT(glm::distance(pieces[0]->jointTransforms.front()->Position(), chain.front()->Position()),
              0.02f);
    EXPECT_LT(glm::distance(pieces[1]->jointTransforms.front()->Position(), chain.back()->Position()), 0.02f);
    EXPECT_LT(glm::distance(pieces[0]->jointTransforms.back()->Position(),
                            pieces[1]->jointTransforms.back()->Position()),
              1e-4f);
    EXPECT_LT(std::abs(pieces[0]->jointTransforms.back()->Position().x), 0.1f);  // under the beam
}

TEST_F(LaserCutTest, TheStageIsLostTheWaitAfterTheCut) {
    LaserBoard board(kLaserAcross, false);
    // The stage controller with a one-stage list; its first frame starts stage 0.
    game::StageConfig stage;
    std::vector<game::StageConfig*> stages{&stage};
    board.Test().Container().Bind<std::vector<game::StageConfig*>>(&stages);
    game::StagesController& stagesController =
        *board.World().CreateObject("Stages")->AddComponent<game::StagesController>();
    std::vector<std::pair<int, bool>> finished;
    game::StagesControllerEvents::StageFinished.Add(
        &finished, [&finished](int id, bool won) { finished.emplace_back(id, won); });
    board.Frames(1);
    board.StartSegment();

    ASSERT_LT(SecondsUntilCut(board, 4.0f), 4.0f);
    ASSERT_EQ(events.damagedAt.size(), 1u);
    EXPECT_TRUE(finished.empty()) << "the stage is not lost at the cut itself";
    board.RunUntil([&] { return !events.failAt.empty(); }, 3.0f);
    ASSERT_EQ(events.failAt.size(), 1u);
    EXPECT_NEAR(events.failAt[0] - events.damagedAt[0], board.LaserTuning().failWaitDelay, 1.5 / 60.0);
    EXPECT_EQ(finished, (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_TRUE(stagesController.IsStageResolved());
    // Failed: raised once, and nothing is cut any more.
    board.Seconds(2.0f);
    EXPECT_EQ(events.failAt.size(), 1u);
    EXPECT_EQ(events.damaged.size(), 1u);
    game::StagesControllerEvents::StageFinished.RemoveObject(&finished);
}

TEST_F(LaserCutTest, ARestartAfterTheCutPutsTheCableBackAndCancelsThePendingFailure) {
    LaserBoard board(kLaserAcross);
    game::CableView& cable = board.Cable();
    ASSERT_LT(SecondsUntilCut(board, 4.0f), 4.0f);
    const std::vector<game::DamagedCable*> pieces = board.Lasers().GetSpawnedCables();
    ASSERT_EQ(pieces.size(), 2u);
    engine::Ref<game::DamagedCable> piece(pieces[0]);
    board.Seconds(0.5f);
    board.Reseting().OnSegmentResetAfterFailRequested();
    board.Frames(1);

    EXPECT_TRUE(cable.GetGameObject().ActiveSelf());
    EXPECT_FALSE(cable.IsDamaged());
    EXPECT_EQ(board.Lasers().GetHiddenCable(), nullptr);
    EXPECT_FALSE(piece) << "the pieces of the cut are destroyed";
    EXPECT_TRUE(board.Input().CanGrabCables());
    EXPECT_TRUE(Beam(board).IsTurnedOn()) << "the laser's reset lights its first beam again";
    board.Seconds(1.0f);
    EXPECT_TRUE(events.failAt.empty()) << "the failure due half a second after the restart is cancelled";

    // The cable lies in the beam again where it was laid: the lasers watch it and cut it once more,
    // after a full countdown of its own.
    const float again = 1.0f + SecondsUntilCut(board, 4.0f);
    EXPECT_GT(again, board.LaserTuning().cutCableTime - 0.1f);
    EXPECT_LT(again, board.LaserTuning().cutCableTime + 0.3f);
    EXPECT_EQ(events.damaged.size(), 2u);
}

TEST_F(LaserCutTest, ACableOutsideTheBeamsIsNeverTouched) {
    LaserBoard board(kLaserBeside);
    board.Seconds(4.0f);
    EXPECT_TRUE(Beam(board).IsTurnedOn());
    EXPECT_FALSE(board.Cable().IsDamaged());
    EXPECT_TRUE(events.cutting.empty());
    EXPECT_TRUE(events.damaged.empty());
    EXPECT_FLOAT_EQ(board.Lasers().GetCableTimer(&board.Cable()), board.LaserTuning().cutCableTime);
}

TEST_F(LaserCutTest, OtherCollidersInABeamOnlyMakeSparks) {
    // A crate (a body, not a cable) in the beam beside the cable's reach.
    LaserBoard board(R"({"template": "obstacles/LaserPost", "name": "Laser", "position": [0.9, 0, -0.5]},
        {"name": "Crate", "position": [0.9, 0.05, -0.1], "components": [
          {"type": "RigidBody", "isKinematic": true, "useGravity": false},
          {"type": "SphereCollider", "radius": 0.04}]})");
    board.Seconds(4.0f);
    ASSERT_FALSE(Beam(board).GetCachedColliders().empty()) << "the beam should see the crate";
    EXPECT_TRUE(Beam(board).GetLaserParticles()->IsEmitting());
    EXPECT_TRUE(board.Lasers().GetHitColliders().empty());
    EXPECT_TRUE(events.cutting.empty());
    EXPECT_TRUE(events.damaged.empty());
    EXPECT_FALSE(board.Cable().IsDamaged());
}

TEST_F(LaserCutTest, TwoBeamsOnOneCableCountDownOnce) {
    LaserBoard board(R"({"template": "obstacles/LaserPost", "name": "Laser", "position": [-0.2, 0, -0.5]},
        {"template": "obstacles/LaserPost", "name": "Laser2", "position": [0.2, 0, -0.5]})");
    ASSERT_TRUE(board.RunUntil([&] { return board.Lasers().GetHitColliders().size() >= 2; }, 0.5f));
    const float cutAfter = SecondsUntilCut(board, 4.0f);
    EXPECT_NEAR(cutAfter, board.LaserTuning().cutCableTime, 3.0f / 60.0f);
}

TEST_F(LaserCutTest, AFrameOutOfTheBeamRestartsTheFullCountdown) {
    LaserBoard board(kLaserAcross);
    game::LaserObstacle& laser = board.Get<game::LaserObstacle>("Laser");
    ASSERT_TRUE(board.RunUntil([&] { return !board.Lasers().GetHitColliders().empty(); }, 0.5f));
    board.Seconds(2.9f);
    ASSERT_FALSE(board.Lasers().IsCableDamaged());
    // The beam off for one frame: the cable leaves it, stops blinking, and its timer is full again.
    laser.LockBeam();
    board.Frames(1);
    EXPECT_FALSE(board.Cable().IsDamaged());
    EXPECT_FLOAT_EQ(board.Lasers().GetCableTimer(&board.Cable()), board.LaserTuning().cutCableTime);
    EXPECT_EQ(events.cutting, (std::vector<bool>{true, false}));
    laser.UnlockBeam();
    const float cutAfter = SecondsUntilCut(board, 4.0f);
    EXPECT_GT(cutAfter, board.LaserTuning().cutCableTime - 0.05f);
    EXPECT_LT(cutAfter, board.LaserTuning().cutCableTime + 0.15f);  // the beam regrows and meets it again
}

TEST_F(LaserCutTest, ACutSwitchesOffTheLasersOfEverySegment) {
    LaserBoard board(kLaserAcross);
    // A laser of another segment, lit by hand.
    board.Test().AddTemplate("boards/Other", R"({"name": "Other", "position": [0, 0, 5],
        "components": [{"type": "SegmentView"}],
        "children": [{"template": "obstacles/LaserPost", "name": "Laser"}]})");
    engine::GameObject* other = board.Test().Spawn("boards/Other");
    board.Frames(1);
    game::LaserObstacle& otherLaser = *other->GetComponentInChildren<game::LaserObstacle>();
    otherLaser.UnlockBeam();
    ASSERT_TRUE(otherLaser.GetBeams()[0]->IsTurnedOn());
    ASSERT_LT(SecondsUntilCut(board, 4.0f), 4.0f);
    EXPECT_FALSE(Beam(board).IsTurnedOn());
    EXPECT_FALSE(otherLaser.GetBeams()[0]->IsTurnedOn());
}

TEST_F(LaserCutTest, ARestartWithoutACutLeavesTheCountdownRunning) {
    LaserBoard board(kLaserAcross);
    ASSERT_TRUE(board.RunUntil([&] { return !board.Lasers().GetHitColliders().empty(); }, 0.5f));
    board.Seconds(1.0f);
    const float before = board.Lasers().GetCableTimer(&board.Cable());
    const auto contacts = board.Lasers().GetHitColliders();
    game::ResetingControllerEvents::SegmentRestarted.Raise(false);
    EXPECT_FLOAT_EQ(board.Lasers().GetCableTimer(&board.Cable()), before);
    EXPECT_EQ(board.Lasers().GetHitColliders(), contacts);
    board.Frames(1);
    EXPECT_LT(board.Lasers().GetCableTimer(&board.Cable()), before);
}

TEST_F(LaserCutTest, ASegmentStartedInTheFrameItWasSpawnedLightsItsLaser) {
    // The first stage of a fresh install is spawned and started before its objects' first frame.
    LaserBoard board(kLaserBeside);
    board.Test().AddTemplate("boards/Next", R"({"name": "Next", "position": [0, 0, 5],
        "components": [{"type": "SegmentView"}],
        "children": [{"template": "obstacles/LaserPost", "name": "Laser"}]})");
    engine::GameObject* next = board.Test().Spawn("boards/Next");
    game::SegmentView* nextSegment = next->GetComponent<game::SegmentView>();
    game::SegmentsControllerEvents::SegmentConnectorsStarted.Raise(nextSegment->GetConnectorsInSegment());
    game::SegmentsControllerEvents::SegmentStarted.Raise(nextSegment, 1);
    board.Frames(1);
    EXPECT_TRUE(next->GetComponentInChildren<game::LaserBeam>()->IsTurnedOn());
}

TEST_F(LaserCutTest, AWatchedSegmentDestroyedForTheNextStageIsForgotten) {
    LaserBoard board(kLaserAcross);
    ASSERT_TRUE(board.RunUntil([&] { return !board.Lasers().GetHitColliders().empty(); }, 0.5f));
    game::CableView* cable = &board.Cable();
    engine::Destroy(&board.Segment().GetGameObject());
    board.Seconds(4.0f);
    EXPECT_LT(board.Lasers().GetCableTimer(cable), 0.0f);
    EXPECT_TRUE(board.Lasers().GetHitColliders().empty());
    EXPECT_TRUE(events.damaged.empty());
}

TEST_F(LaserCutTest, AColliderWhoseCableIsGoneIsNotWatched) {
    // As a new collider at the address of a freed cable's would be: still listed for the segment,
    // with no cable behind it.
    LaserBoard board(kLaserAcross);
    game::LaserObstacle& laser = board.Get<game::LaserObstacle>("Laser");
    ASSERT_TRUE(board.RunUntil([&] { return !board.Lasers().GetHitColliders().empty(); }, 0.5f));
    laser.LockBeam();
    board.Frames(1);
    ASSERT_TRUE(board.Lasers().GetHitColliders().empty());
    engine::Destroy(&board.Cable());
    board.Frames(1);
    const std::vector<bool> cutting = events.cutting;
    laser.UnlockBeam();
    board.Seconds(0.5f);
    ASSERT_FALSE(Beam(board).GetCachedColliders().empty()) << "the beam should meet the chain again";
    EXPECT_TRUE(board.Lasers().GetHitColliders().empty());
    EXPECT_EQ(events.cutting, cutting) << "nothing is being cut";
}

TEST_F(LaserCutTest, BeamsAreOffUntilTheirSegmentStartsAndAfterItFinishes) {
    LaserBoard board(kLaserAcross, false);
    board.Seconds(1.0f);
    EXPECT_FALSE(Beam(board).IsTurnedOn());
    EXPECT_FLOAT_EQ(Beam(board).GetTransform().LocalScale().z, Beam(board).sizeOff);
    board.StartSegment();
    // Grows at 15 per second up to its length.
    board.Seconds(0.05f);
    EXPECT_NEAR(Beam(board).GetTransform().LocalScale().z, 0.75f, 0.26f);
    board.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Beam(board).GetTransform().LocalScale().z, Beam(board).sizeOn);
    game::SegmentsControllerEvents::SegmentFinished.Raise(&board.Segment(), 0);
    EXPECT_FALSE(Beam(board).IsTurnedOn());
    board.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Beam(board).GetTransform().LocalScale().z, Beam(board).sizeOff);
    // Nothing is watched after the segment: the cable stays whole.
    board.Seconds(4.0f);
    EXPECT_FALSE(board.Lasers().IsCableDamaged());
}

}  // namespace
}  // namespace obstacles_test
