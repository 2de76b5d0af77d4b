#include "game/debug/MoveOrderer.h"

#include <algorithm>
#include <functional>

#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/AttachementPointMover.h"
#include "game/cables/AttachementPointsController.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/config/CableConfig.h"
#include "game/config/InputConfig.h"
#include "game/debug/LevelSolver.h"
#include "game/levels/SegmentView.h"

namespace game {
namespace {

struct Step {
    int tip;
    bool park;  // out onto the floor first, to free its socket (or to let a switcher cycle again)
};

// Where around a socket a finger may hold a plug: straight at it first, then a little aside (a
// neighbour at the same distance, earlier in the board's order, would take the plug on a tie).
const engine::Vec2 kNudges[] = {{0, 0},        {0, 0.15f},     {0, -0.15f},   {0.15f, 0},
                                {-0.15f, 0},   {0, 0.3f},      {0.1f, 0.1f},  {-0.1f, 0.1f},
                                {0.1f, -0.1f}, {-0.1f, -0.1f}, {0.2f, 0},     {-0.2f, 0},
                                {0.3f, 0},     {-0.3f, 0},     {0.35f, 0.1f}, {-0.35f, 0.1f}};

class Orderer {
public:
    Orderer(const BoardModel& m, const BoardModel::Arrangement& a,
            const std::vector<ElectroColorConfig*>& shown, const DropRules& rules)
        : _m(m), _a(a), _shown(shown), _rules(rules), _now(m.tips.size()) {
        for (std::size_t t = 0; t < m.tips.size(); ++t) _now[t] = m.tips[t].current;
    }

