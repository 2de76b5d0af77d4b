#pragma once
// A text in the world: drawn in the object's local XY plane, reading along +X with its lines stacked
// down -Y and its face towards -Z (like a Quad), so the object's rotation lays it on the floor or stands
// it up. This is data only; the front end rasterises the text once and draws it as a textured quad,
// and headless runs never look for a font.
//
//   { "type": "TextMesh", "text": "Drag a plug", "characterHeight": 0.1, "color": "#FFFFFFE0",
//     "alignment": "MiddleCenter", "wrapWidth": 1.8 }
#include <string>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TextMesh : public Component {
public:
    std::string text;
    // When set, `text` is this entry of the player's language table (kept current by RefreshText).
    std::string textKey;
    void RefreshText();
    // The font size in world units: a capital letter is a little shorter, a line a little taller.
    float characterHeight = 0.1f;
    Color color = Color::White();
    // Which point of the text block sits at the object's origin; lines line up with each other the same
    // way (left, centred or right).
    Alignment alignment = Alignment::MiddleCenter;
    // Lines break at spaces to stay within this width, in world units; 0 keeps each line whole.
    float wrapWidth = 0.0f;
    // How much of the colour blooms (0: none).
    float glow = 0.0f;

    // The block's lower-left corner in local XY for a block of `size` (world units), as set by
    // `alignment`.
    Vec2 BlockCorner(const Vec2& size) const;

private:
    int _textGeneration = 0;
};

}  // namespace engine
