#pragma once
// The advertising service of this machine: interstitials are "shown" (counted, with their location)
// and, with SetInterstitialSeconds, stay on the screen for that much Advance time (or until closed),
// during which no other one is ready; the local advert screen (LocalAdvertScreen) draws them. Rewarded
// adverts are available, and the banner height is whatever was last set.
// Each answer can be configured, and the service can be made to fail as a real one does when offline.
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
    // How long a shown interstitial stays up; 0 (the default) ends it at once. Negative counts as 0.
    void SetInterstitialSeconds(float seconds) { _interstitialSeconds = seconds > 0.0f ? seconds : 0.0f; }
    float InterstitialSeconds() const { return _interstitialSeconds; }
    bool IsShowingInterstitial() const { return _showingLeft > 0.0f; }
    // Lets the interstitial on the screen run for `seconds`.
    void Advance(float seconds);
    // Seconds left of the interstitial on the screen (0 when none) and its location.
    float InterstitialSecondsLeft() const { return _showingLeft > 0.0f ? _showingLeft : 0.0f; }
    const std::string& ShowingLocation() const { return _showingLocation; }
    // The player closed the interstitial on the screen.
    void CloseInterstitial();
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
    float _interstitialSeconds = 0.0f;
    float _showingLeft = 0.0f;
    std::string _showingLocation;
    std::deque<std::string> _shown;
};

}  // namespace game
