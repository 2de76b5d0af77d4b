/*
 * Takes a snapshot of a board as tables that refer to each other by index, and answers what would
 * happen if its plugs sat elsewhere, without moving anything in the scene. An Arrangement gives
 * choice[t], the socket of plug t, and occupant[s], the plug in socket s, negative for none; the
 * two must agree. The placing methods turn it into positions for the length and beam checks, while
 * Pour turns it into colours per node for the target and power checks. Connect positions are still
 * read from the scene objects, so the board has to outlive the model.
 */
#include "game/debug/BoardModel.h"

#include <algorithm>
#include <set>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/AttachementPointMover.h"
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

std::string PathOf(const engine::Component* c) {
    return c ? c->GetGameObject().Path() : "(none)";
}

namespace {

// Boxes, walls and posts a cable on the floor must go around: solid box colliders standing on the
// floor, not part of a cable, not the floor or the bounds themselves.
std::vector<FloorRect> FloorObstacles(engine::GameObject& root) {
    std::vector<FloorRect> rects;
    const unsigned skipped = engine::Layers::Mask({"Ground", "StageFloor", "StageBounds", "Cable", "CableTip",
                                                   "AttachementPoint", "Laser", "UI", "Neon"});
    for (engine::BoxCollider* box : root.GetComponentsInChildren<engine::BoxCollider>()) {
        engine::GameObject& object = box->GetGameObject();
        if (box->isTrigger || (skipped & (1u << object.Layer()))) continue;
        if (object.GetComponentInParent<CableView>(true) || object.GetComponentInParent<CableTipView>(true))
            continue;
        const engine::Transform& at = object.GetTransform();
        // The rectangle grows over the eight corners in world x and z, so a turned box gets more
        // than its footprint: 1 by 1 turned 45 degrees about the vertical covers about 1.41 by
        // 1.41.
        engine::Vec2 lo(1e9f), hi(-1e9f);
        float bottom = 1e9f;
        // The three low bits of the counter choose the signs on x, y and z: 5 is binary 101 and
        // gives +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local =
                box->center + 0.5f * box->size *
                                  engine::Vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                               corner & 4 ? 1.0f : -1.0f);
            const engine::Vec3 world = at.TransformPoint(local);
            lo = glm::min(lo, engine::Vec2(world.x, world.z));
            hi = glm::max(hi, engine::Vec2(world.x, world.z));
            bottom = std::min(bottom, world.y);
        }
        // Only what stands on the floor stops a cable lying there.
        if (bottom - root.GetTransform().Position().y > 0.15f) continue;
        rects.push_back({lo, hi});
    }
    return rects;
}

}  // namespace

