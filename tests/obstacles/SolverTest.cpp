// The board solver with lasers: a cable's straight line between its ends may not cross a beam that is
// on in the solved arrangement, and the cables that feed a blocker or a switcher are played first.
#include <gtest/gtest.h>

#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/debug/LevelSolver.h"
#include "tests/obstacles/LaserBoard.h"

namespace obstacles_test {
namespace {

// A laser in front of the board whose first beam runs along z at x 0, across the line from the
// board's source to its target; its power input stands at the left, near a second source.
std::string Laser(const char* kind, float beamLength) {
    return std::string(R"({"template": "obstacles/)") + kind +
           R"(", "name": "Gate", "position": [0, 0, -0.95],
        "set": {"Beam0": {"LaserBeam": {"sizeOn": )" +
           std::to_string(beamLength) + R"(}},
                "Power": {"position": [-0.7, 0, 0.3]}}},
        {"template": "boxes/SourceBox", "name": "Feed", "position": [-0.85, 0, 0.0],
         "set": {"": {"ElectroColorSource": {"output": "Yellow"}}}})";
}
const char* kFeedCable = R"(,
    {"template": "cables/MediumCable", "name": "FeedCable", "position": [-0.95, 0.04, -1.1], "rotation": [0, -90, 0]})";

TEST(LaserSolverTest, ACableMayNotCrossABeamThatIsOnAndFeedingCablesGoFirst) {
    struct Case {
        const char* name;
        std::string obstacles;
        bool solved;
    };
    const Case cases[] = {
        {"blocker across, fed", Laser("LaserBlocker", 1.8f) + kFeedCable, true},
        {"blocker across, nothing to feed it", Laser("LaserBlocker", 1.8f), false},
        {"blocker short of the line", Laser("LaserBlocker", 0.5f), true},
        {"switcher across, fed", Laser("LaserSwitcher", 1.8f) + kFeedCable, true},
        {"switcher across, nothing to feed it", Laser("LaserSwitcher", 1.8f), false},
    };
    for (const Case& c : cases) {
        LaserBoard board(c.obstacles, false);
        const game::BoardSolution solution = game::LevelSolver(board.Segment(), board.Palette()).Solve();
        EXPECT_EQ(solution.solved, c.solved) << c.name << ": " << solution.description;
        if (!solution.solved || solution.moves.size() < 4) continue;
        // Both plugs of the cable that ends in the laser's power input before the other cable's.
        std::string feeding;
        for (const game::PlugMove& move : solution.moves)
            if (move.socket && move.socket->GetGameObject().Path().find("Gate/Power") != std::string::npos)
                feeding = move.tip->GetTransform().Parent()->GetGameObject().Name();
        ASSERT_FALSE(feeding.empty()) << c.name << ": " << solution.description;
        for (int m = 0; m < 2; ++m)
            EXPECT_EQ(solution.moves[m].tip->GetTransform().Parent()->GetGameObject().Name(), feeding)
                << c.name << ": " << solution.description;
    }
}

}  // namespace
}  // namespace obstacles_test
