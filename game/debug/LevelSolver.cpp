#include "game/debug/LevelSolver.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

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
    };
    std::vector<SourceNode> sources;
    for (ElectroColorSource* source : root.GetComponentsInChildren<ElectroColorSource>()) {
        ElectroColorConnector* base = source->GetBaseConnector();
        if (!base) base = source->GetGameObject().GetComponentInChildren<ElectroColorConnector>(true);
        if (!base || !source->output) continue;
        SourceNode s{node(base), {source->output}};
        if (auto* switcher = source->GetGameObject().GetComponent<ElectroColorSourceSwitcher>(); switcher && !switcher->colors.empty())
            s.choices = switcher->colors;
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

    std::function<std::optional<engine::Vec3>(int, int)> tipPosition;
    std::function<std::optional<engine::Vec3>(int, int)> socketPosition = [&](int s, int depth) -> std::optional<engine::Vec3> {
        if (depth > 16) return std::nullopt;
        const int carrier = sockets[s].carrierTip;
        if (carrier < 0) return sockets[s].point->GetConnectPosition();
        return tipPosition(carrier, depth + 1);
    };
    tipPosition = [&](int t, int depth) -> std::optional<engine::Vec3> {
        if (choice[t] >= 0) return socketPosition(choice[t], depth + 1);
        return tips[t].point->GetConnectPosition();
    };
    auto cableReaches = [&](int cableIndex) {
        std::vector<engine::Vec3> ends;
        for (std::size_t t = 0; t < tips.size(); ++t)
            if (tips[t].cableIndex == cableIndex) {
                auto p = tipPosition(static_cast<int>(t), 0);
                if (!p) return false;
                ends.push_back(*p);
            }
        if (ends.size() < 2) return true;
        const float limit = cables[cableIndex]->GetStretchLimit() * kLengthMargin;
        return glm::distance(ends[0], ends[1]) <= limit;
    };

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

    // Every combination of switching-source colours.
    auto anyColouring = [&]() -> bool {
        std::vector<std::size_t> pick(sources.size(), 0);
        while (true) {
            std::vector<ElectroColorConfig*> colours;
            for (std::size_t s = 0; s < sources.size(); ++s) colours.push_back(sources[s].choices[pick[s]]);
            if (targetsAchieved(colours)) return true;
            std::size_t i = 0;
            while (i < sources.size() && ++pick[i] == sources[i].choices.size()) pick[i++] = 0;
            if (i == sources.size()) return false;
        }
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
            found = anyColouring();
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
        why << "no arrangement of " << tips.size() << " plugs over " << sockets.size() << " sockets satisfies "
            << targets.size() << " targets (" << states << " states tried"
            << (states >= maxStates ? ", search cut short" : "") << ")";
        result.description = why.str();
        return result;
    }

    // ---- the moves, in a playable order ---------------------------------------------------------
    std::vector<int> order;
    std::vector<int> pendingMoves;
    for (std::size_t t = 0; t < tips.size(); ++t)
        if (choice[t] != tips[t].current) pendingMoves.push_back(static_cast<int>(t));
    // A plug leaves its socket before another takes it; a carrier is placed before what plugs into it.
    auto ready = [&](int t, const std::vector<int>& done) {
        const int target = choice[t];
        if (target < 0) return true;
        for (std::size_t other = 0; other < tips.size(); ++other)
            if (static_cast<int>(other) != t && tips[other].current == target && choice[other] != target &&
                std::find(done.begin(), done.end(), static_cast<int>(other)) == done.end())
                return false;
        const int carrier = sockets[target].carrierTip;
        if (carrier >= 0 && choice[carrier] != tips[carrier].current &&
            std::find(done.begin(), done.end(), carrier) == done.end())
            return false;
        return true;
    };
    while (!pendingMoves.empty()) {
        auto it = std::find_if(pendingMoves.begin(), pendingMoves.end(), [&](int t) { return ready(t, order); });
        if (it == pendingMoves.end()) it = pendingMoves.begin();
        order.push_back(*it);
        pendingMoves.erase(it);
    }
    std::ostringstream text;
    for (int t : order) {
        result.moves.push_back({tips[t].view, choice[t] >= 0 ? sockets[choice[t]].point : nullptr});
        text << "  " << NameOf(tips[t].view) << " -> " << (choice[t] >= 0 ? NameOf(sockets[choice[t]].point) : "floor") << "\n";
    }
    if (order.empty()) text << "  (already solved)\n";
    result.solved = true;
    result.description = text.str();
    return result;
}

}  // namespace game
