#pragma once
// The search over a board model: which socket each plug goes into (or none), under the pin rule, the
// cable lengths along the floor, the colour rules and the lasers. Every arrangement that satisfies them
// is offered to `accept` (the move orderer, which may still find it cannot be played); the search goes
// on until one is accepted or the state budget is spent.
#include <functional>
#include <vector>

#include "game/debug/BoardModel.h"

namespace game {

struct SearchOutcome {
    bool found = false;
    bool cutShort = false;  // the budget ran out first
    long states = 0;
    long offered = 0;  // arrangements satisfying the rules that were offered to `accept`
    BoardModel::Arrangement arrangement;
    std::vector<ElectroColorConfig*> shown;  // per source, the colour it must show
};

using ArrangementFilter =
    std::function<bool(const BoardModel::Arrangement&, const std::vector<ElectroColorConfig*>& shown)>;

SearchOutcome SearchBoard(const BoardModel& model, long maxStates, const ArrangementFilter& accept);

}  // namespace game