// The order of the steps matters: sockets before plugs, the full plug list before pins and
// carriers are marked, and the links once it is known which of them hang on a movable plug. The
// tables are only appended to, so an index handed out early stays valid.
BoardModel BoardModel::Build(SegmentView& segmentView, const ElectroColorsConfig& colorsConfig) {
    BoardModel m;
    m.segment = &segmentView;
    m.colors = &colorsConfig;
    engine::GameObject& root = segmentView.GetGameObject();

    m.cables = root.GetComponentsInChildren<CableView>();
    // The plugs' own pins land in this list too; isPlugPin tells them apart further down.
    for (AttachementPoint* point : root.GetComponentsInChildren<AttachementPoint>())
        m.sockets.push_back({point, -1, -1, !point->IsBlocked(), false});
    for (std::size_t c = 0; c < m.cables.size(); ++c) {
        for (CableTipView* view : m.cables[c]->GetTips()) {
            if (!view->GetGameObject().ActiveInHierarchy() || !view->attachementPoint) continue;
            // A plug that cannot be picked up stays out of `tips`, so its present link counts as a
            // fixed part of the board and not as a choice.
            if (!view->attachementPoint->CanPickUp()) continue;
            m.tips.push_back({view, view->attachementPoint.Get(), m.cables[c], static_cast<int>(c), -1});
        }
        for (AttachementPoint* point :
             m.cables[c]->GetGameObject().GetComponentsInChildren<AttachementPoint>())
            if (const int s = m.SocketOf(point); s >= 0) m.sockets[s].cableIndex = static_cast<int>(c);
    }
    // Pins and carriers are both found through the plug list, which therefore has to be complete.
    // A plug's own pin is excluded from the carrier test, or it would count as riding on itself.
    for (Socket& socket : m.sockets) {
        socket.isPlugPin = m.TipOf(socket.point) >= 0;
        // A socket on a plug's object goes wherever that plug goes.
        if (CableTipView* carrier = socket.point->GetGameObject().GetComponentInParent<CableTipView>(true))
            for (std::size_t t = 0; t < m.tips.size(); ++t)
                if (m.tips[t].view == carrier && m.tips[t].point != socket.point)
                    socket.carrierTip = static_cast<int>(t);
    }
    for (Socket& socket : m.sockets) {
        auto* mover = socket.point->GetGameObject().GetComponentInParent<AttachementPointMover>(true);
        const engine::Transform* rail = mover ? mover->GetTransform().Parent() : nullptr;
        // A carried socket is skipped because its place follows the plug, and a mover at rest
        // leaves its socket where it is.
        if (!mover || !rail || socket.carrierTip >= 0 || !mover->IsMoving()) continue;
        // The mover slides along its rail's local forward axis (scaled as the rail is).
        const engine::Vec3 forward = rail->TransformPoint({0, 0, 1}) - rail->Position();
        // Local z is the distance travelled so far, and taking it off gives the start of the
        // slide. On a rail scaled by 2, with the mover at 0.5 and moveDistance 1.5, the start lies
        // 1 unit back and the path is 3 units long.
        const float along = mover->GetTransform().LocalPosition().z;
        socket.slides = true;
        socket.slideFrom = socket.point->GetConnectPosition() - forward * along;
        socket.slideTo = socket.slideFrom + forward * std::max(0.0f, mover->moveDistance);
    }
    // Needs the finished socket list. A partner that is not in it gives -1, the same as a plug
    // that is in nothing.
    for (Tip& tip : m.tips)
        if (AttachementPoint* partner = tip.point->GetConnectedPoint()) tip.current = m.SocketOf(partner);

    // Colour network: links as they are now, minus the ones held by plugs the solver may move.
    auto node = [&](ElectroColorConnector* c) {
        if (const int n = m.NodeOf(c); n >= 0) return n;
        m.connectors.push_back(c);
        return static_cast<int>(m.connectors.size()) - 1;
    };
    for (ElectroColorConnector* c : root.GetComponentsInChildren<ElectroColorConnector>(true)) node(c);
    // Pairs are stored both ways because the loop below meets a link from either side. If a plug's
    // present link stayed in baseLinks, colour would still flow through it after the search had
    // moved the plug away.
    std::set<std::pair<int, int>> movable;
    for (const Tip& tip : m.tips) {
        if (tip.current < 0) continue;
        ElectroColorConnector* a = tip.point->assosiatedConnector.Get();
        ElectroColorConnector* b = m.sockets[tip.current].point->assosiatedConnector.Get();
        if (a && b) {
            movable.insert({node(a), node(b)});
            movable.insert({node(b), node(a)});
        }
    }
    // Connectors reached through a link (outside the board) are added as they come.
    for (std::size_t i = 0; i < m.connectors.size(); ++i)
        for (ElectroColorConnector* to : m.connectors[i]->GetAttachedConnectors()) {
            const int j = node(to);
            if (m.baseLinks.size() < m.connectors.size()) m.baseLinks.resize(m.connectors.size());
            if (!movable.count({static_cast<int>(i), j})) m.baseLinks[i].push_back(j);
        }

    for (ElectroColorSource* source : root.GetComponentsInChildren<ElectroColorSource>()) {
        ElectroColorConnector* base = source->GetBaseConnector();
        if (!base) base = source->GetGameObject().GetComponentInChildren<ElectroColorConnector>(true);
        // Without a connector or an output there is nothing to pour, so the source is left out.
        if (!base || !source->output) continue;
        Source s{node(base), {source->output}, nullptr, source->output, -1};
        for (std::size_t k = 0; k < m.sockets.size(); ++k)
            if (!m.sockets[k].isPlugPin && m.sockets[k].point->assosiatedConnector == base)
                s.socket = static_cast<int>(k);
        // With fewer than two colours there is nothing to choose between, and the source stays a
        // plain one with its output as the single choice.
        if (auto* switcher = source->GetGameObject().GetComponent<ElectroColorSourceSwitcher>();
            switcher && switcher->colors.size() > 1) {
            // A switcher with a plug in keeps its colour; one whose plug can be taken out again cycles
            // and can be caught on any of its colours.
            bool frozen = source->IsApplyingColor();
            if (frozen)
                for (const Tip& tip : m.tips)
                    if (tip.current >= 0 && tip.current == s.socket) frozen = false;
            if (!frozen) {
                s.choices = switcher->colors;
                s.switcher = switcher;
            }
        }
        m.sources.push_back(s);
    }
    for (ElectroColorTarget* target : segmentView.GetTargetsInSegment()) {
        ElectroColorConnector* base = target->GetBaseConnector();
        if (!base) base = target->GetGameObject().GetComponentInChildren<ElectroColorConnector>(true);
        if (base) m.targets.push_back({target, node(base)});
    }
    for (PoweredObstacleConnector* input : root.GetComponentsInChildren<PoweredObstacleConnector>())
        if (input->GetBaseConnector()) m.machineInputs.push_back(input->GetBaseConnector());
    // Every connector the search can meet is known now.
    m.baseLinks.resize(m.connectors.size());

    // Stays -1 for a cable with a single movable plug; TipPlaceAt and BestCatch test for that
    // before using it.
    m.otherEnd.assign(m.tips.size(), -1);
    for (std::size_t a = 0; a < m.tips.size(); ++a)
        for (std::size_t b = 0; b < m.tips.size(); ++b)
            if (a != b && m.tips[a].cableIndex == m.tips[b].cableIndex) m.otherEnd[a] = static_cast<int>(b);
    // The reverse of carrierTip: for a plug, the sockets that travel with it.
    m.carried.assign(m.tips.size(), {});
    for (std::size_t s = 0; s < m.sockets.size(); ++s)
        if (m.sockets[s].carrierTip >= 0) m.carried[m.sockets[s].carrierTip].push_back(static_cast<int>(s));

    // Lasers: a cable whose two ends are fixed lies roughly along its way between them; that line must
    // not cross a beam that is on in this arrangement. A blocker fed by it is off; a switcher fed by it
    // has stepped once.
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
            // The box is measured in the beam's local z and scaled by sizeOn: center 2, size 4 and
            // sizeOn 1.5 reach from 0 to 6 along the forward axis. Without a box the line is
            // sizeOn long and has no width.
            const float nearZ = box ? box->center.z - 0.5f * box->size.z : 0.0f;
            const float farZ = box ? box->center.z + 0.5f * box->size.z : 1.0f;
            const engine::Vec3 a = at.Position() + at.Forward() * (nearZ * beams[b]->sizeOn);
            const engine::Vec3 c = at.Position() + at.Forward() * (farZ * beams[b]->sizeOn);
            m.beams.push_back({{a.x, a.z},
                               {c.x, c.z},
                               box ? 0.5f * box->size.x : 0.0f,
                               blocker ? input : nullptr,
                               switcher ? input : nullptr,
                               b == 1});
        }
    }
    m.route = CableRoute(FloorObstacles(root));
    return m;
}

