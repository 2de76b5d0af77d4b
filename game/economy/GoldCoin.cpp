/*
 * Runs a short-lived coin that rises, spins, fades and then destroys its own object. OnCreate
 * records the starting scale and emission colour, and OnUpdate counts the lifetime down and moves
 * the coin. ApplyFade works from the recorded values, so the shrinking does not build up from
 * frame to frame.
 */
#include "game/economy/GoldCoin.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void GoldCoin::OnCreate() {
    _startScale = GetTransform().LocalScale();
    if (engine::Renderer* renderer = GetGameObject().GetComponentInChildren<engine::Renderer>(true)) {
        // A material without the emission property leaves _hasEmission false, and the fade then
        // changes the scale alone.
        if (const auto& shared = renderer->SharedMaterial(0); shared && shared->HasProperty(kEmission)) {
            _startEmission = shared->GetColor(kEmission);
            _hasEmission = true;
        }
    }
}

void GoldCoin::OnUpdate() {
    if (IsDestroying()) return;
    const float step = engine::Time::DeltaTime();
    lifetime -= step;
    if (lifetime <= 0.0f) {
        GetWorld().Destroy(&GetGameObject());
        // Leaves at once, so a coin marked for destruction is not moved or faded again.
        return;
    }
    engine::Transform& transform = GetTransform();
    // Speeds are multiplied by the frame time, which makes them units and degrees per second.
    if (riseSpeed != 0.0f) transform.SetPosition(transform.Position() + engine::Vec3(0, riseSpeed * step, 0));
    if (spinSpeed != 0.0f)
        transform.SetRotation(engine::EulerDegrees(engine::Vec3(0, spinSpeed * step, 0)) *
                              transform.Rotation());
    ApplyFade();
}

void GoldCoin::ApplyFade() {
    // A fadeTime of 0 turns fading off and keeps the division below from dividing by zero.
    if (fadeTime <= 0.0f || lifetime >= fadeTime) return;
    // With fadeTime 0.5 and 0.2 seconds left this gives 0.4, so scale and glow are at 40 percent;
    // the emission's alpha is kept.
    const float left = std::clamp(lifetime / fadeTime, 0.0f, 1.0f);
    GetTransform().SetLocalScale(_startScale * left);
    if (!_hasEmission) return;
    engine::Renderer* renderer = GetGameObject().GetComponentInChildren<engine::Renderer>(true);
    if (engine::Material* own = renderer ? renderer->GetMaterial(0) : nullptr)
        own->SetColor(kEmission, engine::Color(_startEmission.r * left, _startEmission.g * left,
                                               _startEmission.b * left, _startEmission.a));
}

const bool GoldCoin::_registered = [] {
    engine::RegisterComponent<GoldCoin>("GoldCoin")
        .Field("lifetime", &GoldCoin::lifetime)
        .Field("riseSpeed", &GoldCoin::riseSpeed)
        .Field("spinSpeed", &GoldCoin::spinSpeed)
        .Field("fadeTime", &GoldCoin::fadeTime);
    return true;
}();

}  // namespace game
