#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/debug/LevelSolver.h"
#include "game/levels/SegmentView.h"
#include "tests/debug/BoardFixture.h"

namespace {

using namespace board_fixture;
using LevelSolverTest = BoardFixture;

struct SolverCase {
    const char* name;
    std::string board;
    bool solvable;
    std::size_t moves;
};

TEST_F(LevelSolverTest, BoardsAsTable) {
    ASSERT_NE(_colors, nullptr);
    const SolverCase cases[] = {
        {"one cable from a source to its target",
         Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Red") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         true, 2},
        {"the target wants a colour no source gives",
         Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Blue") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         false, 0},
        {"the only cable is too short for the distance",
         Box(kSource, "S", "-0.8", "Red") + "," + Box(kTarget, "T", "0.8", "Red") + "," +
             Cable("MicroCable", "C", "-0.2", "0.1"),
         false, 0},
        {"a spare cable is left where it lies",
         Box(kSource, "S", "-0.45", "Green") + "," + Box(kTarget, "T", "0.45", "Green") + "," +
             Cable("ShortCable", "A", "-0.55", "0.1") + "," + Cable("ShortCable", "B", "-0.55", "-0.5"),
         true, 2},
        {"two sources of different colours, one target socket: no mix can reach it",
         Box(kSource, "R", "-0.9", "Red") + "," + Box(kSource, "G", "-0.3", "Green") + "," +
             Box(kTarget, "T", "0.6", "Yellow") + "," + Cable("LongCable", "A", "-1.0", "-0.2") + "," +
             Cable("LongCable", "B", "-1.0", "-0.6"),
         false, 0},
        {"too far for one cable, and two plain cables cannot join",
         Box(kSource, "S", "-0.85", "Green") + "," + Box(kTarget, "T", "0.85", "Green") + "," +
             Cable("ShortCable", "A", "-0.85", "0.05") + "," + Cable("ShortCable", "B", "-0.3", "-0.55"),
         false, 0},
        {"the same reach through a socket on a cable: its plug is laid between the boxes",
         Box(kSource, "S", "-0.85", "Green") + "," + Box(kTarget, "T", "0.85", "Green") + "," +
             Cable("ShortSocketCable", "A", "-0.85", "0.05") + "," +
             Cable("ShortCable", "B", "-0.3", "-0.55"),
         true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game::BoardSolution solution = SolveBoard(c.board);
        EXPECT_EQ(solution.solved, c.solvable) << solution.description;
        if (c.solvable) {
            EXPECT_EQ(solution.moves.size(), c.moves) << solution.description;
            for (const auto& move : solution.moves) {
                ASSERT_TRUE(move.socket || move.spot) << solution.description;
                if (move.socket) {
                    EXPECT_NE(move.socket->IsMale(), move.tip->attachementPoint->IsMale());
                }
            }
        }
    }
}

TEST_F(LevelSolverTest, ASocketOnACableIsLaidBeforeWhatPlugsIntoItAndClearOfOtherSockets) {
    ASSERT_NE(_colors, nullptr);
    // A third box sits where the halfway point would be: the plug must not be laid within its reach. The
    // ends stand close enough for the plug to be laid clear of it with both cables slack.
    const game::BoardSolution solution =
        SolveBoard(Box(kSource, "S", "-0.6", "Green") + "," + Box(kSource, "Decoy", "0", "Blue") + "," +
                   Box(kTarget, "T", "0.6", "Green") + "," + Cable("ShortSocketCable", "A", "-0.6", "0.05") +
                   "," + Cable("ShortCable", "B", "-0.3", "-0.55"));
    ASSERT_TRUE(solution.solved) << solution.description;
    int laid = -1, intoCarrier = -1, ownOtherEnd = -1;
    for (std::size_t i = 0; i < solution.moves.size(); ++i) {
        const auto& move = solution.moves[i];
        const std::string tip = move.tip->GetGameObject().Path();
        if (move.spot) laid = static_cast<int>(i);
        if (move.socket && move.socket->GetGameObject().Path() == "Board/A/Tip1/Socket/Point")
            intoCarrier = static_cast<int>(i);
        if (tip == "Board/A/Tip0") ownOtherEnd = static_cast<int>(i);
    }
    ASSERT_GE(laid, 0) << solution.description;
    ASSERT_GE(intoCarrier, 0) << solution.description;
    EXPECT_EQ(solution.moves[laid].tip->GetGameObject().Path(), "Board/A/Tip1");
    EXPECT_LT(ownOtherEnd, laid) << solution.description;
    EXPECT_LT(laid, intoCarrier) << solution.description;
    const engine::Vec3 spot = *solution.moves[laid].spot;
    const engine::Vec3 decoy{500.0f, 0.0f, 500.75f};
    EXPECT_GT(glm::distance(engine::Vec2(spot.x, spot.z), engine::Vec2(decoy.x, decoy.z)), 0.6f)
        << solution.description;
}

// Two plugs that must trade sockets: one is parked on the floor first, and no move ever aims at a
// socket that still holds a plug.
TEST_F(LevelSolverTest, PlugsThatTradePlacesAreUntangledThroughTheFloor) {
    ASSERT_NE(_colors, nullptr);
    auto plugged = [](const std::string& name, const std::string& x, const std::string& from,
                      const std::string& to) {
        return R"({"template": "cables/ShortCable", "name": ")" + name + R"(", "position": [)" + x +
               R"(, 0.04, 0.1], "set": {"Tip0": {"CableTipAutoAttachOnStart": {"targetPoint": ")" + from +
               R"("}}, "Tip1": {"CableTipAutoAttachOnStart": {"targetPoint": ")" + to + R"("}}}})";
    };
    // Each cable joins a source to the target that wants the other colour.
    const game::BoardSolution solution =
        SolveBoard(Box(kSource, "R", "-0.8", "Red") + "," + Box(kTarget, "WantsRed", "-0.25", "Red") + "," +
                   Box(kTarget, "WantsBlue", "0.25", "Blue") + "," + Box(kSource, "B", "0.8", "Blue") + "," +
                   plugged("A", "-0.8", "R/Socket/Point", "WantsBlue/Socket/Point") + "," +
                   plugged("C", "0.0", "B/Socket/Point", "WantsRed/Socket/Point"));
    ASSERT_TRUE(solution.solved) << solution.description;
    // Replay the moves over who holds which socket now.
    std::map<const game::CableTipView*, const game::AttachementPoint*> in;
    for (const auto& move : solution.moves) in[move.tip] = move.tip->attachementPoint->GetConnectedPoint();
    bool parked = false;
    for (const auto& move : solution.moves) {
        if (move.socket) {
            for (const auto& [tip, socket] : in) {
                EXPECT_FALSE(tip != move.tip && socket == move.socket)
                    << move.tip->GetGameObject().Path() << " aimed at a socket held by "
                    << tip->GetGameObject().Path() << "\n"
                    << solution.description;
            }
        }
        if (!move.socket && !move.spot) parked = true;
        in[move.tip] = move.socket;
    }
    EXPECT_TRUE(parked) << solution.description;
}

