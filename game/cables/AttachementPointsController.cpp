/*
 * Holds the points of the running segment and, for each reported target position of the dragged
 * plug, picks a socket and raises the event when the pick differs from the last. The choice itself
 * is made in static functions that get the points, the tuning and the test for a free socket as
 * arguments, so it can be made without a controller. The instance adds just the point list and the
 * current announcement. Until a segment has started the list is empty and no target finds a
 * socket.
 */
#include "game/cables/AttachementPointsController.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/config/CableConfig.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

namespace {
// Distances stay squared throughout and are compared with a squared limit, so the tuning value is
// in squared units: 0.25 there means a reach of 0.5.
float SquaredDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

void AttachementPointsController::OnCreate() {
    SegmentsControllerEvents::SegmentStarted.Add(this, &AttachementPointsController::OnSegmentStarted);
    InputControllerEvents::CablePickedUp.Add(this, &AttachementPointsController::OnCablePickedUp);
    InputControllerEvents::CableReleased.Add(this, &AttachementPointsController::OnCableReleased);
    InputControllerEvents::CableTargetPositionChanged.Add(this,
                                                          &AttachementPointsController::OnTargetPointChanged);
}

// Replaces the list as a whole, so points of the previous segment drop out. The list takes every
// point the search returns, whatever its pin; the pin test waits until a socket is chosen.
void AttachementPointsController::OnSegmentStarted(SegmentView* segment, int) {
    _attachementPointsOnStage.clear();
    if (!segment) return;
    for (AttachementPoint* point : segment->GetGameObject().GetComponentsInChildren<AttachementPoint>())
        _attachementPointsOnStage.emplace_back(point);
}

// References whose point is gone are skipped here and stay in the stored list. The order is kept,
// because ties are settled by it.
std::vector<AttachementPoint*> AttachementPointsController::GetAttachementPointsOnStage() const {
    std::vector<AttachementPoint*> points;
    for (const auto& ref : _attachementPointsOnStage)
        if (AttachementPoint* point = ref.Get()) points.push_back(point);
    return points;
}

void AttachementPointsController::ClearAnnouncement() {
    if (!_currentClosestAttachementPoint) return;
    // Reset before the event, so a listener that asks for the current closest point while handling
    // it already gets null. The early return above keeps a second clearing silent.
    _currentClosestAttachementPoint.Reset();
    ClosestAttachementPointChanged.Raise(nullptr);
}

void AttachementPointsController::OnCablePickedUp(CableTipView*) {
    ClearAnnouncement();
}

void AttachementPointsController::OnCableReleased(CableTipView*) {
    ClearAnnouncement();
}

// Two points fit when exactly one of them is male.
bool AttachementPointsController::PinsMatch(const AttachementPoint& socket, const AttachementPoint& plug) {
    return socket.IsMale() != plug.IsMale();
}

// Takes the smallest of three squared distances, so one near probe is enough. With a displacement
// of 1, a target at the origin and a socket at (0, 0, 1), the first probe gives 0 and the bare
// target 1; the result is 0 whatever the second probe gives.
float AttachementPointsController::SquaredReachDistance(const AttachementPoint& socket,
                                                        const engine::Vec3& target,
                                                        const AttachementPointsConfig& config,
                                                        const CableConfig& cableConfig) {
    const engine::Vec3 position = socket.GetConnectPosition();
    // Where the plug is held over a floor, the authored second probe, and the bare target.
    return std::min(
        {SquaredDistance(position, target + engine::Vec3(0, 0, 1) * cableConfig.floorMovementDisplacement),
         SquaredDistance(position, target + config.floorCheckOffset), SquaredDistance(position, target)});
}

bool AttachementPointsController::IsInReach(const AttachementPoint& socket, const engine::Vec3& target,
                                            const AttachementPointsConfig& config,
                                            const CableConfig& cableConfig) {
    // The limit itself counts as in reach. ChooseSocket follows the same rule, so the two must
    // change together.
    return SquaredReachDistance(socket, target, config, cableConfig) <= config.atractCableSqrDistance;
}

AttachementPoint* AttachementPointsController::ChooseSocket(
    const std::vector<AttachementPoint*>& points, const AttachementPoint& plug, const engine::Vec3& target,
    const AttachementPointsConfig& config, const CableConfig& cableConfig,
    const std::function<bool(const AttachementPoint&)>& canAttach) {
    AttachementPoint* nearest = nullptr;
    // Starting at the limit lets one comparison test both reach and nearness. With a limit of 1.0
    // and sockets at 1.0, 0.4 and 0.4, the first is taken because nothing is chosen yet, the
    // second replaces it, and the third loses the tie.
    float nearestDistance = config.atractCableSqrDistance;
    for (AttachementPoint* socket : points) {
        if (!socket || socket == &plug || !canAttach(*socket) || !PinsMatch(*socket, plug)) continue;
        const float distance = SquaredReachDistance(*socket, target, config, cableConfig);
        // Strictly nearer only: on a tie the earlier socket keeps it.
        if (distance <= nearestDistance && (!nearest || distance < nearestDistance)) {
            nearest = socket;
            nearestDistance = distance;
        }
    }
    return nearest;
}

AttachementPoint* AttachementPointsController::SocketForDroppedPlug(
    const std::vector<AttachementPoint*>& candidates, const AttachementPoint& plug,
    const engine::Vec3& target, const AttachementPointsConfig& config, const CableConfig& cableConfig) {
    return ChooseSocket(candidates, plug, target, config, cableConfig,
                        [](const AttachementPoint& socket) { return socket.CanAttach(); });
}

// A tip without a point leaves the current announcement as it is, while a plug with no socket in
// reach clears it.
void AttachementPointsController::OnTargetPointChanged(CableTipView* tip, engine::Vec3 targetPosition) {
    const AttachementPoint* plug = tip ? tip->attachementPoint.Get() : nullptr;
    if (!plug) return;
    AttachementPoint* socket =
        SocketForDroppedPlug(GetAttachementPointsOnStage(), *plug, targetPosition, *_config, *_cableConfig);
    if (!socket) {
        ClearAnnouncement();
        return;
    }
    if (socket != _currentClosestAttachementPoint.Get()) {
        // Stored before the event for the same reason as in ClearAnnouncement: listeners see the
        // new socket as the current one.
        _currentClosestAttachementPoint = socket;
        ClosestAttachementPointChanged.Raise(socket);
    }
}

const bool AttachementPointsController::_registered = [] {
    // Both tuning objects have to be injected before the first target position arrives, since
    // OnTargetPointChanged dereferences them without a test.
    engine::RegisterComponent<AttachementPointsController>("AttachementPointsController")
        .Inject(&AttachementPointsController::_config, "_config")
        .Inject(&AttachementPointsController::_cableConfig, "_cableConfig");
    return true;
}();

}  // namespace game
