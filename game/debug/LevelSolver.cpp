/*
 * Solve reads the board into a BoardModel, then lets SearchBoard offer arrangements to a callback
 * that runs OrderMoves on them, so an arrangement counts as an answer when its moves can also be
 * played. The answer is then given twice, as data for the program and as text for people. On
 * failure the text gathers the reasons instead and the moves stay empty.
 */
#include "game/debug/LevelSolver.h"

#include <sstream>

#include "engine/container/Container.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/config/CableConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/InputConfig.h"
#include "game/debug/BoardModel.h"
#include "game/debug/BoardReasons.h"
#include "game/debug/BoardSearch.h"

namespace game {
namespace {

// Without a running engine the rules keep their defaults. Where one of the three is null, GoalFor
// gives neither a goal nor a reason, and the orderer then plays the move with PlugMove::goal
// unset.
DropRules RulesOfRunningGame() {
    DropRules rules;
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) {
        rules.points = engine->SceneContainer().Resolve<AttachementPointsConfig>();
        rules.cable = engine->SceneContainer().Resolve<CableConfig>();
        rules.input = engine->SceneContainer().Resolve<InputConfig>();
    }
    return rules;
}

}  // namespace

LevelSolver::LevelSolver(SegmentView& segment, const ElectroColorsConfig& colors)
    : LevelSolver(segment, colors, RulesOfRunningGame()) {}

// The segment and the colours are kept by reference and must outlive the solver; the rules are
// copied.
LevelSolver::LevelSolver(SegmentView& segment, const ElectroColorsConfig& colors, const DropRules& rules)
    : _segment(segment), _colors(colors), _rules(rules) {}

BoardSolution LevelSolver::Solve(long maxStates) {
    BoardSolution result;
    const BoardModel model = BoardModel::Build(_segment, _colors);
    if (model.targets.empty()) {
        result.description = "the board has no targets";
        return result;
    }
    OrderedMoves played;
    std::string unplayable;  // the first arrangement that met the rules but could not be played, and why
    const SearchOutcome outcome =
        SearchBoard(model, maxStates,
                    [&](const BoardModel::Arrangement& a, const std::vector<ElectroColorConfig*>& shown) {
                        // An arrangement that meets the rules but gets no playable order is turned
                        // down by returning false. The first reason met is kept for the failure
                        // text.
                        OrderedMoves moves = OrderMoves(model, a, shown, _rules);
                        if (!moves.playable && unplayable.empty()) unplayable = moves.why;
                        if (moves.playable) played = std::move(moves);
                        return played.playable;
                    });
    result.statesTried = outcome.states;
    if (!outcome.found) {
        std::ostringstream why;
        result.cutShort = outcome.cutShort;
        if (outcome.cutShort)
            why << "not proven within " << maxStates << " states (" << model.tips.size() << " plugs over "
                << model.RealSocketCount() << " sockets; raise --max-states to search further)";
        else
            why << "no arrangement of " << model.tips.size() << " plugs over " << model.RealSocketCount()
                << " sockets gives every target its colour (" << outcome.states << " states tried)";
        if (!unplayable.empty())
            why << "; the arrangements that would give them cannot be played: " << unplayable;
        // A search that ran out of states has proved nothing, so the reasons why the board is
        // unsolvable are added just when it ran to its end.
        if (!outcome.cutShort)
            for (const std::string& reason : ExplainUnsolvable(model)) why << "; " << reason;
        // Blocked sockets are named in both cases, as a hint to the designer; those flagged
        // isPlugPin are left out.
        for (const BoardModel::Socket& socket : model.sockets)
            if (!socket.usable && !socket.isPlugPin) why << "; " << PathOf(socket.point) << " is blocked";
        result.description = why.str();
        return result;
    }

    std::ostringstream text;
    result.moves = played.moves;
    for (const PlugMove& move : result.moves) {
        text << "  " << PathOf(move.tip) << " -> ";
        if (move.socket)
            text << PathOf(move.socket) << "\n";
        else if (move.spot)
            text << "floor at (" << move.spot->x << ", " << move.spot->z << ")\n";
        else
            text << "floor\n";
    }
    // outcome.shown runs parallel to model.sources, so the same index gives the colour a switcher
    // has to be caught on.
    for (std::size_t s = 0; s < model.sources.size(); ++s) {
        if (!model.sources[s].switcher) continue;
        result.switcherColors.push_back({model.sources[s].switcher, outcome.shown[s]});
        text << "  catch " << PathOf(model.sources[s].switcher) << " on "
             << (outcome.shown[s] ? outcome.shown[s]->Id() : std::string("(none)")) << "\n";
    }
    if (result.moves.empty()) text << "  (already solved)\n";
    // Set on this path alone: both early returns above leave it false.
    result.solved = true;
    result.description = text.str();
    return result;
}

}  // namespace game
