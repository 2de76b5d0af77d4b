#pragma once
// The window that shows an opened gift. It opens with the gift and closes once the gift is used; its
// claim and dismiss buttons are wired to OnGiftClaimPressed and OnGiftMissPressed in content. A claim
// whose advert is not watched leaves it open, so claim can be pressed again.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class Window;

class GiftClaimWindow : public engine::Component {
public:
    static inline engine::Event<> GiftClaimRequested;
    static inline engine::Event<> GiftMissRequested;

    void OnCreate() override;

    void OnGiftClaimPressed() { GiftClaimRequested.Raise(); }
    void OnGiftMissPressed() { GiftMissRequested.Raise(); }
    void OnGiftOfGoldOpened(int goldAmount);
    void OnGiftOfGoldUsed(int goldAmount);

    Window* ParentWindow() const { return _parentWindow.Get(); }

private:
    engine::Ref<Window> _parentWindow;

    static const bool _registered;
};

}  // namespace game
