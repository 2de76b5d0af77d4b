/*
 * Mirrors on a panel, frame by frame, whatever the local bridge or the local advertising service
 * is playing. OnUpdate reads both and hides the panel when the screen is off or nothing plays;
 * otherwise it fills the labels and offers the close button once the advert has been up long
 * enough. A press goes through OnCloseClicked back to the source of the advert, and the next
 * update shows the result.
 */
#include "game/services/LocalAdvertScreen.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/config/AdsConfig.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/platform/PublisherBridge.h"

namespace game {
namespace {
bool gEnabled = false;
}  // namespace

void LocalAdvertScreen::SetEnabled(bool enabled) {
    gEnabled = enabled;
}

bool LocalAdvertScreen::Enabled() {
    return gEnabled;
}

void LocalAdvertScreen::OnCreate() {
    if (closeButton) {
        _close = closeButton->GetComponent<engine::Button>();
        if (engine::Button* button = _close.Get()) button->OnClick.Add(this, [this] { OnCloseClicked(); });
    }
    Show(false);
}

void LocalAdvertScreen::OnUpdate() {
    // Either cast gives null when another implementation is current; that source then counts as
    // showing nothing.
    auto* bridge = dynamic_cast<LocalPublisherBridge*>(&PublisherBridge::Current());
    auto* service = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current());
    const auto advert = bridge ? bridge->Showing() : std::nullopt;
    const bool interstitial = service && service->IsShowingInterstitial();
    if (!gEnabled || (!advert && !interstitial)) {
        Show(false);
        // With the name forgotten, the next advert starts its clock at zero even if it has the
        // same kind and location.
        _showing.clear();
        return;
    }

    // The advert of the bridge first: an interstitial left behind it is seen once it is gone.
    const std::string showing =
        advert ? "advert " + advert->location : "interstitial " + service->ShowingLocation();
    if (showing != _showing) {
        _showing = showing;
        _shownFor = 0.0f;
    } else {
        // Unscaled, so the wait for the close button does not follow the game's time scale.
        _shownFor += engine::Time::UnscaledDeltaTime();
    }
    // With no advert an interstitial must be up, or the update would have returned above, so
    // service is not null here.
    const float left = advert ? advert->remaining : service->InterstitialSecondsLeft();
    const bool rewarded = advert && advert->rewarded;

    Show(true);
    if (titleLabel) titleLabel->text = rewarded ? "REWARDED ADVERT" : "ADVERT";
    // Rounded up: 4.2 seconds left reads 5, 0.3 reads 1, and at zero the text is blank.
    if (countdownLabel)
        countdownLabel->text = left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    if (hintLabel)
        hintLabel->text = !rewarded       ? "The game goes on when it ends"
                          : _closeOffered ? "Closing now gives no reward"
                                          : "Watch to the end for your reward";
    const float closeAfter = _config ? _config->screenCloseAfterSeconds : 0.0f;
    OfferClose(_shownFor >= closeAfter);
}

void LocalAdvertScreen::OnCloseClicked() {
    if (!_shown || !_closeOffered) return;
    // Same order as in OnUpdate, so the press ends the advert the player sees.
    if (auto* bridge = dynamic_cast<LocalPublisherBridge*>(&PublisherBridge::Current());
        bridge && bridge->Showing()) {
        bridge->CloseShowing();
    } else if (auto* service = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current())) {
        service->CloseInterstitial();
    }
    // Withdrawn at once: a second press is ignored until an update offers the button again.
    OfferClose(false);
}

void LocalAdvertScreen::Show(bool shown) {
    _shown = shown;
    if (panel) panel->SetShown(shown);
    if (!shown) OfferClose(false);
}

void LocalAdvertScreen::OfferClose(bool offered) {
    _closeOffered = offered;
    if (closeButton) closeButton->SetActive(offered);
}

const bool LocalAdvertScreen::_registered = [] {
    engine::RegisterComponent<LocalAdvertScreen>("LocalAdvertScreen")
        .Inject(&LocalAdvertScreen::_config, "_config")
        .Field("panel", &LocalAdvertScreen::panel)
        .Field("countdownLabel", &LocalAdvertScreen::countdownLabel)
        .Field("titleLabel", &LocalAdvertScreen::titleLabel)
        .Field("hintLabel", &LocalAdvertScreen::hintLabel)
        .Field("closeButton", &LocalAdvertScreen::closeButton);
    return true;
}();

}  // namespace game
