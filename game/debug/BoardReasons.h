#pragma once
// Why a board cannot be solved, in a designer's terms: which target cannot get which colour and why (no
// source of that colour and no mix that makes it; no cable long enough to span from any source to it; a
// socket nobody can drop a plug into). Each reason is stated only where it certainly holds.
#include <string>
#include <vector>

#include "game/debug/BoardModel.h"

namespace game {

// The colours the board's sources can give a network: each source colour (every colour of a switcher),
// the mixes of any two, "White" for three and more, "Black" for none.
std::vector<ElectroColorConfig*> ReachableColours(const BoardModel& model);

// One reason per line, most telling first; empty when none certainly holds.
std::vector<std::string> ExplainUnsolvable(const BoardModel& model);

}  // namespace game
