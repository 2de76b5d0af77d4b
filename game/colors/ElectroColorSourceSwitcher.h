#pragma once
// Makes the source on the same object cycle through several colours, pulsing its box over each
// period. While something is plugged into the source it freezes on its colour at full brightness.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace game {

class ElectroColorConfig;
class ElectroColorsConfig;
class ElectroColorSource;

class ElectroColorSourceSwitcher : public engine::Component {
public:
    static inline engine::Event<> ColorSwitched;

    std::vector<ElectroColorConfig*> colors;
    engine::Ref<engine::Renderer> rendererToAnimate;
    float speedMultiplier = 1.0f;
    bool startAtRandomIndex = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    int CurrentColorIndex() const { return _currentColorIndex; }
    float SwitchColorsTimer() const { return _switchColorsTimer; }

private:
    void SetBrightness(float brightness);

    ElectroColorsConfig* _config = nullptr;
    engine::Ref<ElectroColorSource> _source;
    float _switchColorsTimer = 0.0f;
    int _currentColorIndex = 0;
    bool _isSwitching = true;

    static const bool _registered;
};

}  // namespace game
