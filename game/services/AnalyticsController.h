#pragma once
// Mission and skin analytics for the advertising service: which stage and board the player starts,
// finishes or fails (new or a retry), which skins they unlock and choose, and where rewarded adverts
// are offered, shown and watched. Every event goes to the service's analytics target 4.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "game/platform/RewardedVideoType.h"

namespace game {

class NeonConfig;
class SegmentView;
class SkinConfig;
class StageConfig;

class AnalyticsController : public engine::Component {
public:
    static constexpr int kAnalyticsTarget = 4;

    void OnCreate() override;

    void OnStageSpawned(int stageId, StageConfig* config);
    void OnNeonSpawned(NeonConfig* neon);
    void OnSkinApplied(int skinId, SkinConfig* skinConfig);
    void OnSegmentStarted(SegmentView* segmentView, int segmentIndex);
    void OnSegmentFinished(SegmentView* segmentView, int segmentIndex);
    void OnStageFinished(int stageId, bool success);
    void OnSegmentRestarted(bool shouldSendEvent);
    void OnSkinChanged(int skinId, SkinConfig* skinConfig);
    void OnSkinUnlocked(int skinId, SkinConfig* skinConfig);
    void OnRewardedVideoLocation(RewardedVideoType adType, bool isReady);
    void OnRewardedVideoImpression(RewardedVideoType adType);
    void OnRewardedVideoCompleted(RewardedVideoType adType);
    void FireCustomEvent(const std::string& eventName, const nlohmann::json& eventParams);

    int TopStartedLevel() const { return _topStartedLevel; }
    int TopStartedSegment() const { return _topStartedSegment; }

private:
    nlohmann::json MissionParameters() const;
    nlohmann::json RewardedParameters(RewardedVideoType adType) const;
    static std::string SkinText(const SkinConfig& skin);
    void OnAdvertOpened(std::string location);
    void OnSkipSegmentApproved() { OnRewardedVideoCompleted(RewardedVideoType::SkipSegment); }
    void OnGiftApproved() { OnRewardedVideoCompleted(RewardedVideoType::GoldGift); }
    void OnMultiplyApproved() { OnRewardedVideoCompleted(RewardedVideoType::MultiplyGold); }
    void OnFreeGoldApproved(int) { OnRewardedVideoCompleted(RewardedVideoType::None); }

    int _topStartedLevel = -1;
    int _topStartedSegment = -1;
    int _currentStageId = 0;
    int _currentSegmentId = 0;
    bool _isRetry = false;
    NeonConfig* _currentNeon = nullptr;
    std::string _cableSkin;
    std::string _powerBoxSkin;

    static const bool _registered;
};

}  // namespace game
