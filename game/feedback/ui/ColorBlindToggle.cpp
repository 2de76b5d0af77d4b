/*
 * Ties a settings icon to the colour-blind mode, which is kept outside this class.
 */
#include "game/feedback/ui/ColorBlindToggle.h"

#include "engine/content/TypeRegistry.h"
#include "game/colors/ColorBlindMode.h"

namespace game {

void ColorBlindToggle::OnCreate() {
    IconToggle::OnCreate();
    // The first state is read directly, as ModeChanged only tells of later changes.
    ShowState(color_blind::IsOn());
    // IconToggle leaves every event it joined when it goes.
    color_blind::ModeChanged.Add(this, &ColorBlindToggle::OnModeChanged);
}

void ColorBlindToggle::OnButtonClicked() {
    // The icon is not touched here; it follows when ModeChanged comes back.
    color_blind::Set(!_currentlyActive);
}

void ColorBlindToggle::OnModeChanged(bool on) {
    ShowState(on);
}

const bool ColorBlindToggle::_registered = [] {
    engine::RegisterComponent<ColorBlindToggle>("ColorBlindToggle").Extends<IconToggle>();
    return true;
}();

}  // namespace game
