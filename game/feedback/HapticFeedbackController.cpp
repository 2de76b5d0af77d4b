#include "game/feedback/HapticFeedbackController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/InputController.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/FeedbackSettings.h"
#include "game/feedback/ui/ToggleHapticsButton.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/obstacles/LaserObstaclesController.h"

namespace game {

void HapticFeedbackController::OnCreate() {
    _currentlyActive =
        feedback_keys::ReadSwitch(feedback_keys::kHapticsEnabled, 0, "HapticFeedbackController");
    ToggleHapticsButton::HapticsToggled.Add(this, &HapticFeedbackController::OnHapticsToggled);
    StagesController::StageFinished.Add(this, &HapticFeedbackController::OnStageFinished);
    SegmentsController::SegmentFinished.Add(this, &HapticFeedbackController::OnSegmentFinished);
    AttachementPoint::Attached.Add(this, &HapticFeedbackController::OnAttached);
    AttachementPoint::Detached.Add(this, &HapticFeedbackController::OnDetached);
    InputController::CablePickedUp.Add(this, &HapticFeedbackController::OnCablePickedUp);
    LaserObstaclesController::CuttingInProgress.Add(this, &HapticFeedbackController::OnCuttingInProgress);
}

void HapticFeedbackController::OnDestroy() {
    LeaveAllEvents();
}

void HapticFeedbackController::OnUpdate() {
    _hapticTimer -= engine::Time::DeltaTime();
    if (_damagedCableHapticActive) TriggerHaptics(_config->cableDamaged, false);
}

void HapticFeedbackController::TriggerHaptics(HapticTypes type, bool force) {
    if (!_currentlyActive) return;
    if (_hapticTimer > 0.0f && !force) return;
    Haptics::Current().Play(type);
    _hapticTimer = _config->minimumHapticInterval;
}

void HapticFeedbackController::OnStageFinished(int, bool success) {
    if (!success) TriggerHaptics(_config->stageFailure, true);
}

void HapticFeedbackController::OnSegmentFinished(SegmentView*, int) {
    TriggerHaptics(_config->segmentCompleted, true);
}

void HapticFeedbackController::OnAttached(AttachementPoint*) {
    TriggerHaptics(_config->cableConnected, false);
}

void HapticFeedbackController::OnDetached(AttachementPoint*) {
    TriggerHaptics(_config->cableDisconnected, false);
}

void HapticFeedbackController::OnCablePickedUp(CableTipView*) {
    TriggerHaptics(_config->cableGrabbed, false);
}

const bool HapticFeedbackController::_registered = [] {
    engine::RegisterComponent<HapticFeedbackController>("HapticFeedbackController")
        .Inject(&HapticFeedbackController::_config, "_config");
    return true;
}();

}  // namespace game