// Gives -1 for a connector the model does not know; Pour and IsPowered test for it before
// indexing.
int BoardModel::NodeOf(const ElectroColorConnector* connector) const {
    for (std::size_t i = 0; i < connectors.size(); ++i)
        if (connectors[i] == connector) return static_cast<int>(i);
    return -1;
}

int BoardModel::SocketOf(const AttachementPoint* point) const {
    for (std::size_t s = 0; s < sockets.size(); ++s)
        if (sockets[s].point == point) return static_cast<int>(s);
    return -1;
}

int BoardModel::TipOf(const AttachementPoint* point) const {
    for (std::size_t t = 0; t < tips.size(); ++t)
        if (tips[t].point == point) return static_cast<int>(t);
    return -1;
}

std::size_t BoardModel::RealSocketCount() const {
    return static_cast<std::size_t>(
        std::count_if(sockets.begin(), sockets.end(), [](const Socket& s) { return !s.isPlugPin; }));
}

// Judges the fit alone. Whether the socket is taken and whether the cable reaches it are left to
// the caller.
bool BoardModel::Compatible(int t, int s) const {
    const Tip& tip = tips[t];
    const Socket& socket = sockets[s];
    if (socket.point == tip.point || !socket.usable || socket.isPlugPin) return false;
    if (socket.cableIndex == tip.cableIndex) return false;  // a moved cable's own points take nothing
    return socket.point->IsMale() != tip.point->IsMale();
}

// Three kinds of answer: no value when the place cannot be worked out, a Place that is not `fixed`
// when the plug may lie anywhere, and otherwise a definite position.
std::optional<BoardModel::Place> BoardModel::TipPlace(const Arrangement& a, int t) const {
    return TipPlaceAt(a, t, 0);
}

