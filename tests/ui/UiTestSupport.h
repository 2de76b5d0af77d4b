/*
 * Builds the canvas, rectangles, images and buttons that the interface tests measure and touch.
 * The makers stack up: a button is made from an image, an image from a rectangle, and a rectangle
 * needs a parent that already belongs to a world. Sizes and positions are in canvas units, which
 * become pixels through the canvas scale. The screen size is shared by the whole program, so a
 * ScreenSize is declared first and outlives the world in the test.
 */
#pragma once
// Interfaces built in code for the interface tests: a canvas at the design size and rectangles in it.
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

// Left as it is, this gives a 100×100 rectangle centred in its parent.
struct RectSpec {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f};
};

inline engine::GameObject* MakeCanvas(engine::World& world, const std::string& name, int sortOrder = 0) {
    engine::GameObject* go = world.CreateObject(name);
    go->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    return go;
}

inline engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                                    const RectSpec& desc = {}) {
    engine::GameObject* go = parent->GetWorld().CreateObject(name, &parent->GetTransform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = desc.anchorMin;
    rect->anchorMax = desc.anchorMax;
    rect->pivot = desc.pivot;
    rect->anchoredPosition = desc.position;
    rect->sizeDelta = desc.size;
    return go;
}

inline engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                                const RectSpec& desc = {}) {
    return MakeRect(parent, name, desc)->AddComponent<engine::Image>();
}

inline engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const RectSpec& desc,
                                  int* clicks) {
    engine::Image* image = MakeImage(parent, name, desc);
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    // The listener keeps the pointer, so the counter must outlive any click; null means nobody
    // counts.
    if (clicks) button->OnClick.Add(clicks, [clicks] { ++*clicks; });
    return button;
}

// Keeps the screen at the design size for the test and puts back whatever it was.
class ScreenSize {
public:
    ScreenSize(int width = engine::Screen::kDesignWidth, int height = engine::Screen::kDesignHeight)
        : _width(engine::Screen::Width()), _height(engine::Screen::Height()) {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSize() { engine::Screen::SetSize(_width, _height); }
    // A copy would put the old size back a second time, at the wrong moment.
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int _width, _height;
};

}  // namespace ui_test
