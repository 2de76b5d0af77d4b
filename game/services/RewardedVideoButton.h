#pragma once
// Put on a button that offers a rewarded advert: each time its window opens, the button is made
// interactable exactly when the advertising service has a rewarded advert ready. What a press does is
// wired in the scene.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/platform/RewardedVideoType.h"

namespace engine {
class Button;
}

namespace game {

class Window;

class RewardedVideoButton : public engine::Component {
public:
    // After every readiness check: which advert the button is about and whether it was ready.
    static inline engine::Event<RewardedVideoType, bool> RewardedLocation;

    RewardedVideoType adType = RewardedVideoType::None;

    void OnCreate() override;

    void OnWindowOpened();

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;

    static const bool _registered;
};

}  // namespace game
