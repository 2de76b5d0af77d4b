/*
 * Shared base of the settings toggles: it connects the button and draws the state, while derived
 * classes decide what a click does.
 */
#include "game/feedback/ui/IconToggle.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// A derived class that overrides OnCreate must call this one, or its clicks are never connected.
// The lambda calls the virtual OnButtonClicked, so the derived version runs.
void IconToggle::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("toggle " + GetGameObject().Path() +
                           ": no Button on its object; it cannot be clicked");
}

// The state is kept even without an image, since a derived click may flip from it.
void IconToggle::ShowState(bool active) {
    _currentlyActive = active;
    if (image) image->sprite = active ? activeSprite : inactiveSprite;
}

static const auto registration = engine::RegisterComponent<IconToggle>("IconToggle")
                                     .Field("image", &IconToggle::image)
                                     .Field("activeSprite", &IconToggle::activeSprite)
                                     .Field("inactiveSprite", &IconToggle::inactiveSprite);

}  // namespace game
