/*
 * Listens to the game's stage, segment, skin and advert events and turns them into analytics
 * events for the advertising service. The handlers keep a small picture of the present state
 * (stage, segment, neon, skins, retry or new), and each report is built from that picture, so
 * state must be updated before an event is fired. The furthest start is kept in the stored
 * settings, which lets a retry be recognised across runs.
 */
#include "game/services/AnalyticsController.h"

#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/NeonsConfig.h"
#include "game/config/SkinsConfig.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/GiftReadyButtonEvents.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/NeonControllerEvents.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/PublisherBridge.h"
#include "game/services/RewardedVideoButton.h"

namespace game {
namespace {

constexpr std::string_view kTopLevel = "TopLevel";
constexpr std::string_view kTopSegment = "TopSegment";

// The rewarded advert a publisher location shows.
bool RewardedTypeOf(const std::string& location, RewardedVideoType& type) {
    // False means the location shows no rewarded advert, and `type` is left alone. None with a
    // true result is different: "home_mfzs" is a rewarded location that is reported under the name
    // "None".
    if (location == "pass_mfzs")
        type = RewardedVideoType::SkipSegment;
    else if (location == "gift_mfzs")
        type = RewardedVideoType::GoldGift;
    else if (location == "double_mfzs")
        type = RewardedVideoType::MultiplyGold;
    else if (location == "home_mfzs")
        type = RewardedVideoType::None;
    else
        return false;
    return true;
}

}  // namespace

void AnalyticsController::OnCreate() {
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull()) {
        // The -1 default lies below every stage and segment number counted from 1, so the first
        // start on a fresh machine is new. Without stored settings the members keep their own -1
        // and the record lasts only for this run.
        _topStartedLevel = settings->GetInt(kTopLevel, -1);
        _topStartedSegment = settings->GetInt(kTopSegment, -1);
    }
    using A = AnalyticsController;
    StagesControllerEvents::RequestStageSpawn.Add(this, &A::OnStageSpawned);
    NeonControllerEvents::NeonSpawned.Add(this, &A::OnNeonSpawned);
    SkinsControllerEvents::RequestSkinApply.Add(this, &A::OnSkinApplied);
    SegmentsControllerEvents::SegmentStarted.Add(this, &A::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &A::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Add(this, &A::OnStageFinished);
    ResetingControllerEvents::SegmentRestarted.Add(this, &A::OnSegmentRestarted);
    SkinsControllerEvents::SkinChanged.Add(this, &A::OnSkinChanged);
    SkinsControllerEvents::SkinUnlocked.Add(this, &A::OnSkinUnlocked);
    RewardedVideoButton::RewardedLocation.Add(this, &A::OnRewardedVideoLocation);
    SkipSegmentButtonEvents::SkipSegmentLocation.Add(this, &A::OnRewardedVideoLocation);
    GoldControllerEvents::MultiplyGoldLocation.Add(this, &A::OnRewardedVideoLocation);
    GiftReadyButtonEvents::GoldGiftLocation.Add(this, &A::OnRewardedVideoLocation);
    PublisherBridge::AdvertOpened.Add(this, &A::OnAdvertOpened);
    // AdsController raises these approvals only after an offer is granted, so an advert watched
    // after its offer closed sends no "rvWatched".
    AdsControllerEvents::SkipSegmentForAdApproved.Add(this, &A::OnSkipSegmentApproved);
    AdsControllerEvents::GiftOfGoldForAdApproved.Add(this, &A::OnGiftApproved);
    AdsControllerEvents::MultiplyGoldForAdApproved.Add(this, &A::OnMultiplyApproved);
    AdsControllerEvents::FreeGoldsForAdApproved.Add(this, &A::OnFreeGoldApproved);
}

void AnalyticsController::OnStageSpawned(int stageId, StageConfig*) {
    // Counted from 1 in the reports; a stage index at the top of the range stays there.
    _currentStageId = stageId < std::numeric_limits<int>::max() ? stageId + 1 : stageId;
    // A placeholder until OnSegmentStarted sets the real number; reports sent in between name
    // segment 1.
    _currentSegmentId = 1;
}

void AnalyticsController::OnNeonSpawned(NeonConfig* neon) {
    _currentNeon = neon;
}

std::string AnalyticsController::SkinText(const SkinConfig& skin) {
    // A cable skin with id 3 gives "Cable_3"; a type that is neither cable nor power box gives the
    // prefix "None".
    const char* kind = skin.type == SkinType::Cable      ? "Cable"
                       : skin.type == SkinType::PowerBox ? "PowerBox"
                                                         : "None";
    return std::string(kind) + "_" + std::to_string(skin.skinId);
}

void AnalyticsController::OnSkinApplied(int, SkinConfig* skinConfig) {
    if (!skinConfig) return;
    // The two kinds are remembered apart, so applying a cable skin leaves the power box text as it
    // was. Other types change neither.
    if (skinConfig->type == SkinType::Cable)
        _cableSkin = SkinText(*skinConfig);
    else if (skinConfig->type == SkinType::PowerBox)
        _powerBoxSkin = SkinText(*skinConfig);
}

nlohmann::json AnalyticsController::MissionParameters() const {
    // The neon is empty text until one has spawned. "missionStartedType" repeats what the last
    // segment start decided, so completed and failed reports match their start.
    return {{"userLevel", _currentStageId}, {"neonID", _currentNeon ? _currentNeon->id : std::string()},
            {"cableSkinID", _cableSkin},    {"powerBoxSkinID", _powerBoxSkin},
            {"missionType", "Levels"},      {"missionStartedType", _isRetry ? "Retry" : "New"},
            {"missionID", _currentStageId}, {"segmentID", _currentSegmentId}};
}

void AnalyticsController::OnSegmentStarted(SegmentView*, int segmentIndex) {
    _currentSegmentId = segmentIndex + 1;
    // Settled before the record moves below, or a first start would compare with itself and count
    // as a retry. With a record of stage 5, segment 2, starting 5/2 again is a retry, while 5/3
    // and 6/1 are new and become the record.
    _isRetry = _topStartedLevel >= _currentStageId && _topStartedSegment >= _currentSegmentId;
    FireCustomEvent("missionStarted", MissionParameters());
    if (_isRetry) return;
    _topStartedLevel = _currentStageId;
    _topStartedSegment = _currentSegmentId;
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull()) {
        settings->SetInt(kTopLevel, _topStartedLevel);
        settings->SetInt(kTopSegment, _topStartedSegment);
    }
}