    OrderedMoves Run() {
        OrderedMoves out;
        const std::size_t n = _m.tips.size();
        // A plug moves when it changes socket, or when it must be laid at a floor spot.
        std::vector<std::optional<engine::Vec3>> spot(n);
        for (std::size_t t = 0; t < n; ++t)
            if (_a.choice[t] < 0)
                if (auto place = _m.TipPlace(_a, static_cast<int>(t)); place && place->fixed)
                    spot[t] = place->at;
        std::vector<int> remaining;
        std::vector<Step> order;
        for (std::size_t t = 0; t < n; ++t) {
            if (_a.choice[t] != _m.tips[t].current || spot[t]) {
                remaining.push_back(static_cast<int>(t));
            } else if (NeedsReplug(static_cast<int>(t))) {
                // It stays in a switcher that shows the wrong colour: out first, so that the switcher
                // cycles again, and back in on the right colour.
                order.push_back({static_cast<int>(t), true});
                _now[t] = -1;
                remaining.push_back(static_cast<int>(t));
            }
        }
        // Of a cable whose two plugs both go into sockets, one goes first while the other still lies free,
        // and that drag tows the free plug along behind it wherever the finger goes. So the plug whose
        // socket is nearer a beam that stays on goes second, when the cable is held at its other end and
        // lies away from the beam; else the one with the shorter way first. Near means within a cable's
        // sag of the beam; a shorter way, by more than a hand's slack.
        const auto poured = _m.Pour(_a, _shown);
        auto way = [&](int t) {
            const int s = _a.choice[t];
            const engine::Vec3 from = _m.tips[t].point->GetConnectPosition();
            const engine::Vec3 to =
                s >= 0 ? _m.sockets[s].point->GetConnectPosition() : spot[t].value_or(from);
            return glm::distance(engine::Vec2(from.x, from.z), engine::Vec2(to.x, to.z));
        };
        auto beamClearance = [&](int t) {
            const engine::Vec3 to = _m.sockets[_a.choice[t]].point->GetConnectPosition();
            return _m.DistanceToBeamOn(engine::Vec2(to.x, to.z), poured);
        };
        constexpr float kNearBeam = 0.5f;
        constexpr float kSlack = 0.1f;
        for (std::size_t i = 0; i + 1 < remaining.size(); ++i)
            for (std::size_t j = i + 1; j < remaining.size(); ++j) {
                const int a = remaining[i], b = remaining[j];
                if (_m.otherEnd[a] != b || _a.choice[a] < 0 || _a.choice[b] < 0 || _m.tips[a].current >= 0 ||
                    _m.tips[b].current >= 0)
                    continue;
                const float nearA = beamClearance(a), nearB = beamClearance(b);
                const bool swap = std::min(nearA, nearB) < kNearBeam && std::abs(nearA - nearB) > kSlack
                                      ? nearA < nearB
                                      : way(b) + kSlack < way(a);
                if (swap) std::swap(remaining[i], remaining[j]);
            }
        auto isRemaining = [&](int t) {
            return t >= 0 && std::find(remaining.begin(), remaining.end(), t) != remaining.end();
        };
        auto ready = [&](int t) {
            if (spot[t]) return !isRemaining(_m.otherEnd[t]);
            const int target = _a.choice[t];
            if (target < 0) return true;
            for (std::size_t u = 0; u < n; ++u)
                if (static_cast<int>(u) != t && _now[u] == target) return false;
            return !isRemaining(_m.sockets[target].carrierTip);
        };
        // Among the moves that can be played now, those of cables feeding a machine go first.
        auto feeds = [&](int t) {
            for (std::size_t u = 0; u < n; ++u)
                if (_m.tips[u].cableIndex == _m.tips[t].cableIndex && _a.choice[u] >= 0 &&
                    std::find(_m.machineInputs.begin(), _m.machineInputs.end(),
                              _m.sockets[_a.choice[u]].point->assosiatedConnector) != _m.machineInputs.end())
                    return true;
            return false;
        };
        // A move is taken when it can be played now and the socket rule lets its plug reach its socket
        // from here (a socket beside an earlier free one may need that one filled first); among those,
        // the moves of cables feeding a machine first (a laser they switch off is then out of the way
        // before other cables are dragged across its beam).
        std::vector<std::optional<engine::Vec3>> goal(n);
        std::string why;
        auto reachable = [&](int t) {
            if (_a.choice[t] < 0 || spot[t]) return true;
            std::string reason;
            goal[t] = GoalFor(t, _a.choice[t], reason);
            if (!goal[t] && !reason.empty()) {
                if (why.empty()) why = reason;
                return false;
            }
            return true;
        };
        auto emit = [&](int t, bool park) {
            PlugMove move{_m.tips[t].view, nullptr, std::nullopt, std::nullopt, std::nullopt};
            if (!park) {
                move.socket = _a.choice[t] >= 0 ? _m.sockets[_a.choice[t]].point : nullptr;
                move.spot = spot[t];
                if (move.socket) move.goal = goal[t];
                if (move.socket) move.catchAt = _m.BestCatch(_a, t);
            }
            out.moves.push_back(move);
        };
        // The layout move by move: where each plug is after the moves so far (in a socket, laid at its
        // spot, still where it lay at the start, or unknown: taken out onto the floor, or towed along by
        // a drag of its cable's other plug), and whether every cable whose two ends are known keeps out
        // of the beams that are on then. The beams are judged on the power of that moment, not of the
        // final layout: a blocker fed through a network that gets its source only later is still on.
        std::vector<bool> laid(n, false), unknown(n, false);
        for (const Step& step : order)
            if (step.park) unknown[step.tip] = true;
        std::function<std::optional<engine::Vec3>(int, int)> placeNow = [&](int u, int depth) {
            if (depth > 16) return std::optional<engine::Vec3>{};
            if (_now[u] >= 0) {
                const BoardModel::Socket& socket = _m.sockets[_now[u]];
                if (socket.carrierTip >= 0) return placeNow(socket.carrierTip, depth + 1);
                return std::optional<engine::Vec3>{socket.point->GetConnectPosition()};
            }
            if (laid[u]) return spot[u];
            if (unknown[u]) return std::optional<engine::Vec3>{};
            return std::optional<engine::Vec3>{_m.tips[u].point->GetConnectPosition()};
        };
        auto apply = [&](int t, bool park) {
            const int other = _m.otherEnd[t];
            if (other >= 0 && _now[other] < 0 && !laid[other]) unknown[other] = true;
            if (park || (_a.choice[t] < 0 && !spot[t])) {
                _now[t] = -1;
                unknown[t] = true;
            } else {
                _now[t] = _a.choice[t];
                laid[t] = _a.choice[t] < 0;
                unknown[t] = false;
            }
        };
        auto layoutClear = [&](std::string& blocked) {
            BoardModel::Arrangement at;
            at.choice = _now;
            at.occupant.assign(_m.sockets.size(), -1);
            for (std::size_t u = 0; u < n; ++u)
                if (_now[u] >= 0) at.occupant[_now[u]] = static_cast<int>(u);
            const auto pouredNow = _m.Pour(at, _shown);
            // A cable nobody has touched yet lies as it was put down; the others lie roughly along the line
            // between their ends.
            for (std::size_t c = 0; c < _m.cables.size(); ++c) {
                std::vector<engine::Vec2> ends;
                bool placed = false;
                for (std::size_t u = 0; u < n; ++u)
                    if (_m.tips[u].cableIndex == static_cast<int>(c)) {
                        if (auto place = placeNow(static_cast<int>(u), 0))
                            ends.push_back({place->x, place->z});
                        placed = placed || _now[u] >= 0 || laid[u];
                    }
                if (placed && ends.size() == 2 && _m.LineCrossesBeamOn(ends[0], ends[1], pouredNow)) {
                    blocked = _m.cables[c]->GetGameObject().Path();
                    return false;
                }
            }
            return true;
        };
        // Whether the layout stays clear of the beams after this move; when not, why (the first such).
        auto clearAfter = [&](int t, bool park) {
            const std::vector<int> nowBefore = _now;
            const std::vector<bool> laidBefore = laid, unknownBefore = unknown;
            apply(t, park);
            std::string blocked;
            const bool clear = layoutClear(blocked);
            _now = nowBefore;
            laid = laidBefore;
            unknown = unknownBefore;
            if (!clear && why.empty())
                why = "after moving " + PathOf(_m.tips[t].view) + ", cable " + blocked +
                      " lies across a laser beam that is still on";
            return clear;
        };
        for (const Step& step : order) emit(step.tip, step.park);
        // A plug laid on the floor to carry a socket goes down as late as it can, just before what plugs
        // into it, so that no other drag pulls it out of place meanwhile; unless a feeding cable needs it.
        auto carriesFeed = [&](int t) {
            for (int s : _m.carried[t])
                if (_a.occupant[s] >= 0 && feeds(_a.occupant[s])) return true;
            return false;
        };
        while (!remaining.empty()) {
            auto it = std::find_if(remaining.begin(), remaining.end(), [&](int t) {
                return ready(t) && (feeds(t) || (spot[t] && carriesFeed(t))) && reachable(t) &&
                       clearAfter(t, false);
            });
            if (it == remaining.end())
                it = std::find_if(remaining.begin(), remaining.end(), [&](int t) {
                    return ready(t) && !spot[t] && reachable(t) && clearAfter(t, false);
                });
            if (it == remaining.end())
                it = std::find_if(remaining.begin(), remaining.end(),
                                  [&](int t) { return ready(t) && reachable(t) && clearAfter(t, false); });
            if (it != remaining.end()) {
                emit(*it, false);
                apply(*it, false);
                remaining.erase(it);
                continue;
            }
            if (std::any_of(remaining.begin(), remaining.end(), ready)) {
                // Ready, but the socket rule gives every one of them another socket, or every one of
                // them would leave a cable across a beam that is on: not playable.
                out.why = why;
                return out;
            }
            const int t = remaining.front();
            // Every plug waits for another's socket (two plugs that trade places): park one on the floor.
            int holder = -1;
            for (std::size_t u = 0; u < n; ++u)
                if (static_cast<int>(u) != t && _a.choice[t] >= 0 && _now[u] == _a.choice[t])
                    holder = static_cast<int>(u);
            if (holder >= 0) {
                if (!clearAfter(holder, true)) {
                    out.why = why;
                    return out;
                }
                emit(holder, true);
                apply(holder, true);
                continue;
            }
            // Waiting on each other otherwise (plugs laid on the floor, carriers): play it as it comes.
            if (!reachable(t) || !clearAfter(t, false)) {
                out.why = why;
                return out;
            }
            emit(t, false);
            apply(t, false);
            remaining.erase(remaining.begin());
        }
        out.playable = true;
        return out;
    }

private:
    bool NeedsReplug(int t) const {
        const int s = _m.tips[t].current;
        if (s < 0) return false;
        for (std::size_t k = 0; k < _m.sources.size(); ++k)
            if (_m.sources[k].switcher && _m.sources[k].socket == s && _shown[k] != _m.sources[k].shown)
                return true;
        return false;
    }

