/*
 * Fades a light in after its parent sign reports that it is lit. OnCreate chooses the colour,
 * remembers the authored intensity and switches the light off; the sign's Lit event switches it on
 * at zero, and OnUpdate raises it. The light's enabled flag doubles as the marker that the fade
 * has begun.
 */
#include "game/neon/NeonPointLight.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/neon/NeonView.h"

namespace game {

void NeonPointLight::OnCreate() {
    _assosiatedNeon = GetGameObject().GetComponentInParent<NeonView>(true);
    _light = GetGameObject().GetComponent<engine::Light>();
    NeonView* neon = _assosiatedNeon.Get();
    _color = color;
    if (!_color && neon && !neon->neonColors.empty()) _color = neon->neonColors.front();
    engine::Light* light = _light.Get();
    if (!light) {
        engine::Log::Error("NeonPointLight " + GetGameObject().Path() + ": no light on it");
        return;
    }
    if (_color) light->color = _color->neonPointLightColor;
    light->SetEnabled(false);
    // Must be read before OnNeonLit sets the intensity to 0, since this is the level the fade
    // rises to.
    _targetIntensity = light->intensity;
    if (neon) neon->Lit.Add(this, &NeonPointLight::OnNeonLit);
}

void NeonPointLight::OnNeonLit() {
    engine::Light* light = _light.Get();
    if (!light) return;
    light->intensity = 0.0f;
    light->SetEnabled(true);
    // Counting up from -2 gives the dark wait: after 2 seconds the timer is 0, after 2.5 it is 0.5
    // and the light is at half strength.
    _lightUpTimer = -_lightUpDelay;
}

void NeonPointLight::OnUpdate() {
    engine::Light* light = _light.Get();
    if (!light || !light->Enabled()) return;
    _lightUpTimer += engine::Time::DeltaTime();
    // Rewritten each frame even after the rise, so a changed intensityMultiplier takes effect at
    // once, while an intensity set from elsewhere is overwritten.
    light->intensity = _targetIntensity * std::clamp(_lightUpTimer, 0.0f, 1.0f) * intensityMultiplier;
}

const bool NeonPointLight::_registered = [] {
    engine::RegisterComponent<NeonPointLight>("NeonPointLight")
        .Field("color", &NeonPointLight::color)
        .Field("intensityMultiplier", &NeonPointLight::intensityMultiplier);
    return true;
}();

}  // namespace game
