#pragma once
// The hint under the stage result: nothing after a win, the restart prompt after a loss.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class TapToContinueLabel : public engine::Component {
public:
    static constexpr const char* kFailureText = "重新开始";

    void OnCreate() override;

    void OnStageFinished(int stageId, bool success);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
