/*
 * Spawns a stage's segments in a row and plays them one after another. A spawn request fills
 * _spawnedSegments; a stage start sets the id to -1 and schedules the first segment. Solving or
 * skipping leads to FinishSegment, which reports the result and starts a delay; OnUpdate then
 * waits for a confirmation where one is needed and calls TryStartNextSegment. That advances
 * _currentSegmentId, listens to the new segment and schedules hiding the others. When no segment
 * is left, it raises AllSegmentsFinished.
 */
#include "game/levels/SegmentsController.h"

#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void SegmentsController::OnCreate() {
    StagesControllerEvents::RequestStageSpawn.Add(this, &SegmentsController::OnStageSpawnRequested);
    StagesControllerEvents::StageStarted.Add(this, &SegmentsController::OnStageStarted);
    StagesControllerEvents::StageFinished.Add(this, &SegmentsController::OnStageFinished);
    ContinueButton::RequestNextSegment.Add(this, &SegmentsController::OnNextSegmentRequested);
    SkipSegmentButtonEvents::SkipSegmentAdShow.Add(this, &SegmentsController::AnalyticsSkipButtonShow);
    AdsControllerEvents::SkipSegmentForAdApproved.Add(this, &SegmentsController::OnSkipSegmentRequested);
}

void SegmentsController::OnDestroy() {
    // The handler added in AttachToCurrent captures this, so it must not outlive the controller on
    // a segment that is still alive.
    DetachFromCurrent();
}

void SegmentsController::OnUpdate() {
    HandleMovingToNextSegments();
    HandleHidingOutOfViewSegments();
}

std::vector<SegmentView*> SegmentsController::GetSpawnedSegments() const {
    std::vector<SegmentView*> segments;
    segments.reserve(_spawnedSegments.size());
    // Destroyed segments are left out, so positions in this result can differ from segment ids,
    // which index _spawnedSegments.
    for (const auto& segment : _spawnedSegments)
        if (SegmentView* view = segment.Get()) segments.push_back(view);
    return segments;
}

void SegmentsController::OnStageSpawnRequested(int stageId, StageConfig* stageConfig) {
    for (const auto& segment : _spawnedSegments)
        if (SegmentView* view = segment.Get()) GetWorld().Destroy(&view->GetGameObject());
    _spawnedSegments.clear();

    const std::vector<engine::TemplateRef> paths =
        stageConfig ? stageConfig->segmentPaths : std::vector<engine::TemplateRef>{};
    const int count = static_cast<int>(paths.size());
    const engine::Vec3 spawn = _config ? _config->segmentsSpawnPosition : engine::Vec3(0.0f);
    const engine::Vec3 step = _config ? _config->segmentsDisplacement : engine::Vec3(0.0f);
    // Centres the row on the spawn position: with 3 segments and a step of 10 along one axis, the
    // offsets are -10, 0 and 10.
    const engine::Vec3 first = spawn - 0.5f * static_cast<float>(count - 1) * step;
    for (int i = 0; i < count; ++i) {
        const std::string& path = paths[i].path;
        const std::string where = "stage " +
                                  (stageConfig->Id().empty() ? std::to_string(stageId) : stageConfig->Id()) +
                                  ", segment " + std::to_string(i) + " \"" + path + "\"";
        engine::GameObject* object = nullptr;
        try {
            object = engine::Instantiate(path, nullptr, first + static_cast<float>(i) * step,
                                         engine::Quat(1, 0, 0, 0));
        } catch (const engine::ContentError& error) {
            engine::Log::Error("Segment not spawned (" + where + "): " + error.what());
            // A failed segment leaves its place in the row empty but takes no id: if the second of
            // 3 paths fails, the third becomes id 1.
            continue;
        }
        SegmentView* view = object ? object->GetComponent<SegmentView>() : nullptr;
        if (!view) {
            engine::Log::Error("Segment not spawned (" + where +
                               "): its template has no SegmentView at its root");
            if (object) GetWorld().Destroy(object);
            continue;
        }
        // Added before the walls are placed, so a wall template that fails to load costs only the
        // walls, not the segment.
        _spawnedSegments.emplace_back(view);
        if (_config && !_config->segmentWallsPrefab.Empty()) {
            try {
                engine::Instantiate(_config->segmentWallsPrefab.path, &object->GetTransform());
            } catch (const engine::ContentError& error) {
                engine::Log::Error("Segment walls not placed (" + where + "): " + error.what());
            }
        }
    }

    const std::vector<SegmentView*> segments = GetSpawnedSegments();
    SegmentsSpawned.Raise(segments);
    SegmentsForStageCreated.Raise(stageId, stageConfig, segments);
}