void AnalyticsController::OnSegmentFinished(SegmentView*, int) {
    FireCustomEvent("missionCompleted", MissionParameters());
}

void AnalyticsController::OnStageFinished(int, bool success) {
    // A successful stage sends nothing here; its segments send their own "missionCompleted" as
    // they finish.
    if (!success) FireCustomEvent("missionFailed", MissionParameters());
}

void AnalyticsController::OnSegmentRestarted(bool shouldSendEvent) {
    // The failure goes out first, while _isRetry still describes the attempt that ended. The
    // restart below overwrites it.
    if (shouldSendEvent) FireCustomEvent("missionFailed", MissionParameters());
    // Turns the number counted from 1 back into an index: segment 3 passes 2 and is stored as 3
    // again. The segment's earlier start is already in the record, so this one reports "Retry".
    // The null view is fine because OnSegmentStarted does not use it.
    OnSegmentStarted(nullptr, _currentSegmentId - 1);
}

void AnalyticsController::OnSkinChanged(int, SkinConfig* skinConfig) {
    if (!skinConfig) return;
    // Refreshes the remembered skin text at once, so later mission reports name the new skin. The
    // 0 stands in for an id that OnSkinApplied ignores.
    OnSkinApplied(0, skinConfig);
    FireCustomEvent("skinSelected", {{"userLevel", _currentStageId}, {"skinID", SkinText(*skinConfig)}});
}

void AnalyticsController::OnSkinUnlocked(int, SkinConfig* skinConfig) {
    if (!skinConfig) return;
    // Unlocking does not change the remembered skins; only applying or choosing one does.
    FireCustomEvent("skinUnlocked", {{"userLevel", _currentStageId}, {"skinID", SkinText(*skinConfig)}});
}

nlohmann::json AnalyticsController::RewardedParameters(RewardedVideoType adType) const {
    return {{"userLevel", _currentStageId},
            {"missionType", "Levels"},
            {"missionID", _currentStageId},
            {"segmentID", _currentSegmentId},
            {"rvType", RewardedVideoTypeName(adType)}};
}

void AnalyticsController::OnRewardedVideoLocation(RewardedVideoType adType, bool isReady) {
    nlohmann::json parameters = RewardedParameters(adType);
    // Tells an offered button whose advert was ready from one that had none to show.
    parameters["rvAvailable"] = isReady;
    FireCustomEvent("rvLocation", parameters);
}

void AnalyticsController::OnRewardedVideoImpression(RewardedVideoType adType) {
    FireCustomEvent("rvImpression", RewardedParameters(adType));
}

void AnalyticsController::OnRewardedVideoCompleted(RewardedVideoType adType) {
    FireCustomEvent("rvWatched", RewardedParameters(adType));
}

void AnalyticsController::OnAdvertOpened(std::string location) {
    RewardedVideoType type = RewardedVideoType::None;
    // The bridge announces adverts of other locations too; those that are not rewarded end here
    // unreported.
    if (RewardedTypeOf(location, type)) OnRewardedVideoImpression(type);
}

void AnalyticsController::FireCustomEvent(const std::string& eventName, const nlohmann::json& eventParams) {
    AdvertisingService::Current().SendAnalyticsEvent(eventName, eventParams, kAnalyticsTarget, false, false);
}

const bool AnalyticsController::_registered = [] {
    engine::RegisterComponent<AnalyticsController>("AnalyticsController");
    return true;
}();

}  // namespace game
