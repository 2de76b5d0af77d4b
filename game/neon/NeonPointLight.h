#pragma once
// A light on a sign that comes up once the sign is lit: dark for _lightUpDelay seconds, then rising to
// its authored intensity over one second, in the colour's point-light colour.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Light;
}

namespace game {

class ElectroColorConfig;
class NeonView;

class NeonPointLight : public engine::Component {
public:
    ElectroColorConfig* color = nullptr;  // none: the sign's first part colour
    float intensityMultiplier = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void OnNeonLit();

    ElectroColorConfig* ChosenColor() const { return _color; }
    engine::Light* GetLight() const { return _light.Get(); }
    float TargetIntensity() const { return _targetIntensity; }

private:
    engine::Ref<NeonView> _assosiatedNeon;
    engine::Ref<engine::Light> _light;
    ElectroColorConfig* _color = nullptr;
    float _targetIntensity = 0.0f;
    float _lightUpTimer = 0.0f;
    float _lightUpDelay = 2.0f;

    static const bool _registered;
};

}  // namespace game
