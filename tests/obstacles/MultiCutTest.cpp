// Cuts that used to leave a board unsolvable: several cables cut in one frame all come back with a
// restart; a cut beam stays off whatever power its blocker gets afterwards; a cable damaged during
// its plug's magnet never ends up plugged in.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/cables/DamagedCable.h"
#include "game/obstacles/LaserBeam.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/LaserObstacleBlocker.h"
#include "tests/obstacles/LaserBoard.h"

namespace obstacles_test {
namespace {

// A second cable laid on the first across the same beam: both reach the cut time in one frame.
const char* kTwoCablesInOneBeam = R"(
    {"template": "obstacles/LaserPost", "name": "Laser", "position": [0, 0, -0.5]},
    {"template": "cables/ShortCable", "name": "Cable2", "position": [-0.55, 0.04, 0.1]})";

TEST(MultiCutTest, CablesCutInOneFrameAllComeBackWithTheRestart) {
    LaserEvents events;
    LaserBoard board(kTwoCablesInOneBeam);
    game::CableView& first = board.Cable();
    game::CableView& second = board.Get<game::CableView>("Cable2");
    board.RunUntil([&] { return board.Lasers().IsCableDamaged(); }, 4.0f);
    board.Frames(1);
    ASSERT_EQ(events.damaged.size(), 2u) << "both cables should be cut";
    ASSERT_EQ(events.damagedAt[0], events.damagedAt[1]) << "in one frame";
    EXPECT_EQ(board.Lasers().GetHiddenCables().size(), 2u);
    EXPECT_EQ(board.Lasers().GetSpawnedCables().size(), 4u);
    std::vector<engine::Ref<game::DamagedCable>> pieces;
    for (game::DamagedCable* piece : board.Lasers().GetSpawnedCables()) pieces.emplace_back(piece);

    board.Reseting().OnSegmentResetAfterFailRequested();
    board.Frames(1);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
    EXPECT_FALSE(first.IsDamaged());
    EXPECT_FALSE(second.IsDamaged());
    EXPECT_TRUE(board.Lasers().GetHiddenCables().empty());
    for (const auto& piece : pieces) EXPECT_FALSE(piece) << "no orphan piece stays on the board";
}

// Found on main: a blocker losing power after a cut lit its beam again.
TEST(MultiCutTest, ACutBeamStaysOffWhateverPowerComesAfterwardsUntilTheRestart) {
    LaserEvents events;
    LaserBoard board(
        R"({"template": "obstacles/LaserBlocker", "name": "Blocker", "position": [0, 0, -0.5]})");
    game::LaserBeam& beam = board.Get<game::LaserBeam>("Blocker/Beam0");
    ASSERT_TRUE(board.RunUntil([&] { return board.Lasers().IsCableDamaged(); }, 4.0f));
    EXPECT_FALSE(beam.IsTurnedOn());
    board.Feed("Blocker/Power");
    board.Frames(2);
    board.Unfeed("Blocker/Power");
    board.Frames(2);
    EXPECT_FALSE(beam.IsTurnedOn());
    board.Reseting().OnSegmentResetAfterFailRequested();
    board.Frames(2);
    EXPECT_TRUE(beam.IsTurnedOn());
}

// Found on main: a cable marked damaged on the magnet's last step still finished attaching.
TEST(MultiCutTest, ACableDamagedOnTheMagnetsLastStepIsNotPluggedIn) {
    LaserEvents events;
    LaserBoard board("");
    game::CableTipView& tip = board.Get<game::CableTipView>("Cable/Tip0");
    game::AttachementPoint& socket = board.Get<game::AttachementPoint>("Source/Socket/Point");
    int magneted = 0;
    game::CableTipView::MagnetingFinished.Add(
        &magneted, [&magneted](game::AttachementPoint*, game::AttachementPoint*) { ++magneted; });
    tip.SetSnapPoint(socket.GetConnectPosition(), socket.GetConnectRotation());
    tip.AttachToPoint(&socket);
    // Until just before the magnet's end, then the cable is marked damaged (the lasers' bookkeeping
    // is switched off so that only this mark counts).
    board.Lasers().SetEnabled(false);
    const float perStep = engine::Time::FixedDeltaTime() / 0.5f;  // the shipped magnet lasts 0.5 s
    board.RunUntil([&] { return tip.GetMagnetTimer() + perStep >= 0.999f; }, 1.0f);
    ASSERT_TRUE(tip.IsAttaching());
    board.Cable().ToggleWarningBlink(true);
    board.Seconds(0.5f);
    EXPECT_EQ(magneted, 0);
    EXPECT_FALSE(tip.attachementPoint->IsAttached());
    EXPECT_FALSE(socket.IsAttached());
    EXPECT_FALSE(tip.IsAttaching());
    game::CableTipView::MagnetingFinished.RemoveObject(&magneted);
}

}  // namespace
}  // namespace obstacles_test
