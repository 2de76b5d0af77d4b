#pragma once
// What shows and hides the testers' panel: four taps in the screen's corners, clockwise from the top
// left (top left, top right, bottom right, bottom left), each within `stepSeconds` of the one before.
// Nobody playing taps the corners like that by chance. In a debug build `openKey` (F9) also toggles it.
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class DebugPanelOpener : public engine::Component {
public:
    static constexpr float kCornerFraction = 0.15f;  // of the width and of the height

    engine::GameObject* panel = nullptr;  // set in the scene
    float stepSeconds = 1.5f;
    engine::KeyCode openKey = engine::KeyCode::F9;
    bool keyEnabled = IsDebugBuild();
    bool openAtStart = false;  // for screenshots of the panel

    void OnStart() override;

    void OnUpdate() override;
    void Toggle();
    void Close();

    // Which corner a screen point is in: 0 top left, 1 top right, 2 bottom right, 3 bottom left, -1 none.
    static int CornerOf(const engine::Vec2& point, const engine::Vec2& screen);
    static constexpr bool IsDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

private:
    int _nextCorner = 0;
    float _sinceLastTap = 0.0f;

    static const bool _registered;
};

}  // namespace game