TEST_F(LevelSolverTest, ASwitchingSourceIsCaughtOnTheColourTheTargetsNeed) {
    ASSERT_NE(_colors, nullptr);
    const game::BoardSolution solution =
        SolveBoard(R"({"template": "boxes/SwitchingSourceBox", "name": "W", "position": [-0.45, 0, 0.8]},)" +
                   Box(kTarget, "T", "0.45", "Blue") + "," + Cable("ShortCable", "C", "-0.55", "0.1"));
    ASSERT_TRUE(solution.solved) << solution.description;
    ASSERT_EQ(solution.switcherColors.size(), 1u);
    ASSERT_NE(solution.switcherColors[0].color, nullptr);
    EXPECT_EQ(solution.switcherColors[0].color->Id(), "Blue");
    EXPECT_EQ(solution.switcherColors[0].switcher->GetGameObject().Path(), "Board/W");
}

}  // namespace

namespace {

// A cable that feeds a machine is played early, but never before the carrier of the socket it plugs
// into has been laid: the chain source -> socket cable -> feed cable -> laser blocker.
TEST_F(LevelSolverTest, AFeedingCableWaitsForTheCarrierItPlugsInto) {
    ASSERT_NE(_colors, nullptr);
    const game::BoardSolution solution = SolveBoard(
        R"({"template": "boxes/TwinSourceBox", "name": "Sources", "position": [-0.45, 0, 0.8], "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "Blue"}}}},)"
        R"({"template": "boxes/TargetBox", "name": "WantsBlue", "position": [0.45, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Blue"}}}},)"
        R"({"template": "obstacles/LaserBlocker", "name": "Gate", "position": [0, 0, -0.95], "set": {"Beam0": {"LaserBeam": {"sizeOn": 1.8}}, "Power": {"position": [-0.7, 0, 0.3]}, "FeedCable": {"position": [-0.35, 0.02, 0.3], "rotation": [0, 0, 90]}}},)"
        R"({"template": "cables/ShortSocketCable", "name": "Carrier", "position": [-0.95, 0.04, 0.2], "rotation": [0, -90, 0]},)"
        R"({"template": "cables/ShortCable", "name": "Feed", "position": [-0.95, 0.04, -0.6], "rotation": [0, -90, 0]},)"
        R"({"template": "cables/ShortCable", "name": "Cable", "position": [0.75, 0.04, 0.2], "rotation": [0, -90, 0]})");
    ASSERT_TRUE(solution.solved) << solution.description;
    // Whenever a plug goes into a socket on a plug, that plug has already been placed.
    std::vector<const game::CableTipView*> placed;
    for (const game::PlugMove& move : solution.moves) {
        if (move.socket) {
            if (auto* carrier = move.socket->GetGameObject().GetComponentInParent<game::CableTipView>(true)) {
                EXPECT_NE(std::find(placed.begin(), placed.end(), carrier), placed.end())
                    << move.tip->GetGameObject().Path() << " went into "
                    << move.socket->GetGameObject().Path() << " before its carrier was placed\n"
                    << solution.description;
            }
        }
        placed.push_back(move.tip);
    }
}

