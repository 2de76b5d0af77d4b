#pragma once
// The one broker for rewarded adverts and interstitials. A feature asks for a reward with its request
// event; the controller opens that reward's advert through the publisher bridge and raises the grant
// event only when the advert was watched to its end (with a "Video" statistic first). Interstitials
// run through the advertising service before every stage but the first one of the run, and between
// the segments of a stage.
//
// The adverts of this machine have no clock of their own, so the controller runs them on the game's
// unscaled frame time and sets how long they play from AdsConfig.
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class AdsConfig;
class SegmentView;
class StageConfig;

class AdsController : public engine::Component {
public:
    static inline engine::Event<> SkipSegmentForAdApproved;
    static inline engine::Event<> GiftOfGoldForAdApproved;
    static inline engine::Event<> MultiplyGoldForAdApproved;
    static inline engine::Event<int> FreeGoldsForAdApproved;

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
    void OnSegmentFinished(SegmentView* /*segment*/, int /*segmentIndex*/) { ++_segmentsFinished; }

    bool IsFirstLaunch() const { return _isFirstLaunch; }

private:
    // Opens the rewarded advert; `grant` runs once if it is watched and the controller still exists.
    void OpenRewarded(const char* location, std::function<void()> grant);
    void TryShowInterstitial(const char* location);
    void ApplyLocalAdvertTimes();

    AdsConfig* _config = nullptr;
    bool _isFirstLaunch = true;
    // Segments finished so far: a skip watched after its segment already ended skips nothing.
    long _segmentsFinished = 0;

    static const bool _registered;
};

}  // namespace game
