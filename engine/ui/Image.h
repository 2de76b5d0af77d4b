#pragma once
// A rectangle filled with a sprite (by content name; empty = plain colour). A filled image shows only
// `fillAmount` of itself, from the left (Horizontal) or the bottom (Vertical): progress bars.
// `preserveAspect` asks the drawer to fit the sprite's own aspect inside the rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFill { None, Horizontal, Vertical };

class Image : public Graphic {
public:
    std::string sprite;
    ImageFill fillMethod = ImageFill::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    GraphicKind Kind() const override { return GraphicKind::Image; }

    struct Region {
        UiRect rect;
        Vec2 uvMin{0.0f};
        Vec2 uvMax{1.0f};
    };
    // The part of `rect` shown at the current fill, with the sprite coordinates it takes.
    Region FillRegion(const UiRect& rect) const;
    // The largest rectangle of the given aspect (width / height) centred in `rect`.
    static UiRect FitAspect(const UiRect& rect, float aspect);
};

}  // namespace engine