// The plan is one of short drags: a cable lying between two sockets puts each plug into the socket beside
// it (crossing them over would tow the whole cable across the board, past a laser). Of a cable whose two
// plugs both go in, the one bound for a socket near a beam that stays on goes second, once the cable is
// held at its other end (played first, it tows the other plug, lying free, through the beam).
TEST_F(LevelSolverTest, PlugsGoToTheSocketsBesideThemAndTheOneNearABeamGoesLast) {
    ASSERT_NE(_colors, nullptr);
    auto path = [](const game::PlugMove& move) { return move.tip->GetGameObject().Path(); };
    auto into = [](const game::PlugMove& move) {
        return move.socket ? move.socket->GetGameObject().Path() : std::string("the floor");
    };
    // A laser gate across the middle; its feed cable lies along the left edge, one plug by the gate's
    // power input, the other by the twin source.
    const game::BoardSolution gate = SolveBoard(
        R"({"template": "boxes/TwinSourceBox", "name": "Sources", "position": [-0.45, 0, 0.8], "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "Blue"}}}},)"
        R"({"template": "boxes/TargetBox", "name": "WantsBlue", "position": [0.45, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Blue"}}}},)"
        R"({"template": "obstacles/LaserBlocker", "name": "Gate", "position": [0, 0, -0.95], "set": {"Beam0": {"LaserBeam": {"sizeOn": 1.8}}, "Power": {"position": [-0.7, 0, 0.3]}}},)"
        R"({"template": "cables/MediumCable", "name": "FeedCable", "position": [-0.95, 0.04, -1.0], "rotation": [0, -90, 0]},)"
        R"({"template": "cables/MediumCable", "name": "Cable", "position": [0.75, 0.04, -1.0], "rotation": [0, -90, 0]})");
    ASSERT_TRUE(gate.solved) << gate.description;
    std::map<std::string, std::string> gateInto;
    for (const game::PlugMove& move : gate.moves) gateInto[path(move)] = into(move);
    EXPECT_EQ(gateInto["Board/FeedCable/Tip0"], "Board/Gate/Power/Socket/Point") << gate.description;
    EXPECT_EQ(gateInto["Board/FeedCable/Tip1"], "Board/Sources/Left/Socket/Point") << gate.description;

    // A switcher's second beam runs diagonally to a decoy source, 0.25 from the left socket of a twin
    // source; the cable bound for that socket lies on the far side of the board.
    const game::BoardSolution diagonal = SolveBoard(
        R"({"template": "boxes/SourceBox", "name": "Red", "position": [-0.85, 0, 0.8], "set": {"": {"ElectroColorSource": {"output": "Red"}}}},)"
        R"({"template": "boxes/TwinSourceBox", "name": "RedGreen", "position": [-0.3, 0, 0.8], "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "Green"}}}},)"
        R"({"template": "boxes/MixTargetBox", "name": "WantsYellow", "position": [0.3, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Yellow"}}}},)"
        R"({"template": "boxes/SourceBox", "name": "Blue", "position": [0.85, 0, 0.8], "set": {"": {"ElectroColorSource": {"output": "Blue"}}}},)"
        R"({"template": "obstacles/LaserSwitcher", "name": "Switch", "position": [0, 0, -0.95], "set": {"Beam0": {"LaserBeam": {"sizeOn": 1.8}}, "Beam1": {"rotation": [0, -22.0, 0], "LaserBeam": {"sizeOn": 1.75}}, "Power": {"position": [0.7, 0, 0.3]}}},)"
        R"({"template": "cables/TinyCable", "name": "CableA", "position": [0.1, 0.04, 0.3]},)"
        R"({"template": "cables/ShortCable", "name": "CableB", "position": [0.45, 0.04, -1.1], "rotation": [0, -90, 0]},)"
        R"({"template": "cables/MediumCable", "name": "CableC", "position": [0.95, 0.04, 0.4], "rotation": [0, 90, 0]})");
    ASSERT_TRUE(diagonal.solved) << diagonal.description;
    int intoLeft = -1, otherEnd = -1;
    std::string cable;
    for (std::size_t m = 0; m < diagonal.moves.size(); ++m)
        if (into(diagonal.moves[m]) == "Board/RedGreen/Left/Socket/Point") {
            intoLeft = static_cast<int>(m);
            cable = diagonal.moves[m].tip->GetCable()->GetGameObject().Path();
        }
    ASSERT_GE(intoLeft, 0) << diagonal.description;
    for (std::size_t m = 0; m < diagonal.moves.size(); ++m)
        if (static_cast<int>(m) != intoLeft &&
            diagonal.moves[m].tip->GetCable()->GetGameObject().Path() == cable)
            otherEnd = static_cast<int>(m);
    ASSERT_GE(otherEnd, 0) << diagonal.description;
    EXPECT_LT(otherEnd, intoLeft) << diagonal.description;
}

