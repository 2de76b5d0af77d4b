/*
 * Passes on a click on the Button of the same object as the static NeonSetDisplayCloseRequested
 * event, so it needs no link to a controller; NeonSetsController subscribes to it and starts the
 * delayed removal of the shown set.
 */
#include "game/neon/sets/NeonSetsDisplayCloseButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void NeonSetsDisplayCloseButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("NeonSetsDisplayCloseButton " + GetGameObject().Path() +
                           ": no Button on its object");
}

const bool NeonSetsDisplayCloseButton::_registered = [] {
    engine::RegisterComponent<NeonSetsDisplayCloseButton>("NeonSetsDisplayCloseButton");
    return true;
}();

}  // namespace game
