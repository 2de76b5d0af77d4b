/*
 * Opens the Window on its own object when an edit starts and closes it when the edit is applied.
 * The handlers ignore the sign and the part, so the window behaves the same for every sign.
 */
#include "game/neon/customize/CustomizeNeonWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Window.h"
#include "game/neon/customize/CustomizeNeonController.h"

namespace game {

void CustomizeNeonWindow::OnCreate() {
    _parentWindow = GetGameObject().GetComponent<Window>();
    // Reported but not fatal: both handlers test the reference again, so without a Window the
    // events simply have no effect here.
    if (!_parentWindow)
        engine::Log::Error("CustomizeNeonWindow " + GetGameObject().Path() + ": no Window on its object");
    CustomizeNeonController::CustomizationStarted.Add(this, &CustomizeNeonWindow::OnCustomizationStarted);
    CustomizeNeonController::CustomizationFinished.Add(this, &CustomizeNeonWindow::OnCustomizationFinished);
}

void CustomizeNeonWindow::OnCustomizationStarted(NeonView*, int) {
    if (Window* window = _parentWindow.Get()) window->Open();
}

void CustomizeNeonWindow::OnCustomizationFinished(NeonView*, int) {
    if (Window* window = _parentWindow.Get()) window->Close();
}

const bool CustomizeNeonWindow::_registered = [] {
    engine::RegisterComponent<CustomizeNeonWindow>("CustomizeNeonWindow");
    return true;
}();

}  // namespace game
