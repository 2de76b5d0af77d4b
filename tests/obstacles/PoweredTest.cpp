// Machines that run on current, fed through the real colour pass: the power input reads the colour
// that arrives, the laser add-ons switch and block beams, the feed cable takes the colour, and the
// sliding and turning machines move only while powered, easing in and out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/obstacles/LaserBeam.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/LaserObstacleBlocker.h"
#include "game/obstacles/PoweredObstacleConnector.h"
#include "game/obstacles/PoweredObstacleMoving.h"
#include "game/obstacles/PoweredObstacleRotating.h"
#include "tests/obstacles/LaserBoard.h"

namespace obstacles_test {
namespace {

// Everything away from the cable, so that no beam here ever cuts it unless a test says so.
const char* kMachines = R"(
    {"template": "obstacles/LaserSwitcher", "name": "Switcher", "position": [0.9, 0, -1.0]},
    {"template": "obstacles/LaserBlocker", "name": "Blocker", "position": [0, 0, -0.5]},
    {"template": "obstacles/PoweredMover", "name": "Mover", "position": [-0.9, 0, -0.9]},
    {"template": "obstacles/PoweredRotator", "name": "Rotator", "position": [-0.6, 0, -0.4]})";

// Each test gets a fresh board, already started because LaserBoard's start argument defaults to
// true, so power and phases left by one test can't reach the next.
class PoweredTest : public ::testing::Test {
protected:
    // Declared before the board, so it is constructed first and destroyed last, and is there for
    // the whole life of the board whose laser events it records.
    LaserEvents events;
    LaserBoard board{kMachines};

