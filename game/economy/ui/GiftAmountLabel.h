#pragma once
// Shows the gold of an opened gift on the label of its own object.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class GiftAmountLabel : public engine::Component {
public:
    void OnCreate() override;

    void OnGiftOfGoldOpened(int goldAmount);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
