#pragma once
// The endless series of stages. It keeps the running stage index (saved under "Stage"; it counts every
// stage won and keeps growing past the end of the list, which then plays from its start again), asks
// for each stage to be spawned (the first at once, later ones after a 1.5 s loading phase), starts it
// when asked, and decides it won (all segments finished) or lost (a laser failure), reporting each
// stage at most once until a new stage is asked for or the segment is restarted. At creation it also
// applies the process-wide start-up settings: crash reporter, frame rate, single touch.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Transitions.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

class SegmentsConfig;
class StageConfig;

class StagesController : public engine::Component, public StagesControllerEvents {
public:
    static constexpr float kLoadingTime = 1.5f;
    static constexpr std::string_view kNextStageKey = "stage/next";

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnGameStartRequeted();
    void OnNextStageRequested();
    void OnAllSegmentsFinished() { FinishStageSuccess(); }
    void OnStageFailRequested() { FinishStageFailure(); }
    void OnSegmentReset(bool sendEvent);
    void OnProgressChanged(int current, int total);
    void FinishStageSuccess();
    void FinishStageFailure();
    // The stage to build for the current index; nullptr when there is no stage list.
    StageConfig* GetCurrentStageConfig() const;

    int GetCurrentStageId() const { return _currentStageId; }
    bool IsStageResolved() const { return _stageResolved; }
    bool IsLoading() const { return _loadingStarted; }
    // Whether a request for the next stage would be taken now (once per stage end).
    bool IsNextStageOpen() const;
    const std::vector<StageConfig*>* GetStages() const { return _stages; }

private:
    void OpenNextStage();

    std::vector<StageConfig*>* _stages = nullptr;
    SegmentsConfig* _segmentsConfig = nullptr;
    int _currentStageId = 0;
    bool _stageResolved = false;
    bool _firstLoading = true;
    bool _loadingStarted = false;
    float _loadingTimer = 0.0f;
    const float _loadingTime = kLoadingTime;
    // Opened at each stage end, taken by the first request for the next stage ("stage/next").
    Transitions::Ticket _nextStageTicket = Transitions::kRefused;

    static const bool _registered;
};

}  // namespace game
