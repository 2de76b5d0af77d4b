#pragma once
// The stage result's gift button. Each offer shows it only while the gift advert can be played; using
// the gift (claimed or dismissed) hides it. A click asks for the gift to be opened.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/GiftReadyButtonEvents.h"
#include "game/platform/RewardedVideoType.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class GiftReadyButton : public engine::Component, public GiftReadyButtonEvents {
public:
    void OnCreate() override;

    void OnButtonClicked() { OpenGiftRequested.Raise(); }
    void OnGiftOfGoldReady(int goldAmount);
    void OnGiftOfGoldUsed(int /*goldAmount*/) { SetShown(false); }

    bool IsShown() const { return _shown; }

private:
    void SetShown(bool shown);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _shown = false;

    static const bool _registered;
};

}  // namespace game
