#pragma once
// The testers' live editor's list: for every asset of the inspector configuration, in order, a heading
// and then one row per field of the asset's type, in the order the type registers them.
#include "engine/content/FieldTraits.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class ScriptableInspectorConfig;

class ScriptableInspectorList : public engine::Component {
public:
    // Set in the scene.
    ScriptableInspectorConfig* config = nullptr;
    engine::TemplateRef nameWidget;          // a ScriptableInspectorNameWidget
    engine::TemplateRef fieldWidget;         // a ScriptableInspectorFieldWidget
    engine::Ref<engine::Transform> content;  // where the rows go; its own object when not set

    void OnStart() override;

private:
    static const bool _registered;
};

}  // namespace game
