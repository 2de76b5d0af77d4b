/*
 * Keeps one of the beams beneath it selected and switches that beam on segment, cable and power
 * changes. _currentBeamActive says which beam is selected, while _cutOff overrides it by keeping
 * UnlockBeam and UpdateActiveBeams from lighting anything. LockBeam and UnlockBeam touch just the
 * selected beam, whereas UpdateActiveBeams sets them all. Contacts travel the other way, from each
 * beam's own events to static events shared by all laser obstacles.
 */
#include "game/obstacles/LaserObstacle.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/obstacles/LaserBeam.h"

namespace game {

void LaserObstacle::OnCreate() {
    _laserBeams = GetGameObject().GetComponentsInChildren<LaserBeam>(true);
    _parentSegment = GetGameObject().GetComponentInParent<SegmentView>(true);
    if (_laserBeams.empty())
        engine::Log::Error("LaserObstacle " + GetGameObject().Path() + " has no LaserBeam beneath it");
    for (LaserBeam* beam : _laserBeams) {
        beam->CollisionStarted.Add(this, &LaserObstacle::OnBeamCollisionStarted);
        beam->CollisionEnded.Add(this, &LaserObstacle::OnBeamCollisionEnded);
    }
    SegmentsControllerEvents::SegmentStarted.Add(this, &LaserObstacle::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &LaserObstacle::OnSegmentFinished);
    LaserObstaclesControllerEvents::CableDamaged.Add(this, &LaserObstacle::OnCableDamaged);
}

void LaserObstacle::OnStart() {
    // Every beam starts off; the segment start lights the first one. A segment spawned and started in
    // one frame has started before this first activation, so the beam is lit here instead.
    UpdateActiveBeams();
    // UpdateActiveBeams may just have lit the selected beam, so this puts it out again and leaves
    // every beam dark.
    LockBeam();
    if (_segmentRunning) UnlockBeam();
}

LaserBeam* LaserObstacle::CurrentBeam() const {
    if (_currentBeamActive < 0 || _currentBeamActive >= static_cast<int>(_laserBeams.size())) return nullptr;
    return _laserBeams[_currentBeamActive];
}

void LaserObstacle::LockBeam() {
    if (LaserBeam* beam = CurrentBeam()) beam->TurnOff();
}

void LaserObstacle::UnlockBeam() {
    // After a cut no power change lights a beam again; a restart or the next segment start does.
    if (_cutOff) return;
    if (LaserBeam* beam = CurrentBeam()) beam->TurnOn();
}

void LaserObstacle::UpdateActiveBeams() {
    for (int i = 0; i < static_cast<int>(_laserBeams.size()); ++i) {
        if (i == _currentBeamActive && !_cutOff)
            _laserBeams[i]->TurnOn();
        else
            _laserBeams[i]->TurnOff();
    }
}

// The index wraps round: with three beams it runs 0, 1, 2, 0. After a cut it still advances, but
// UpdateActiveBeams then turns every beam off.
void LaserObstacle::SwitchBeam() {
    if (_laserBeams.empty()) return;
    _currentBeamActive = (_currentBeamActive + 1) % static_cast<int>(_laserBeams.size());
    UpdateActiveBeams();
}

// The selected beam must go off before the index returns to 0, or it would stay lit beside the
// first one. _cutOff must be cleared before UnlockBeam, which otherwise returns early.
void LaserObstacle::ResetObject() {
    LockBeam();
    _currentBeamActive = 0;
    _cutOff = false;
    UnlockBeam();
}

void LaserObstacle::OnSegmentStarted(SegmentView* segment, int) {
    // The null test keeps an obstacle without a parent segment from matching a null segment.
    if (!segment || segment != _parentSegment) return;
    _segmentRunning = true;
    _cutOff = false;
    UnlockBeam();
}

void LaserObstacle::OnSegmentFinished(SegmentView* segment, int) {
    if (!segment || segment != _parentSegment) return;
    _segmentRunning = false;
    LockBeam();
}

void LaserObstacle::OnCableDamaged(CableView*) {
    LockBeam();
    _cutOff = true;
}

void LaserObstacle::OnBeamCollisionStarted(engine::Collider* other) {
    CableLaserEnter.Raise(other);
}

void LaserObstacle::OnBeamCollisionEnded(engine::Collider* other) {
    CableLaserExit.Raise(other);
}

const bool LaserObstacle::_registered = [] {
    engine::RegisterComponent<LaserObstacle>("LaserObstacle");
    return true;
}();

}  // namespace game
