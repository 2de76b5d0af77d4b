#pragma once
// The advertising service of this machine: interstitials are "shown" at once (counted, with their
// location), rewarded adverts are available, and the banner height is whatever was last set. Each
// answer can be configured, and the service can be made to fail as a real one does when offline.
#include <deque>
#include <string>

#include "game/platform/AdvertisingService.h"

namespace game {

class LocalAdvertisingService final : public AdvertisingService {
public:
    bool IsInterstitialReady() override;
    void ShowInterstitial(const std::string& location) override;
    bool IsRewardedReady() override;

    void SetInterstitialReady(bool ready) { _interstitialReady = ready; }
    void SetRewardedReady(bool ready) { _rewardedReady = ready; }
    // While failing, every question and every show throws std::runtime_error.
    void SetFailing(bool failing) { _failing = failing; }
    // Raises BannerStatusChanged with the new height.
    void SetBannerHeight(int height);
    int BannerHeight() const { return _bannerHeight; }

    // Locations of the interstitials shown, oldest first (the last 256).
    const std::deque<std::string>& ShownInterstitials() const { return _shown; }

private:
    void ThrowIfFailing(const char* what) const;

    bool _interstitialReady = true;
    bool _rewardedReady = true;
    bool _failing = false;
    int _bannerHeight = 0;
    std::deque<std::string> _shown;
};

}  // namespace game
