#pragma once
// Decides which socket the dragged plug may go into. Every frame of a drag the input reports the
// plug's target position; of the compatible free sockets of the running segment within reach, the
// nearest is announced (the earlier in hierarchy order on a tie), and the announcement changes only when
// the answer does. Picking a plug up or letting it go clears the announcement.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/AttachementPointsControllerEvents.h"

namespace game {

class AttachementPoint;
class AttachementPointsConfig;
class CableConfig;
class CableTipView;
class SegmentView;

class AttachementPointsController : public engine::Component, public AttachementPointsControllerEvents {
public:
    void OnCreate() override;

    void OnSegmentStarted(SegmentView* segment, int segmentIndex);
    void OnCablePickedUp(CableTipView* tip);
    void OnCableReleased(CableTipView* tip);
    void OnTargetPointChanged(CableTipView* tip, engine::Vec3 targetPosition);

    // The decision of which socket a dropped plug takes in play (ChooseSocket with CanAttach): the nearest
    // of `candidates` that can take a plug now (free, open, unblocked, no magnet heading for it), has the
    // other pin, and is in reach of the plug's target position `target`; none when no socket is. The game
    // announces (and on release magnets into) exactly this socket; tools that predict a drop call this
    // same function.
    static AttachementPoint* SocketForDroppedPlug(const std::vector<AttachementPoint*>& candidates,
                                                  const AttachementPoint& plug, const engine::Vec3& target,
                                                  const AttachementPointsConfig& config,
                                                  const CableConfig& cableConfig);
    // Whether the socket is in reach of a plug whose target position is `target`.
    static bool IsInReach(const AttachementPoint& socket, const engine::Vec3& target,
                          const AttachementPointsConfig& config, const CableConfig& cableConfig);
    // The squared distance from the socket to the nearest of the places the reach is probed from.
    static float SquaredReachDistance(const AttachementPoint& socket, const engine::Vec3& target,
                                      const AttachementPointsConfig& config, const CableConfig& cableConfig);
    bool IsInReach(const AttachementPoint& socket, const engine::Vec3& target) const {
        return IsInReach(socket, target, *_config, *_cableConfig);
    }
    static bool PinsMatch(const AttachementPoint& socket, const AttachementPoint& plug);
    // The one rule for which socket takes a dragged plug, shared by the game and the level solver: of
    // `points` that `canAttach` accepts, whose pin matches the plug's and that are in reach of `target`,
    // the nearest (the earlier in `points`, hierarchy order, on a tie). A plug held over one socket of a
    // box goes into that one, not into a neighbour beside it that happens to come first.
    // `canAttach` is AttachementPoint::CanAttach in play; the solver passes its own idea of which
    // sockets are free at that moment.
    static AttachementPoint* ChooseSocket(const std::vector<AttachementPoint*>& points,
                                          const AttachementPoint& plug, const engine::Vec3& target,
                                          const AttachementPointsConfig& config,
                                          const CableConfig& cableConfig,
                                          const std::function<bool(const AttachementPoint&)>& canAttach);

    AttachementPoint* GetCurrentClosestPoint() const { return _currentClosestAttachementPoint.Get(); }
    std::vector<AttachementPoint*> GetAttachementPointsOnStage() const;

private:
    void ClearAnnouncement();

    AttachementPointsConfig* _config = nullptr;
    CableConfig* _cableConfig = nullptr;
    std::vector<engine::Ref<AttachementPoint>> _attachementPointsOnStage;
    engine::Ref<AttachementPoint> _currentClosestAttachementPoint;

    static const bool _registered;
};

}  // namespace game
