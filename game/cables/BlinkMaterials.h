#pragma once
// The blink switch shared by the plug and socket visuals: "_Animate" 1 or 0 on every material of a
// renderer (its own copies), left alone while the testers' "DEBUG_NOBLING" key is stored.
namespace engine {
class Renderer;
}

namespace game {

inline constexpr const char* kNoBlinkKey = "DEBUG_NOBLING";

// True while the key exists, whatever its value.
bool BlinkingSwitchedOff();
void SetBlinkOnMaterials(engine::Renderer* renderer, bool shouldBlink);

}  // namespace game
