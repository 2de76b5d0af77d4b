/*
 * Samples advert readiness once for each offered gift and shows or hides the button through its
 * CanvasGroup accordingly. The result is also raised on GoldGiftLocation, and a claimed or missed
 * gift hides the button again.
 */
#include "game/economy/ui/GiftReadyButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/NeonAdLocations.h"
#include "game/core/events/GiftControllerEvents.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void GiftReadyButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    // Needs the CanvasGroup cached above; any earlier, only _shown would change.
    SetShown(false);
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
    GiftControllerEvents::GiftOfGoldReady.Add(this, &GiftReadyButton::OnGiftOfGoldReady);
    GiftControllerEvents::GiftOfGoldClaimed.Add(this, &GiftReadyButton::OnGiftOfGoldUsed);
    GiftControllerEvents::GiftOfGoldMissed.Add(this, &GiftReadyButton::OnGiftOfGoldUsed);
}

void GiftReadyButton::OnGiftOfGoldReady(int) {
    // An advert that becomes ready after this check does not bring the button up; the next
    // GiftOfGoldReady checks again.
    const bool ready = PublisherBridge::Current().IsAdReady(RewardedAdLocations::kGoldGift);
    SetShown(ready);
    // Raised with false too, so listeners also learn of an offer that had no advert.
    GoldGiftLocation.Raise(RewardedVideoType::GoldGift, ready);
}

void GiftReadyButton::SetShown(bool shown) {
    _shown = shown;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetShown(shown);
}

const bool GiftReadyButton::_registered = [] {
    engine::RegisterComponent<GiftReadyButton>("GiftReadyButton");
    return true;
}();

}  // namespace game
