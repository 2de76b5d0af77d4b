#pragma once
// Shows what the multiply offer pays on the label of its own object.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class GoldMultiplyAmountLabel : public engine::Component {
public:
    void OnCreate() override;

    void OnMultiplyGoldOfferReady(int offer);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
