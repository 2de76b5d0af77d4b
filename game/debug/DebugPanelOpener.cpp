/*
 * Watches the open key and the pointer on each update and shows or hides the panel through Toggle.
 * OnUpdate compares a tap's zone with the next entry of kSequence, with _step as the position.
 * Showing the panel also sets the static _wasOpened, which DebugGameSpeedController reads to
 * unlock its keys.
 */
#include "game/debug/DebugPanelOpener.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"

namespace game {

// Both limits scale with the screen. On one of 1000 by 2000 the band runs from y 800 to 1200, and
// within it x up to 100 is left and x from 900 is right.
int DebugPanelOpener::ZoneOf(const engine::Vec2& point, const engine::Vec2& screen) {
    const bool inBand = point.y >= screen.y * (0.5f - kBandFraction * 0.5f) &&
                        point.y <= screen.y * (0.5f + kBandFraction * 0.5f);
    if (!inBand) return -1;
    if (point.x <= screen.x * kEdgeFraction) return 0;
    if (point.x >= screen.x * (1.0f - kEdgeFraction)) return 1;
    return -1;
}

void DebugPanelOpener::OnStart() {
    if (openAtStart && panel) {
        panel->SetActive(true);
        _wasOpened = true;
    }
}

void DebugPanelOpener::OnUpdate() {
    if (keyEnabled && engine::Input::GetKeyDown(openKey)) Toggle();

    // Real time: a tester may have stopped the game with the speed keys.
    _sinceLastTap += engine::Time::UnscaledDeltaTime();
    if (_step > 0 && _sinceLastTap > stepSeconds) _step = 0;
    if (!engine::Input::GetPointerDown()) return;

    const engine::Vec2 screen(static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    const int zone = ZoneOf(engine::Input::PointerPosition(), screen);
    _sinceLastTap = 0.0f;
    // A tap in neither zone gives -1, which matches no entry. After left, left the step stays at
    // 1, so right, left, right still completes the sequence.
    if (zone == kSequence[_step]) {
        if (++_step == 4) {
            // Back to 0 before the next tap is compared, since kSequence[4] would be past the end.
            _step = 0;
            Toggle();
        }
    } else {
        // A wrong tap starts again; a tap on the left counts as a new start.
        _step = zone == kSequence[0] ? 1 : 0;
    }
}

void DebugPanelOpener::Toggle() {
    if (!panel) return;
    panel->SetActive(!panel->ActiveSelf());
    if (panel->ActiveSelf()) _wasOpened = true;
}

// Leaves _wasOpened as it is, so the speed keys go on working after the panel is closed.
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
