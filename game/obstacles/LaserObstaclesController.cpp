/*
 * Cuts a cable that stays in a laser beam too long and, after a delay, asks for the stage to fail.
 * A segment start maps its cable colliders to their cables and gives each cable a full countdown.
 * Beam contacts then fill and empty _hitColliders, which OnUpdate reads to report cutting and to
 * run the countdowns. A cut hides the cable and lays damaged pieces in its place, and a segment
 * restart undoes this. _checkingCollisions gates the whole update, _failPending freezes the
 * contact list, and _cableDamaged stops further countdowns.
 */
#include "game/obstacles/LaserObstaclesController.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/cables/CableView.h"
#include "game/cables/DamagedCable.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/LaserObstaclesConfig.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/LaserObstacle.h"

namespace game {

void LaserObstaclesController::OnCreate() {
    LaserObstacle::CableLaserEnter.Add(this, &LaserObstaclesController::OnCableLaserEnter);
    LaserObstacle::CableLaserExit.Add(this, &LaserObstaclesController::OnCableLaserExit);
    SegmentsControllerEvents::SegmentStarted.Add(this, &LaserObstaclesController::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &LaserObstaclesController::OnSegmentFinished);
    StagesControllerEvents::StageStarted.Add(this, &LaserObstaclesController::OnStageStarted);
    ResetingControllerEvents::SegmentRestarted.Add(this, &LaserObstaclesController::OnSegmentRestarted);
}

bool LaserObstaclesController::IsWatched(engine::Collider* collider) const {
    // A cable that went with its segment leaves its colliders' addresses behind for others to reuse.
    const auto it = _cablesOnSegment.find(collider);
    return it != _cablesOnSegment.end() && it->second;
}

// A collider is listed once, however many beams report it. While a failure is pending the list is
// frozen, so exits caused by hiding the cut cable do not change it.
void LaserObstaclesController::OnCableLaserEnter(engine::Collider* collider) {
    if (_failPending || !IsWatched(collider)) return;
    if (std::find(_hitColliders.begin(), _hitColliders.end(), collider) == _hitColliders.end())
        _hitColliders.emplace_back(collider);
}

void LaserObstaclesController::OnCableLaserExit(engine::Collider* collider) {
    if (_failPending || !IsWatched(collider)) return;
    std::erase_if(_hitColliders, [collider](const auto& hit) { return hit == collider; });
}

void LaserObstaclesController::OnSegmentStarted(SegmentView* segment, int) {
    CacheCableColliders(segment);
    _currentlyCheckedSegment = segment;
    _checkingCollisions = true;
}

// Old entries are dropped before the early return, so a null segment or config leaves nothing
// watched. Sphere colliders disabled at this moment are left out until the next segment start. A
// cable with no enabled one still gets a timer, which simply stays full.
void LaserObstaclesController::CacheCableColliders(SegmentView* segment) {
    _cablesOnSegment.clear();
    _cablesDamageTimers.clear();
    _hitColliders.clear();
    if (!segment || !_config) return;
    for (CableView* cable : segment->GetGameObject().GetComponentsInChildren<CableView>()) {
        for (engine::SphereCollider* collider :
             cable->GetGameObject().GetComponentsInChildren<engine::SphereCollider>())
            if (collider->Enabled()) _cablesOnSegment[collider] = engine::Ref<CableView>(cable);
        _cablesDamageTimers.emplace_back(engine::Ref<CableView>(cable), _config->cutCableTime);
    }
}

// With checking off, OnUpdate returns at once, so the cable countdowns and a pending failure both
// stand still.
void LaserObstaclesController::OnSegmentFinished(SegmentView*, int) {
    _checkingCollisions = false;
}

void LaserObstaclesController::OnStageStarted(int) {
    _failPending = false;
    _cableDamaged = false;
    _cablesOnSegment.clear();
    _cablesDamageTimers.clear();
    _hitColliders.clear();
}

void LaserObstaclesController::OnSegmentRestarted(bool) {
    if (_hiddenCables.empty()) return;
    for (const auto& ref : _hiddenCables) {
        CableView* hidden = ref.Get();
        if (!hidden) continue;
        hidden->GetGameObject().SetActive(true);
        // The cable was hidden while its warning blink was on, so the blink is switched off here.
        hidden->ToggleWarningBlink(false);
    }
    _hiddenCables.clear();
    for (const auto& piece : _spawnedCables)
        if (DamagedCable* cable = piece.Get()) engine::Destroy(&cable->GetGameObject());
    _spawnedCables.clear();
    _failPending = false;
    _checkingCollisions = true;
    _cableDamaged = false;
    _hitColliders.clear();
}

// The failure delay runs first, so a cut made later in this update starts its wait on the next
// one. Contact changes are reported before the countdowns, so the start of cutting is announced
// ahead of any cut it leads to.
void LaserObstaclesController::OnUpdate() {
    if (!_checkingCollisions) return;
    HandleStageFailure();
    HandleDamagedEvents();
    HandleCableDamaging();
}

void LaserObstaclesController::HandleStageFailure() {
    if (!_failPending) return;
    _failTimer -= engine::Time::DeltaTime();
    // A delay of 1 s with frames of 0.25 s runs out on the fourth update after the cut. The flag
    // is cleared before the event, so each delay raises one request.
    if (_failTimer > 0.0f) return;
    _failPending = false;
    StageFailRequested.Raise();
}

// Raises the event only when contact begins or ends, not every frame. After a cut it must stay
// silent, because the frozen _hitColliders would otherwise announce cutting again.
void LaserObstaclesController::HandleDamagedEvents() {
    if (_cableDamaged) return;
    if (!_cuttingInProgress && !_hitColliders.empty()) {
        _cuttingInProgress = true;
        CuttingInProgress.Raise(true);
    } else if (_cuttingInProgress && _hitColliders.empty()) {
        _cuttingInProgress = false;
        CuttingInProgress.Raise(false);
    }
}

bool LaserObstaclesController::IsInBeam(const CableView* cable) const {
    for (const auto& hit : _hitColliders) {
        const auto it = _cablesOnSegment.find(hit.Get());
        if (hit && it != _cablesOnSegment.end() && it->second == cable) return true;
    }
    return false;
}

void LaserObstaclesController::HandleCableDamaging() {
    if (_cableDamaged || !_config) return;
    const float dt = engine::Time::DeltaTime();
    _cableDictionaryKeys.clear();
    for (const auto& [cable, timer] : _cablesDamageTimers) _cableDictionaryKeys.push_back(cable);
    // _cableDamaged is tested before this loop but not inside it, so two cables that run out in
    // the same frame are both cut.
    for (const engine::Ref<CableView>& key : _cableDictionaryKeys) {
        CableView* cable = key.Get();
        if (!cable) continue;
        const auto entry = std::find_if(_cablesDamageTimers.begin(), _cablesDamageTimers.end(),
                                        [cable](const auto& e) { return e.first.Get() == cable; });
        if (entry == _cablesDamageTimers.end()) continue;
        // One countdown per cable, however many of its colliders or beams touch: the first frame
        // without contact restarts it from the full time.
        float& timer = entry->second;
        // With a cut time of 1 s and frames of 0.25 s, three frames of contact leave 0.25. One
        // frame outside sets it back to 1, and a cut then needs four more frames in a row.
        timer = IsInBeam(cable) ? timer - dt : _config->cutCableTime;
        if (timer <= 0.0f) BreakCable(cable);
        // The exact float comparison works because a cable outside the beams has just been
        // assigned this very value.
        cable->ToggleWarningBlink(timer != _config->cutCableTime);
    }
}

// _failPending is set first so that contact changes from the steps below are ignored. The pieces
// are laid while the contacts still show where the beam struck. The end of cutting is raised here
// because HandleDamagedEvents no longer reports once _cableDamaged is set.
void LaserObstaclesController::BreakCable(CableView* cable) {
    _failPending = true;
    _cableDamaged = true;
    _failTimer = _config->failWaitDelay;
    SpawnCablePieces(cable);
    cable->GetGameObject().SetActive(false);
    _hiddenCables.emplace_back(cable);
    CableDamaged.Raise(cable);
    _cuttingInProgress = false;
    CuttingInProgress.Raise(false);
}

void LaserObstaclesController::SpawnCablePieces(CableView* cable) {
    // The pieces of every cable cut since the last restart stay listed, so that it clears them all.
    const std::vector<engine::Transform*>& chain = cable->GetCableJointsTransforms();
    if (chain.empty()) return;
    engine::Transform* cutPoint = nullptr;
    for (const auto& hit : _hitColliders) {
        engine::Collider* collider = hit.Get();
        const auto it = _cablesOnSegment.find(collider);
        if (collider && it != _cablesOnSegment.end() && it->second == cable) {
            cutPoint = &collider->GetTransform();
            break;
        }
    }
    // A cut point off the chain leaves the first piece the whole chain.
    const auto found = std::find(chain.begin(), chain.end(), cutPoint);
    // Both pieces include the cut joint and run from their own cable end towards it. With five
    // joints and a cut at index 2, the first gets 0, 1, 2 and the second 4, 3, 2. If the cut point
    // is not on the chain, cut is 4, so the second holds one point and is not spawned.
    const std::size_t cut =
        found == chain.end() ? chain.size() - 1 : static_cast<std::size_t>(found - chain.begin());
    const std::vector<engine::Transform*> first(chain.begin(), chain.begin() + cut + 1);
    std::vector<engine::Transform*> second(chain.rbegin(), chain.rbegin() + (chain.size() - cut));

    engine::MaterialAsset* material = nullptr;
    if (_colorsConfig)
        if (ElectroColorConfig* empty = _colorsConfig->GetEmptyColor())
            material = empty->GetMaterialForCableSkin(cable->GetCurrentSkinId());
    engine::Transform* parent =
        _currentlyCheckedSegment ? &_currentlyCheckedSegment->GetTransform() : nullptr;
    auto spawn = [&](const std::vector<engine::Transform*>& points, bool invertedTip) {
        // A cut at the very end leaves nothing on that side to lay a piece along.
        if (_config->damagedCablePrefab.Empty() || points.size() < 2) return;
        engine::GameObject* object = engine::Instantiate(_config->damagedCablePrefab.path, parent);
        DamagedCable* piece = object ? object->GetComponent<DamagedCable>() : nullptr;
        if (!piece) {
            engine::Log::Error("LaserObstaclesConfig damagedCablePrefab \"" +
                               _config->damagedCablePrefab.path + "\" carries no DamagedCable");
            return;
        }
        piece->SetUp(points, invertedTip, material);
        _spawnedCables.emplace_back(piece);
    };
    spawn(first, true);
    spawn(second, false);
}

std::vector<CableView*> LaserObstaclesController::GetHiddenCables() const {
    std::vector<CableView*> cables;
    for (const auto& ref : _hiddenCables)
        if (CableView* cable = ref.Get()) cables.push_back(cable);
    return cables;
}

std::vector<DamagedCable*> LaserObstaclesController::GetSpawnedCables() const {
    std::vector<DamagedCable*> pieces;
    for (const auto& ref : _spawnedCables)
        if (DamagedCable* piece = ref.Get()) pieces.push_back(piece);
    return pieces;
}

// Returns -1 for a cable without a countdown. The timer of a cut cable can itself be zero or
// below.
float LaserObstaclesController::GetCableTimer(const CableView* cable) const {
    for (const auto& [c, timer] : _cablesDamageTimers)
        if (c.Get() == cable) return timer;
    return -1.0f;
}

const bool LaserObstaclesController::_registered = [] {
    engine::RegisterComponent<LaserObstaclesController>("LaserObstaclesController")
        .Inject(&LaserObstaclesController::_config, "_config")
        .Inject(&LaserObstaclesController::_colorsConfig, "_colorsConfig");
    return true;
}();

}  // namespace game
