// Small boards as a new designer might write them, each with the verdict the content check must give:
// solvable, refused by a content rule (with its file, board and field), unsolvable with its reason, or
// not proven within the state budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "tests/debug/BoardFixture.h"

namespace {

using namespace board_fixture;

enum class Verdict { Solvable, Refused, Unsolvable, NotProven };

const char* Name(Verdict v) {
    switch (v) {
        case Verdict::Solvable:
            return "solvable";
        case Verdict::Refused:
            return "refused by a content rule";
        case Verdict::Unsolvable:
            return "unsolvable";
        case Verdict::NotProven:
            return "not proven";
    }
    return "?";
}

struct Judged {
    Verdict verdict;
    std::string text;
    game::BoardSolution solution;
};

class BoardVerdicts : public BoardFixture {
protected:
    // As the content check judges a board: the loader's field ranges first, then its rules, then the solver.
    Judged Judge(const std::string& children, long maxStates = game::LevelSolver::kDefaultMaxStates) {
        game::SegmentView* segment = nullptr;
        try {
            segment = Spawn(children);
        } catch (const engine::ContentError& fault) {
            return {Verdict::Refused, std::string(fault.what()) + "\n", {}};
        }
        const game::BoardModel model = game::BoardModel::Build(*segment, *_colors);
        const auto faults =
            game::CheckBoardRules(_engine->Content().Template("test/Board"), model, *_colors, _segments);
        if (!faults.empty()) {
            std::string text;
            for (const auto& fault : faults) text += std::string(fault.what()) + "\n";
            return {Verdict::Refused, text, {}};
        }
        game::BoardSolution solution = game::LevelSolver(*segment, *_colors).Solve(maxStates);
        const Verdict verdict = solution.solved     ? Verdict::Solvable
                                : solution.cutShort ? Verdict::NotProven
                                                    : Verdict::Unsolvable;
        return {verdict, solution.description, solution};
    }
};

std::string Switcher(const std::string& name, const std::string& x, const std::string& extra) {
    return R"({"template": "boxes/SwitchingSourceBox", "name": ")" + name + R"(", "position": [)" + x +
           R"(, 0, 0.8], "set": {"": {"ElectroColorSourceSwitcher": {"colors": ["Red", "Blue"])" + extra +
           "}}}}";
}

std::string Plugged(const std::string& kind, const std::string& name, const std::string& x,
                    const std::string& from, const std::string& to) {
    return R"({"template": "cables/)" + kind + R"(", "name": ")" + name + R"(", "position": [)" + x +
           R"(, 0.04, 0.1], "set": {"Tip0": {"CableTipAutoAttachOnStart": {"targetPoint": ")" + from +
           R"("}}, "Tip1": {"CableTipAutoAttachOnStart": {"targetPoint": ")" + to + R"("}}}})";
}

// A plain block standing on the floor (x, z its centre; w, d its width and depth).
std::string Block(const std::string& x, const std::string& z, const std::string& w, const std::string& d) {
    return R"({"name": "Block", "layer": "Obstacles", "position": [)" + x + ", 0.25, " + z +
           R"(], "components": [{"type": "BoxCollider", "size": [)" + w + ", 0.5, " + d + "]}]}";
}

struct Case {
    const char* name;
    std::string board;
    Verdict verdict;
    std::vector<std::string> says;  // pieces the verdict's text must hold
    long maxStates = game::LevelSolver::kDefaultMaxStates;
};

