/*
 * Picks the advertising service in use and runs the local one, which plays an interstitial as a
 * countdown. ShowInterstitial starts the countdown, Advance runs it down, and CloseInterstitial
 * ends it, whether time ran out, the player closed it or a new one took its place. The remaining
 * time and the location together describe what is on the screen.
 */
#include "game/platform/AdvertisingService.h"

#include <memory>
#include <stdexcept>

#include "game/platform/LocalAdvertisingService.h"

namespace game {
namespace {
AdvertisingService* gInstalled = nullptr;
std::unique_ptr<LocalAdvertisingService> gDefault;
}  // namespace

AdvertisingService& AdvertisingService::Current() {
    if (gInstalled) return *gInstalled;
    // Made once and then kept, so its settings and record survive while another service is
    // installed.
    if (!gDefault) gDefault = std::make_unique<LocalAdvertisingService>();
    return *gDefault;
}

void AdvertisingService::SetCurrent(AdvertisingService* service) {
    // Only the pointer is kept: the caller must install another service or nullptr before
    // destroying this one.
    gInstalled = service;
}

bool LocalAdvertisingService::IsInterstitialReady() {
    ThrowIfFailing("interstitial readiness");
    return _interstitialReady && !IsShowingInterstitial();
}

void LocalAdvertisingService::ShowInterstitial(const std::string& location) {
    // Thrown before anything changes, so a failed show is neither recorded nor announced.
    ThrowIfFailing("interstitial show");
    _shown.push_back(location);
    while (_shown.size() > 256) _shown.pop_front();
    // One at a time: a new one replaces the one up.
    if (IsShowingInterstitial()) CloseInterstitial();
    _showingLeft = _interstitialSeconds;
    _showingLocation = location;
    InterstitialShown.Raise(location);
    // With a duration of 0 the closing event follows the shown event within this call. If a
    // listener has already closed it, the second close does nothing.
    if (_showingLeft <= 0.0f) CloseInterstitial();
}

void LocalAdvertisingService::Advance(float seconds) {
    if (_showingLeft <= 0.0f) return;
    // With 5 seconds left, Advance(2) leaves 3 and a further Advance(4) gives -1, which closes it;
    // the close sets the time back to 0.
    _showingLeft -= seconds;
    if (_showingLeft <= 0.0f) CloseInterstitial();
}

void LocalAdvertisingService::CloseInterstitial() {
    // An empty location ends the call here, so closing twice raises InterstitialClosed once.
    if (_showingLocation.empty()) return;
    _showingLeft = 0.0f;
    // The location is moved out and the state cleared before the event, so a listener finds the
    // screen free and can show the next one.
    const std::string location = std::move(_showingLocation);
    _showingLocation.clear();
    InterstitialClosed.Raise(location);
}

bool LocalAdvertisingService::IsRewardedReady() {
    ThrowIfFailing("rewarded readiness");
    return _rewardedReady;
}

void LocalAdvertisingService::SetBannerHeight(int height) {
    _bannerHeight = height;
    BannerStatusChanged.Raise(height);
}

void LocalAdvertisingService::ThrowIfFailing(const char* what) const {
    if (_failing) throw std::runtime_error(std::string("advertising service unavailable: ") + what);
}

}  // namespace game