void SegmentsController::OnStageStarted(int stageId) {
    // TryStartNextSegment increments first, so -1 makes the first segment id 0.
    _currentSegmentId = -1;
    FinishSegment();
    _currentStageId = stageId;
    // Must follow FinishSegment, which sets the timer to the move delay; zero lets the first
    // segment start on the next update.
    _nextSegmentTimer = 0.0f;
}

void SegmentsController::OnStageFinished(int /*stageId*/, bool success) {
    // The key is the controller's own: the stage and segment being played when it ended.
    if (!success) PublisherBridge::Current().LevelFail(CurrentLevelKey(), "");
    // Also cancels a pending hide, which would otherwise switch the segments off again.
    ShowAllSegments();
}

void SegmentsController::OnAllTargetsAchieved(SegmentView* segmentView) {
    if (segmentView != _currentSegmentView.Get()) return;
    FinishSegment();
}

void SegmentsController::OnSkipSegmentRequested() {
    // Sent before FinishSegment, whose listeners run at once. The value is "1" for an approved
    // skip and "0" when AnalyticsSkipButtonShow reports the button.
    PublisherBridge::Current().CustomEvent("SKiP", PublisherBridge::Attributes{{CurrentLevelKey(), "1"}});
    FinishSegment();
}

void SegmentsController::AnalyticsSkipButtonShow() {
    const std::string key = CurrentLevelKey();
    engine::Log::Debug(key);
    PublisherBridge::Current().CustomEvent("SKiP", PublisherBridge::Attributes{{key, "0"}});
}

void SegmentsController::FinishSegment() {
    if (SegmentView* view = _currentSegmentView.Get()) {
        // Detached before the reports go out, so a check that passes again during the delay does
        // not finish the segment a second time through its event.
        DetachFromCurrent();
        PublisherBridge::Current().LevelFinish(CurrentLevelKey(), "");
        SegmentFinished.Raise(view, _currentSegmentId);
    }
    float multiplier = 1.0f;
    // With this key stored the delay doubles except after the last segment: with 3 segments and a
    // delay of 1.5, ids 0 and 1 wait 3 and id 2 waits 1.5.
    if (stored_keys::Has(stored_keys::kDebugNeonCamera))
        multiplier = _currentSegmentId + 1 == GetSegmentCount() ? 1.0f : 2.0f;
    _nextSegmentScheduled = true;
    // Clears any earlier confirmation, so each finished segment needs a new one.
    _nextSegmentConfirm = false;
    // The id is not advanced here; until the delay has passed, level keys still name the segment
    // just finished.
    _nextSegmentTimer = (_config ? _config->segmentMoveNextDelay : 0.0f) * multiplier;
}

void SegmentsController::TryStartNextSegment() {
    _nextSegmentScheduled = false;
    ++_currentSegmentId;
    const int count = GetSegmentCount();
    // After the last of 3 segments the id becomes 3 and there is no view. A segment destroyed in
    // the meantime also gives null and takes the same path to AllSegmentsFinished.
    SegmentView* view = _currentSegmentId < count ? _spawnedSegments[_currentSegmentId].Get() : nullptr;
    if (view) {
        // Set before AttachToCurrent, which reads it. The object is then switched on, as
        // HideNotActiveSegments may have hidden it, before listeners hear of it.
        _currentSegmentView = view;
        view->GetGameObject().SetActive(true);
        AttachToCurrent();
        ScheduleHidingSegments(_config ? _config->segmentsHideDelay : 0.0f);
        PublisherBridge::Current().LevelStart(CurrentLevelKey());
        SegmentConnectorsStarted.Raise(view->GetConnectorsInSegment());
        SegmentStarted.Raise(view, _currentSegmentId);
    } else {
        _currentSegmentView.Reset();
        AllSegmentsFinished.Raise();
    }
    // Raised on both paths; after the last segment the id equals the count, so 3 segments end with
    // 3 of 3.
    SegmentsProgressChanged.Raise(_currentSegmentId, count);
}