// Nearest first, but a plug that sits in a socket keeps it: the free plug beside a taken socket goes to
// the free one farther off instead of taking that socket and sending its plug across the board.
TEST_F(LevelSolverTest, APlugInASocketKeepsItWhenAFreePlugBesideItCouldTakeIt) {
    ASSERT_NE(_colors, nullptr);
    const game::BoardSolution solution = SolveBoard(
        Box(kSource, "S", "-0.7", "Red") + "," +
        R"({"template": "boxes/RelayBox", "name": "Relay", "position": [0, 0, 0.8]},)" +
        Box(kTarget, "T", "0.7", "Red") + "," +
        R"({"template": "cables/ShortCable", "name": "CableA", "position": [-0.8, 0.04, 0.2], "set": {"Tip0": {"CableTipAutoAttachOnStart": {"targetPoint": "S/Socket/Point"}}, "Tip1": {"CableTipAutoAttachOnStart": {"targetPoint": "Relay/In/Socket/Point"}}}},)"
        R"({"template": "cables/ShortCable", "name": "Feed", "position": [0.85, 0.04, 0.3], "rotation": [0, 180, 0], "set": {"Tip1": {"CableTipAutoAttachOnStart": {"targetPoint": "T/Socket/Point"}}}})");
    ASSERT_TRUE(solution.solved) << solution.description;
    ASSERT_EQ(solution.moves.size(), 1u) << solution.description;
    EXPECT_EQ(solution.moves[0].tip->GetGameObject().Path(), "Board/Feed/Tip0") << solution.description;
    ASSERT_NE(solution.moves[0].socket, nullptr) << solution.description;
    EXPECT_EQ(solution.moves[0].socket->GetGameObject().Path(), "Board/Relay/Out/Socket/Point")
        << solution.description;
}

}  // namespace
