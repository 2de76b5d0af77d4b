#pragma once
// Buys the next skin of its kind. It hides for good once its kind has nothing left to buy, and it can
// be pressed only while the balance covers the announced price: the payment itself takes the price
// without looking at the balance, so this is what keeps the balance from going below 0.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Button;
}

namespace game {

class Window;

class SkinUnlockButton : public engine::Component {
public:
    static inline engine::Event<SkinType> SkinPurchaseRequested;

    SkinType assosiatedSkinType = SkinType::None;

    void OnCreate() override;

    void OnGoldAmountChanged(int gold);
    void OnSkinCostChanged(int cost, SkinType type);
    void OnWindowOpened();
    void RefreshButton();
    void OnButtonClicked() { SkinPurchaseRequested.Raise(assosiatedSkinType); }

    engine::Button* GetButton() const { return _button.Get(); }
    int CurrentGoldAmount() const { return _currentGoldAmount; }
    int CurrentCost() const { return _currentCost; }

private:
    engine::Ref<Window> _parentWindow;
    engine::Ref<engine::Button> _button;
    int _currentGoldAmount = 0;
    int _currentCost = 0;

    static const bool _registered;
};

}  // namespace game