    // Whether the point can take a plug while tip `held` is held: the socket that plug came out of is
    // free again by then.
    bool Free(const AttachementPoint& point, int held) const {
        const int s = _m.SocketOf(&point);
        if (s < 0) return point.CanAttach();
        if (!_m.sockets[s].usable) return false;
        if (_m.sockets[s].isPlugPin) {
            const int u = _m.TipOf(&point);
            return u < 0 || _now[u] < 0;
        }
        for (std::size_t u = 0; u < _now.size(); ++u)
            if (_now[u] == s && static_cast<int>(u) != held) return false;
        return true;
    }

    // Where to hold tip t's plug so that the game gives it socket s; none (with a reason) when every
    // place near s gives another socket first.
    std::optional<engine::Vec3> GoalFor(int t, int s, std::string& why) const {
        if (!_rules.points || !_rules.cable || !_rules.input) return std::nullopt;
        const AttachementPoint* socket = _m.sockets[s].point;
        // A socket that moves (on a plug, or sliding) is aimed at where it is when the plug comes.
        if (_m.sockets[s].carrierTip >= 0 ||
            socket->GetGameObject().GetComponentInParent<AttachementPointMover>(true))
            return std::nullopt;
        std::vector<AttachementPoint*> points;
        for (const BoardModel::Socket& k : _m.sockets) points.push_back(k.point);
        const engine::Vec3 at = socket->GetConnectPosition();
        const float floorY = _m.segment ? _m.segment->GetGameObject().GetTransform().Position().y : 0.0f;
        AttachementPoint* first = nullptr;
        for (const engine::Vec2& nudge : kNudges) {
            const engine::Vec3 goal{at.x + nudge.x, floorY + _rules.input->raycastNormalOffset,
                                    at.z - _rules.cable->floorMovementDisplacement + nudge.y};
            AttachementPoint* taken = AttachementPointsController::ChooseSocket(
                points, *_m.tips[t].point, goal, *_rules.points, *_rules.cable,
                [this, t](const AttachementPoint& p) { return Free(p, t); });
            if (taken == socket) return goal;
            if (!first) first = taken;
        }
        why = "plug " + PathOf(_m.tips[t].view) + " cannot be dropped into " + PathOf(socket) +
              ": held there, it goes into " + (first ? PathOf(first) : std::string("no socket")) +
              " (the nearest free socket in reach)";
        return std::nullopt;
    }

    const BoardModel& _m;
    const BoardModel::Arrangement& _a;
    const std::vector<ElectroColorConfig*>& _shown;
    const DropRules& _rules;
    std::vector<int> _now;
};

}  // namespace

OrderedMoves OrderMoves(const BoardModel& model, const BoardModel::Arrangement& arrangement,
                        const std::vector<ElectroColorConfig*>& shown, const DropRules& rules) {
    return Orderer(model, arrangement, shown, rules).Run();
}

}  // namespace game
