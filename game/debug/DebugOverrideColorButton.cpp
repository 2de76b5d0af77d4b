/*
 * Joins a button to the panel above it in the hierarchy: creation looks up the label, the button
 * and the panel, and a click passes the colour's id to the panel and shows the answer in the
 * label. The cycling itself belongs to the panel.
 */
#include "game/debug/DebugOverrideColorButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/debug/DebugControlPanel.h"

namespace game {

void DebugOverrideColorButton::OnCreate() {
    _label = GetGameObject().GetComponentInChildren<engine::Label>(true);
    _button = GetGameObject().GetComponent<engine::Button>();
    _panel = GetGameObject().GetComponentInParent<DebugControlPanel>(true);
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, &DebugOverrideColorButton::OnClicked);
    else
        engine::Log::Error("DebugOverrideColorButton " + GetGameObject().Path() +
                           ": no Button on its object");
}

void DebugOverrideColorButton::OnClicked() {
    DebugControlPanel* panel = _panel.Get();
    // The scene may leave the colour unset, so this check has to come before color->Id().
    if (!panel || !color) return;
    const std::string result = panel->DebugOverrideColor(color->Id());
    // An empty result means the override went off, and the brackets then stay empty.
    if (engine::Label* label = _label.Get()) label->text = "Override " + color->Id() + " (" + result + ")";
}

const bool DebugOverrideColorButton::_registered = [] {
    engine::RegisterComponent<DebugOverrideColorButton>("DebugOverrideColorButton")
        .Field("color", &DebugOverrideColorButton::color);
    return true;
}();

}  // namespace game
