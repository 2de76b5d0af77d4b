/*
 * Gives readable reasons why a board cannot be solved, from rough bounds and without trying any
 * arrangement. The colours the sources can yield are gathered first, then the fewest cable spans
 * from a source to each fixed socket, and each target is tested against both. Links between
 * connectors decide which sockets count as one point, so both the span search and the target tests
 * rest on the same group lookup. The bounds lean towards solvable: an empty result means that no
 * obstruction was found, not that a solution exists.
 */
#include "game/debug/BoardReasons.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {
namespace {

std::string IdOf(const ElectroColorConfig* colour) {
    return colour ? colour->Id() : std::string("(none)");
}

std::string Format(float value) {
    // Two decimals, so 3.456 becomes "3.46"; snprintf cuts a longer text to the buffer instead of
    // overrunning it.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// The sockets (not plugs, not on a cable) whose connector is hard-linked with `node`'s group.
std::vector<int> SocketsOfGroup(const BoardModel& m, int node) {
    if (node < 0 || node >= static_cast<int>(m.connectors.size())) return {};  // a socket without a connector
    std::vector<bool> seen(m.connectors.size(), false);
    std::vector<int> stack{node};
    seen[node] = true;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        for (int next : m.baseLinks[at])
            if (!seen[next]) {
                // Marked when pushed, not when popped, so a connector enters the stack once and
                // loops in the links still end.
                seen[next] = true;
                stack.push_back(next);
            }
    }
    std::vector<int> found;
    for (std::size_t s = 0; s < m.sockets.size(); ++s) {
        const BoardModel::Socket& socket = m.sockets[s];
        // Sockets on cables move with their plug, so they cannot stand for a fixed place on the
        // floor.
        if (socket.isPlugPin || socket.cableIndex >= 0) continue;
        const int n = m.NodeOf(socket.point->assosiatedConnector.Get());
        if (n >= 0 && seen[n]) found.push_back(static_cast<int>(s));
    }
    return found;
}

}  // namespace