TEST_F(BoardVerdicts, KnownBoardsGetTheirVerdictAndReason) {
    ASSERT_NE(_colors, nullptr);
    ASSERT_NE(_segments, nullptr);
    const std::string redToRed = Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Red");
    const Case cases[] = {
        {"one cable from a source to its target",
         redToRed + "," + Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Solvable,
         {"Board/C/Tip0", "Board/C/Tip1"}},
        {"a switcher that starts plugged in on the wrong colour is unplugged and caught again",
         Switcher("W", "-0.45", "") + "," + Box(kTarget, "T", "0.45", "Blue") + "," +
             Plugged("ShortCable", "C", "-0.5", "W/Socket/Point", "T/Socket/Point"),
         Verdict::Solvable,
         {"catch Board/W on Blue"}},
        // Content rules: each names the file (the board's) and the field. Speed multipliers are refused
        // by the loader already, with the same rule wherever the component stands.
        {"a switcher's speed multiplier of 0",
         Switcher("W", "-0.45", R"(, "speedMultiplier": 0)") + "," + Box(kTarget, "T", "0.45", "Blue") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Refused,
         {"test/Board.json at /children/1/set//ElectroColorSourceSwitcher/speedMultiplier: ",
          "must be above 0, found 0"}},
        {"a negative speed multiplier on a sliding socket",
         redToRed +
             R"(, {"template": "boxes/SlidingSocket", "name": "Slide", "position": [0, 0.3, 0.6], "set": {"Mover": {"AttachementPointMover": {"speedMultiplier": -1}}}},)" +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Refused,
         {"test/Board.json at /children/3/set/Mover/AttachementPointMover/speedMultiplier: ",
          "must be above 0, found -1"}},
        {"a sliding socket that stands still",
         redToRed +
             R"(, {"template": "boxes/SlidingSocket", "name": "Slide", "position": [0, 0.3, 0.6], "set": {"Mover": {"AttachementPointMover": {"speedMultiplier": 0}}}},)" +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Refused,
         {"/Mover/AttachementPointMover/speedMultiplier: ", "must be above 0, found 0"}},
        {"a negative slide length",
         redToRed +
             R"(, {"template": "boxes/SlidingSocket", "name": "Slide", "position": [0, 0.3, 0.6], "set": {"Mover": {"AttachementPointMover": {"moveDistance": -0.2}}}},)" +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Refused,
         {"AttachementPointMover.moveDistance of Mover is -0.2", "0 or more"}},
        {"a switcher that switches faster than the board's check waits",
         Switcher("W", "-0.45", R"(, "speedMultiplier": 2)") + "," + Box(kTarget, "T", "0.45", "Blue") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Refused,
         {"shows each colour for 0.75 s", "check delay of 1 s"}},
        {"a target colour that no mixing of the board's sources gives",
         Box(kSource, "R", "-0.8", "Red") + "," + Box(kSource, "B", "-0.3", "Blue") + "," +
             Box(kTarget, "T", "0.6", "Yellow") + "," + Cable("LongCable", "A", "-1.0", "-0.2"),
         Verdict::Refused,
         {"ElectroColorTarget.expectedColor of T is Yellow", "(Red, Blue)"}},
        {"a cable that starts plugged at both ends farther apart than it stretches",
         Box(kSource, "S", "-0.8", "Red") + "," + Box(kTarget, "T", "0.8", "Red") + "," +
             Plugged("MicroCable", "C", "-0.2", "S/Socket/Point", "T/Socket/Point"),
         Verdict::Refused,
         {"cable C starts plugged into Board/S/Socket/Point and Board/T/Socket/Point", "stretches only 0.4"}},
        // Unsolvable, with the reason in a designer's terms.
        {"a block in the way: the straight line is short enough, the way around it is not",
         Box(kSource, "S", "-0.5", "Red") + "," + Box(kTarget, "T", "0.5", "Red") + "," +
             Block("0", "0.55", "0.6", "0.5") + "," + Cable("ShortCable", "C", "-0.55", "-0.3"),
         Verdict::Unsolvable,
         {"target Board/T cannot get Red: no cable is long enough to span Board/S/Socket/Point to "
          "Board/T/Socket/Point",
          "around the boxes"}},
        {"a span the cable covers only pulled taut: longer than the chain as laid out, under its limit",
         Box(kSource, "S", "-0.5", "Red") + "," + Box(kTarget, "T", "0.65", "Red") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Unsolvable,
         {"no cable is long enough to span Board/S/Socket/Point to Board/T/Socket/Point",
          "the longest cable spans 1.1"}},
        {"the target's only socket is blocked",
         redToRed + "," + Block("0.45", "0.62", "0.2", "0.1") + "," +
             Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Unsolvable,
         {"every socket of it (Board/T/Socket/Point) is blocked by an obstacle"}},
        {"a socket nobody can drop a plug into: an earlier free socket in the same place always takes the "
         "plug",
         Box(kSource, "S", "-0.45", "Red") +
             R"(, {"template": "boxes/Socket", "name": "Decoy", "position": [0.45, 0.3, 0.75]},)" +
             Box(kTarget, "T", "0.45", "Red") + "," + Cable("ShortCable", "C", "-0.55", "0.1"),
         Verdict::Unsolvable,
         {"cannot be dropped into Board/T/Socket/Point: held there, it goes into Board/Decoy/Point"}},
        {"a search cut short is not a verdict",
         redToRed + "," + Cable("ShortCable", "A", "-0.55", "0.1") + "," +
             Cable("ShortCable", "B", "-0.55", "-0.5"),
         Verdict::NotProven,
         {"not proven within 3 states"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Judged judged = Judge(c.board, c.maxStates);
        EXPECT_EQ(Name(judged.verdict), std::string(Name(c.verdict))) << judged.text;
        for (const std::string& piece : c.says)
            EXPECT_NE(judged.text.find(piece), std::string::npos) << "missing \"" << piece << "\" in:\n"
                                                                  << judged.text;
    }
}

// Plug pins are not sockets: a refusal counts only the sockets plugs go into.
TEST_F(BoardVerdicts, ARefusalCountsOnlyRealSockets) {
    ASSERT_NE(_colors, nullptr);
    const Judged judged =
        Judge(Box(kSource, "S", "-0.45", "Red") + "," + Box(kTarget, "T", "0.45", "Blue") + "," +
              Box(kSource, "B", "0.9", "Green") + "," + Cable("ShortCable", "C", "-0.55", "0.1"));
    // Green and Red mix to Yellow, never Blue: refused by the colour rule; without it, the solver's count.
    ASSERT_EQ(Name(judged.verdict), std::string(Name(Verdict::Refused))) << judged.text;
    const game::BoardSolution solution = game::LevelSolver(*_board, *_colors).Solve();
    EXPECT_NE(solution.description.find("2 plugs over 3 sockets"), std::string::npos) << solution.description;
}

// The solver's moves hold each plug where the game's own rule gives the socket meant, also when a
// neighbouring socket earlier in the board's order is in reach.
TEST_F(BoardVerdicts, EveryMoveIsHeldWhereTheGameGivesItsSocket) {
    ASSERT_NE(_colors, nullptr);
    // A mixing target: its socket B lies beside socket A, which comes first.
    const Judged judged = Judge(
        Box(kSource, "R", "-0.9", "Red") + "," + Box(kSource, "G", "-0.35", "Green") + "," +
        R"({"template": "boxes/MixTargetBox", "name": "T", "position": [0.5, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Yellow"}}}},)" +
        Cable("MediumCable", "A", "-0.9", "0.1") + "," + Cable("MediumCable", "B", "-0.35", "-0.4"));
    ASSERT_EQ(Name(judged.verdict), std::string(Name(Verdict::Solvable))) << judged.text;
    for (const game::PlugMove& move : judged.solution.moves) {
        if (!move.socket) continue;
        ASSERT_TRUE(move.goal) << move.tip->GetGameObject().Path();
    }
}

}  // namespace