    // Hands a colour straight to the machine's connector without linking it to the source, so a
    // test can pick the exact colour and order of reports. Feed is the other way in, where the
    // colour comes from the board's source. A null name stands for no colour at all, which is not
    // the same as the empty colour "Black".
    void Report(const std::string& power, const char* color) {
        board.ConnectorOf(power).ApplyColor(color ? board.Color(color) : nullptr);
    }
};

TEST_F(PoweredTest, ThePowerInputReadsTheEmptyColourAsUnpoweredAndPassesOnEveryReport) {
    game::PoweredObstacleConnector& input = board.Get<game::PoweredObstacleConnector>("Mover/Power");
    // One entry for each event raised. The listener reads the colour's id without a null check, so
    // it relies on the input raising nothing for a null colour, which is what the third case
    // expects.
    std::vector<std::pair<bool, std::string>> seen;
    input.PoweredChanged.Add(&seen, [&seen](bool powered, game::ElectroColorConfig* color) {
        seen.emplace_back(powered, color->Id());
    });
    // The report to make, the state expected after it, and whether the event should be raised for
    // it.
    struct Case {
        const char* color;
        bool powered;
        bool reported;
    };
    // The rows run in order on one input and build on each other. The null report expects powered
    // because the Red before it left the input so, and the second Red expects an event though
    // nothing changed.
    const Case cases[] = {{"Red", true, true},    {"Red", true, true},   {nullptr, true, false},
                          {"Black", false, true}, {"White", true, true}, {"Black", false, true}};
    for (const Case& c : cases) {
        const std::size_t before = seen.size();
        Report("Mover/Power", c.color);
        EXPECT_EQ(input.IsPowered(), c.powered) << (c.color ? c.color : "none");
        // Must be fatal: seen.back() below is valid and belongs to this case only if exactly the
        // expected number of events arrived.
        ASSERT_EQ(seen.size(), before + (c.reported ? 1 : 0)) << (c.color ? c.color : "none");
        if (c.reported) {
            EXPECT_EQ(seen.back(), std::make_pair(c.powered, std::string(c.color)));
        }
    }
    // The listener holds a reference to a local vector while the board outlives the test body, so
    // it has to go before the vector does.
    input.PoweredChanged.RemoveObject(&seen);
}

TEST_F(PoweredTest, TheFeedCableTakesTheColoursCableMaterialEmptyIncluded) {
    const engine::Renderer& feed = *board.At("Rotator/FeedCable").GetComponent<engine::Renderer>();
    for (const char* id : {"Blue", "Black"}) {
        Report("Rotator/Power", id);
        // Compares addresses, so the cable must carry the very material the colour shares, not a
        // copy that looks like it.
        EXPECT_EQ(feed.SharedMaterial(0).get(),
                  board.Color(id)->GetMaterialForType(game::ElectroColorType::Cable)->Shared().get())
            << id;
    }
}

TEST_F(PoweredTest, ASwitcherStepsToTheNextBeamOnEachTransitionToPowered) {
    game::LaserObstacle& laser = board.Get<game::LaserObstacle>("Switcher");
    ASSERT_EQ(laser.GetBeams().size(), 2u);
    board.Frames(2);  // the segment's colour pass reports the unfed input as empty: no step
    EXPECT_EQ(laser.GetCurrentBeamActive(), 0);
    EXPECT_TRUE(laser.GetBeams()[0]->IsTurnedOn());

    board.Feed("Switcher/Power");
    board.Frames(2);
    EXPECT_EQ(laser.GetCurrentBeamActive(), 1);
    EXPECT_FALSE(laser.GetBeams()[0]->IsTurnedOn());
    EXPECT_TRUE(laser.GetBeams()[1]->IsTurnedOn());
    // Another connection on the board runs the colour pass again: still powered, no step.
    board.Feed("Mover/Power");
    board.Frames(2);
    EXPECT_EQ(laser.GetCurrentBeamActive(), 1) << "a report while still powered does not step";

    // Power has to drop before the next feed can count as a new transition. With two beams, that
    // feed then takes the index from 1 back to 0.
    board.Unfeed("Switcher/Power");
    board.Frames(2);
    EXPECT_EQ(laser.GetCurrentBeamActive(), 1) << "losing power does not switch back";

    board.Feed("Switcher/Power");
    board.Frames(2);
    EXPECT_EQ(laser.GetCurrentBeamActive(), 0) << "past the last beam comes the first again";
    EXPECT_TRUE(laser.GetBeams()[0]->IsTurnedOn());
    EXPECT_FALSE(laser.GetBeams()[1]->IsTurnedOn());

    // A restart lights the first beam only.
    board.Feed("Switcher/Power");
    board.Frames(2);
    laser.ResetObject();
    EXPECT_EQ(laser.GetCurrentBeamActive(), 0);
    EXPECT_TRUE(laser.GetBeams()[0]->IsTurnedOn());
    EXPECT_FALSE(laser.GetBeams()[1]->IsTurnedOn());
}

TEST_F(PoweredTest, APoweredBlockerRaisesItsWallAndKeepsTheCableWhole) {
    // The blocker's beam crosses the cable: fed at once, its beam goes off before the cut.
    game::LaserObstacleBlocker& blocker = board.Get<game::LaserObstacleBlocker>("Blocker");
    game::LaserBeam& beam = board.Get<game::LaserBeam>("Blocker/Beam0");
    engine::Transform& wall = board.At("Blocker/Wall").GetTransform();
    // Long enough for the beam to reach the cable and start the countdown, but well short of the
    // cut. IsDamaged here means the cable is blinking, not that it has been cut.
    board.Seconds(1.0f);
    ASSERT_TRUE(board.Cable().IsDamaged()) << "unpowered, the blocker's beam should be cutting the cable";
    EXPECT_FLOAT_EQ(wall.LocalScale().y, game::LaserObstacleBlocker::kHiddenWallSize);

    board.Feed("Blocker/Power");
    board.Frames(2);
    EXPECT_TRUE(blocker.IsPowered());
    EXPECT_FALSE(beam.IsTurnedOn());
    board.Seconds(0.1f);
    EXPECT_FLOAT_EQ(wall.LocalScale().y, 1.0f) << "full height within a tenth of a second";
    EXPECT_FALSE(board.Cable().IsDamaged());
    // Longer than a whole countdown, so a beam still touching the cable would have cut it by now.
    board.Seconds(4.0f);
    EXPECT_FALSE(board.Lasers().IsCableDamaged());

    board.Unfeed("Blocker/Power");
    board.Frames(2);
    EXPECT_TRUE(beam.IsTurnedOn());
    board.Seconds(0.1f);
    EXPECT_FLOAT_EQ(wall.LocalScale().y, game::LaserObstacleBlocker::kHiddenWallSize);
    // A timer below its full value shows that the relit beam has reached the cable and a countdown
    // is running again.
    EXPECT_LT(board.Lasers().GetCableTimer(&board.Cable()), board.LaserTuning().cutCableTime);
}

TEST_F(PoweredTest, EveryStageEndPowersTheBlocker) {
    for (const bool success : {true, false}) {
        // Takes away the power the previous pass left behind, so the second outcome also starts
        // from a lit beam. No frame runs between raising the event and the checks, so the blocker
        // has to react inside the event itself.
        Report("Blocker/Power", "Black");
        ASSERT_TRUE(board.Get<game::LaserBeam>("Blocker/Beam0").IsTurnedOn());
        game::StagesControllerEvents::StageFinished.Raise(0, success);
        EXPECT_TRUE(board.Get<game::LaserObstacleBlocker>("Blocker").IsPowered()) << success;
        EXPECT_FALSE(board.Get<game::LaserBeam>("Blocker/Beam0").IsTurnedOn()) << success;
    }
}

TEST_F(PoweredTest, ATurningMachineSpinsUpSmoothlyOnlyWhilePoweredAndStandsStillAfterAReset) {
    game::PoweredObstacleRotating& rotator = board.Get<game::PoweredObstacleRotating>("Rotator");
    engine::Transform& arm = board.At("Rotator/Arm").GetTransform();
    const engine::Quat start = arm.LocalRotation();
    board.Seconds(1.0f);
    EXPECT_FLOAT_EQ(rotator.GetCurrentRotateSpeed(), 0.0f);
    // The absolute dot product of two unit rotations is the cosine of half the angle between them,
    // and the sign is dropped because q and -q are the same rotation. Above 0.99999 means less
    // than about half a degree of turn; below 0.99, as checked later, means more than about 16
    // degrees.
    EXPECT_GT(std::abs(glm::dot(arm.LocalRotation(), start)), 0.99999f);

    Report("Rotator/Power", "Red");
    board.Frames(60);
    // The gap to 120 degrees per second shrinks by 5% of itself each frame: about 95% after a second.
    EXPECT_NEAR(rotator.GetCurrentRotateSpeed(), 120.0f * (1.0f - std::pow(0.95f, 60.0f)), 0.5f);
    EXPECT_LT(std::abs(glm::dot(arm.LocalRotation(), start)), 0.99f);
    // It turns about its own up axis only.
    EXPECT_GT(glm::dot(arm.Up(), board.At("Rotator").GetTransform().Up()), 0.9999f);

    Report("Rotator/Power", "Black");
    board.Seconds(3.0f);
    EXPECT_LT(rotator.GetCurrentRotateSpeed(), 1.0f) << "it winds down without power";

    Report("Rotator/Power", "Red");
    board.Seconds(0.5f);
    rotator.ResetObject();
    EXPECT_GT(std::abs(glm::dot(arm.LocalRotation(), start)), 0.99999f);
    // No new report follows the reset, so a second of standing still shows that it cleared the
    // power and the speed as well as the angle.
    board.Seconds(1.0f);
    EXPECT_FALSE(rotator.IsPowered());
    EXPECT_FLOAT_EQ(rotator.GetCurrentRotateSpeed(), 0.0f);
    EXPECT_GT(std::abs(glm::dot(arm.LocalRotation(), start)), 0.99999f);
}

TEST_F(PoweredTest, ASlidingMachineStartsWhereItWasPlacedAndSlidesOnlyWhilePowered) {
    game::PoweredObstacleMoving& mover = board.Get<game::PoweredObstacleMoving>("Mover");
    engine::Transform& block = board.At("Mover/Rail/Block").GetTransform();
    // Placed at local X 0.05: phase -1 rad, which is where it is drawn from the first frame on.
    EXPECT_FLOAT_EQ(mover.GetStartingMoveTimer(), -1.0f);
    // The sine's range of -1 to 1 is mapped onto 0 to moveDistance. At phase -1 the sine is about
    // -0.841, which puts the block about 0.079 of the way along.
    const float startX = (std::sin(-1.0f) * 0.5f + 0.5f) * mover.moveDistance;
    board.Seconds(1.0f);
    EXPECT_NEAR(block.LocalPosition().x, startX, 1e-5f);
    EXPECT_FLOAT_EQ(block.LocalPosition().y, 0.0f);

    Report("Mover/Power", "Green");
    float lowest = 1.0f, highest = -1.0f;
    // Four seconds sampled frame by frame, since the ends of the slide are reached in mid-run and
    // a single reading at the end would miss them.
    for (int i = 0; i < 240; ++i) {
        board.Frames(1);
        lowest = std::min(lowest, block.LocalPosition().x);
        highest = std::max(highest, block.LocalPosition().x);
    }
    EXPECT_NEAR(mover.GetCurrentMoveSpeed(), board.PowerTuning().moveSpeed, 0.01f);
    EXPECT_NEAR(highest, mover.moveDistance, 0.01f);
    EXPECT_NEAR(lowest, 0.0f, 0.01f);

    Report("Mover/Power", "Black");
    // Gives the easing time to die out before the first of two readings half a second apart. The
    // block is compared with itself, not with startX, because losing power doesn't send it home.
    board.Seconds(4.0f);
    const float stopped = block.LocalPosition().x;
    board.Seconds(0.5f);
    EXPECT_NEAR(block.LocalPosition().x, stopped, 1e-3f) << "it glides to a stop where it is";

    mover.ResetObject();
    board.Frames(2);
    EXPECT_NEAR(block.LocalPosition().x, startX, 1e-5f);
    EXPECT_FALSE(mover.IsPowered());
}

}  // namespace
}  // namespace obstacles_test
