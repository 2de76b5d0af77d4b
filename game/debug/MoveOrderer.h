#pragma once
// Turns an arrangement into moves a finger can play, in an order that works: a plug goes into a socket
// only once it is free, a carrier before what plugs into it, a plug laid on the floor after its cable's
// other end, plugs that trade places through the floor, and cables that feed a machine first (so a laser
// they switch off is out of the way before other cables cross its beam). For every move into a socket
// it finds where to hold the plug so that the game's own socket rule gives that socket and no other (a
// dropped plug takes the nearest free socket in reach; the plug's own old socket is free while it is held).
#include <optional>
#include <string>
#include <vector>

#include "game/debug/BoardModel.h"

namespace game {

class AttachementPointsConfig;
class CableConfig;
class InputConfig;
struct PlugMove;

// The game's tuning that decides which socket a held plug takes; without it, moves carry no goal.
struct DropRules {
    const AttachementPointsConfig* points = nullptr;
    const CableConfig* cable = nullptr;
    const InputConfig* input = nullptr;
};

struct OrderedMoves {
    bool playable = false;
    std::vector<PlugMove> moves;
    std::string why;  // when not playable: which plug cannot be dropped into which socket, and why
};

OrderedMoves OrderMoves(const BoardModel& model, const BoardModel::Arrangement& arrangement,
                        const std::vector<ElectroColorConfig*>& shown, const DropRules& rules);

}  // namespace game
