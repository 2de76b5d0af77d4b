#pragma once
// The last resort against a lost cable. Every frame it looks at the cables of the running segment:
// one with any body below the floor (deeper than `kKillDepth` under the floor's top) or, while no plug
// of it is held, outside the board's walls (by more than `kOutsideMargin`) for `kGraceTime` seconds
// running is put back where it lay when the segment spawned: out of the player's hand, out of its
// sockets, every body in its start pose and at rest, an automatic plug-in armed again; the cable
// flashes briefly so the player sees where it went.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/cables/BoardBounds.h"
#include "game/core/events/LostCableControllerEvents.h"

namespace game {

class CableView;
class SegmentView;

class LostCableController : public engine::Component, public LostCableControllerEvents {
public:
    static constexpr float kKillDepth = 0.15f;
    static constexpr float kOutsideMargin = 0.25f;
    static constexpr float kGraceTime = 0.2f;

    void OnCreate() override;
    void OnUpdate() override;

    void OnSegmentStarted(SegmentView* segment, int index);
    // Whether any body of the cable is out of the board now. A held cable (a plug in hand or
    // magneting into a socket) is out only below the floor.
    bool IsOutOfBoard(const CableView& cable) const;
    static bool IsHeld(const CableView& cable);
    void ReturnCable(CableView& cable);

    const BoardBounds& GetBounds() const { return _bounds; }
    int ReturnedCount() const { return _returnedCount; }

private:
    struct Watched {
        engine::Ref<CableView> cable;
        float outsideTime = 0.0f;
    };
    std::vector<Watched> _cablesOnSegment;
    BoardBounds _bounds;
    int _returnedCount = 0;

    static const bool _registered;
};

}  // namespace game
