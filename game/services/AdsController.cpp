#include "game/services/AdsController.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "game/economy/GiftController.h"
#include "game/economy/GoldController.h"
#include "game/economy/ui/GoldFreesReadyButtonReady.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/SkipSegmentButton.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/platform/PublisherBridge.h"
#include "game/services/AdsConfig.h"
#include "game/services/NeonAdLocations.h"

namespace game {

void AdsController::OnCreate() {
    SkipSegmentButton::SkipSegmentForAdRequested.Add(this, &AdsController::OnSkipSegmentForAdRequested);
    GoldController::MultiplyGoldForAdRequested.Add(this, &AdsController::OnMultiplyGoldForAdRequested);
    StagesController::RequestStageSpawn.Add(this, &AdsController::OnRequestStageSpawn);
    SegmentsController::SegmentsProgressChanged.Add(this, &AdsController::OnSegmentsProgressChanged);
    SegmentsController::SegmentFinished.Add(this, &AdsController::OnSegmentFinished);
    GiftController::GiftOfGoldForAdRequested.Add(this, &AdsController::OnGiftOfGoldForAdRequested);
    GoldFreesReadyButtonReady::OnFreeGoldsRequested.Add(this, &AdsController::OnFreeGoldsForAdRequested);
    ApplyLocalAdvertTimes();
}

void AdsController::OnDestroy() {
    LeaveAllEvents();
}

void AdsController::OnUpdate() {
    const float step = engine::Time::UnscaledDeltaTime();
    if (auto* bridge = dynamic_cast<LocalPublisherBridge*>(&PublisherBridge::Current()))
        bridge->Advance(step);
    if (auto* service = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current()))
        service->Advance(step);
}

void AdsController::ApplyLocalAdvertTimes() {
    if (!_config) return;
    const auto checked = [this](float seconds, const char* field) {
        if (seconds >= 0.0f) return seconds;
        engine::Log::Warning("AdsConfig \"" + _config->Id() + "\": " + field + " is " +
                             std::to_string(seconds) + ", below 0; those adverts report at once");
        return 0.0f;
    };
    const float advert = checked(_config->localAdvertSeconds, "localAdvertSeconds");
    const float interstitial = checked(_config->localInterstitialSeconds, "localInterstitialSeconds");
    if (auto* bridge = dynamic_cast<LocalPublisherBridge*>(&PublisherBridge::Current()))
        bridge->SetAdSeconds(advert);
    if (auto* service = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current()))
        service->SetInterstitialSeconds(interstitial);
}

void AdsController::OpenRewarded(const char* location, std::function<void()> grant) {
    // The bridge may call back after this controller is gone (a scene change while the advert plays).
    engine::Ref<AdsController> self(this);
    const std::string where = location;
    PublisherBridge::Current().OpenAd(where, [self, where, grant = std::move(grant)](bool watched) {
        if (!watched || !self) return;
        PublisherBridge::Current().CustomEvent("Video", where);
        grant();
    });
}

void AdsController::OnSkipSegmentForAdRequested() {
    const long finishedAtRequest = _segmentsFinished;
    OpenRewarded(RewardedAdLocations::kSkipSegment, [this, finishedAtRequest] {
        if (_segmentsFinished != finishedAtRequest) {
            engine::Log::Debug(
                "Skip advert watched after its segment had already finished; nothing is skipped");
            return;
        }
        SkipSegmentForAdApproved.Raise();
    });
}

void AdsController::OnGiftOfGoldForAdRequested(int) {
    OpenRewarded(RewardedAdLocations::kGoldGift, [] { GiftOfGoldForAdApproved.Raise(); });
}

void AdsController::OnMultiplyGoldForAdRequested(int) {
    OpenRewarded(RewardedAdLocations::kMultiplyGold, [] { MultiplyGoldForAdApproved.Raise(); });
}

void AdsController::OnFreeGoldsForAdRequested(int goldAmount) {
    OpenRewarded(RewardedAdLocations::kFreeGold, [goldAmount] { FreeGoldsForAdApproved.Raise(goldAmount); });
}

void AdsController::OnRequestStageSpawn(int, StageConfig*) {
    // The run's first stage comes straight after the game opens: no advert before it.
    if (_isFirstLaunch) {
        _isFirstLaunch = false;
        return;
    }
    TryShowInterstitial(NeonAdLocations::INTER_STAGE_FINISHED);
}

void AdsController::OnSegmentsProgressChanged(int segmentId, int segmentCount) {
    // Only between two segments: not before the first, not once the stage is complete.
    if (segmentId == 0 || segmentId == segmentCount) return;
    TryShowInterstitial(NeonAdLocations::INTER_SEGMENT_FINISHED);
}

void AdsController::TryShowInterstitial(const char* location) {
    // An advert is never worth stopping the game for.
    try {
        AdvertisingService& service = AdvertisingService::Current();
        if (service.IsInterstitialReady()) service.ShowInterstitial(location);
    } catch (...) {
        engine::Log::Warning(std::string("Could not show AD of location: ") + location);
    }
}

const bool AdsController::_registered = [] {
    engine::RegisterComponent<AdsController>("AdsController").Inject(&AdsController::_config, "_config");
    return true;
}();

}  // namespace game
