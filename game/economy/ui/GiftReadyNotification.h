#pragma once
// A badge that pulses on the gift button: its scale swings between 0.85 and 1.15 every 0.8 s of game
// time.
#include "engine/scene/Component.h"

namespace game {

class GiftReadyNotification : public engine::Component {
public:
    static constexpr float kScaleAmount = 0.15f;
    static constexpr float kScaleSpeed = 2.5f;

    void OnUpdate() override;

private:
    const float _scaleAmount = kScaleAmount;
    const float _scaleSpeed = kScaleSpeed;

    static const bool _registered;
};

}  // namespace game