void SegmentsController::AttachToCurrent() {
    if (SegmentView* view = _currentSegmentView.Get())
        view->AllTargetsAchieved.Add(this, [this](SegmentView* segment) { OnAllTargetsAchieved(segment); });
}

void SegmentsController::DetachFromCurrent() {
    // The segment's event goes with the segment, so the handler is removed by hand rather than tracked.
    if (SegmentView* view = _currentSegmentView.Get()) view->AllTargetsAchieved.RemoveObject(this);
}

void SegmentsController::HandleMovingToNextSegments() {
    if (!_nextSegmentScheduled) return;
    _nextSegmentTimer -= engine::Time::DeltaTime();
    if (_nextSegmentTimer > 0.0f) return;
    // With 3 segments, ids -1 and 2 go on by themselves, while ids 0 and 1 need a confirmation.
    if (_currentSegmentId == -1 || _currentSegmentId == GetSegmentCount() - 1) {
        // No confirmation before the first segment or after the last.
        _nextSegmentConfirm = true;
        TryStartNextSegment();
        return;
    }
    // Raised again in each update until the confirmation arrives, so listeners must cope with
    // repeats. The flag is read straight afterwards, so a listener that sets it during the raise
    // takes effect in the same update.
    SegmentMoveToNext.Raise();
    if (_nextSegmentConfirm) TryStartNextSegment();
}

void SegmentsController::ScheduleHidingSegments(float time) {
    // With this key stored no hide is scheduled, and segments already played stay visible.
    if (stored_keys::Has(stored_keys::kDebugNeonCamera)) return;
    _hideSegmentsDelay = time;
}

void SegmentsController::HandleHidingOutOfViewSegments() {
    // Zero or less means no hide is pending, so scheduling a delay of 0 hides nothing.
    if (_hideSegmentsDelay <= 0.0f) return;
    _hideSegmentsDelay -= engine::Time::DeltaTime();
    if (_hideSegmentsDelay <= 0.0f) HideNotActiveSegments();
}

void SegmentsController::HideNotActiveSegments() {
    // Uses _spawnedSegments directly rather than GetSpawnedSegments, so that i matches the segment
    // id.
    for (int i = 0; i < GetSegmentCount(); ++i)
        if (SegmentView* view = _spawnedSegments[i].Get())
            view->GetGameObject().SetActive(i == _currentSegmentId);
}

void SegmentsController::ShowAllSegments() {
    for (const auto& segment : _spawnedSegments)
        if (SegmentView* view = segment.Get()) view->GetGameObject().SetActive(true);
    _hideSegmentsDelay = -1.0f;
}

std::string SegmentsController::LevelKey(int stageId, int segmentId) {
    // Both numbers count from 1: stage 0, segment 2 gives "L_1-3", and the id -1 before the first
    // segment gives 0. Widening before the addition keeps the largest int from overflowing.
    return "L_" + std::to_string(static_cast<long long>(stageId) + 1) + "-" +
           std::to_string(static_cast<long long>(segmentId) + 1);
}

std::string SegmentsController::CurrentLevelKey() const {
    return LevelKey(_currentStageId, _currentSegmentId);
}

const bool SegmentsController::_registered = [] {
    engine::RegisterComponent<SegmentsController>("SegmentsController")
        .Inject(&SegmentsController::_config, "_config");
    return true;
}();

}  // namespace game
