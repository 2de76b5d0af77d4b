#pragma once
// The bookkeeping of lasers, one in the game scene. It knows every sphere collider of every cable of
// the running segment, which of them lie in a beam, and a countdown per cable. A cable that stays in
// beams for `cutCableTime` seconds without a break is cut: hidden, replaced by two limp pieces, every
// laser goes off and cable input stops; `failWaitDelay` seconds later the stage is declared failed.
// A segment restart puts the cable back and cancels a failure that has not happened yet.
//
// Every frame while watching: failure countdown, then the cutting state, then the cable timers.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"

namespace engine {
class Collider;
}

namespace game {

class CableView;
class DamagedCable;
class ElectroColorsConfig;
class LaserObstaclesConfig;
class SegmentView;

class LaserObstaclesController : public engine::Component, public LaserObstaclesControllerEvents {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void OnCableLaserEnter(engine::Collider* collider);
    void OnCableLaserExit(engine::Collider* collider);
    void OnSegmentStarted(SegmentView* segment, int index);
    void OnSegmentFinished(SegmentView* segment, int index);
    void OnStageStarted(int stageId);
    void OnSegmentRestarted(bool sendEvent);

    bool IsCheckingCollisions() const { return _checkingCollisions; }
    bool IsFailPending() const { return _failPending; }
    bool IsCableDamaged() const { return _cableDamaged; }
    bool IsCuttingInProgress() const { return _cuttingInProgress; }
    // The last cable cut (none when nothing is cut), and every cable cut since the last restart: several
    // can reach zero in one frame, and a restart brings them all back.
    CableView* GetHiddenCable() const { return _hiddenCables.empty() ? nullptr : _hiddenCables.back().Get(); }
    std::vector<CableView*> GetHiddenCables() const;
    std::vector<DamagedCable*> GetSpawnedCables() const;
    const std::vector<engine::Ref<engine::Collider>>& GetHitColliders() const { return _hitColliders; }
    // Seconds left before the cable is cut; negative for a cable not watched.
    float GetCableTimer(const CableView* cable) const;

private:
    void CacheCableColliders(SegmentView* segment);
    void HandleStageFailure();
    void HandleDamagedEvents();
    void HandleCableDamaging();
    void BreakCable(CableView* cable);
    void SpawnCablePieces(CableView* cable);
    bool IsInBeam(const CableView* cable) const;
    bool IsWatched(engine::Collider* collider) const;

    LaserObstaclesConfig* _config = nullptr;
    ElectroColorsConfig* _colorsConfig = nullptr;

    // A collider of the watched segment's cables to its cable; the key is only compared, and it lives as
    // long as its cable does.
    std::unordered_map<engine::Collider*, engine::Ref<CableView>> _cablesOnSegment;
    // Kept in the order contacts began: the cut point is the first one met.
    std::vector<engine::Ref<engine::Collider>> _hitColliders;
    // In hierarchy order of the cables, so that a frame walks them the same way every run. A cable
    // destroyed with its segment (a new stage spawned) drops out of the walk.
    std::vector<std::pair<engine::Ref<CableView>, float>> _cablesDamageTimers;
    std::vector<engine::Ref<CableView>> _cableDictionaryKeys;
    std::vector<engine::Ref<DamagedCable>> _spawnedCables;
    std::vector<engine::Ref<CableView>> _hiddenCables;

    bool _checkingCollisions = false;
    bool _failPending = false;
    float _failTimer = -1.0f;
    bool _cableDamaged = false;
    bool _cuttingInProgress = false;
    engine::Ref<SegmentView> _currentlyCheckedSegment;

    static const bool _registered;
};

}  // namespace game
