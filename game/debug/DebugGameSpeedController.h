#pragma once
// Testers' game speed: the top-row number keys 1..9 set the time scale (1 stops the game, 5 is normal,
// 9 is ten times as fast). Several keys in one frame apply in order; the last one wins. In a release
// build the keys wait until the testers' panel has been opened once in the run, so a player's
// keyboard cannot stop the game.
#include <array>

#include "engine/scene/Component.h"

namespace game {

class DebugGameSpeedController : public engine::Component {
public:
    static constexpr std::array<float, 9> kSpeeds = {0.0f, 0.1f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 4.0f, 10.0f};

    void OnUpdate() override;

private:
    static const bool _registered;
};

}  // namespace game
