#include "game/debug/DebugPanelOpener.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"

namespace game {

int DebugPanelOpener::CornerOf(const engine::Vec2& point, const engine::Vec2& screen) {
    const bool left = point.x <= screen.x * kCornerFraction;
    const bool right = point.x >= screen.x * (1.0f - kCornerFraction);
    const bool bottom = point.y <= screen.y * kCornerFraction;  // screen y grows upwards
    const bool top = point.y >= screen.y * (1.0f - kCornerFraction);
    if (top && left) return 0;
    if (top && right) return 1;
    if (bottom && right) return 2;
    if (bottom && left) return 3;
    return -1;
}

void DebugPanelOpener::OnStart() {
    if (openAtStart && panel) panel->SetActive(true);
}

void DebugPanelOpener::OnUpdate() {
    if (keyEnabled && engine::Input::GetKeyDown(openKey)) Toggle();

    // Real time: a tester may have stopped the game with the speed keys.
    _sinceLastTap += engine::Time::UnscaledDeltaTime();
    if (_nextCorner > 0 && _sinceLastTap > stepSeconds) _nextCorner = 0;
    if (!engine::Input::GetPointerDown()) return;

    const engine::Vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    const int corner = CornerOf(engine::Input::PointerPosition(), screen);
    if (corner == _nextCorner) {
        _sinceLastTap = 0.0f;
        if (++_nextCorner == 4) {
            _nextCorner = 0;
            Toggle();
        }
    } else {
        // A wrong tap starts again; a tap in the top left counts as a new start.
        _nextCorner = corner == 0 ? 1 : 0;
        _sinceLastTap = 0.0f;
    }
}

void DebugPanelOpener::Toggle() {
    if (panel) panel->SetActive(!panel->ActiveSelf());
}

void DebugPanelOpener::Close() {
    if (panel) panel->SetActive(false);
}

const bool DebugPanelOpener::_registered = [] {
    engine::RegisterComponent<DebugPanelOpener>("DebugPanelOpener")
        .Field("panel", &DebugPanelOpener::panel)
        .Field("stepSeconds", &DebugPanelOpener::stepSeconds)
        .Field("openKey", &DebugPanelOpener::openKey)
        .Field("keyEnabled", &DebugPanelOpener::keyEnabled)
        .Field("openAtStart", &DebugPanelOpener::openAtStart);
    engine::RegisterUiMethod<DebugPanelOpener>("DebugPanelOpener", "Toggle", &DebugPanelOpener::Toggle);
    engine::RegisterUiMethod<DebugPanelOpener>("DebugPanelOpener", "Close", &DebugPanelOpener::Close);
    return true;
}();

}  // namespace game
