#pragma once
// The advertising service as the game uses it: interstitials between boards and stages, whether a
// rewarded advert is available, and the banner's height. Reached through AdvertisingService::Current();
// a LocalAdvertisingService is made on first use when nothing else was installed.
#include <string>

#include "engine/core/Event.h"

namespace game {

class AdvertisingService {
public:
    // The banner appeared, changed or went away: its height in screen pixels (0 when gone).
    static inline engine::Event<int> BannerStatusChanged;
    // An interstitial came up on the screen / went away (its location).
    static inline engine::Event<std::string> InterstitialShown;
    static inline engine::Event<std::string> InterstitialClosed;

    virtual ~AdvertisingService() = default;

    static AdvertisingService& Current();
    // Installs a service (owned by the caller); nullptr goes back to the default one.
    static void SetCurrent(AdvertisingService* service);

    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
    virtual bool IsRewardedReady() = 0;
};

}  // namespace game
