/*
 * Brings a sign from dark to lit, part by part, and shows or hides it as segments start and
 * finish. Initialize gives each part a negative starting progress, LightUp or LightUpPartialy sets
 * how many parts may advance, and OnUpdate moves them forward and passes their brightness to the
 * sign renderer. Initialize has to run first, since without its delays OnUpdate has no parts to
 * drive. The hide countdown runs in the same OnUpdate but does not depend on the lighting.
 */
#include "game/neon/NeonView.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/neon/INeonSignRenderer.h"
#include "game/neon/NeonStoredKeys.h"

namespace game {

void NeonView::OnCreate() {
    _neonSign = GetGameObject().GetComponentInChildren<INeonSignRenderer>(true);
    if (!_neonSign)
        engine::Log::Error("NeonView " + GetGameObject().Path() + ": no sign renderer beneath it");
    if (neonColors.empty())
        engine::Log::Error("NeonView " + GetGameObject().Path() + ": neonColors is empty");
    SegmentsControllerEvents::AllSegmentsFinished.Add(this, &NeonView::OnAllSegmentsFinished);
    SegmentsControllerEvents::SegmentStarted.Add(this, &NeonView::OnSegmentStarted);
}

void NeonView::Initialize(const std::vector<ElectroColorConfig*>* overrideColors) {
    const std::vector<ElectroColorConfig*>& colors = overrideColors ? *overrideColors : neonColors;
    if (_neonSign) {
        _neonSign->Initialize(colors);
        _neonSign->ShowNeon();
    }
    // Sized by the sign's own parts, even when override colours are given. An entry is a progress
    // value: below zero the part is waiting, from 0 to 1 it is brightening.
    _colorDelays.assign(neonColors.size(), 0.0f);
    _isHidden = false;
    const bool neonCamera = neon_keys::Has(neon_keys::kDebugNeonCamera);
    for (float& delay : _colorDelays) {
        if (neonCamera) {
            // Watching the sign after every segment: the parts come up almost at once.
            delay = engine::Random::Range(-0.2f, 0.0f);
        } else {
            // With speed 0.5 and a drawn delay of 1.5 the progress starts at -0.75, which takes
            // 1.5 seconds to climb to 0.
            const float speed = _config ? _config->lightUpAnimationSpeed : 0.5f;
            const float min = _config ? _config->lightUpDelayMin : 1.0f;
            const float max = _config ? _config->lightUpDelayMax : 2.0f;
            // Progress runs at `speed` per second, so this waits the drawn delay in seconds.
            delay = -(engine::Random::Range(min, max) * speed);
        }
    }
}

void NeonView::LightUpPartialy(float lightAmount) {
    // Rounds down, so a part counts only once its whole share is reached: of 3 parts, 0.5 allows 1
    // and 0.7 allows 2.
    _litPartsAmount = static_cast<int>(std::floor(static_cast<float>(neonColors.size()) * lightAmount));
}

void NeonView::LightUp() {
    _litPartsAmount = static_cast<int>(neonColors.size());
    // The renderer is told and Lit is raised at once, before the parts have brightened; that
    // follows over the next frames in OnUpdate.
    if (_neonSign) _neonSign->SetAsLit();
    Lit.Raise();
}

engine::Renderer* NeonView::GetRenderer() const {
    return GetGameObject().GetComponentInChildren<engine::Renderer>(true);
}

void NeonView::ShowNeon() {
    if (_neonSign) _neonSign->ShowNeon();
    _isHidden = false;
}

void NeonView::HideNeon() {
    if (_neonSign) _neonSign->HideNeon();
    _isHidden = true;
}

void NeonView::OnAllSegmentsFinished() {
    // A value that is not above zero stops the countdown in OnUpdate, so a pending hide cannot
    // take the sign away again after it is shown here.
    _hideNeonTimer = -1.0f;
    ShowNeon();
}

void NeonView::OnSegmentStarted(SegmentView* /*segment*/, int /*segmentId*/) {
    if (_isHidden && _config) _hideNeonTimer = _config->hideNeonDelay;
}

void NeonView::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (_hideNeonTimer > 0.0f) {
        _hideNeonTimer -= dt;
        if (_hideNeonTimer <= 0.0f) HideNeon();
    }

    // Placed after the countdown, so a sign that is already lit can still be hidden by the timer.
    if (_isLitUp || !_config || !_neonSign) return;
    const int parts = static_cast<int>(std::min(neonColors.size(), _colorDelays.size()));
    // Parts beyond the allowed amount do not advance at all, so their wait begins only when they
    // are allowed to light.
    for (int i = 0; i < parts && i < _litPartsAmount; ++i) {
        _colorDelays[i] += dt * _config->lightUpAnimationSpeed;
        // The clamp keeps a waiting part at the curve's value for 0 and a finished one at its
        // value for 1.
        _neonSign->SetLightAmount(
            i, _config->lightUpAnimation.Evaluate(std::clamp(_colorDelays[i], 0.0f, 1.0f)));
        // Only the last part decides: earlier parts with longer delays stop where they are.
        if (i == parts - 1 && _colorDelays[i] >= 0.9f) {
            _neonSign->StartAnimation();
            _isLitUp = true;
            break;
        }
    }
}

const bool NeonView::_registered = [] {
    engine::RegisterComponent<NeonView>("NeonView")
        .Field("neonColors", &NeonView::neonColors)
        .Inject(&NeonView::_config, "_config");
    return true;
}();

}  // namespace game