std::optional<BoardModel::Place> BoardModel::SocketPlaceAt(const Arrangement& a, int s, int depth) const {
    // Plugs can sit in sockets carried by other plugs, and two of them can end up carrying each
    // other. The limit ends that recursion, and the missing value is handed up so that CableSpan
    // can refuse the arrangement.
    if (depth > 16) return std::nullopt;
    const int carrier = sockets[s].carrierTip;
    if (carrier < 0) return Place{true, sockets[s].point->GetConnectPosition()};
    return TipPlaceAt(a, carrier, depth + 1);
}

// Distance is taken on the floor plane, with height left out, and only against sockets of the
// opposite gender. Carried sockets are passed over, as their present position says nothing about
// where the arrangement puts them.
bool BoardModel::ClearOfSockets(int t, const engine::Vec3& at) const {
    for (const Socket& socket : sockets)
        if (socket.carrierTip < 0 && socket.usable && !socket.isPlugPin &&
            socket.point->IsMale() != tips[t].point->IsMale() &&
            glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(socket.point->GetConnectPosition().x,
                                                                 socket.point->GetConnectPosition().z)) <
                kCatchReach)
            return false;
    return true;
}

std::optional<BoardModel::Place> BoardModel::TipPlaceAt(const Arrangement& a, int t, int depth) const {
    if (depth > 16) return std::nullopt;
    if (a.choice[t] >= 0) return SocketPlaceAt(a, a.choice[t], depth + 1);
    // A plug carrying a socket in use is laid between everything it must reach: its own cable's other
    // end and the far ends of the cables plugged into it.
    std::vector<int> pulls;
    // The occupant is the near end of the cable plugged in here; the pull comes from that cable's
    // other end.
    for (int s : carried[t])
        if (a.occupant[s] >= 0) pulls.push_back(otherEnd[a.occupant[s]]);
    // No socket on this plug is in use, so nothing ties it to a spot.
    if (pulls.empty()) return Place{};
    pulls.push_back(otherEnd[t]);
    engine::Vec3 sum{0.0f};
    int count = 0;
    for (int u : pulls) {
        // Ends that are missing or may lie anywhere are left out of the average. Fixed ends at x
        // 0, 4 and 5 put the plug at x 3; with one fixed end the spot starts right at that end.
        if (u < 0) continue;
        auto place = TipPlaceAt(a, u, depth + 1);
        if (!place) return std::nullopt;
        if (!place->fixed) continue;
        sum += place->at;
        ++count;
    }
    if (count == 0) return Place{};
    engine::Vec3 spot = sum / static_cast<float>(count);
    // The averaged ends may sit at other heights, so the plug keeps the height its pin has now.
    spot.y = tips[t].point->GetConnectPosition().y;
    // Not where a socket would catch the plug as it is let go: toward the player until clear.
    for (int step = 0; step < 4 && !ClearOfSockets(t, spot); ++step) spot.z -= 0.25f;
    return Place{true, spot};
}

// A span longer than the chain as laid out keeps it pulled taut: every drag nearby tugs at it and a laid
// plug springs back toward its other end, so the plan keeps within the laid-out length as well.
float BoardModel::CableAllowance(int cableIndex) const {
    const CableView& cable = *cables[cableIndex];
    const float limit = cable.GetStretchLimit() * kLengthMargin;
    const float laidOut = cable.GetLaidOutLength();
    // A laid-out length of zero sets no bound. With 3.0 left after the margin and 2.5 laid out,
    // the allowance is 2.5.
    return laidOut > 0.0f ? std::min(limit, laidOut) : limit;
}

// An empty list means the place cannot be worked out. When `free` comes back true, the one entry
// is a placeholder and must not be measured.
std::vector<engine::Vec3> BoardModel::PlacesOf(const Arrangement& a, int t, bool& free) const {
    free = false;
    const int s = a.choice[t];
    if (s >= 0 && sockets[s].slides) {
        std::vector<engine::Vec3> along;
        // Nine samples with both ends included; on a slide 2 units long they lie 0.25 apart.
        for (int i = 0; i <= 8; ++i)
            along.push_back(glm::mix(sockets[s].slideFrom, sockets[s].slideTo, static_cast<float>(i) / 8.0f));
        return along;
    }
    auto place = TipPlace(a, t);
    if (!place) return {};
    if (!place->fixed) free = true;
    return {place->at};
}

