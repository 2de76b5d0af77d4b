#pragma once
// Plays the "a sign joined your collection" animation whenever a sign is newly unlocked.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace game {

class NeonSetsStageFinishedUnlockNeonAnimationController : public engine::Component {
public:
    static constexpr const char* kUnlockNeonTrigger = "UnlockNeon";

    void OnCreate() override;
    void OnNeonUnlocked(const std::string& neonId);

private:
    engine::Ref<engine::Animator> _animator;

    static const bool _registered;
};

}  // namespace game
