#pragma once
// A text in its rectangle. `text` is UTF-8; `fontSize` is in reference units (the drawer scales it with
// the canvas); lines wrap at the rectangle's width when `wrap` is set.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;

    GraphicKind Kind() const override { return GraphicKind::Label; }
};

}  // namespace engine