// The shortest floor route between the cable's two plugs, or one of two markers. 1e9 stands for a
// place that cannot be worked out and fails in CableReaches. -1 stands for a free end or fewer
// than two movable plugs: there is no span to limit, so it passes there.
float BoardModel::CableSpan(const Arrangement& a, int cableIndex) const {
    std::vector<std::vector<engine::Vec3>> ends;
    for (std::size_t t = 0; t < tips.size(); ++t)
        if (tips[t].cableIndex == cableIndex) {
            bool free = false;
            std::vector<engine::Vec3> places = PlacesOf(a, static_cast<int>(t), free);
            if (places.empty()) return 1e9f;
            if (free) return -1.0f;
            ends.push_back(std::move(places));
        }
    if (ends.size() < 2) return -1.0f;
    // A sliding end is caught at its best moment.
    float best = 1e9f;
    // A plug in a fixed spot adds one place and a sliding one nine, so a cable with both ends
    // sliding tries 81 routes.
    for (const engine::Vec3& x : ends[0])
        for (const engine::Vec3& y : ends[1]) best = std::min(best, route.Length(x, y));
    return best;
}

// Picks the point of the slide at which the plug's cable is shortest; of equal ones the first from
// slideFrom wins. No value means no preference: the socket does not slide, or the far end is
// missing, free or cannot be placed.
std::optional<engine::Vec3> BoardModel::BestCatch(const Arrangement& a, int t) const {
    const int s = a.choice[t];
    if (s < 0 || !sockets[s].slides || otherEnd[t] < 0) return std::nullopt;
    bool free = false;
    std::vector<engine::Vec3> far = PlacesOf(a, otherEnd[t], free);
    if (far.empty() || free) return std::nullopt;
    std::vector<engine::Vec3> along = PlacesOf(a, t, free);
    std::optional<engine::Vec3> best;
    float shortest = 1e9f;
    for (const engine::Vec3& x : along)
        for (const engine::Vec3& y : far)
            if (const float way = route.Length(x, y); way < shortest) {
                shortest = way;
                best = x;
            }
    return best;
}

bool BoardModel::CableReaches(const Arrangement& a, int cableIndex) const {
    return CableSpan(a, cableIndex) <= CableAllowance(cableIndex);
}

// `shown` runs parallel to `sources`, one colour for each. The result lists the distinct colours
// that reach a node: a red and a blue source on one network leave both at its nodes, two red ones
// leave red once.
std::vector<std::vector<ElectroColorConfig*>> BoardModel::Pour(
    const Arrangement& a, const std::vector<ElectroColorConfig*>& shown) const {
    // A copy, because the plug links added below belong to this arrangement alone.
    std::vector<std::vector<int>> links = baseLinks;
    for (std::size_t t = 0; t < tips.size(); ++t) {
        if (a.choice[t] < 0) continue;
        const int x = NodeOf(tips[t].point->assosiatedConnector.Get());
        const int y = NodeOf(sockets[a.choice[t]].point->assosiatedConnector.Get());
        if (x < 0 || y < 0) continue;
        links[x].push_back(y);
        links[y].push_back(x);
    }
    std::vector<std::vector<ElectroColorConfig*>> poured(links.size());
    // Holds the number of the last source to reach a node, so nothing has to be cleared between
    // sources. A node is marked as it is pushed, which keeps it from being stacked twice and ends
    // the walk where links form a ring.
    std::vector<int> seen(links.size(), -1);
    for (std::size_t s = 0; s < sources.size(); ++s) {
        ElectroColorConfig* colour = shown[s];
        std::vector<int> stack{sources[s].node};
        seen[sources[s].node] = static_cast<int>(s);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            if (std::find(poured[at].begin(), poured[at].end(), colour) == poured[at].end())
                poured[at].push_back(colour);
            for (int next : links[at])
                if (seen[next] != static_cast<int>(s)) {
                    seen[next] = static_cast<int>(s);
                    stack.push_back(next);
                }
        }
    }
    return poured;
}

// Expects distinct colours, as Pour delivers them, since the count picks the rule. Three give one
// fixed colour whichever they are; four or more give null, which matches no target that has a
// colour set.
ElectroColorConfig* BoardModel::Mix(const std::vector<ElectroColorConfig*>& colours) const {
    if (colours.empty()) return colors->GetEmptyColor();
    if (colours.size() == 1) return colours[0];
    if (colours.size() == 2) return colors->GetMixedColor(colours[0], colours[1]);
    if (colours.size() == 3) return colors->GetColorById(ElectroColorsConfig::kFallbackMixId);
    return nullptr;
}

