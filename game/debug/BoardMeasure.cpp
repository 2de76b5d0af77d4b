/*
 * Rates a board and turns it into comparable text, working from a finished BoardModel.
 * MeasureDifficulty names the ideas found on the board, then runs SearchBoard through its budget
 * to learn which plug-and-socket pairs take part in a win, and holds the opening moves against
 * that. BoardFingerprint writes the board as it stands and once mirrored: entries are collected
 * with their colours held apart, and Render sorts them before naming the colours, so that the
 * names follow the layout and not the paint. SamePuzzles then compares the finished texts.
 */
#include "game/debug/BoardMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableView.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/debug/BoardSearch.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {
namespace {

// Score() adds one point per label, so a kind is pushed once however many parts show it: two
// lasers count the same as one.
std::vector<std::string> MechanicsOf(const BoardModel& m) {
    std::vector<std::string> found;
    // A target asks for mixing when no source can show its colour, with the whole cycle of a
    // switching source counted as shown. With red and blue given, a purple target sets the flag
    // and a red one does not.
    std::set<const ElectroColorConfig*> given;
    for (const auto& source : m.sources) given.insert(source.choices.begin(), source.choices.end());
    bool mix = false;
    for (const auto& target : m.targets) mix = mix || !given.count(target.target->expectedColor);
    if (mix) found.push_back("mixing");
    if (std::any_of(m.sources.begin(), m.sources.end(), [](const auto& s) { return s.switcher != nullptr; }))
        found.push_back("switching source");
    if (std::any_of(m.tips.begin(), m.tips.end(), [](const auto& t) { return t.current >= 0; }))
        found.push_back("plugged at the start");
    if (std::any_of(m.sockets.begin(), m.sockets.end(), [](const auto& s) { return s.slides; }))
        found.push_back("sliding socket");
    // A socket that neither gives nor takes a colour of its own and is not on a cable or a machine:
    // a relay's or a joint's, passing current on.
    std::set<int> ends;
    for (const auto& source : m.sources) ends.insert(source.node);
    for (const auto& target : m.targets) ends.insert(target.node);
    for (const ElectroColorConnector* input : m.machineInputs) ends.insert(m.NodeOf(input));
    bool link = false, carried = false;
    for (const auto& socket : m.sockets) {
        if (socket.isPlugPin) continue;
        if (socket.carrierTip >= 0) {
            carried = true;
            continue;
        }
        link = link || !ends.count(m.NodeOf(socket.point->assosiatedConnector.Get()));
    }
    if (link) found.push_back("relay or joint");
    if (carried) found.push_back("socket on a cable");
    std::set<int> lengths;
    for (const CableView* cable : m.cables) lengths.insert(static_cast<int>(cable->cableLengthType));
    if (lengths.size() > 1) found.push_back("cables of several lengths");
    if (!m.beams.empty()) found.push_back("laser");
    // An input that feeds a laser's blocker or switcher already belongs to the laser idea. Only an
    // input left over after these earns the separate machine label.
    std::set<const ElectroColorConnector*> laserInputs;
    for (const auto& beam : m.beams) {
        if (beam.blockedBy) laserInputs.insert(beam.blockedBy->GetBaseConnector());
        if (beam.switchedBy) laserInputs.insert(beam.switchedBy->GetBaseConnector());
    }
    if (std::any_of(m.machineInputs.begin(), m.machineInputs.end(),
                    [&](const ElectroColorConnector* c) { return !laserInputs.count(c); }))
        found.push_back("powered machine");
    return found;
}

}  // namespace

// Worked through: a plan of 3 moves, 4 open first moves of which 1 is in no win, and 2 mechanics
// score 3 × (1 + 1/4) + 2 = 5.75.
BoardDifficulty MeasureDifficulty(const BoardModel& m, std::size_t plannedMoves, long maxStates) {
    BoardDifficulty d;
    d.plugs = plannedMoves;
    d.mechanics = MechanicsOf(m);
    // Every plug-into-socket pair some winning arrangement uses.
    std::set<std::pair<int, int>> good;
    const SearchOutcome all = SearchBoard(
        m, maxStates, [&](const BoardModel::Arrangement& a, const std::vector<ElectroColorConfig*>&) {
            ++d.solutions;
            for (std::size_t t = 0; t < a.choice.size(); ++t)
                if (a.choice[t] >= 0) good.insert({static_cast<int>(t), a.choice[t]});
            return false;  // keep going: every arrangement is wanted
        });
    // When the budget ran out, wins may have gone unmet: `solutions` is then a lower bound and
    // `wrongFirstMoves` an upper one.
    d.solutionsCapped = all.states >= maxStates;
    // Compatible() does not look at occupancy, so sockets filled at the start have to be ruled out
    // here.
    std::vector<bool> taken(m.sockets.size(), false);
    for (const auto& tip : m.tips)
        if (tip.current >= 0) taken[tip.current] = true;
    for (std::size_t t = 0; t < m.tips.size(); ++t) {
        // A plug that starts in a socket opens no first move, even if the plan later moves it.
        if (m.tips[t].current >= 0) continue;
        for (std::size_t s = 0; s < m.sockets.size(); ++s) {
            if (taken[s] || !m.Compatible(static_cast<int>(t), static_cast<int>(s))) continue;
            ++d.firstMoves;
            if (!good.count({static_cast<int>(t), static_cast<int>(s)})) ++d.wrongFirstMoves;
        }
    }
    return d;
}

