#include "game/debug/LevelSolver.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorSource.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/LaserBeam.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/LaserObstacleBlocker.h"
#include "game/obstacles/LaserObstacleSwitcher.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {

struct LevelSolver::Tip {
    CableTipView* view;
    AttachementPoint* point;
    CableView* cable;
    int cableIndex;
    int current;  // socket index it sits in now, or -1
};

struct LevelSolver::Socket {
    AttachementPoint* point;
    int carrierTip;  // the tip whose plug carries this socket (it moves with it), or -1
    int cableIndex;  // the cable it belongs to, or -1
    bool usable;     // not blocked, not hidden
};

namespace {

std::string NameOf(const engine::Component* c) { return c ? c->GetGameObject().Path() : "(none)"; }

}  // namespace

LevelSolver::LevelSolver(SegmentView& segment, const ElectroColorsConfig& colors) : _segment(segment), _colors(colors) {}

BoardSolution LevelSolver::Solve(long maxStates) {
    BoardSolution result;
    engine::GameObject& root = _segment.GetGameObject();

    // ---- the board as the solver sees it --------------------------------------------------------
    std::vector<CableView*> cables = root.GetComponentsInChildren<CableView>();
    std::vector<Tip> tips;
    std::vector<Socket> sockets;
    std::unordered_map<const AttachementPoint*, int> socketIndex;
    for (AttachementPoint* point : root.GetComponentsInChildren<AttachementPoint>()) {
        socketIndex[point] = static_cast<int>(sockets.size());
        sockets.push_back({point, -1, -1, !point->IsBlocked()});
    }
    for (std::size_t c = 0; c < cables.size(); ++c) {
        for (CableTipView* view : cables[c]->GetTips()) {
            if (!view->GetGameObject().ActiveInHierarchy() || !view->attachementPoint) continue;
            if (!view->attachementPoint->CanPickUp()) continue;
            tips.push_back({view, view->attachementPoint, cables[c], static_cast<int>(c), -1});
        }
        for (AttachementPoint* point : cables[c]->GetGameObject().GetComponentsInChildren<AttachementPoint>())
            if (auto it = socketIndex.find(point); it != socketIndex.end()) sockets[it->second].cableIndex = static_cast<int>(c);
    }
    std::unordered_map<const AttachementPoint*, int> tipOfPoint;
    for (std::size_t t = 0; t < tips.size(); ++t) tipOfPoint[tips[t].point] = static_cast<int>(t);
    for (std::size_t s = 0; s < sockets.size(); ++s) {
        // A socket on a plug's object goes wherever that plug goes.
        if (CableTipView* carrier = sockets[s].point->GetGameObject().GetComponentInParent<CableTipView>(true))
            for (std::size_t t = 0; t < tips.size(); ++t)
                if (tips[t].view == carrier && tips[t].point != sockets[s].point) sockets[s].carrierTip = static_cast<int>(t);
    }
    for (Tip& tip : tips)
        if (AttachementPoint* partner = tip.point->GetConnectedPoint())
            if (auto it = socketIndex.find(partner); it != socketIndex.end()) tip.current = it->second;

    // Colour network: links as they are now, minus the ones held by plugs the solver may move.
    std::vector<ElectroColorConnector*> connectors;
    std::unordered_map<const ElectroColorConnector*, int> nodeOf;
    auto node = [&](ElectroColorConnector* c) {
        auto [it, added] = nodeOf.emplace(c, static_cast<int>(connectors.size()));
        if (added) connectors.push_back(c);
        return it->second;
    };
    for (ElectroColorConnector* c : root.GetComponentsInChildren<ElectroColorConnector>(true)) node(c);
    // Links by connector; connectors reached through a link (outside the board) are added as they come.
    std::vector<std::vector<int>> baseLinks;
    std::set<std::pair<int, int>> movable;
    for (const Tip& tip : tips) {
        if (tip.current < 0) continue;
        ElectroColorConnector* a = tip.point->assosiatedConnector;
        ElectroColorConnector* b = sockets[tip.current].point->assosiatedConnector;
        if (a && b) {
            movable.insert({node(a), node(b)});
            movable.insert({node(b), node(a)});
        }
    }
    for (std::size_t i = 0; i < connectors.size(); ++i)
        for (ElectroColorConnector* to : connectors[i]->GetAttachedConnectors()) {
            const int j = node(to);
            if (baseLinks.size() < connectors.size()) baseLinks.resize(connectors.size());
            if (!movable.count({static_cast<int>(i), j})) baseLinks[i].push_back(j);
        }

    struct SourceNode {
        int node;
        std::vector<ElectroColorConfig*> choices;  // a switching source may be caught on any of its colours
        ElectroColorSourceSwitcher* switcher = nullptr;
    };
    std::vector<SourceNode> sources;
    for (ElectroColorSource* source : root.GetComponentsInChildren<ElectroColorSource>()) {
        ElectroColorConnector* base = source->GetBaseConnector();
        if (!base) base = source->GetGameObject().GetComponentInChildren<ElectroColorConnector>(true);
        if (!base || !source->output) continue;
        SourceNode s{node(base), {source->output}};
        // One that already has a plug in stays frozen on its colour.
        if (auto* switcher = source->GetGameObject().GetComponent<ElectroColorSourceSwitcher>();
            switcher && switcher->colors.size() > 1 && !source->IsApplyingColor()) {
            s.choices = switcher->colors;
            s.switcher = switcher;
        }
        sources.push_back(s);
    }
    struct TargetNode {
        ElectroColorTarget* target;
        int node;
    };
    std::vector<TargetNode> targets;
    for (ElectroColorTarget* target : _segment.GetTargetsInSegment()) {
        ElectroColorConnector* base = target->GetBaseConnector();
        if (!base) base = target->GetGameObject().GetComponentInChildren<ElectroColorConnector>(true);
        if (base) targets.push_back({target, node(base)});
    }
    // Every connector the search can meet is known now.
    baseLinks.resize(connectors.size());
    if (targets.empty()) {
        result.description = "the board has no targets";
        return result;
    }

    // ---- search ---------------------------------------------------------------------------------
    // choice[t]: socket index, or -1 for "lying free".
    std::vector<int> choice(tips.size(), -1);
    std::vector<int> occupant(sockets.size(), -1);
    ElectroColorConfig* black = _colors.GetEmptyColor();
    ElectroColorConfig* white = _colors.GetColorById(ElectroColorsConfig::kFallbackMixId);

    // Where a plug ends up: fixed (in a socket, or laid at a floor spot because something plugs into the
    // socket it carries) or lying free, dragged wherever its cable goes and constraining nothing.
    struct Place {
        bool fixed = false;
        engine::Vec3 at{0.0f};
    };
    std::vector<int> otherEnd(tips.size(), -1);
    for (std::size_t a = 0; a < tips.size(); ++a)
        for (std::size_t b = 0; b < tips.size(); ++b)
            if (a != b && tips[a].cableIndex == tips[b].cableIndex) otherEnd[a] = static_cast<int>(b);
    std::vector<std::vector<int>> carried(tips.size());
    for (std::size_t s = 0; s < sockets.size(); ++s)
        if (sockets[s].carrierTip >= 0) carried[sockets[s].carrierTip].push_back(static_cast<int>(s));

    // Reach of a socket for a plug let go near it, with some room.
    const float catchReach = 0.65f;
    auto clearOfSockets = [&](int t, const engine::Vec3& at) {
        for (const Socket& socket : sockets)
            if (socket.carrierTip < 0 && socket.usable && socket.point->IsMale() != tips[t].point->IsMale() &&
                !tipOfPoint.count(socket.point) &&
                glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(socket.point->GetConnectPosition().x,
                                                                     socket.point->GetConnectPosition().z)) < catchReach)
                return false;
        return true;
    };
    std::function<std::optional<Place>(int, int)> tipPlace;
    auto socketPlace = [&](int s, int depth) -> std::optional<Place> {
        if (depth > 16) return std::nullopt;
        const int carrier = sockets[s].carrierTip;
        if (carrier < 0) return Place{true, sockets[s].point->GetConnectPosition()};
        return tipPlace(carrier, depth + 1);
    };
    tipPlace = [&](int t, int depth) -> std::optional<Place> {
        if (depth > 16) return std::nullopt;
        if (choice[t] >= 0) return socketPlace(choice[t], depth + 1);
        // A plug carrying a socket in use is laid between everything it must reach: its own cable's other
        // end and the far ends of the cables plugged into it.
        std::vector<int> pulls;
        for (int s : carried[t])
            if (occupant[s] >= 0) pulls.push_back(otherEnd[occupant[s]]);
        if (pulls.empty()) return Place{};
        pulls.push_back(otherEnd[t]);
        engine::Vec3 sum{0.0f};
        int count = 0;
        for (int u : pulls) {
            if (u < 0) continue;
            auto place = tipPlace(u, depth + 1);
            if (!place) return std::nullopt;
            if (!place->fixed) continue;
            sum += place->at;
            ++count;
        }
        if (count == 0) return Place{};
        engine::Vec3 spot = sum / static_cast<float>(count);
        spot.y = tips[t].point->GetConnectPosition().y;
        // Not where a socket would catch the plug as it is let go: toward the player until clear.
        for (int step = 0; step < 4 && !clearOfSockets(t, spot); ++step) spot.z -= 0.25f;
        return Place{true, spot};
    };
    auto cableReaches = [&](int cableIndex) {
        std::vector<engine::Vec3> ends;
        for (std::size_t t = 0; t < tips.size(); ++t)
            if (tips[t].cableIndex == cableIndex) {
                auto place = tipPlace(static_cast<int>(t), 0);
                if (!place) return false;
                if (!place->fixed) return true;
                ends.push_back(place->at);
            }
        if (ends.size() < 2) return true;
        const float limit = cables[cableIndex]->GetStretchLimit() * kLengthMargin;
        return glm::distance(ends[0], ends[1]) <= limit;
    };

    // Colours reaching each connector in the last arrangement tried (power inputs read it).
    std::vector<std::vector<ElectroColorConfig*>> lastPending;
    auto targetsAchieved = [&](std::vector<ElectroColorConfig*>& sourceColors) {
        std::vector<std::vector<int>> links = baseLinks;
        for (std::size_t t = 0; t < tips.size(); ++t) {
            if (choice[t] < 0) continue;
            ElectroColorConnector* a = tips[t].point->assosiatedConnector;
            ElectroColorConnector* b = sockets[choice[t]].point->assosiatedConnector;
            if (!a || !b) continue;
            links[node(a)].push_back(node(b));
            links[node(b)].push_back(node(a));
        }
        std::vector<std::vector<ElectroColorConfig*>> pending(links.size());
        std::vector<int> seen(links.size(), -1);
        for (std::size_t s = 0; s < sources.size(); ++s) {
            ElectroColorConfig* colour = sourceColors[s];
            std::vector<int> stack{sources[s].node};
            seen[sources[s].node] = static_cast<int>(s);
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                if (std::find(pending[at].begin(), pending[at].end(), colour) == pending[at].end())
                    pending[at].push_back(colour);
                for (int next : links[at])
                    if (seen[next] != static_cast<int>(s)) {
                        seen[next] = static_cast<int>(s);
                        stack.push_back(next);
                    }
            }
        }
        lastPending = pending;
        for (const auto& target : targets) {
            const auto& colours = pending[target.node];
            ElectroColorConfig* final = nullptr;
            if (colours.empty()) final = black;
            else if (colours.size() == 1) final = colours[0];
            else if (colours.size() == 2) final = _colors.GetMixedColor(colours[0], colours[1]);
            else if (colours.size() == 3) final = white;
            if (final != target.target->expectedColor) return false;
        }
        return true;
    };

    // Every combination of switching-source colours; the one that works is kept.
    std::vector<ElectroColorConfig*> caught;
    auto anyColouring = [&]() -> bool {
        std::vector<std::size_t> pick(sources.size(), 0);
        while (true) {
            std::vector<ElectroColorConfig*> colours;
            for (std::size_t s = 0; s < sources.size(); ++s) colours.push_back(sources[s].choices[pick[s]]);
            if (targetsAchieved(colours)) {
                caught = colours;
                return true;
            }
            std::size_t i = 0;
            while (i < sources.size() && ++pick[i] == sources[i].choices.size()) pick[i++] = 0;
            if (i == sources.size()) return false;
        }
    };

    // Lasers: a cable whose two ends are fixed lies roughly along the straight line between them; that
    // line must not cross a beam that is on in this arrangement. A blocker fed by it is off; a switcher
    // fed by it has stepped once.
    struct BeamLine {
        engine::Vec2 from, to;
        float halfWidth;
        PoweredObstacleConnector* blockedBy;   // off while this input is powered
        PoweredObstacleConnector* switchedBy;  // the switcher's input: its second beam replaces the first
        bool switched;                         // this is that second beam
    };
    std::vector<BeamLine> beamLines;
    {
        for (LaserObstacle* laser : root.GetComponentsInChildren<LaserObstacle>()) {
            auto* blocker = laser->GetGameObject().GetComponent<LaserObstacleBlocker>();
            auto* switcher = laser->GetGameObject().GetComponent<LaserObstacleSwitcher>();
            auto* input = laser->GetGameObject().GetComponentInChildren<PoweredObstacleConnector>(true);
            const auto& beams = laser->GetBeams();
            for (std::size_t b = 0; b < beams.size(); ++b) {
                // The first beam is on unpowered; a switcher's second beam once powered.
                if (b > 1 || (b == 1 && !switcher)) continue;
                const auto* box = beams[b]->GetGameObject().GetComponent<engine::BoxCollider>();
                const engine::Transform& at = beams[b]->GetTransform();
                const float nearZ = box ? box->center.z - 0.5f * box->size.z : 0.0f;
                const float farZ = box ? box->center.z + 0.5f * box->size.z : 1.0f;
                const engine::Vec3 a = at.Position() + at.Forward() * (nearZ * beams[b]->sizeOn);
                const engine::Vec3 c = at.Position() + at.Forward() * (farZ * beams[b]->sizeOn);
                beamLines.push_back({{a.x, a.z}, {c.x, c.z}, box ? 0.5f * box->size.x : 0.0f,
                                     blocker ? input : nullptr, switcher ? input : nullptr, b == 1});
            }
        }
    }
    auto isPowered = [&](PoweredObstacleConnector* input) {
        ElectroColorConnector* base = input ? input->GetBaseConnector() : nullptr;
        if (!base || !nodeOf.count(base)) return false;
        for (ElectroColorConfig* colour : lastPending[nodeOf[base]])
            if (colour != black) return true;
        return false;
    };
    auto crosses = [](engine::Vec2 p, engine::Vec2 q, engine::Vec2 a, engine::Vec2 b, float margin) {
        // Segments pq and ab within `margin` of each other, sampled along pq (boards are small).
        const engine::Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        for (int i = 0; i <= 64; ++i) {
            const engine::Vec2 x = glm::mix(p, q, static_cast<float>(i) / 64.0f);
            const float u = len2 > 0.0f ? std::clamp(glm::dot(x - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            if (glm::distance(x, a + ab * u) <= margin) return true;
        }
        return false;
    };
    auto beamsClear = [&]() {
        for (const BeamLine& beam : beamLines) {
            if (beam.blockedBy && isPowered(beam.blockedBy)) continue;
            if (beam.switchedBy && isPowered(beam.switchedBy) != beam.switched) continue;
            for (std::size_t c = 0; c < cables.size(); ++c) {
                std::vector<engine::Vec2> ends;
                for (std::size_t t = 0; t < tips.size(); ++t)
                    if (tips[t].cableIndex == static_cast<int>(c))
                        if (auto place = tipPlace(static_cast<int>(t), 0); place && place->fixed)
                            ends.push_back({place->at.x, place->at.z});
                // A cable's chain bodies are 0.03 in radius; keep a little room on top.
                if (ends.size() == 2 && crosses(ends[0], ends[1], beam.from, beam.to, beam.halfWidth + 0.08f))
                    return false;
            }
        }
        return true;
    };

    auto compatible = [&](int t, int s) {
        const Tip& tip = tips[t];
        const Socket& socket = sockets[s];
        if (socket.point == tip.point || !socket.usable) return false;
        if (socket.cableIndex == tip.cableIndex) return false;  // a moved cable's own points take nothing
        if (socket.point->IsMale() == tip.point->IsMale()) return false;
        if (tipOfPoint.count(socket.point)) return false;  // a plug's own pins go into sockets, not plugs
        return true;
    };

    long states = 0;
    bool found = false;
    std::function<void(std::size_t)> search = [&](std::size_t t) {
        if (found || states >= maxStates) return;
        ++states;
        if (t == tips.size()) {
            for (std::size_t c = 0; c < cables.size(); ++c)
                if (!cableReaches(static_cast<int>(c))) return;
            found = anyColouring() && (beamLines.empty() || beamsClear());
            return;
        }
        // Options: stay where it is, then every compatible free socket in hierarchy order, then out.
        std::vector<int> options;
        options.push_back(tips[t].current);
        for (std::size_t s = 0; s < sockets.size(); ++s)
            if (static_cast<int>(s) != tips[t].current && compatible(static_cast<int>(t), static_cast<int>(s)))
                options.push_back(static_cast<int>(s));
        if (tips[t].current >= 0) options.push_back(-1);
        for (int option : options) {
            if (option >= 0 && occupant[option] >= 0) continue;
            choice[t] = option;
            if (option >= 0) occupant[option] = static_cast<int>(t);
            // Prune as soon as both ends of a cable are decided.
            bool cableDone = true;
            for (std::size_t other = t + 1; other < tips.size(); ++other)
                if (tips[other].cableIndex == tips[t].cableIndex) cableDone = false;
            if (!cableDone || cableReaches(tips[t].cableIndex)) search(t + 1);
            if (option >= 0) occupant[option] = -1;
            if (found) return;
        }
        choice[t] = -1;
    };
    search(0);
    result.statesTried = states;
    if (!found) {
        std::ostringstream why;
        std::size_t realSockets = 0;
        for (const Socket& socket : sockets)
            if (!tipOfPoint.count(socket.point)) ++realSockets;
        if (states >= maxStates) {
            result.cutShort = true;
            why << "not proven within " << maxStates << " states (" << tips.size() << " plugs over " << realSockets
                << " sockets; raise --max-states to search further)";
        } else {
            why << "no arrangement of " << tips.size() << " plugs over " << realSockets << " sockets satisfies "
                << targets.size() << " targets (" << states << " states tried)";
        }
        for (const Socket& socket : sockets)
            if (!socket.usable) why << "; " << NameOf(socket.point) << " is blocked";
        result.description = why.str();
        return result;
    }

    // ---- the moves, in a playable order ---------------------------------------------------------
    // The search unwound its socket bookkeeping on the way out; the choices stand.
    std::fill(occupant.begin(), occupant.end(), -1);
    for (std::size_t t = 0; t < tips.size(); ++t)
        if (choice[t] >= 0) occupant[choice[t]] = static_cast<int>(t);
    // A plug moves when it changes socket, or when it must be laid at a floor spot.
    std::vector<std::optional<engine::Vec3>> spot(tips.size());
    for (std::size_t t = 0; t < tips.size(); ++t)
        if (choice[t] < 0)
            if (auto place = tipPlace(static_cast<int>(t), 0); place && place->fixed) spot[t] = place->at;
    std::vector<int> remaining;
    for (std::size_t t = 0; t < tips.size(); ++t)
        if (choice[t] != tips[t].current || spot[t]) remaining.push_back(static_cast<int>(t));
    auto isRemaining = [&](int t) { return t >= 0 && std::find(remaining.begin(), remaining.end(), t) != remaining.end(); };
    std::vector<int> now(tips.size());
    for (std::size_t t = 0; t < tips.size(); ++t) now[t] = tips[t].current;
    // A plug goes into a socket only once it is empty; a carrier is placed before what plugs into it;
    // a plug laid at a spot goes after its cable's other end, which would drag it away otherwise.
    auto ready = [&](int t) {
        if (spot[t]) return !isRemaining(otherEnd[t]);
        const int target = choice[t];
        if (target < 0) return true;
        for (std::size_t u = 0; u < tips.size(); ++u)
            if (static_cast<int>(u) != t && now[u] == target) return false;
        return !isRemaining(sockets[target].carrierTip);
    };
    struct Step {
        int tip;
        bool park;  // out onto the floor first, to free its socket for another plug
    };
    std::vector<Step> order;
    while (!remaining.empty()) {
        auto it = std::find_if(remaining.begin(), remaining.end(), ready);
        if (it != remaining.end()) {
            order.push_back({*it, false});
            now[*it] = choice[*it];
            remaining.erase(it);
            continue;
        }
        // Every plug waits for another's socket (two plugs that trade places): park one on the floor.
        const int t = remaining.front();
        int holder = -1;
        for (std::size_t u = 0; u < tips.size(); ++u)
            if (static_cast<int>(u) != t && choice[t] >= 0 && now[u] == choice[t]) holder = static_cast<int>(u);
        if (holder >= 0) {
            order.push_back({holder, true});
            now[holder] = -1;
        } else {
            order.push_back({t, false});
            now[t] = choice[t];
            remaining.erase(remaining.begin());
        }
    }
    // Cables that feed a machine are played first: a laser they block or switch must be out of the way
    // before the other cables are dragged across where its beam was.
    if (!beamLines.empty()) {
        std::unordered_set<const ElectroColorConnector*> inputs;
        for (PoweredObstacleConnector* input : root.GetComponentsInChildren<PoweredObstacleConnector>())
            if (input->GetBaseConnector()) inputs.insert(input->GetBaseConnector());
        std::unordered_set<int> feeding;
        for (std::size_t t = 0; t < tips.size(); ++t)
            if (choice[t] >= 0 && inputs.count(sockets[choice[t]].point->assosiatedConnector))
                feeding.insert(tips[t].cableIndex);
        std::stable_partition(order.begin(), order.end(),
                              [&](const Step& step) { return feeding.count(tips[step.tip].cableIndex) > 0; });
    }
    std::ostringstream text;
    for (const Step& step : order) {
        const int t = step.tip;
        PlugMove move{tips[t].view, nullptr, std::nullopt};
        if (!step.park) move = {tips[t].view, choice[t] >= 0 ? sockets[choice[t]].point : nullptr, spot[t]};
        result.moves.push_back(move);
        text << "  " << NameOf(tips[t].view) << " -> ";
        if (move.socket) text << NameOf(move.socket) << "\n";
        else if (move.spot) text << "floor at (" << move.spot->x << ", " << move.spot->z << ")\n";
        else text << "floor\n";
    }
    for (std::size_t s = 0; s < sources.size(); ++s) {
        if (!sources[s].switcher) continue;
        result.switcherColors.push_back({sources[s].switcher, caught[s]});
        text << "  catch " << NameOf(sources[s].switcher) << " on " << (caught[s] ? caught[s]->Id() : std::string("(none)")) << "\n";
    }
    if (order.empty()) text << "  (already solved)\n";
    result.solved = true;
    result.description = text.str();
    return result;
}

}  // namespace game
