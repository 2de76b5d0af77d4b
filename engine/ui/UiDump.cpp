/*
 * Turns the draw list of the UiSystem into plain elements for tools, and one element into a line
 * of JSON. Because the elements come from CollectDrawList, they have the layout, order, tint and
 * opacity that list gives the drawer.
 */
#include "engine/ui/UiDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The text a button shows: its first label beneath it with text.
std::string ButtonText(const Button& button) {
    for (const Label* label : button.GetGameObject().GetComponentsInChildren<Label>(false))
        if (!label->text.empty()) return label->text;
    return {};
}

}  // namespace

std::vector<UiElement> DumpInterface(World& world) {
    std::vector<UiElement> out;
    UiSystem& ui = world.EnsureSystem<UiSystem>();
    const float height = static_cast<float>(Screen::Height());
    const float offset = static_cast<float>(Screen::OffsetX());
    for (const UiDrawItem& item : ui.CollectDrawList()) {
        if (item.label && item.label->text.empty()) continue;  // draws nothing
        UiElement e;
        const GameObject& object = item.graphic->GetGameObject();
        e.name = object.Path();
        e.x = item.rect.min.x + offset;
        // Screen rectangles count y upward and elements count it downward from the top: at height
        // 1000, a rectangle from 100 to 150 gets y 850.
        e.y = height - item.rect.Max().y;
        e.w = item.rect.Width();
        e.h = item.rect.Height();
        e.alpha = item.color.a;
        const Button* button = UiSystem::ButtonFor(item.graphic);
        e.button = button;
        if (item.label) {
            e.kind = "text";
            e.text = item.label->text;
        } else if (button && &button->GetGameObject() == &object) {
            // Only a non-label graphic on the button's own object stands for the button; one on a
            // child stays an image or panel and refers to it through e.button.
            e.kind = "button";
            e.text = ButtonText(*button);
            e.interactable = button->IsInteractable();
        } else {
            e.kind = item.image && !item.image->sprite.empty() ? "image" : "panel";
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string ToJsonLine(const UiElement& e) {
    const nlohmann::json line = {
        {"kind", e.kind}, {"name", e.name}, {"x", e.x},       {"y", e.y},
        {"w", e.w},       {"h", e.h},       {"text", e.text}, {"interactable", e.interactable}};
    // Invalid UTF-8 in a text is replaced here, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
