/*
 * Steps a source through a list of colours on a timer and drives the brightness of its box from
 * the same timer. OnStart picks the first colour; OnUpdate advances the timer, sets the brightness
 * and, once a period ends with nothing plugged in, hands the source its next colour and raises
 * ColorSwitched.
 */
#include "game/colors/ElectroColorSourceSwitcher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorSource.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

void ElectroColorSourceSwitcher::OnCreate() {
    _source = GetGameObject().GetComponent<ElectroColorSource>();
}

void ElectroColorSourceSwitcher::OnStart() {
    // One colour or none leaves the source with its own output.
    if (colors.size() <= 1 || !_source) return;
    const int count = static_cast<int>(colors.size());
    if (startAtRandomIndex) _currentColorIndex = engine::Random::Range(0, count);
    _source->ChangeSourceColor(colors[_currentColorIndex]);
}

void ElectroColorSourceSwitcher::OnUpdate() {
    if (colors.size() <= 1 || !_isSwitching || !_source || !_config) return;
    // The multiplier scales time, so 2 halves the period.
    _switchColorsTimer += engine::Time::DeltaTime() * speedMultiplier;

    const bool plugged = _source->IsApplyingColor();
    SetBrightness(plugged
                      ? 1.0f
                      : _config->blinkAnimation.Evaluate(
                            _config->switchTime > 0.0f ? _switchColorsTimer / _config->switchTime : 1.0f));

    if (_switchColorsTimer < _config->switchTime) return;
    // Subtracting keeps the overshoot: with a period of 2, a timer at 2.1 goes on from 0.1, so
    // periods do not drift.
    _switchColorsTimer -= _config->switchTime;
    // A plugged source keeps its colour; the timer keeps running all the same.
    if (plugged) return;

    const int count = static_cast<int>(colors.size());
    // Wraps at the end: three colours go 0, 1, 2, 0.
    _currentColorIndex = (_currentColorIndex + 1) % count;
    _source->ChangeSourceColor(colors[_currentColorIndex]);
    // Raised after the source has its new colour, so a recalculation it triggers pours that one.
    ColorSwitched.Raise();
    SetBrightness(0.0f);
}

void ElectroColorSourceSwitcher::SetBrightness(float brightness) {
    if (!rendererToAnimate) return;
    if (engine::Material* material = rendererToAnimate->GetMaterial(0))
        material->SetFloat("_Master", brightness);
}

const bool ElectroColorSourceSwitcher::_registered = [] {
    engine::RegisterComponent<ElectroColorSourceSwitcher>("ElectroColorSourceSwitcher")
        .Field("colors", &ElectroColorSourceSwitcher::colors)
        .Field("rendererToAnimate", &ElectroColorSourceSwitcher::rendererToAnimate)
        .FieldAbove("speedMultiplier", &ElectroColorSourceSwitcher::speedMultiplier, 0.0f)
        .Field("startAtRandomIndex", &ElectroColorSourceSwitcher::startAtRandomIndex)
        .Inject(&ElectroColorSourceSwitcher::_config, "_config");
    return true;
}();

}  // namespace game
