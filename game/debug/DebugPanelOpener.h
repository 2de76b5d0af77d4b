#pragma once
// What shows and hides the testers' panel: four taps at the middle of the screen's side edges, left,
// right, left, right, each within `stepSeconds` of the one before. No button sits there and nobody
// playing taps the edges like that by chance. In a debug build `openKey` (F9) also toggles it.
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class DebugPanelOpener : public engine::Component {
public:
    static constexpr float kEdgeFraction = 0.1f;       // of the width, from each side edge
    static constexpr float kBandFraction = 0.2f;       // of the height, around the middle
    static constexpr int kSequence[4] = {0, 1, 0, 1};  // left, right, left, right

    engine::Ref<engine::GameObject> panel;  // set in the scene
    float stepSeconds = 1.5f;
    engine::KeyCode openKey = engine::KeyCode::F9;
    bool keyEnabled = IsDebugBuild();
    bool openAtStart = false;  // for screenshots of the panel

    void OnStart() override;

    void OnUpdate() override;
    void Toggle();
    void Close();

    // Which edge zone a screen point is in: 0 left, 1 right, -1 neither.
    static int ZoneOf(const engine::Vec2& point, const engine::Vec2& screen);
    // The panel was shown at least once in this run (the game-speed keys wait for it in release builds).
    static bool WasOpened() { return _wasOpened; }
    static constexpr bool IsDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

private:
    int _step = 0;  // taps of the sequence made so far
    float _sinceLastTap = 0.0f;
    static inline bool _wasOpened = false;

    static const bool _registered;
};

}  // namespace game
