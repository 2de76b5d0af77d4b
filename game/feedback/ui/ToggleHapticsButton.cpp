/*
 * Loads the stored haptics switch into the icon at creation, then on each click shows, stores and
 * announces the opposite state.
 */
#include "game/feedback/ui/ToggleHapticsButton.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/StoredKeys.h"
#include "game/feedback/FeedbackSettings.h"
#include "game/platform/Haptics.h"

namespace game {

void ToggleHapticsButton::OnCreate() {
    IconToggle::OnCreate();
    const int fallback = Haptics::Current().IsSupported() ? 1 : 0;
    ShowState(stored_keys::ReadSwitch(feedback_keys::kHapticsEnabled, fallback, "ToggleHapticsButton"));
}

void ToggleHapticsButton::OnButtonClicked() {
    // The flip comes first because the next two lines read _currentlyActive: the stored value and
    // the announced one must both be the new state.
    ShowState(!_currentlyActive);
    stored_keys::WriteSwitch(feedback_keys::kHapticsEnabled, _currentlyActive);
    HapticsToggled.Raise(_currentlyActive);
}

const bool ToggleHapticsButton::_registered = [] {
    engine::RegisterComponent<ToggleHapticsButton>("ToggleHapticsButton").Extends<IconToggle>();
    return true;
}();

}  // namespace game
