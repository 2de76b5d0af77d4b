#pragma once
// The coin a target throws when it pays: it lives `lifetime` seconds, then its object is destroyed.
// While it lives it rises and spins, and over its last `fadeTime` seconds it shrinks away and its glow
// dims, so it leaves without a pop.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class GoldCoin : public engine::Component {
public:
    float lifetime = 1.5f;
    float riseSpeed = 0.0f;  // world units a second, straight up
    float spinSpeed = 0.0f;  // degrees a second about the world up axis
    float fadeTime = 0.0f;   // seconds before the end over which it shrinks and dims

    void OnCreate() override;
    void OnUpdate() override;

private:
    void ApplyFade();

    engine::Vec3 _startScale{1.0f};
    engine::Color _startEmission;
    bool _hasEmission = false;

    static const bool _registered;
};

}  // namespace game
