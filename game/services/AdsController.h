#pragma once
// The one broker for rewarded adverts and interstitials. A feature asks for a reward with its request
// event (raised by the reward's button); the controller opens that reward's offer (RewardOffers) and
// its advert through the publisher bridge, and raises the grant event only when the advert was watched
// to its end and the offer is still open (with a "Video" statistic first). While an offer is open a
// second request opens nothing; an offer belongs to the board (skip) or stage (multiply, gift) that
// asked and closes when that board finishes or the next stage loads. Interstitials
// run through the advertising service before every stage but the first one of the run, and between
// the segments of a stage.
//
// The adverts of this machine have no clock of their own, so the controller runs them on the game's
// unscaled frame time and sets how long they play from AdsConfig.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/services/RewardOffers.h"

namespace game {

class AdsConfig;
class SegmentView;
class StageConfig;

class AdsController : public engine::Component, public AdsControllerEvents {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnSkipSegmentForAdRequested();
    // The amounts of the gift and multiply requests are not used: their payers work out their own.
    void OnGiftOfGoldForAdRequested(int goldAmount);
    void OnMultiplyGoldForAdRequested(int goldAmount);
    void OnFreeGoldsForAdRequested(int goldAmount);
    void OnRequestStageSpawn(int stageId, StageConfig* stageConfig);
    void OnSegmentsProgressChanged(int segmentId, int segmentCount);
    void OnSegmentStarted(SegmentView* segment, int segmentIndex);
    void OnSegmentFinished(SegmentView* segment, int segmentIndex);
    void OnStageFinished(int stageId, bool /*success*/) { _stageId = stageId; }
    void OnLoadingStarted();

    bool IsFirstLaunch() const { return _isFirstLaunch; }

private:
    // Opens the offer and its rewarded advert; `grant` runs once if the advert is watched while the
    // offer is open and the controller still exists. A request while the offer is open does nothing.
    void OpenRewarded(RewardOffer offer, const char* location, const std::string& scope,
                      std::function<void()> grant);
    bool StageIsOver(RewardOffer offer) const;
    void TryShowInterstitial(const char* location);
    void ApplyLocalAdvertTimes();

    AdsConfig* _config = nullptr;
    bool _isFirstLaunch = true;
    // Boards started so far (the skip offer's scope) and the stage the player is on or just finished.
    long long _boardStarts = 0;
    int _stageId = 0;
    bool _loading = false;
    // Offers this controller opened and has not heard back about: closed if it goes first.
    std::vector<RewardOffers::Id> _openOffers;

    static const bool _registered;
};

}  // namespace game