// The mix is compared, not the mere presence of the colour: a red target that blue reaches as well
// is judged by the mix of the two. A board without targets counts as achieved.
bool BoardModel::TargetsAchieved(const std::vector<std::vector<ElectroColorConfig*>>& poured) const {
    for (const Target& target : targets)
        if (Mix(poured[target.node]) != target.target->expectedColor) return false;
    return true;
}

// One colour other than the empty one is enough for power. A null or unknown input reads as
// unpowered.
bool BoardModel::IsPowered(PoweredObstacleConnector* input,
                           const std::vector<std::vector<ElectroColorConfig*>>& poured) const {
    const int n = input ? NodeOf(input->GetBaseConnector()) : -1;
    if (n < 0) return false;
    for (ElectroColorConfig* colour : poured[n])
        if (colour != colors->GetEmptyColor()) return true;
    return false;
}

// For a switcher, `switched` says which state the beam belongs to: unpowered, the first beam
// (false) is on and the second (true) is off; powered, it is the other way round. A test whose
// input is null is skipped.
bool BoardModel::BeamOn(const BeamLine& beam,
                        const std::vector<std::vector<ElectroColorConfig*>>& poured) const {
    if (beam.blockedBy && IsPowered(beam.blockedBy, poured)) return false;
    if (beam.switchedBy && IsPowered(beam.switchedBy, poured) != beam.switched) return false;
    return true;
}

// Measured from the edge of the beam: negative means inside it, and 1e9 means that no beam is on.
float BoardModel::DistanceToBeamOn(engine::Vec2 at,
                                   const std::vector<std::vector<ElectroColorConfig*>>& poured) const {
    float nearest = 1e9f;
    for (const BeamLine& beam : beams) {
        if (!BeamOn(beam, poured)) continue;
        const engine::Vec2 ab = beam.to - beam.from;
        const float len2 = glm::dot(ab, ab);
        // The nearest point is the projection clamped to the beam's ends. For a beam from (0,0) to
        // (4,0) with half width 0.1 and the point (5,0), u is 20/16, clamped to 1, and the result
        // is 1 - 0.1 = 0.9. A beam without length counts as a point, which avoids dividing by
        // zero.
        const float u = len2 > 0.0f ? std::clamp(glm::dot(at - beam.from, ab) / len2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::distance(at, beam.from + ab * u) - beam.halfWidth);
    }
    return nearest;
}

bool BoardModel::LineCrossesBeamOn(engine::Vec2 p, engine::Vec2 q,
                                   const std::vector<std::vector<ElectroColorConfig*>>& poured) const {
    for (const BeamLine& beam : beams) {
        if (!BeamOn(beam, poured)) continue;
        // Segment pq and the beam within a margin of each other, sampled along pq (boards are small). A
        // cable's chain bodies are 0.03 in radius; keep a little room on top.
        const float margin = beam.halfWidth + 0.08f;
        const engine::Vec2 ab = beam.to - beam.from;
        const float len2 = glm::dot(ab, ab);
        for (int i = 0; i <= 64; ++i) {
            const engine::Vec2 x = glm::mix(p, q, static_cast<float>(i) / 64.0f);
            const float u = len2 > 0.0f ? std::clamp(glm::dot(x - beam.from, ab) / len2, 0.0f, 1.0f) : 0.0f;
            if (glm::distance(x, beam.from + ab * u) <= margin) return true;
        }
    }
    return false;
}

// `poured` must come from the same arrangement, since the colours decide which beams are on. The
// test follows the straight line between two fixed plugs; a cable with a free end has no such line
// and is passed over.
bool BoardModel::BeamsClear(const Arrangement& a,
                            const std::vector<std::vector<ElectroColorConfig*>>& poured) const {
    for (std::size_t c = 0; c < cables.size(); ++c) {
        std::vector<engine::Vec2> ends;
        for (std::size_t t = 0; t < tips.size(); ++t)
            if (tips[t].cableIndex == static_cast<int>(c))
                if (auto place = TipPlace(a, static_cast<int>(t)); place && place->fixed)
                    ends.push_back({place->at.x, place->at.z});
        if (ends.size() == 2 && LineCrossesBeamOn(ends[0], ends[1], poured)) return false;
    }
    return true;
}

}  // namespace game
