#pragma once
// What game code asks about input, for the current World: the primary pointer (the mouse's left button
// or the first finger), its position in screen pixels (origin bottom-left), and the keys.
//
//     if (engine::Input::GetPointerDown() && !engine::Input::PointerCaughtByUi()) { ... }
//
// With no World or no input yet, nothing is pressed and the pointer sits at the origin.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

class InputSystem;

class Input {
public:
    // Pressed in this frame / held (including the frame it was pressed, not the frame of release) /
    // released in this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vec2 PointerPosition();
    static int TouchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed since the previous frame (UTF-8); empty on most frames.
    static std::string TypedText();

    // The pointer is over an interface element that catches touches.
    static bool PointerOverUi();
    // The current gesture, from its press through the frame of its release, began on such an element:
    // the board leaves it alone.
    static bool PointerCaughtByUi();

private:
    static const InputSystem* Current();
};

}  // namespace engine
