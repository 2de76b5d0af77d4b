#pragma once
// Something the interface draws: an Image or a Label. `color` tints it (its alpha multiplies the
// groups' opacity); `raycastTarget` says whether it catches touches. The rectangle is its object's.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class RectTransform;

enum class GraphicKind { Image, Label };

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual GraphicKind Kind() const = 0;

    UiRect ScreenRect() const;
    // Whether a touch at this screen point lands on it (rectangle only; groups are the system's).
    bool Contains(const Vec2& screen) const { return ScreenRect().Contains(screen); }

    // The button whose look (normal, pressed, disabled) tints this graphic, if any.
    Button* TintingButton() const { return _tintingButton.Get(); }

private:
    friend class Button;
    Ref<Button> _tintingButton;
};

}  // namespace engine
