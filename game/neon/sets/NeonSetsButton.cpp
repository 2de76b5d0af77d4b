/*
 * Turns a click on the Button of the same object into RequestNeonSetsOpen, which leaves the
 * opening itself to whoever listens; without a Button an error is logged and no click is heard.
 */
#include "game/neon/sets/NeonSetsButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void NeonSetsButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("NeonSetsButton " + GetGameObject().Path() + ": no Button on its object");
}

const bool NeonSetsButton::_registered = [] {
    engine::RegisterComponent<NeonSetsButton>("NeonSetsButton");
    return true;
}();

}  // namespace game
