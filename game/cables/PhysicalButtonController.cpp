/*
 * Polls each listed key once per frame and passes key-down edges on as events; with handledKeys
 * empty it raises nothing, and the order of keys within a frame follows the list.
 */
#include "game/cables/PhysicalButtonController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

void PhysicalButtonController::OnUpdate() {
    for (engine::KeyCode key : handledKeys)
        if (engine::Input::GetKeyDown(key)) ButtonPressed.Raise(key);
}

static const auto registration =
    engine::RegisterComponent<PhysicalButtonController>("PhysicalButtonController")
        .Field("handledKeys", &PhysicalButtonController::handledKeys);

}  // namespace game
