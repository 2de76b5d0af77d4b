/*
 * Brokers adverts between the features that ask for rewards and the bridge and service that show
 * them. A request event opens an offer and then its advert; the bridge's callback either declines
 * the offer or grants it and raises the matching approval event. Offers carry a scope made from
 * the board count or the stage id, and the board and stage events close those scopes, so the
 * handlers must close a scope before they change the number it is made from. Interstitials take a
 * separate path, tried on stage spawns and segment progress.
 */
#include "game/services/AdsController.h"

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "game/config/AdsConfig.h"
#include "game/core/NeonAdLocations.h"
#include "game/core/events/GiftControllerEvents.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/GoldFreesReadyButtonReadyEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/platform/PublisherBridge.h"
#include "game/services/LocalAdvertScreen.h"

namespace game {

void AdsController::OnCreate() {
    SkipSegmentButtonEvents::SkipSegmentForAdRequested.Add(this, &AdsController::OnSkipSegmentForAdRequested);
    GoldControllerEvents::MultiplyGoldForAdRequested.Add(this, &AdsController::OnMultiplyGoldForAdRequested);
    StagesControllerEvents::RequestStageSpawn.Add(this, &AdsController::OnRequestStageSpawn);
    SegmentsControllerEvents::SegmentsProgressChanged.Add(this, &AdsController::OnSegmentsProgressChanged);
    SegmentsControllerEvents::SegmentStarted.Add(this, &AdsController::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &AdsController::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Add(this, &AdsController::OnStageFinished);
    StagesControllerEvents::LoadingStarted.Add(this, &AdsController::OnLoadingStarted);
    GiftControllerEvents::GiftOfGoldForAdRequested.Add(this, &AdsController::OnGiftOfGoldForAdRequested);
    GoldFreesReadyButtonReadyEvents::OnFreeGoldsRequested.Add(this,
                                                              &AdsController::OnFreeGoldsForAdRequested);
    // Runs once, so the times reach only the bridge and the service that are current at this
    // moment.
    ApplyLocalAdvertTimes();
}

void AdsController::OnDestroy() {
    // An advert may still be playing for these offers. Its callback then finds the controller gone
    // and declines the same id a second time.
    for (RewardOffers::Id id : _openOffers) RewardOffers::Decline(id);
    _openOffers.clear();
}

void AdsController::OnUpdate() {
    // Unscaled time keeps a local advert running to its end while the game's time scale is 0; on
    // scaled time its callback would wait until the game resumed.
    const float step = engine::Time::UnscaledDeltaTime();
    // The cast is null for a bridge that is not local, and nothing is advanced then. The service
    // below is handled the same way.
    if (auto* bridge = dynamic_cast<LocalPublisherBridge*>(&PublisherBridge::Current()))
        bridge->Advance(step);
    if (auto* service = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current()))
        service->Advance(step);
}

void AdsController::ApplyLocalAdvertTimes() {
    // Without a config the bridge and the service keep the times they already have.
    if (!_config) return;
    // Passes 0 and above through unchanged; a setting of -2 is logged with its field name and
    // becomes 0. Only the pair of fields chosen by the advert screen switch is checked, so a bad
    // value in the other pair goes unreported.
    const auto checked = [this](float seconds, const char* field) {
        if (seconds >= 0.0f) return seconds;
        engine::Log::Warning("AdsConfig \"" + _config->Id() + "\": " + field + " is " +
                             std::to_string(seconds) + ", below 0; those adverts report at once");
        return 0.0f;
    };
    // On the advert screen adverts take their time; without it they finish at once (or as configured).
    const bool screen = LocalAdvertScreen::Enabled();
    const float advert = screen ? checked(_config->screenAdvertSeconds, "screenAdvertSeconds")
                                : checked(_config->localAdvertSeconds, "localAdvertSeconds");
    const float interstitial = screen
                                   ? checked(_config->screenInterstitialSeconds, "screenInterstitialSeconds")
                                   : checked(_config->localInterstitialSeconds, "localInterstitialSeconds");
    if (auto* bridge = dynamic_cast<LocalPublisherBridge*>(&PublisherBridge::Current())) {
        bridge->SetAdSeconds(advert);
        // Adverts nobody is rewarded for are as long as an interstitial.
        bridge->SetPlainAdSeconds(screen ? interstitial : -1.0f);
    }
    if (auto* service = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current()))
        service->SetInterstitialSeconds(interstitial);
}

