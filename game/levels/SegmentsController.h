#pragma once
// Plays a stage as a row of segments, one at a time. It spawns the stage's segment templates in a row
// centred on the spawn position, starts the first when the stage starts, finishes the current one when
// its targets are achieved (or it is skipped), waits segmentMoveNextDelay and then, between segments,
// for the player's confirmation (SegmentMoveToNext every frame until ContinueButton.RequestNextSegment),
// hides the segments out of view, and reports the progress. Each segment is one level for statistics:
// "L_" + (stage + 1) + "-" + (segment + 1).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace game {

class SegmentView;
class SegmentsConfig;
class StageConfig;

class SegmentsController : public engine::Component, public SegmentsControllerEvents {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnStageSpawnRequested(int stageId, StageConfig* stageConfig);
    void OnStageStarted(int stageId);
    void OnStageFinished(int stageId, bool success);
    void OnNextSegmentRequested() { _nextSegmentConfirm = true; }
    void OnAllTargetsAchieved(SegmentView* segmentView);
    // A skip advert was watched: the current segment is finished as if solved.
    void OnSkipSegmentRequested();
    // The skip was offered for the current segment.
    void AnalyticsSkipButtonShow();

    void FinishSegment();
    void TryStartNextSegment();
    void ScheduleHidingSegments(float time);
    void HideNotActiveSegments();
    void ShowAllSegments();
    void HandleMovingToNextSegments();
    void HandleHidingOutOfViewSegments();

    // The level key of the current segment for statistics.
    std::string CurrentLevelKey() const;
    static std::string LevelKey(int stageId, int segmentId);

    std::vector<SegmentView*> GetSpawnedSegments() const;
    SegmentView* GetCurrentSegmentView() const { return _currentSegmentView.Get(); }
    int GetCurrentSegmentId() const { return _currentSegmentId; }
    int GetSegmentCount() const { return static_cast<int>(_spawnedSegments.size()); }
    bool IsNextSegmentScheduled() const { return _nextSegmentScheduled; }

private:
    void AttachToCurrent();
    void DetachFromCurrent();

    SegmentsConfig* _config = nullptr;
    std::vector<engine::Ref<SegmentView>> _spawnedSegments;
    engine::Ref<SegmentView> _currentSegmentView;
    int _currentSegmentId = -1;
    int _currentStageId = 0;
    float _hideSegmentsDelay = -1.0f;
    bool _nextSegmentScheduled = false;
    float _nextSegmentTimer = 0.0f;
    bool _nextSegmentConfirm = false;

    static const bool _registered;
};

}  // namespace game
