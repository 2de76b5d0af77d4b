#pragma once
// A spawned board as the level solver sees it: its plugs, sockets, cables, colour network, sources,
// targets, laser beams and the obstacles cables must go around, read once from the real components.
// Asks of an arrangement (which socket each plug goes into) where every plug ends up, whether each
// cable reaches, which colour every target gets and whether a beam that is on crosses a cable.
// Reads the board; changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/debug/CableRoute.h"

namespace engine {
class Component;
}

namespace game {

class AttachementPoint;
class AttachementPointsConfig;
class CableConfig;
class CableTipView;
class CableView;
class ElectroColorConfig;
class ElectroColorConnector;
class ElectroColorsConfig;
class ElectroColorSourceSwitcher;
class ElectroColorTarget;
class PoweredObstacleConnector;
class SegmentView;

// Plain pointers throughout: a model is built for one search over a board that does not change meanwhile.
struct BoardModel {
    struct Tip {
        CableTipView* view;
        AttachementPoint* point;
        CableView* cable;
        int cableIndex;
        int current;  // socket index it sits in now, or -1
    };
    struct Socket {
        AttachementPoint* point;
        int carrierTip;  // the tip whose plug carries this socket (it moves with it), or -1
        int cableIndex;  // the cable it belongs to, or -1
        bool usable;     // not blocked, not hidden
        bool isPlugPin;  // a plug's own point: not a socket anyone plugs into
        // A sliding socket can be caught anywhere between these two places (it stops when caught).
        bool slides = false;
        engine::Vec3 slideFrom{0.0f}, slideTo{0.0f};
    };
    struct Source {
        int node;
        std::vector<ElectroColorConfig*> choices;  // a switching source may be caught on any of its colours
        ElectroColorSourceSwitcher* switcher = nullptr;
        ElectroColorConfig* shown = nullptr;  // the colour it shows now
        int socket = -1;                      // its socket, when it has one
    };
    struct Target {
        ElectroColorTarget* target;
        int node;
    };
    struct BeamLine {
        engine::Vec2 from, to;
        float halfWidth;
        PoweredObstacleConnector* blockedBy;   // off while this input is powered
        PoweredObstacleConnector* switchedBy;  // the switcher's input: its second beam replaces the first
        bool switched;                         // this is that second beam
    };
    // Where a plug ends up: fixed (in a socket, or laid at a floor spot because something plugs into the
    // socket it carries) or lying free, dragged wherever its cable goes and constraining nothing.
    struct Place {
        bool fixed = false;
        engine::Vec3 at{0.0f};
    };
    // One arrangement: choice[t] is the socket index of tip t, or -1 for lying free.
    struct Arrangement {
        std::vector<int> choice;
        std::vector<int> occupant;  // per socket: the tip in it, or -1
    };

    // Share of a cable's length limit the solver allows between its two plugs (and never more than the
    // chain's laid-out length).
    static constexpr float kLengthMargin = 0.85f;
    // Reach of a socket for a plug let go near it, with some room.
    static constexpr float kCatchReach = 0.65f;

    static BoardModel Build(SegmentView& segment, const ElectroColorsConfig& colors);

    SegmentView* segment = nullptr;
    const ElectroColorsConfig* colors = nullptr;
    std::vector<CableView*> cables;
    std::vector<Tip> tips;
    std::vector<Socket> sockets;
    std::vector<ElectroColorConnector*> connectors;
    std::vector<std::vector<int>> baseLinks;  // links that no move can undo
    std::vector<Source> sources;
    std::vector<Target> targets;
    std::vector<BeamLine> beams;
    std::vector<const ElectroColorConnector*> machineInputs;  // connectors of powered obstacles
    std::vector<int> otherEnd;                                // per tip: the other tip of its cable, or -1
    std::vector<std::vector<int>> carried;                    // per tip: the sockets its plug carries
    CableRoute route{{}};

    int NodeOf(const ElectroColorConnector* connector) const;
    int SocketOf(const AttachementPoint* point) const;
    int TipOf(const AttachementPoint* point) const;
    std::size_t RealSocketCount() const;
    // Whether tip t may go into socket s at all (pins, free, not its own cable's, not a plug).
    bool Compatible(int t, int s) const;

    std::optional<Place> TipPlace(const Arrangement& a, int t) const;
    // The cable's two ends are close enough along the floor (true while an end lies free).
    bool CableReaches(const Arrangement& a, int cableIndex) const;
    // How far the cable must span in this arrangement, or a negative value when an end lies free.
    float CableSpan(const Arrangement& a, int cableIndex) const;
    float CableAllowance(int cableIndex) const;
    // Where along its slide tip t's sliding socket is best caught: nearest its cable's other end.
    std::optional<engine::Vec3> BestCatch(const Arrangement& a, int t) const;

    // Colours reaching each connector when the sources show `shown` (one per source).
    std::vector<std::vector<ElectroColorConfig*>> Pour(const Arrangement& a,
                                                       const std::vector<ElectroColorConfig*>& shown) const;
    ElectroColorConfig* Mix(const std::vector<ElectroColorConfig*>& colours) const;
    bool TargetsAchieved(const std::vector<std::vector<ElectroColorConfig*>>& poured) const;
    bool BeamsClear(const Arrangement& a, const std::vector<std::vector<ElectroColorConfig*>>& poured) const;
    // Whether the floor line pq comes within a cable's thickness of a beam that is on when the colours
    // are `poured`.
    bool LineCrossesBeamOn(engine::Vec2 p, engine::Vec2 q,
                           const std::vector<std::vector<ElectroColorConfig*>>& poured) const;
    // How far a floor point is from the nearest beam that is on when the colours are `poured` (a large
    // value when none is).
    float DistanceToBeamOn(engine::Vec2 at,
                           const std::vector<std::vector<ElectroColorConfig*>>& poured) const;

private:
    std::vector<engine::Vec3> PlacesOf(const Arrangement& a, int t, bool& free) const;
    std::optional<Place> TipPlaceAt(const Arrangement& a, int t, int depth) const;
    std::optional<Place> SocketPlaceAt(const Arrangement& a, int s, int depth) const;
    bool ClearOfSockets(int t, const engine::Vec3& at) const;
    bool IsPowered(PoweredObstacleConnector* input,
                   const std::vector<std::vector<ElectroColorConfig*>>& poured) const;
    bool BeamOn(const BeamLine& beam, const std::vector<std::vector<ElectroColorConfig*>>& poured) const;
};

// A component's object path for people, "(none)" for none.
std::string PathOf(const engine::Component* component);

}  // namespace game
