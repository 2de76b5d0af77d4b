#pragma once
// The live editor's window: its scroll view exists only while the window is open.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Window;

class ScriptableInspectorWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> scrollView;  // set in the scene

    void OnCreate() override;

private:
    void OnWindowOpened();
    void OnWindowClosed();

    engine::Ref<Window> _window;

    static const bool _registered;
};

}  // namespace game
