/*
 * Answers game code's input questions by forwarding each to the InputSystem of the World that is
 * current at the time of the call. Each query fetches the system again through Current(), so no
 * pointer outlives a change of World, and each has a neutral answer ready for null.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

// Null covers two cases, no World and a World without an InputSystem, so callers need one check.
const InputSystem* Input::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetPointerDown() {
    const InputSystem* input = Current();
    return input && input->PointerDown();
}

bool Input::GetPointer() {
    const InputSystem* input = Current();
    return input && input->PointerHeld();
}

bool Input::GetPointerUp() {
    const InputSystem* input = Current();
    return input && input->PointerUp();
}

Vec2 Input::PointerPosition() {
    const InputSystem* input = Current();
    return input ? input->PointerPosition() : Vec2(0.0f);
}

int Input::TouchCount() {
    const InputSystem* input = Current();
    return input ? input->TouchCount() : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = Current();
    return input && input->KeyDown(key);
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = Current();
    return input && input->KeyHeld(key);
}

// Returned by value, so the caller can keep the text after OnFrameStart replaces the system's own.
std::string Input::TypedText() {
    const InputSystem* input = Current();
    return input ? input->TypedText() : std::string();
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = Current();
    return input && input->KeyUp(key);
}

bool Input::PointerOverUi() {
    const InputSystem* input = Current();
    return input && input->PointerOverUi();
}

bool Input::PointerCaughtByUi() {
    const InputSystem* input = Current();
    return input && input->PointerCaughtByUi();
}

}  // namespace engine
