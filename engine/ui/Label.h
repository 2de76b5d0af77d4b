#pragma once
// A text in its rectangle. `text` is UTF-8; `fontSize` is in reference units (the drawer scales it with
// the canvas); lines wrap at the rectangle's width when `wrap` is set.
//
// A label with a `textKey` shows that entry of the player's language table (Localization) instead,
// and follows the language when it changes.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    std::string textKey;

    // Shows the language table's entry `key` with its "{i}" filled from `args` (see Localization).
    void SetLocalized(std::string key, std::vector<std::string> args = {});
    // Re-reads a keyed text when the language or its table changed since (the interface calls this
    // before drawing).
    void RefreshText();

    GraphicKind Kind() const override { return GraphicKind::Label; }

private:
    std::vector<std::string> _textArgs;
    int _textGeneration = 0;
    std::string _resolvedKey;
};

}  // namespace engine
