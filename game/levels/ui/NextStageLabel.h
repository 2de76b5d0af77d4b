#pragma once
// The number of the stage that comes after the one being played, counted from 1 for the player.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class NextStageLabel : public engine::Component {
public:
    static constexpr const char* kPrefix = "Level ";

    bool addPrefix = false;

    void OnCreate() override;

    void OnStageStarted(int stageIndex);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