namespace {

// One entry of a fingerprint: its text with a slot "#" for every colour, and the colours in order.
struct Entry {
    // The sort key, used before colours have names, so it must hold nothing that depends on paint.
    std::string shape;
    // One item per "#" in the shape and in the same order; Render matches them by position.
    std::vector<const ElectroColorConfig*> colours;
};

// Steps of 0.05: 1.23 becomes 24.6 and rounds to 25. lround takes halves away from zero, so a
// mirrored coordinate lands on exactly the negated step, which the match between mirrored boards
// needs.
long Grid(float v) {
    return std::lround(v * 20.0f);
}

// `mixes`: pairs of the board's colours and what they mix into, written once the colours are named.
std::string Render(std::vector<Entry> entries,
                   const std::vector<std::array<const ElectroColorConfig*, 3>>& mixes) {
    // Must come before the naming, because names are handed out in reading order and would
    // otherwise follow the order of the scene.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.shape < b.shape; });
    std::map<const ElectroColorConfig*, int> names;
    std::string out;
    for (const Entry& e : entries) {
        std::size_t next = 0;
        for (char ch : e.shape) {
            if (ch != '#') {
                out += ch;
                continue;
            }
            const ElectroColorConfig* colour = next < e.colours.size() ? e.colours[next++] : nullptr;
            // A colour takes the next number when first met and keeps it: red, blue, red reads c0,
            // c1, c0, and so does green, yellow, green. A null colour is a key like the others and
            // gets a name too.
            const auto [it, added] = names.emplace(colour, static_cast<int>(names.size()));
            out += "c" + std::to_string(it->second);
        }
        out += "\n";
    }
    // Which colours mix into which tells a recoloured copy from a board asking for another mix.
    std::vector<std::string> relations;
    for (const auto& [a, b, gives] : mixes) {
        // A mix whose result does not appear on the board has no name to write, so it is left out.
        if (!names.count(a) || !names.count(b) || !names.count(gives)) continue;
        // The lower number goes first, so the line does not depend on which way round the palette
        // listed the pair.
        const int x = std::min(names[a], names[b]), y = std::max(names[a], names[b]);
        relations.push_back("mix c" + std::to_string(x) + " c" + std::to_string(y) + " gives c" +
                            std::to_string(names[gives]) + "\n");
    }
    std::sort(relations.begin(), relations.end());
    for (const std::string& line : relations) out += line;
    return out;
}

// `side` is 1 or -1 and multiplies x after the board's origin is taken off, so the mirror runs
// through that origin.
std::string FingerprintOneWay(const BoardModel& m, float side) {
    const engine::Vec3 origin = m.segment->GetGameObject().GetTransform().Position();
    auto at = [&](const engine::Vec3& p) {
        const engine::Vec3 r = p - origin;
        return std::to_string(Grid(side * r.x)) + "," + std::to_string(Grid(r.y)) + "," +
               std::to_string(Grid(r.z));
    };
    // A flat point keeps world z in its y, hence origin.z.
    auto flat = [&](engine::Vec2 p) {
        return std::to_string(Grid(side * (p.x - origin.x))) + "," + std::to_string(Grid(p.y - origin.z));
    };
    // Sockets joined for good (a relay, a joint, a mixing target's two sockets) share a group.
    std::vector<int> group(m.connectors.size());
    for (std::size_t i = 0; i < group.size(); ++i) group[i] = static_cast<int>(i);
    // Follows a group to its head and shortens the path on the way back. With links 0 to 1 and 1
    // to 2, the three nodes share one head and their sockets list one another.
    std::function<int(int)> root = [&](int i) { return group[i] == i ? i : group[i] = root(group[i]); };
    for (std::size_t i = 0; i < m.baseLinks.size(); ++i)
        for (int j : m.baseLinks[i]) group[root(static_cast<int>(i))] = root(j);
    std::map<int, std::vector<std::string>> members;
    for (const auto& socket : m.sockets)
        if (!socket.isPlugPin && socket.carrierTip < 0)
            members[root(m.NodeOf(socket.point->assosiatedConnector.Get()))].push_back(
                at(socket.point->GetConnectPosition()));
    // Sorted so that the list does not depend on the order of the sockets in the scene.
    for (auto& [node, places] : members) std::sort(places.begin(), places.end());

    std::vector<Entry> entries;
    for (std::size_t s = 0; s < m.sockets.size(); ++s) {
        const auto& socket = m.sockets[s];
        if (socket.isPlugPin || socket.carrierTip >= 0) continue;
        const int node = m.NodeOf(socket.point->assosiatedConnector.Get());
        Entry e;
        e.shape = "socket " + at(socket.point->GetConnectPosition()) + (socket.usable ? "" : " blocked");
        if (socket.slides) {
            // The ends are put in text order, so a rail laid the other way round reads the same.
            std::string a = at(socket.slideFrom), b = at(socket.slideTo);
            if (b < a) std::swap(a, b);
            e.shape += " slides " + a + ".." + b;
        }
        for (const auto& source : m.sources)
            if (source.socket == static_cast<int>(s)) {
                e.shape += source.switcher ? " cycles" : " gives";
                for (const ElectroColorConfig* colour : source.choices) {
                    e.shape += " #";
                    e.colours.push_back(colour);
                }
            }
        for (const auto& target : m.targets)
            if (target.node == node) {
                e.shape += " wants #";
                e.colours.push_back(target.target->expectedColor);
            }
        std::string joined;
        // The socket belongs to its own group, so one that is joined to nothing lists just its own
        // place.
        for (const std::string& place : members[root(node)]) joined += " " + place;
        e.shape += " with" + joined;
        entries.push_back(std::move(e));
    }
    for (std::size_t c = 0; c < m.cables.size(); ++c) {
        std::vector<std::string> ends;
        bool carries = false;
        for (std::size_t t = 0; t < m.tips.size(); ++t) {
            if (m.tips[t].cableIndex != static_cast<int>(c)) continue;
            // A plugged end is known by its socket's place and the cable's index is left out, so
            // two cables with the same length type and ends read alike.
            ends.push_back(m.tips[t].current >= 0
                               ? at(m.sockets[m.tips[t].current].point->GetConnectPosition())
                               : "free");
            carries = carries || !m.carried[t].empty();
        }
        std::sort(ends.begin(), ends.end());
        std::string shape = "cable " + std::to_string(static_cast<int>(m.cables[c]->cableLengthType)) +
                            (carries ? " carries a socket" : "");
        for (const std::string& end : ends) shape += " " + end;
        entries.push_back({shape, {}});
    }
    for (const auto& beam : m.beams) {
        std::string a = flat(beam.from), b = flat(beam.to);
        if (b < a) std::swap(a, b);
        entries.push_back({"beam " + a + ".." + b + (beam.blockedBy ? " blocked by power" : "") +
                               (beam.switchedBy ? (beam.switched ? " switched on" : " switched off") : ""),
                           {}});
    }
    for (const ElectroColorConnector* input : m.machineInputs) {
        for (const auto& socket : m.sockets)
            if (socket.point->assosiatedConnector == input)
                entries.push_back({"power input " + at(socket.point->GetConnectPosition()), {}});
    }
    for (const FloorRect& rect : m.route.Obstacles()) {
        // Mirroring swaps the left and right edges: 1..3 turns into -1..-3, and taking min and max
        // again gives -3..-1.
        const float x0 = side * (rect.min.x - origin.x), x1 = side * (rect.max.x - origin.x);
        entries.push_back({"stands " + std::to_string(Grid(std::min(x0, x1))) + "," +
                               std::to_string(Grid(rect.min.y - origin.z)) + ".." +
                               std::to_string(Grid(std::max(x0, x1))) + "," +
                               std::to_string(Grid(rect.max.y - origin.z)),
                           {}});
    }
    std::vector<const ElectroColorConfig*> palette;
    for (const Entry& e : entries)
        for (const ElectroColorConfig* colour : e.colours)
            if (colour && std::find(palette.begin(), palette.end(), colour) == palette.end())
                palette.push_back(colour);
    std::vector<std::array<const ElectroColorConfig*, 3>> mixes;
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = i + 1; j < palette.size(); ++j)
            mixes.push_back({palette[i], palette[j], m.colors->GetMixedColor(palette[i], palette[j])});
    return Render(std::move(entries), mixes);
}

}  // namespace

// A board yields two texts and its mirror image yields the same two in the other order, so the
// smaller one is common to both.
std::string BoardFingerprint(const BoardModel& m) {
    return std::min(FingerprintOneWay(m, 1.0f), FingerprintOneWay(m, -1.0f));
}

// For texts A, B, A, A the pairs are (0,2) and (0,3), not (2,3), because emplace keeps the first
// index. An empty text is passed over, so boards without a fingerprint do not match one another.
std::vector<std::pair<std::size_t, std::size_t>> SamePuzzles(const std::vector<std::string>& fingerprints) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < fingerprints.size(); ++i) {
        if (fingerprints[i].empty()) continue;
        const auto [it, added] = first.emplace(fingerprints[i], i);
        if (!added) pairs.push_back({it->second, i});
    }
    return pairs;
}

}  // namespace game
