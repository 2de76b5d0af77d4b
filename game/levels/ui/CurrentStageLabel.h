#pragma once
// The number of the stage being played, counted from 1 for the player ("关卡 3").
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class StageConfig;

class CurrentStageLabel : public engine::Component {
public:
    static constexpr const char* kPrefix = "关卡 ";

    bool addPrefix = true;

    void OnCreate() override;

    void OnStageSpawnRequested(int stageIndex, StageConfig* stageConfig);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
