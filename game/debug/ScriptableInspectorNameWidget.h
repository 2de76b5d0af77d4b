#pragma once
// The heading of one configuration asset in the testers' live editor.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Asset;
class Label;
}  // namespace engine

namespace game {

class ScriptableInspectorNameWidget : public engine::Component {
public:
    engine::Ref<engine::Label> nameLabel;  // set in the template

    void SetUp(const engine::Asset& asset);

private:
    static const bool _registered;
};

}  // namespace game
