#pragma once
// What the interface shows, element by element, for tools and layout tests: every visible text,
// button, image and plain panel with its rectangle in window pixels (origin top-left, pillar-box
// offset included), its text and whether a tap would act on it.
#include <string>
#include <vector>

namespace engine {

class World;

struct UiElement {
    std::string kind;  // "text", "button", "image" or "panel"
    std::string name;  // the object's path
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;  // a label's text; a button's label text
    bool interactable = false;
    float alpha = 1.0f;            // drawn opacity
    const void* button = nullptr;  // the button a text or image belongs to (nullptr: none)
};

// Lays out and walks the interface as the next frame would draw it, back to front.
std::vector<UiElement> DumpInterface(World& world);
// One JSON object, no line break.
std::string ToJsonLine(const UiElement& element);

}  // namespace engine
