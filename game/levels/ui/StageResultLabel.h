#pragma once
// The headline of the stage result: whether the stage was won or lost.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class StageResultLabel : public engine::Component {
public:
    static constexpr const char* kSuccessText = "COMPLETE!";
    static constexpr const char* kFailureText = "FAILURE";

    void OnCreate() override;

    void OnStageFinished(int stageIndex, bool success);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
