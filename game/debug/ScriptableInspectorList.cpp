/*
 * Fills the live editor with rows once, when the component starts. For each configured asset it
 * looks up the registered type, then instantiates a heading and the field rows from templates and
 * binds them with SetUp. Rows keep to the order of creation, and later changes to the
 * configuration list are not picked up here.
 */
#include "game/debug/ScriptableInspectorList.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/config/ScriptableInspectorConfig.h"
#include "game/debug/ScriptableInspectorFieldWidget.h"
#include "game/debug/ScriptableInspectorNameWidget.h"

namespace game {

void ScriptableInspectorList::OnStart() {
    if (!config) return;
    engine::Transform* parent = content ? content.Get() : &GetGameObject().GetTransform();
    for (engine::Asset* asset : config->configs) {
        if (!asset) continue;
        // Field rows come from the registry's description of the type, so an asset without one
        // gets neither rows nor a heading.
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().FindFor(*asset);
        if (!type) continue;
        if (engine::GameObject* heading = engine::Instantiate(nameWidget.path, parent))
            if (auto* widget = heading->GetComponent<ScriptableInspectorNameWidget>()) widget->SetUp(*asset);
        for (const std::string& name : type->FieldNames()) {
            const engine::FieldInfo* field = type->FindField(name);
            if (!field) continue;
            engine::GameObject* row = engine::Instantiate(fieldWidget.path, parent);
            // A template that gave no object, or one without the widget, skips this row and the
            // loop goes on.
            if (auto* widget = row ? row->GetComponent<ScriptableInspectorFieldWidget>() : nullptr)
                widget->SetUp(*field, *asset);
        }
    }
}

const bool ScriptableInspectorList::_registered = [] {
    engine::RegisterComponent<ScriptableInspectorList>("ScriptableInspectorList")
        .Field("config", &ScriptableInspectorList::config)
        .Field("nameWidget", &ScriptableInspectorList::nameWidget)
        .Field("fieldWidget", &ScriptableInspectorList::fieldWidget)
        .Field("content", &ScriptableInspectorList::content);
    return true;
}();

}  // namespace game
