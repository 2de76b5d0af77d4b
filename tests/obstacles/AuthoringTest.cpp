// Obstacles authored wrongly say so once, naming the object and what it lacks; the shipped obstacle
// templates spawn without a complaint.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/obstacles/LaserBoard.h"

namespace obstacles_test {
namespace {

TEST(ObstacleAuthoringTest, TheShippedObstaclesSpawnWithoutComplaint) {
    // Capturing has to begin before the board is built, because the complaints are raised while
    // its parts spawn and run their first frames.
    engine::LogCapture log;
    LaserBoard board(R"(
        {"template": "obstacles/LaserPost", "name": "Laser", "position": [0.9, 0, -0.5]},
        {"template": "obstacles/LaserSwitcher", "name": "Switcher", "position": [0.9, 0, -1.0]},
        {"template": "obstacles/LaserBlocker", "name": "Blocker", "position": [-0.9, 0, -0.5]},
        {"template": "obstacles/PoweredMover", "name": "Mover", "position": [-0.9, 0, -0.9]},
        {"template": "obstacles/PoweredRotator", "name": "Rotator", "position": [-0.6, 0, -0.4]})");
    // Runs the started segment for a while, so a complaint made only once the machines are working
    // is caught too.
    board.Seconds(0.5f);
    // Every complaint about a board's part names its path.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("LaserBoard/"), std::string::npos) << line;
}

TEST(ObstacleAuthoringTest, AMachineMissingAPartNamesItselfAndThePart) {
    // The object is the JSON placed among the board's children. The expected text holds the
    // component type, the object's path from the board's root and the thing it lacks.
    struct Case {
        const char* object;
        const char* expected;
    };
    // Where a machine needs several parts, the others are supplied. The blocker, for example, has
    // its beam and its power input, so the wall is what its message must name.
    const Case cases[] = {
        {R"({"name": "BareLaser", "components": [{"type": "LaserObstacle"}]})",
         "LaserObstacle LaserBoard/BareLaser has no LaserBeam beneath it"},
        {R"({"name": "BeamOnly", "components": [{"type": "LaserBeam"}]})",
         "LaserBeam LaserBoard/BeamOnly has no BoxCollider"},
        {R"({"name": "LooseSwitcher", "components": [{"type": "LaserObstacleSwitcher"}]})",
         "LaserObstacleSwitcher LaserBoard/LooseSwitcher has no PoweredObstacleConnector beneath it"},
        {R"({"name": "WalllessBlocker", "components": [{"type": "LaserObstacle"}, {"type": "LaserObstacleBlocker"}],
             "children": [{"template": "obstacles/LaserBeam", "name": "Beam0"}, {"template": "obstacles/PowerInput", "name": "Power"}]})",
         "LaserObstacleBlocker LaserBoard/WalllessBlocker has no wallTransform"},
        {R"({"name": "DeadInput", "components": [{"type": "PoweredObstacleConnector"}]})",
         "PoweredObstacleConnector LaserBoard/DeadInput has no ElectroColorConnector beneath it"},
        {R"({"name": "Stuck", "components": [{"type": "PoweredObstacleRotating"}],
             "children": [{"template": "obstacles/PowerInput", "name": "Power"}]})",
         "PoweredObstacleRotating LaserBoard/Stuck has no rotatingTransform"},
    };
    // Each case has its own log and board, so the count covers that object alone. Exactly one
    // means the complaint is neither lost nor repeated every frame.
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Passing false leaves the segment unstarted: the complaint must come from spawning and
        // the settling frames, not from play.
        LaserBoard board(c.object, false);
        EXPECT_EQ(log.Count(c.expected), 1) << c.expected;
    }
}

}  // namespace
}  // namespace obstacles_test
