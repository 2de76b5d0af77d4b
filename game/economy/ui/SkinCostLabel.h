#pragma once
// The price of the next skin of its kind, on the label of its own object.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Label;
}

namespace game {

class SkinCostLabel : public engine::Component {
public:
    SkinType assosiatedSkinType = SkinType::None;

    void OnCreate() override;

    void OnSkinCostChanged(int cost, SkinType skinType);

private:
    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
