/*
 * Turns a click on this object's button into RestartRequested, gated in two ways. StageFinished
 * decides whether the image catches touches, and each opening of the parent window restarts a
 * countdown that OnUpdate runs down. OnButtonClicked drops every click that arrives while the
 * countdown is above zero.
 */
#include "game/levels/ui/RestartSegmentAfterFailButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Window.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void RestartSegmentAfterFailButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    _image = GetGameObject().GetComponent<engine::Image>();
    _parentWindow = GetGameObject().GetComponentInParent<Window>(true);
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
    if (Window* window = _parentWindow.Get())
        window->Opened.Add(this, [this] { _interactiveTimer = kInteractiveTime; });
    StagesControllerEvents::StageFinished.Add(this, &RestartSegmentAfterFailButton::OnStageFinished);
}

void RestartSegmentAfterFailButton::OnUpdate() {
    // Runs on below zero without a clamp: the code that reads it only compares it with zero, and
    // the next Opened sets it back to kInteractiveTime.
    _interactiveTimer -= engine::Time::DeltaTime();
}

void RestartSegmentAfterFailButton::OnStageFinished(int /*stageId*/, bool success) {
    if (engine::Image* image = _image.Get()) image->raycastTarget = !success;
}

void RestartSegmentAfterFailButton::OnButtonClicked() {
    if (_interactiveTimer > 0.0f) return;
    RestartRequested.Raise();
}

const bool RestartSegmentAfterFailButton::_registered = [] {
    engine::RegisterComponent<RestartSegmentAfterFailButton>("RestartSegmentAfterFailButton");
    return true;
}();

}  // namespace game
