/*
 * Refreshes a button's readiness whenever the window above it opens. OnCreate finds both and
 * subscribes to the window; OnWindowOpened asks the advertising service, sets the button and
 * raises RewardedLocation with the result. Between openings nothing is asked again, so the state
 * shown is that of the last opening.
 */
#include "game/services/RewardedVideoButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Window.h"
#include "game/platform/AdvertisingService.h"

namespace game {

void RewardedVideoButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    _parentWindow = GetGameObject().GetComponentInParent<Window>(true);
    // A missing button is only a warning, because the event is still useful to its listeners.
    if (!_button)
        engine::Log::Warning("RewardedVideoButton on " + GetGameObject().Path() +
                             " has no Button on its object; it only reports readiness");
    if (Window* window = _parentWindow.Get())
        window->Opened.Add(this, [this] { OnWindowOpened(); });
    else
        engine::Log::Warning("RewardedVideoButton on " + GetGameObject().Path() +
                             " has no Window above it; it never checks readiness");
}

void RewardedVideoButton::OnWindowOpened() {
    bool ready = false;
    try {
        ready = AdvertisingService::Current().IsRewardedReady();
    } catch (...) {
        // An offline service has nothing to offer.
        ready = false;
    }
    if (engine::Button* button = _button.Get()) button->interactable = ready;
    // Raised after the button is set, and also when there is no button or the service threw.
    RewardedLocation.Raise(adType, ready);
}

const bool RewardedVideoButton::_registered = [] {
    engine::RegisterComponent<RewardedVideoButton>("RewardedVideoButton")
        .Field("adType", &RewardedVideoButton::adType);
    return true;
}();

}  // namespace game
