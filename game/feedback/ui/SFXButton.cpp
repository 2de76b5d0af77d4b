/*
 * Turns a button's click into a request event for one tap sound. The sound itself is played by
 * SFXController, which joins these events, so the button needs no audio source.
 */
#include "game/feedback/ui/SFXButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void SFXButton::OnCreate() {
    _buttonCached = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _buttonCached.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("SFXButton " + GetGameObject().Path() +
                           ": no Button on its object; it stays silent");
}

// The first flag set wins. isPositive starts as true, so a negative or purchase button must clear
// it as well as set its own flag.
void SFXButton::OnButtonClicked() {
    if (isPositive)
        RequestPositiveSoundEffect.Raise();
    else if (isNegative)
        RequestNegativeSoundEffect.Raise();
    else if (isPurchase)
        RequestPurchaseSoundEffect.Raise();
}

const bool SFXButton::_registered = [] {
    engine::RegisterComponent<SFXButton>("SFXButton")
        .Field("isPositive", &SFXButton::isPositive)
        .Field("isNegative", &SFXButton::isNegative)
        .Field("isPurchase", &SFXButton::isPurchase);
    return true;
}();

}  // namespace game
