/*
 * Edits one asset field as text through the read and write functions of its registry entry. SetUp
 * binds the row to a field and an asset; a click on the button enters BeginEdit, after which
 * OnUpdate gathers typed characters frame by frame until Return hands them to OnTextEdited or
 * Escape drops them. ShowValue redraws the label from the draft while editing and from the asset
 * otherwise. A static pointer shared by the rows names the one being edited, so typing goes to a
 * single draft.
 */
#include "game/debug/ScriptableInspectorFieldWidget.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {
namespace {

std::string Show(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "-";
    return value.dump();
}

// What the tester typed, as a content file would hold it: JSON when it reads as JSON, else the text
// itself; a field that holds a text (a name, an asset id) always takes the text.
nlohmann::json Parse(const std::string& text, const nlohmann::json& current) {
    // The false turns off exceptions, so malformed text comes back as a discarded value. Typing 12
    // gives the number 12, but for a field that holds a text it stays the text 12.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || (current.is_string() && !parsed.is_string())) return text;
    return parsed;
}

// Removes one code point, not one byte: for é (C3 A9) the loop drops A9, a continuation byte, then
// C3, and stops. An empty text is left as it is.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;  // stop after the first byte of a UTF-8 sequence
    }
}

}  // namespace

void ScriptableInspectorFieldWidget::OnCreate() {
    if (engine::Button* button = valueButton.Get())
        button->OnClick.Add(this, &ScriptableInspectorFieldWidget::BeginEdit);
}

void ScriptableInspectorFieldWidget::OnDestroy() {
    // Without this, the next BeginEdit on another row would call CancelEdit on a destroyed widget.
    if (_editingWidget == this) _editingWidget = nullptr;
}

void ScriptableInspectorFieldWidget::SetUp(const engine::FieldInfo& field, engine::Asset& asset) {
    _field = &field;
    _asset = &asset;
    if (engine::Label* label = nameLabel.Get()) label->text = field.name;
    ShowValue();
}

std::string ScriptableInspectorFieldWidget::ValueText() const {
    engine::Asset* asset = _asset.Get();
    if (!_field || !asset || !_field->write) return {};
    return Show(_field->write(static_cast<const engine::Object*>(asset)));
}

void ScriptableInspectorFieldWidget::ShowValue() {
    if (engine::Label* label = valueLabel.Get()) label->text = _editing ? _editedText + "|" : ValueText();
}

bool ScriptableInspectorFieldWidget::OnTextEdited(const std::string& text) {
    engine::Asset* asset = _asset.Get();
    if (!_field || !asset || !_field->assign) return false;
    // Read before the write, because Parse needs the kind of the present value and the warning
    // reports what the field keeps.
    const nlohmann::json current =
        _field->write ? _field->write(static_cast<const engine::Object*>(asset)) : nlohmann::json();
    engine::ReadContext context{
        asset->Where().Child(_field->name), {}, engine::ContentDatabase::CurrentOrNull()};
    bool written = false;
    try {
        _field->assign(static_cast<engine::Object*>(asset), Parse(text, current), context);
        // Reached only when assign did not throw, so a ContentError leaves the result false.
        written = true;
    } catch (const engine::ContentError& error) {
        engine::Log::Warning("Live editor: \"" + text + "\" is not a value for " + asset->Id() + "." +
                             _field->name + " (" + error.what() + "); it keeps " + Show(current));
    }
    ShowValue();
    return written;
}

void ScriptableInspectorFieldWidget::BeginEdit() {
    // The other row's draft is dropped, not written, and its label goes back to the stored value.
    if (_editingWidget && _editingWidget != this) _editingWidget->CancelEdit();
    _editingWidget = this;
    _editing = true;
    _editedText = ValueText();
    ShowValue();
}

void ScriptableInspectorFieldWidget::CancelEdit() {
    _editing = false;
    if (_editingWidget == this) _editingWidget = nullptr;
    ShowValue();
}

void ScriptableInspectorFieldWidget::OnUpdate() {
    if (!_editing) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        CancelEdit();
        return;
    }
    // Typed text is added before Backspace is handled, so a character arriving in the same frame
    // is the one removed.
    _editedText += engine::Input::TypedText();
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) RemoveLastCharacter(_editedText);
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) {
        // Editing ends before the write, so that the ShowValue inside OnTextEdited draws the
        // asset's value and not the draft.
        const std::string text = _editedText;
        CancelEdit();
        OnTextEdited(text);
        return;
    }
    ShowValue();
}

const bool ScriptableInspectorFieldWidget::_registered = [] {
    engine::RegisterComponent<ScriptableInspectorFieldWidget>("ScriptableInspectorFieldWidget")
        .Field("nameLabel", &ScriptableInspectorFieldWidget::nameLabel)
        .Field("valueLabel", &ScriptableInspectorFieldWidget::valueLabel)
        .Field("valueButton", &ScriptableInspectorFieldWidget::valueButton);
    return true;
}();

}  // namespace game
