#pragma once
// One field of a configuration asset in the testers' live editor: its name and its value as text. The
// value is read and written through the content registry's field entry, so any field a content file
// can set can be edited here. A tap on the value starts typing; Return writes it, Escape gives up.
// Text that does not convert to the field's kind is ignored and the field keeps its value.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Asset;
class Button;
class Label;
struct FieldInfo;
}  // namespace engine

namespace game {

class ScriptableInspectorFieldWidget : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> valueLabel;
    engine::Ref<engine::Button> valueButton;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // Shows the field and its current value; changes nothing.
    void SetUp(const engine::FieldInfo& field, engine::Asset& asset);
    // The tester's new text: converted and written into the asset's field, or ignored. True when written.
    bool OnTextEdited(const std::string& text);

    // The field's current value as the editor shows it.
    std::string ValueText() const;
    bool IsEditing() const { return _editing; }
    const std::string& EditedText() const { return _editedText; }
    void BeginEdit();
    void CancelEdit();

private:
    void ShowValue();

    const engine::FieldInfo* _field = nullptr;
    engine::Ref<engine::Asset> _asset;
    bool _editing = false;
    std::string _editedText;

    static inline ScriptableInspectorFieldWidget* _editingWidget = nullptr;
    static const bool _registered;
};

}  // namespace game
