#pragma once
// The root of a neon set's display scene: the set's signs stand among its children, and are lit
// together each time the set is shown.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class NeonView;

class NeonSetView : public engine::Component {
public:
    void OnCreate() override;

    // `firstTime` is not read: a shown set always starts from unlit.
    void DisplayNeons(bool firstTime);
    void LightUpNeons();
    const std::vector<engine::Ref<NeonView>>& GetNeonsInSet() const { return _neonsOnDisplay; }

private:
    std::vector<engine::Ref<NeonView>> _neonsOnDisplay;

    static const bool _registered;
};

}  // namespace game
