#pragma once
// Proves a board solvable and says how, or says why not in a designer's terms. Three parts, each
// usable alone: the board model (BoardModel: what is on the board, read from the spawned components),
// the search over it (SearchBoard: which socket each plug goes into, under the pin rule, the cable
// lengths along the floor around boxes, the colour rules and the lasers), and the move orderer
// (OrderMoves: the moves in a playable order, each with where to hold the plug so that the game's own
// socket rule gives the socket meant). Used by the content check, which then proves the answer by
// playing it, and by the bot, which plays it.
//
// Works on a spawned board (its objects created), reading the real components; it links nothing and
// changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/debug/MoveOrderer.h"

namespace game {

class AttachementPoint;
class CableTipView;
class ElectroColorConfig;
class ElectroColorsConfig;
class ElectroColorSourceSwitcher;
class SegmentView;

struct PlugMove {
    CableTipView* tip = nullptr;
    AttachementPoint* socket = nullptr;  // nullptr: take the plug out and leave it on the floor
    // Without a socket: where on the floor to lay the plug (a plug carrying a socket that others use).
    std::optional<engine::Vec3> spot;
    // With a socket: where the plug's goal must be held for the game to give it that socket (unset
    // for a socket that moves: aim at it where it is then).
    std::optional<engine::Vec3> goal;
    // With a sliding socket: where along its slide to catch it (where the cable reaches best).
    std::optional<engine::Vec3> catchAt;
};

// A switching source must be plugged in while it shows this colour: it freezes on whatever colour it
// has when something is plugged in.
struct SwitcherCatch {
    ElectroColorSourceSwitcher* switcher = nullptr;
    ElectroColorConfig* color = nullptr;
};

struct BoardSolution {
    bool solved = false;
    // In an order the moves can be played in (carriers before what plugs into them).
    std::vector<PlugMove> moves;
    std::vector<SwitcherCatch> switcherColors;
    // For people: one line per move, or why the board cannot be solved.
    std::string description;
    long statesTried = 0;
    // The search ran out of its state budget: neither solvable nor unsolvable was shown.
    bool cutShort = false;
};

class LevelSolver {
public:
    static constexpr long kDefaultMaxStates = 2000000;

    // The socket rule's tuning comes from the running game's container when there is one.
    LevelSolver(SegmentView& segment, const ElectroColorsConfig& colors);
    LevelSolver(SegmentView& segment, const ElectroColorsConfig& colors, const DropRules& rules);
    BoardSolution Solve(long maxStates = kDefaultMaxStates);

private:
    SegmentView& _segment;
    const ElectroColorsConfig& _colors;
    DropRules _rules;
};

}  // namespace game
