/*
 * Turns a digit key press into the engine's time scale, once the build or an earlier opening of
 * the panel allows it.
 */
#include "game/debug/DebugGameSpeedController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/debug/DebugPanelOpener.h"

namespace game {

void DebugGameSpeedController::OnUpdate() {
    if (!DebugPanelOpener::IsDebugBuild() && !DebugPanelOpener::WasOpened()) return;
    // Key 4 reads kSpeeds[3], which is 0.5: the table counts from zero.
    for (int digit = 1; digit <= 9; ++digit)
        if (engine::Input::GetKeyDown(engine::DigitKey(digit)))
            engine::Time::SetTimeScale(kSpeeds[static_cast<std::size_t>(digit - 1)]);
}

const bool DebugGameSpeedController::_registered = [] {
    engine::RegisterComponent<DebugGameSpeedController>("DebugGameSpeedController");
    return true;
}();

}  // namespace game
