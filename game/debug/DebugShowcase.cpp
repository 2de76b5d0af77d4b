/*
 * Raises interface events on a timer: _elapsed adds up the frame times and _step lets each stage
 * run once, after which step 2 matches neither branch.
 */
#include "game/debug/DebugShowcase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/config/NeonSetsConfig.h"
#include "game/core/events/CustomizeNeonEditButtonEvents.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "game/core/events/NeonSetsButtonEvents.h"

namespace game {

void DebugShowcase::OnUpdate() {
    _elapsed += engine::Time::DeltaTime();
    // With the default delay the first stage runs at 0.2 seconds and the edit at 0.7. The else
    // keeps them in separate updates even when one long frame passes both times.
    if (_step == 0 && _elapsed >= delaySeconds) {
        if (openNeonCollection) NeonSetsButtonEvents::RequestNeonSetsOpen.Raise();
        if (showNeonSet) NeonSetWidgetEvents::RequestNeonSetView.Raise(showNeonSet);
        _step = 1;
    } else if (_step == 1 && _elapsed >= delaySeconds + 0.5f) {
        if (editNeonIndex >= 0) CustomizeNeonEditButtonEvents::NeonEditRequested.Raise(editNeonIndex);
        _step = 2;
    }
}

const bool DebugShowcase::_registered = [] {
    engine::RegisterComponent<DebugShowcase>("DebugShowcase")
        .Field("openNeonCollection", &DebugShowcase::openNeonCollection)
        .Field("showNeonSet", &DebugShowcase::showNeonSet)
        .Field("editNeonIndex", &DebugShowcase::editNeonIndex)
        .Field("delaySeconds", &DebugShowcase::delaySeconds);
    return true;
}();

}  // namespace game
