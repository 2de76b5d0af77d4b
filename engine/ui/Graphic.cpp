/*
 * Supplies the geometry of graphics and images and the keyed text of labels, and registers their
 * fields for content. Rectangles are computed afresh from the RectTransform chain. A label instead
 * stores its resolved text, together with the key and language generation it came from, and
 * formats it again when either differs.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRect Graphic::ScreenRect() const {
    return RectTransform::FrameOf(GetGameObject()).ScreenRect();
}

Image::Region Image::FillRegion(const UiRect& rect) const {
    // Begins as the whole rectangle with the whole sprite, which is what ImageFill::None returns
    // whatever fillAmount says.
    Region region{rect};
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // The rectangle and its sprite coordinates shrink by the same factor, so the sprite is cropped
    // and not squeezed. At 0.25 a 200 wide image becomes 50 wide and uvMax.x is 0.25.
    if (fillMethod == ImageFill::Horizontal) {
        region.rect.size.x *= amount;
        region.uvMax.x = amount;
    } else if (fillMethod == ImageFill::Vertical) {
        region.rect.size.y *= amount;
        region.uvMax.y = amount;
    }
    return region;
}

UiRect Image::FitAspect(const UiRect& rect, float aspect) {
    // An empty rectangle or an aspect of zero or less has no fit and would lead to a division by
    // zero below, so the rectangle comes back as it is.
    if (aspect <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return rect;
    Vec2 size = rect.size;
    // A rectangle wider than the aspect is limited by its height. For 200 x 100 at the origin and
    // aspect 1, the result is 100 x 100 starting at (50, 0).
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return {rect.Center() - size * 0.5f, size};
}

namespace {
// Initializers within a source file run from top to bottom, so the enum names are registered
// before the components below that have fields of these types.
const bool enumsRegistered = [] {
    RegisterEnum<Alignment>("Alignment", {{"UpperLeft", Alignment::UpperLeft},
                                          {"UpperCenter", Alignment::UpperCenter},
                                          {"UpperRight", Alignment::UpperRight},
                                          {"MiddleLeft", Alignment::MiddleLeft},
                                          {"MiddleCenter", Alignment::MiddleCenter},
                                          {"MiddleRight", Alignment::MiddleRight},
                                          {"LowerLeft", Alignment::LowerLeft},
                                          {"LowerCenter", Alignment::LowerCenter},
                                          {"LowerRight", Alignment::LowerRight}});
    RegisterEnum<ImageFill>("ImageFill", {{"None", ImageFill::None},
                                          {"Horizontal", ImageFill::Horizontal},
                                          {"Vertical", ImageFill::Vertical}});
    return true;
}();
}  // namespace

static const auto graphicRegistration = RegisterComponent<Graphic>("Graphic")
                                            .Field("color", &Graphic::color)
                                            .Field("raycastTarget", &Graphic::raycastTarget);

static const auto imageRegistration = RegisterComponent<Image>("Image")
                                          .Extends<Graphic>()
                                          .Field("sprite", &Image::sprite)
                                          .Field("fillMethod", &Image::fillMethod)
                                          .Field("fillAmount", &Image::fillAmount)
                                          .Field("preserveAspect", &Image::preserveAspect);

void Label::SetLocalized(std::string key, std::vector<std::string> args) {
    textKey = std::move(key);
    _textArgs = std::move(args);
    // RefreshText compares the key and the generation but not the arguments, so the same key with
    // new arguments would keep its old text without this reset. It relies on Generation() being
    // other than 0.
    _textGeneration = 0;
    RefreshText();
}

void Label::RefreshText() {
    // Without a key, text belongs to whoever set it and is left alone.
    if (textKey.empty()) return;
    // The key is compared as well because textKey is a public field and can change without
    // SetLocalized. In that case the arguments of the last SetLocalized call are used again.
    if (_textGeneration == Localization::Generation() && _resolvedKey == textKey) return;
    text = Localization::Format(textKey, _textArgs);
    _textGeneration = Localization::Generation();
    _resolvedKey = textKey;
}

static const auto labelRegistration = RegisterComponent<Label>("Label")
                                          .Extends<Graphic>()
                                          .Field("text", &Label::text)
                                          .Field("fontSize", &Label::fontSize)
                                          .Field("alignment", &Label::alignment)
                                          .Field("wrap", &Label::wrap)
                                          .Field("textKey", &Label::textKey);

}  // namespace engine
