#pragma once
// One vibration per moment of play: grabbing a cable, plugging and unplugging, a solved segment, a
// failed stage, and a steady buzz while a laser cuts a cable. Unforced patterns keep at least
// `minimumHapticInterval` apart so they never pile up; the segment and stage results always play and
// restart that wait. Haptics stay off until the player turns them on ("HapticsEnabled" absent = off).
#include "engine/scene/Component.h"
#include "game/platform/Haptics.h"

namespace game {

class AttachementPoint;
class CableTipView;
class HapticFeedbackConfig;
class SegmentView;

class HapticFeedbackController : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void TriggerHaptics(HapticTypes type, bool force);

    void OnHapticsToggled(bool value) { _currentlyActive = value; }
    void OnStageFinished(int stageId, bool success);
    void OnSegmentFinished(SegmentView* segment, int index);
    void OnAttached(AttachementPoint* point);
    void OnDetached(AttachementPoint* point);
    void OnCablePickedUp(CableTipView* cableTip);
    // From the laser obstacles: a cable is being cut now / no longer.
    void OnCuttingInProgress(bool isBeingCut) { _damagedCableHapticActive = isBeingCut; }

    bool CurrentlyActive() const { return _currentlyActive; }
    float HapticTimer() const { return _hapticTimer; }

private:
    HapticFeedbackConfig* _config = nullptr;
    bool _currentlyActive = false;
    bool _damagedCableHapticActive = false;
    float _hapticTimer = 0.0f;

    static const bool _registered;
};

}  // namespace game
