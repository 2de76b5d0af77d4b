#pragma once
// The publisher's bridge as the game uses it: adverts by location name, statistics, its legal screens.
// The game reaches the running bridge through PublisherBridge::Current(); a local one that works on this
// machine is made on first use when nothing else was installed (see LocalPublisherBridge).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace game {

class PublisherBridge {
public:
    using Attributes = std::map<std::string, std::string>;

    // An advert of a location came up on the screen / was closed or watched to its end.
    static inline engine::Event<std::string> AdvertOpened;
    static inline engine::Event<std::string> AdvertFinished;

    virtual ~PublisherBridge() = default;

    // The bridge the game talks to. Never null: a LocalPublisherBridge on the stored settings' data
    // directory is made on first use when none was installed.
    static PublisherBridge& Current();
    // Installs a bridge (owned by the caller); nullptr goes back to the default one.
    static void SetCurrent(PublisherBridge* bridge);

    // --- Adverts by location ---
    virtual bool IsAdReady(const std::string& location) = 0;
    virtual void OpenAd(const std::string& location) = 0;
    // `onFinished` is called exactly once: true when the advert was watched to its end.
    virtual void OpenAd(const std::string& location, std::function<void(bool watched)> onFinished) = 0;
    // A native advert inside a screen rectangle (pixels). The bridge remembers what the game opened
    // this way, so a screen that hides such an advert can put it back as it was.
    void OpenAdInRect(const std::string& location, int width, int height, int x, int y);
    void CloseAd(const std::string& location);
    struct Placement {
        int width = 0, height = 0, x = 0, y = 0;
    };
    // The rectangle of the advert at `location` opened with OpenAdInRect and not closed since.
    std::optional<Placement> OpenPlacement(const std::string& location) const;

    // --- Statistics ---
    virtual void LevelStart(const std::string& level) = 0;
    virtual void LevelFinish(const std::string& level, const std::string& score) = 0;
    virtual void LevelFail(const std::string& level, const std::string& score) = 0;
    virtual void CustomEvent(const std::string& name, const Attributes& attributes) = 0;
    virtual void CustomEvent(const std::string& name, const std::string& label) = 0;

    // --- Legal screens ---
    virtual void ShowPrivacyPolicy() = 0;
    // The user agreement without the company details.
    virtual void ShowUserAgreement() = 0;

protected:
    virtual void DoOpenAdInRect(const std::string& location, int width, int height, int x, int y) = 0;
    virtual void DoCloseAd(const std::string& location) = 0;

private:
    std::map<std::string, Placement> _placements;
};

}  // namespace game
