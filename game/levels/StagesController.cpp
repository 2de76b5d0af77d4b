#include "game/levels/StagesController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/levels/ui/StartGameButton.h"
#include "game/platform/BuildSettings.h"
#include "game/platform/CrashReporter.h"

namespace game {

namespace {
// Only the first stages are played, in a loop, under "DEBUG_SIMPLELEVELS".
constexpr int kSimpleLevelsCount = 5;
}  // namespace

void StagesController::OnCreate() {
    CrashReporter& reporter = CrashReporter::Current();
    reporter.SetDebugMode(true);
    reporter.Initialize(CrashReporterApplicationId());
    reporter.EnableExceptionHandler();
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);

    // A negative or unreadable index is reported once, kept aside and replaced by 0.
    _currentStageId = stored_keys::ReadInt(stored_keys::kStage, 0, 0);

    StartGameButton::RequestGameStart.Add(this, &StagesController::OnGameStartRequeted);
    ContinueButton::RequestNextStage.Add(this, &StagesController::OnNextStageRequested);
    SegmentsControllerEvents::SegmentsProgressChanged.Add(this, &StagesController::OnProgressChanged);
    SegmentsControllerEvents::AllSegmentsFinished.Add(this, &StagesController::OnAllSegmentsFinished);
    ResetingControllerEvents::SegmentRestarted.Add(this, &StagesController::OnSegmentReset);
    LaserObstaclesControllerEvents::StageFailRequested.Add(this, &StagesController::OnStageFailRequested);
    // Watching the multiply-gold advert also moves on to the next stage.
    AdsControllerEvents::MultiplyGoldForAdApproved.Add(this, &StagesController::OnNextStageRequested);
}

void StagesController::OnDestroy() {
    Transitions::Current().Cancel(_nextStageTicket);
}

void StagesController::OnSegmentReset(bool) {
    _stageResolved = false;
    // The stage is played again: it has not ended, so there is no next stage to ask for.
    Transitions::Current().Cancel(_nextStageTicket);
    _nextStageTicket = Transitions::kRefused;
}

bool StagesController::IsNextStageOpen() const {
    return Transitions::Current().IsOpen(_nextStageTicket);
}

void StagesController::OpenNextStage() {
    Transitions& transitions = Transitions::Current();
    transitions.Cancel(_nextStageTicket);
    _nextStageTicket = transitions.Begin(kNextStageKey);
}

void StagesController::OnStart() {
    OnNextStageRequested();
    // A fresh install starts playing at once, without the start button.
    if (_currentStageId == 0) OnGameStartRequeted();
}

void StagesController::OnUpdate() {
    if (!_loadingStarted) return;
    _loadingTimer += engine::Time::DeltaTime();
    LoadingProgressChanged.Raise(_loadingTimer / _loadingTime);
    if (_loadingTimer < _loadingTime) return;
    _loadingStarted = false;
    RequestStageSpawn.Raise(_currentStageId, GetCurrentStageConfig());
    StageProgressChanged.Raise(0.0f);
}

StageConfig* StagesController::GetCurrentStageConfig() const {
    if (!_stages || _stages->empty()) {
        engine::Log::Error("StagesController: no stage list is bound; nothing to play");
        return nullptr;
    }
    const int count = static_cast<int>(_stages->size());
    if (stored_keys::Has(stored_keys::kDebugOverrideLevel)) {
        // A text or unreadable value is reported once and removed; an index outside the list is left
        // for the debug panel to correct.
        const int forced = stored_keys::ReadInt(stored_keys::kDebugOverrideLevel, -1, INT_MIN, INT_MAX,
                                                stored_keys::Damaged::Remove);
        if (forced >= 0 && forced < count) return (*_stages)[static_cast<std::size_t>(forced)];
        if (stored_keys::Has(stored_keys::kDebugOverrideLevel))
            engine::Log::Warning("Stored \"DEBUG_OVERRIDELEVEL\" is " + std::to_string(forced) +
                                 ", outside the " + std::to_string(count) + " stages of the list; ignored");
    }
    // A list shorter than the debug loop plays all of its stages.
    if (stored_keys::Has(stored_keys::kDebugSimpleLevels))
        return (*_stages)[stored_keys::Wrapped(
            _currentStageId, static_cast<std::size_t>(std::min(kSimpleLevelsCount, count)))];
    return (*_stages)[stored_keys::Wrapped(_currentStageId, _stages->size())];
}

void StagesController::OnNextStageRequested() {
    if (!_firstLoading) {
        // One move per stage end: a second tap on continue, or a multiply advert answered after the
        // player moved on, must not reload the stage being played.
        if (!IsNextStageOpen()) {
            engine::Log::Info("Next stage asked for again at stage " + std::to_string(_currentStageId) +
                              "; ignored");
            return;
        }
        Transitions::Current().Finish(_nextStageTicket);
        _nextStageTicket = Transitions::kRefused;
    }
    _stageResolved = false;
    if (_firstLoading) {
        _firstLoading = false;
        RequestStageSpawn.Raise(_currentStageId, GetCurrentStageConfig());
        StageProgressChanged.Raise(0.0f);
        return;
    }
    _loadingTimer = 0.0f;
    _loadingStarted = true;
    LoadingStarted.Raise();
}

void StagesController::OnGameStartRequeted() {
    StageStarted.Raise(_currentStageId);
}

void StagesController::FinishStageSuccess() {
    if (_stageResolved) return;
    _stageResolved = true;
    // Every subscriber sees the index of the stage just won; it moves on only after all of them ran.
    OpenNextStage();
    StageFinished.Raise(_currentStageId, true);
    // The index never wraps: at the top of the range it stays there.
    _currentStageId = stored_keys::Incremented(_currentStageId);
    stored_keys::SetInt(stored_keys::kStage, _currentStageId);
}

void StagesController::FinishStageFailure() {
    if (_stageResolved) return;
    _stageResolved = true;
    OpenNextStage();
    StageFinished.Raise(_currentStageId, false);
}

void StagesController::OnProgressChanged(int current, int total) {
    // A stage without segments is complete as soon as it is tried.
    StageProgressChanged.Raise(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f);
}

const bool StagesController::_registered = [] {
    engine::RegisterComponent<StagesController>("StagesController")
        .Inject(&StagesController::_stages, "_stages")
        .Inject(&StagesController::_segmentsConfig, "_segmentsConfig");
    return true;
}();

}  // namespace game
