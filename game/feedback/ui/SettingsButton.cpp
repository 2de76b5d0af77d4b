/*
 * Forwards clicks of the engine button on the same object to the static RequestSettingsOpen event,
 * which any listener can follow without knowing the button; with no button found, it logs an error
 * and forwards nothing.
 */
#include "game/feedback/ui/SettingsButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void SettingsButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("SettingsButton " + GetGameObject().Path() + ": no Button on its object");
}

const bool SettingsButton::_registered = [] {
    engine::RegisterComponent<SettingsButton>("SettingsButton");
    return true;
}();

}  // namespace game
