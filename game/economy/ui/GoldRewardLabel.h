#pragma once
// Shows the gold a finished stage earned on the label of its own object.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class GoldRewardLabel : public engine::Component {
public:
    void OnCreate() override;

    void OnStageGoldDefined(int amount) { SetAmountText(amount); }
    void SetAmountText(int amount);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
