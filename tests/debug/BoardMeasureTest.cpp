/*
 * Checks two measurements of boards: the fingerprint that tells whether two boards are the same
 * puzzle, and the difficulty figures. Each board is put together as JSON text, spawned by the
 * fixture and read into a BoardModel, which is then measured. For difficulty the solver runs
 * first, because the number of its moves goes into the measurement. Spawn destroys the board
 * before it, so a board has to be measured before the next one is spawned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/debug/BoardMeasure.h"
#include "tests/debug/BoardFixture.h"

namespace {

using namespace board_fixture;
using BoardMeasure = BoardFixture;

// Takes its three strings in the order Box passes them: name, x, colour.
const char* kMixTarget =
    R"({"template": "boxes/MixTargetBox", "name": "%s", "position": [%s, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "%s"}}}})";

// Three sources and a mixing target: which two of the three mix into the colour wanted is the puzzle.
std::string MixChoice(const std::string& a, const std::string& b, const std::string& wanted,
                      const std::string& c, double side = 1.0) {
    // A side of -1 mirrors the boxes and CableA by negating x, so A moves from -0.825 to 0.825.
    // CableB stays at -0.6 either way, and the mirrored board must still give the same
    // fingerprint.
    auto x = [side](double v) { return std::to_string(side * v); };
    return Box(kSource, "A", x(-0.825), a) + "," + Box(kSource, "B", x(-0.275), b) + "," +
           Box(kMixTarget, "T", x(0.275), wanted) + "," + Box(kSource, "C", x(0.825), c) + "," +
           Cable("ShortCable", "CableA", x(-0.5), "0.1") + "," +
           Cable("MediumCable", "CableB", "-0.6", "-0.4");
}

TEST_F(BoardMeasure, ARecolouredOrMirroredCopyHasTheSameFingerprintAndAnotherPuzzleDoesNot) {
    ASSERT_NE(_colors, nullptr);
    auto print = [this](const std::string& board) {
        return game::BoardFingerprint(game::BoardModel::Build(*Spawn(board), *_colors));
    };
    // Red and Blue far apart make Magenta; Green beside the target is the decoy.
    const std::string original = print(MixChoice("Red", "Green", "Magenta", "Blue"));
    // Red becomes Green, Green becomes Blue and Blue becomes Red, so the wanted Red + Blue
    // (Magenta) turns into Green + Red (Yellow).
    const std::string recoloured = print(MixChoice("Green", "Blue", "Yellow", "Red"));
    // Recoloured as well as mirrored: Red + Blue becomes Blue + Green, which is Cyan.
    const std::string mirrored = print(MixChoice("Blue", "Red", "Cyan", "Green", -1.0));
    // The same boxes, but the two neighbours of the target are the pair to mix: another puzzle.
    const std::string otherMix = print(MixChoice("Red", "Blue", "Cyan", "Green"));
    // The two on the left are the pair: a third puzzle.
    const std::string leftPair = print(MixChoice("Red", "Green", "Yellow", "Blue"));
    EXPECT_EQ(original, recoloured);
    EXPECT_EQ(original, mirrored);
    EXPECT_NE(original, otherMix);
    EXPECT_NE(original, leftPair);
    EXPECT_NE(otherMix, leftPair);

    // Indices into the list below. The recoloured board (2) and the mirrored one (3) are both
    // paired with the original (0), the first of their kind, and not with each other.
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 2}, {0, 3}};
    EXPECT_EQ(game::SamePuzzles({original, otherMix, recoloured, mirrored, leftPair}), expected);
}

struct DifficultyCase {
    const char* name;
    std::string board;
    std::size_t plugs;
    // A first move is one plug into one socket: 2 plugs and 2 sockets give 4 in the first case, 4
    // and 4 give 16 in the second.
    int firstMoves, wrongFirstMoves;
    std::vector<std::string> mechanics;
    // Plugs times one plus the share of wrong first moves, plus one per mechanic: 4 * (1 + 8 / 16)
    // + 1 = 7 in the second case.
    double score;
};

TEST_F(BoardMeasure, DifficultyCountsPlugsWrongFirstMovesAndMechanics) {
    ASSERT_NE(_colors, nullptr);
    // The left source is fixed to Red, so the colour given to Box sets the right one.
    const char* kTwin =
        R"({"template": "boxes/TwinSourceBox", "name": "%s", "position": [%s, 0, 0.8], "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "%s"}}}})";
    const DifficultyCase cases[] = {
        {"one cable between a source and its target: nothing can go wrong",
         Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Red") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         2,
         4,
         0,
         {},
         2.0},
        {"a tiny cable only fits the near pair: half of the first moves lead nowhere",
         Box(kTwin, "S", "-0.55", "Green") + "," + Box(kTarget, "Near", "0.0", "Green") + "," +
             Box(kTarget, "Far", "0.55", "Red") + "," + Cable("MediumCable", "A", "-0.9", "0.15") + "," +
             Cable("TinyCable", "B", "-0.3", "-0.4"),
         4,
         16,
         8,
         {"cables of several lengths"},
         4 * 1.5 + 1},
        {"mixing through a relay",
         Box(kTwin, "S", "-0.6", "Blue") + "," +
             R"({"template": "boxes/RelayBox", "name": "Relay", "position": [0, 0, 0.8]},)" +
             Box(kMixTarget, "T", "0.6", "Magenta") + "," + Cable("TinyCable", "A", "-0.5", "0.2") + "," +
             Cable("TinyCable", "B", "0.05", "-0.25") + "," + Cable("MediumCable", "C", "-0.8", "-0.7"),
         6,
         36,
         16,
         {"mixing", "relay or joint", "cables of several lengths"},
         6 * (1 + 16.0 / 36) + 3},
    };
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::SegmentView* board = Spawn(c.board);
        const game::BoardSolution solution = game::LevelSolver(*board, *_colors).Solve();
        // Ends the whole test, later cases included, since the figures below need the moves of a
        // found solution.
        ASSERT_TRUE(solution.solved) << solution.description;
        const game::BoardDifficulty d =
            game::MeasureDifficulty(game::BoardModel::Build(*board, *_colors), solution.moves.size(), 100000);
        EXPECT_EQ(d.plugs, c.plugs);
        EXPECT_EQ(d.firstMoves, c.firstMoves);
        EXPECT_EQ(d.wrongFirstMoves, c.wrongFirstMoves);
        EXPECT_EQ(d.mechanics, c.mechanics);
        EXPECT_NEAR(d.Score(), c.score, 1e-9);
        EXPECT_FALSE(d.solutionsCapped);
        EXPECT_GT(d.solutions, 0);
    }
}

}  // namespace