void AdsController::OpenRewarded(RewardOffer offer, const char* location, const std::string& scope,
                                 std::function<void()> grant) {
    // The offer is opened before the advert, so a refused request never reaches the bridge.
    const RewardOffers::Id id = RewardOffers::Open(offer, scope);
    if (id == RewardOffers::kRefused) {
        // A second tap, or a tap while the advert plays: the open offer answers for both.
        engine::Log::Info(std::string("Reward ") + RewardOffers::Name(offer) +
                          " asked for while its offer is open; ignored");
        return;
    }
    // Recorded before OpenAd, because a bridge may report back before that call returns. Added
    // afterwards, the id would miss the erase in the callback and be declined in OnDestroy
    // although it was already answered.
    _openOffers.push_back(id);
    // The bridge may call back after this controller is gone (a scene change while the advert plays).
    engine::Ref<AdsController> self(this);
    const std::string where = location;
    PublisherBridge::Current().OpenAd(where,
                                      [self, offer, id, where, grant = std::move(grant)](bool watched) {
                                          if (!self) {
                                              RewardOffers::Decline(id);
                                              return;
                                          }
                                          // The offer is answered from here on, whatever the
                                          // result, so OnDestroy must no longer decline it.
                                          std::erase(self->_openOffers, id);
                                          if (!watched) {
                                              RewardOffers::Decline(id);
                                              return;
                                          }
                                          // Fails when the offer was closed while the advert
                                          // played, for instance because the board was solved.
                                          // Neither the statistic nor the reward follows then,
                                          // even though the advert was watched.
                                          if (!RewardOffers::Grant(offer, id)) return;
                                          PublisherBridge::Current().CustomEvent("Video", where);
                                          grant();
                                      });
}

// The scope is the running count of board starts, not the segment index, so the same segment
// started again later gets a new scope and cannot be served by an offer from its earlier start.
void AdsController::OnSkipSegmentForAdRequested() {
    OpenRewarded(RewardOffer::SkipSegment, RewardedAdLocations::kSkipSegment,
                 RewardOffers::BoardScope(_boardStarts), [] { SkipSegmentForAdApproved.Raise(); });
}

void AdsController::OnGiftOfGoldForAdRequested(int) {
    if (StageIsOver(RewardOffer::GoldGift)) return;
    OpenRewarded(RewardOffer::GoldGift, RewardedAdLocations::kGoldGift, RewardOffers::StageScope(_stageId),
                 [] { GiftOfGoldForAdApproved.Raise(); });
}

void AdsController::OnMultiplyGoldForAdRequested(int) {
    if (StageIsOver(RewardOffer::MultiplyGold)) return;
    OpenRewarded(RewardOffer::MultiplyGold, RewardedAdLocations::kMultiplyGold,
                 RewardOffers::StageScope(_stageId), [] { MultiplyGoldForAdApproved.Raise(); });
}

// The day's allowance is counted by its button; the offer only keeps one advert per press.
void AdsController::OnFreeGoldsForAdRequested(int goldAmount) {
    // The empty scope ties the offer to neither a board nor a stage. The amount is captured with
    // the press, so the approval carries what that press asked for even if another amount is
    // offered by the time the advert ends.
    OpenRewarded(RewardOffer::FreeGold, RewardedAdLocations::kFreeGold, {},
                 [goldAmount] { FreeGoldsForAdApproved.Raise(goldAmount); });
}

void AdsController::OnSegmentStarted(SegmentView*, int) {
    // The old scope is closed before the count moves. With _boardStarts at 3, offers of board 3
    // are closed and the new board asks under 4; the other way round, board 3's offer would stay
    // open.
    RewardOffers::CloseScope(RewardOffers::BoardScope(_boardStarts));
    ++_boardStarts;
}

// A skip watched after its board was solved skips nothing.
void AdsController::OnSegmentFinished(SegmentView*, int) {
    // The count stays as it is, so a skip requested before the next start still carries this
    // board's number, and OnSegmentStarted closes that scope again.
    RewardOffers::CloseScope(RewardOffers::BoardScope(_boardStarts));
}

// The stage just played is over: its multiply and gift offers pay nothing from here on.
void AdsController::OnLoadingStarted() {
    // _stageId still names the stage just played, as the next id arrives only with
    // OnRequestStageSpawn. Closing deals with offers already open, while _loading turns away new
    // gift and multiply requests until that spawn.
    RewardOffers::CloseScope(RewardOffers::StageScope(_stageId));
    _loading = true;
}

// Between the player moving on and the next stage's spawn there is no stage to pay.
bool AdsController::StageIsOver(RewardOffer offer) const {
    if (!_loading) return false;
    engine::Log::Info(std::string("Reward ") + RewardOffers::Name(offer) +
                      " asked for while the next stage loads; ignored");
    return true;
}

void AdsController::OnRequestStageSpawn(int stageId, StageConfig*) {
    // Both scopes are closed while _stageId still holds the old stage. This also covers a spawn
    // that no LoadingStarted came before.
    RewardOffers::CloseScope(RewardOffers::StageScope(_stageId));
    RewardOffers::CloseScope(RewardOffers::BoardScope(_boardStarts));
    _stageId = stageId;
    // Cleared ahead of the first-launch return below; otherwise the run's first stage would refuse
    // its gift and multiply offers if a loading had been announced.
    _loading = false;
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

// An interstitial that is not ready is skipped without a log line. An exception of any kind ends
// here with a warning, so the stage or segment event that led here carries on.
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
