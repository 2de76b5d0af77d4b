/*
 * Keeps a button pressable only while the last announced price of its skin kind is above 0 and the
 * last announced balance covers it. The balance and price handlers each store one value and
 * recompute the button, in whichever order they come. A press only raises a request carrying the
 * kind; the stored amounts change when new events arrive.
 */
#include "game/economy/ui/SkinUnlockButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Window.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"

namespace game {

void SkinUnlockButton::OnCreate() {
    engine::GameObject& self = GetGameObject();
    _parentWindow = self.GetComponentInParent<Window>(true);
    _button = self.GetComponent<engine::Button>();
    GoldControllerEvents::GoldAmountChanged.Add(this, &SkinUnlockButton::OnGoldAmountChanged);
    SkinsControllerEvents::SkinCostChanged.Add(this, &SkinUnlockButton::OnSkinCostChanged);
    if (Window* window = _parentWindow.Get())
        window->Opened.Add(this, [this] { OnWindowOpened(); });
    else
        engine::Log::Error("SkinUnlockButton " + self.Path() + ": no Window above it");
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("SkinUnlockButton " + self.Path() + ": no Button on its object");
    // Both amounts start at 0, so the button stays unpressable until a price has been announced.
    RefreshButton();
}

void SkinUnlockButton::OnGoldAmountChanged(int gold) {
    _currentGoldAmount = gold;
    RefreshButton();
}

void SkinUnlockButton::OnSkinCostChanged(int cost, SkinType type) {
    // All kinds share this event, so another kind's price must not overwrite this one.
    if (type != assosiatedSkinType) return;
    _currentCost = cost;
    // Nothing left to buy of this kind; no later price brings the button back.
    if (cost == 0) GetGameObject().SetActive(false);
    RefreshButton();
}

void SkinUnlockButton::OnWindowOpened() {
    if (_currentCost != 0)
        RefreshButton();
    else
        GetGameObject().SetActive(false);
}

void SkinUnlockButton::RefreshButton() {
    // The first test rejects price 0, which a balance of 0 would pass. At price 100, gold 99
    // disables the button and gold 100 enables it.
    if (engine::Button* button = _button.Get())
        button->interactable = _currentCost > 0 && _currentGoldAmount >= _currentCost;
}

const bool SkinUnlockButton::_registered = [] {
    engine::RegisterComponent<SkinUnlockButton>("SkinUnlockButton")
        .Field("assosiatedSkinType", &SkinUnlockButton::assosiatedSkinType);
    return true;
}();

}  // namespace game
