#pragma once
// The stage result's restart button after a lost stage. It catches touches only after a loss, and
// refuses clicks for a second after its window opens.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/RestartSegmentAfterFailButtonEvents.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class Window;

class RestartSegmentAfterFailButton : public engine::Component, public RestartSegmentAfterFailButtonEvents {
public:
    static constexpr float kInteractiveTime = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void OnButtonClicked();
    void OnStageFinished(int stageId, bool success);
    bool AcceptsClicks() const { return _interactiveTimer <= 0.0f; }

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    engine::Ref<Window> _parentWindow;
    float _interactiveTimer = kInteractiveTime;

    static const bool _registered;
};

}  // namespace game
