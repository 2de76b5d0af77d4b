#pragma once
// Turns SDL's mouse, touch and key events into the World's input: the left mouse button and fingers
// are the pointer, Escape (and a phone's back key) is the back key, F11 is left to the window.
#include <SDL2/SDL_events.h>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {
class InputSystem;
}

namespace engine::frontend {

// The game's key for an SDL key, KeyCode::None for keys the game does not know.
KeyCode KeyFromSdl(SDL_Keycode key);

// Feeds one event; `windowSize` is the window in the units SDL reports mouse positions in. Returns
// true when the event was input.
bool FeedInput(InputSystem& input, const SDL_Event& event, const Vec2& windowSize);

}  // namespace engine::frontend
