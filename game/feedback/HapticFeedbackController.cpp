/*
 * Turns events of play into haptic patterns. OnCreate reads the stored switch and joins the
 * events; each handler then picks a pattern from the config and passes it to TriggerHaptics, the
 * single place where patterns are played. That method applies the switch first and the spacing
 * timer second. OnUpdate runs the timer down and repeats the damage pattern for as long as a cut
 * is reported.
 */
#include "game/feedback/HapticFeedbackController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/cables/AttachementPoint.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/AttachementPointEvents.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/FeedbackSettings.h"
#include "game/feedback/ui/ToggleHapticsButton.h"

namespace game {

void HapticFeedbackController::OnCreate() {
    // The 0 is the default that keeps haptics off until a choice is stored.
    _currentlyActive = stored_keys::ReadSwitch(feedback_keys::kHapticsEnabled, 0, "HapticFeedbackController");
    ToggleHapticsButton::HapticsToggled.Add(this, &HapticFeedbackController::OnHapticsToggled);
    StagesControllerEvents::StageFinished.Add(this, &HapticFeedbackController::OnStageFinished);
    SegmentsControllerEvents::SegmentFinished.Add(this, &HapticFeedbackController::OnSegmentFinished);
    AttachementPointEvents::Attached.Add(this, &HapticFeedbackController::OnAttached);
    AttachementPointEvents::Detached.Add(this, &HapticFeedbackController::OnDetached);
    InputControllerEvents::CablePickedUp.Add(this, &HapticFeedbackController::OnCablePickedUp);
    LaserObstaclesControllerEvents::CuttingInProgress.Add(this,
                                                          &HapticFeedbackController::OnCuttingInProgress);
}

void HapticFeedbackController::OnUpdate() {
    // The timer falls before the damage pattern is tried, so a wait that ends this frame lets it
    // play this frame. It may run below zero, which simply means ready.
    _hapticTimer -= engine::Time::DeltaTime();
    if (_damagedCableHapticActive) TriggerHaptics(_config->cableDamaged, false);
}

// The switch is tested before `force`, so a forced pattern is also silent while haptics are off.
// An unforced pattern that comes too early is dropped, not queued. With an interval of 0.2 and
// frames of 0.06 s, the timer goes 0.14, 0.08, 0.02, -0.04, so a steady cut plays again on the
// fourth frame.
void HapticFeedbackController::TriggerHaptics(HapticTypes type, bool force) {
    if (!_currentlyActive) return;
    if (_hapticTimer > 0.0f && !force) return;
    Haptics::Current().Play(type);
    _hapticTimer = _config->minimumHapticInterval;
}

// A won stage plays nothing from here.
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