namespace {

// A sliding socket is judged over its whole slide, not where it happens to be when the board is read:
// here it is at the far end of its slide, out of the cable's reach, and reachable at the near end.
TEST_F(BoardVerdicts, ASlidingSocketIsCaughtWhereItsCableReaches) {
    ASSERT_NE(_colors, nullptr);
    const Judged judged = Judge(
        Box(kSource, "S", "-0.2", "Red") + "," +
        R"({"template": "boxes/SlidingTargetBox", "name": "T", "position": [0.4, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Red"}}, "Slider/Mover": {"AttachementPointMover": {"timeOffset": 1.07}}}},)" +
        Cable("TinyCable", "C", "-0.2", "0.3"));
    const auto* socket = _board->GetGameObject().GetTransform().Find("T/Slider/Mover/Socket/Point");
    ASSERT_NE(socket, nullptr);
    // Out of reach now: 0.7 or more from the source socket at -0.2, where the cable spans 0.5 (as laid out).
    ASSERT_GT(socket->Position().x - 500.0f, 0.5f) << "the slider should be toward its far end";
    ASSERT_EQ(Name(judged.verdict), std::string(Name(Verdict::Solvable))) << judged.text;
    bool caught = false;
    for (const game::PlugMove& move : judged.solution.moves)
        if (move.socket && move.socket->GetGameObject().Path() == "Board/T/Slider/Mover/Socket/Point") {
            ASSERT_TRUE(move.catchAt) << judged.text;
            EXPECT_LT(move.catchAt->x - 500.0f, 0.3f) << judged.text;
            caught = true;
        }
    EXPECT_TRUE(caught) << judged.text;
}

}  // namespace
