#pragma once
// Proves a board solvable and says how: searches which socket each plug should go into, under the pin
// rule (male into female), the cable length limits (a plug's cable must reach between its two ends,
// with a margin), free and unblocked sockets, and the colour rules of the network (sources pour into
// everything linked, two colours mix by the palette's table, three give "White", none "Black"). Used by
// the content check to prove every authored board solvable and by the bot to play it.
//
// Works on a spawned board (its objects created), reading the real components; it links nothing and
// changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"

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
    // Share of a cable's length limit the solver allows between its two plugs.
    static constexpr float kLengthMargin = 0.85f;
    static constexpr long kDefaultMaxStates = 2000000;

    LevelSolver(SegmentView& segment, const ElectroColorsConfig& colors);
    BoardSolution Solve(long maxStates = kDefaultMaxStates);

private:
    struct Tip;
    struct Socket;
    struct Model;
    SegmentView& _segment;
    const ElectroColorsConfig& _colors;
};

}  // namespace game
