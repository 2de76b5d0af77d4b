#pragma once
// A laser device of a segment: one or more beams beneath it, of which at most one is on at a time.
// Its beams are off until its segment starts and go off when the segment finishes or when any cable
// of the game is cut. Every beam's contacts are passed on as CableLaserEnter / CableLaserExit.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"

namespace engine {
class Collider;
}

namespace game {

class CableView;
class LaserBeam;
class SegmentView;

class LaserObstacle : public engine::Component, public IResetable {
public:
    static inline engine::Event<engine::Collider*> CableLaserEnter;
    static inline engine::Event<engine::Collider*> CableLaserExit;

    void OnCreate() override;
    void OnStart() override;

    void LockBeam();
    void UnlockBeam();
    void UpdateActiveBeams();
    void SwitchBeam();
    void ResetObject() override;

    void OnSegmentStarted(SegmentView* segment, int index);
    void OnSegmentFinished(SegmentView* segment, int index);
    void OnCableDamaged(CableView* cable);
    bool IsCutOff() const { return _cutOff; }

    const std::vector<LaserBeam*>& GetBeams() const { return _laserBeams; }
    int GetCurrentBeamActive() const { return _currentBeamActive; }

private:
    void OnBeamCollisionStarted(engine::Collider* other);
    void OnBeamCollisionEnded(engine::Collider* other);
    LaserBeam* CurrentBeam() const;

    std::vector<LaserBeam*> _laserBeams;  // its own beams beneath it: go with it
    int _currentBeamActive = 0;
    engine::Ref<SegmentView> _parentSegment;
    // Every beam off since a cable was cut, whatever power the switchers and blockers get.
    bool _cutOff = false;
    bool _segmentRunning = false;

    static const bool _registered;
};

}  // namespace game
