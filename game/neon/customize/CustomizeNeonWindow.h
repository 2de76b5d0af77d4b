#pragma once
// The customisation panel: open while a sign is being recoloured.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class NeonView;
class Window;

class CustomizeNeonWindow : public engine::Component {
public:
    void OnCreate() override;

private:
    void OnCustomizationStarted(NeonView*, int);
    void OnCustomizationFinished(NeonView*, int);

    engine::Ref<Window> _parentWindow;

    static const bool _registered;
};

}  // namespace game