// Deliberately generous: every choice of a switching source counts, and pairs are mixed even when
// both colours come from the same source. Colours are compared by pointer, and the result holds no
// null from the mixes.
std::vector<ElectroColorConfig*> ReachableColours(const BoardModel& m) {
    std::vector<ElectroColorConfig*> singles;
    for (const BoardModel::Source& source : m.sources)
        for (ElectroColorConfig* colour : source.choices)
            if (std::find(singles.begin(), singles.end(), colour) == singles.end()) singles.push_back(colour);
    std::vector<ElectroColorConfig*> out = singles;
    auto add = [&](ElectroColorConfig* c) {
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    add(m.colors->GetEmptyColor());
    // Each unordered pair is mixed once: three colours A, B, C give AB, AC and BC, and a pair with
    // no mix (null) is dropped by add.
    for (std::size_t i = 0; i < singles.size(); ++i)
        for (std::size_t j = i + 1; j < singles.size(); ++j)
            add(m.colors->GetMixedColor(singles[i], singles[j]));
    if (singles.size() >= 3) add(m.colors->GetColorById(ElectroColorsConfig::kFallbackMixId));
    return out;
}

// Adds at most one reason per target, testing colour first, then blocked sockets, then distance.
std::vector<std::string> ExplainUnsolvable(const BoardModel& m) {
    std::vector<std::string> reasons;
    const std::vector<ElectroColorConfig*> reachable = ReachableColours(m);
    std::string sourceColours;
    for (const BoardModel::Source& source : m.sources)
        for (ElectroColorConfig* colour : source.choices)
            if (sourceColours.find(IdOf(colour)) == std::string::npos)
                sourceColours += (sourceColours.empty() ? "" : ", ") + IdOf(colour);
    if (sourceColours.empty()) sourceColours = "none";

    // Longest any single cable may span, and whether cables can be chained (through a socket on a plug).
    float longest = 0.0f;
    // Taking the longest cable for every span keeps the test lenient: a span refused here is too
    // long for each cable on the board.
    for (std::size_t c = 0; c < m.cables.size(); ++c)
        longest = std::max(longest, m.CableAllowance(static_cast<int>(c)));
    bool chains = false;
    for (const BoardModel::Socket& socket : m.sockets) chains = chains || socket.carrierTip >= 0;

    // Fixed sockets linked by spans a single cable can cover, from every source's sockets, counting the
    // spans: each needs a cable of its own (without sockets on cables), and power may not pass through
    // a target that must stay dark.
    std::vector<bool> dark(m.sockets.size(), false);
    for (const BoardModel::Target& target : m.targets)
        if (target.target->expectedColor == m.colors->GetEmptyColor())
            for (int s : SocketsOfGroup(m, target.node)) dark[s] = true;
    std::vector<int> fixed;
    for (std::size_t s = 0; s < m.sockets.size(); ++s)
        if (!m.sockets[s].isPlugPin && m.sockets[s].cableIndex < 0 && m.sockets[s].usable && !dark[s])
            fixed.push_back(static_cast<int>(s));
    // Stands for "not reached"; large enough to exceed any real cable count, small enough that
    // adding one cannot overflow.
    const int kFar = 1 << 20;
    std::vector<int> spans(m.sockets.size(), kFar);
    std::vector<int> frontier;
    auto reach = [&](int s, int count) {
        // A socket reached passes power to the sockets hard-joined with it (a relay, a mixing target).
        for (int joined : SocketsOfGroup(m, m.NodeOf(m.sockets[s].point->assosiatedConnector.Get())))
            if (m.sockets[joined].usable && !dark[joined] && count < spans[joined]) {
                spans[joined] = count;
                frontier.push_back(joined);
            }
        // Covers a socket whose group lookup came back empty; otherwise the loop above has usually
        // recorded it already.
        if (count < spans[s]) {
            spans[s] = count;
            frontier.push_back(s);
        }
    };
    for (const BoardModel::Source& source : m.sources)
        for (int s : SocketsOfGroup(m, source.node))
            if (m.sockets[s].usable) reach(s, 0);
    // The frontier is a stack, so a socket may first get a count that is too high and be pushed
    // again when a lower one turns up. It ends because counts only fall. Example: source to relay
    // socket A is 1, A's joined socket B is also 1, and B to the target is 2, so two cables are
    // needed.
    while (!frontier.empty()) {
        const int from = frontier.back();
        frontier.pop_back();
        for (int to : fixed) {
            // Checked before the route is measured, so no length is computed for a span that could
            // not lower the count.
            if (spans[from] + 1 >= spans[to]) continue;
            const float way = m.route.Length(m.sockets[from].point->GetConnectPosition(),
                                             m.sockets[to].point->GetConnectPosition());
            if (way <= longest) reach(to, spans[from] + 1);
        }
    }
    const int cablesOnBoard = static_cast<int>(m.cables.size());

    for (const BoardModel::Target& target : m.targets) {
        ElectroColorConfig* wanted = target.target->expectedColor;
        const std::string name = PathOf(target.target);
        if (std::find(reachable.begin(), reachable.end(), wanted) == reachable.end()) {
            reasons.push_back("target " + name + " wants " + IdOf(wanted) + ", but no source gives " +
                              IdOf(wanted) + " and no mix of the board's colours (" + sourceColours +
                              ") makes it");
            continue;
        }
        // A target that must stay dark needs no plug, so the socket and distance tests do not
        // apply.
        if (wanted == m.colors->GetEmptyColor()) continue;
        const std::vector<int> own = SocketsOfGroup(m, target.node);
        bool open = false, reached = false;
        for (int s : own) {
            open = open || m.sockets[s].usable;
            // With two cables on the board, a count of 2 passes and 3 fails; blocked sockets keep
            // the "not reached" value and never pass.
            reached = reached || spans[s] <= cablesOnBoard;
        }
        if (!own.empty() && !open) {
            std::string list;
            for (int s : own) list += (list.empty() ? "" : ", ") + PathOf(m.sockets[s].point);
            reasons.push_back("target " + name + " cannot get " + IdOf(wanted) + ": every socket of it (" +
                              list + ") is blocked by an obstacle, so no plug can go in");
            continue;
        }
        // With a socket carried on a plug, cables can be joined end to end, so the span count
        // proves nothing and no reason is given. The same goes for a target without fixed sockets
        // or a board without cables.
        if (!own.empty() && !reached && !chains && m.cables.size() > 0) {
            // The nearest source socket, to name the span that is too long.
            float nearest = 1e9f;
            std::string from;
            for (const BoardModel::Source& source : m.sources)
                for (int s : SocketsOfGroup(m, source.node))
                    for (int t : own) {
                        const float way = m.route.Length(m.sockets[s].point->GetConnectPosition(),
                                                         m.sockets[t].point->GetConnectPosition());
                        if (way < nearest) {
                            nearest = way;
                            from = PathOf(m.sockets[s].point);
                        }
                    }
            // Stays empty when no source has a fixed socket to measure from; the target then gets
            // no reason.
            if (!from.empty())
                reasons.push_back(
                    "target " + name + " cannot get " + IdOf(wanted) + ": no cable is long enough to span " +
                    from + " to " + PathOf(m.sockets[own.front()].point) + " (" + Format(nearest) +
                    " along the floor around the boxes; the longest cable spans " + Format(longest) + ")");
        }
    }
    return reasons;
}

}  // namespace game
