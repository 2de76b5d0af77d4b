#pragma once
// The advertising service as the game uses it: interstitials between boards and stages, whether a
// rewarded advert is available, and the banner's height. Reached through AdvertisingService::Current();
// a LocalAdvertisingService is made on first use when nothing else was installed.
#include <string>

#include <nlohmann/json.hpp>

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

    // The service's own analytics: an event with typed parameters (numbers, texts, true/false), sent to
    // an analytics target by number. By default it goes to this machine's statistics log, when the local
    // publisher bridge keeps one (StatisticsLog).
    // Remote configuration values by key. The local answer (LocalRemoteValues) reads them from
    // "remote_config.json" in the data directory: a JSON object of texts; the fetch counts as complete
    // once that file reads as such an object. The key is not used to decide completeness.
    virtual bool IsRemoteFetchComplete(const std::string& key);
    // The value's text, empty when there is none.
    virtual std::string GetRemoteValue(const std::string& key);

    virtual void SendAnalyticsEvent(const std::string& name, const nlohmann::json& parameters, int target,
                                    bool timed, bool internal);
};

}  // namespace game
