#pragma once
// Shows the gold balance on the label of its own object.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class GoldAmountLabel : public engine::Component {
public:
    void OnCreate() override;

    void OnGoldAmountChanged(int balance);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
