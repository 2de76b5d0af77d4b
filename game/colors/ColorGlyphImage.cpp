/*
 * Sets the sprite once, at creation, and afterwards only switches the Image on or off. OnCreate
 * calls the event's own handler with the stored mode, so the first state and later changes follow
 * one rule.
 */
#include "game/colors/ColorGlyphImage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ColorBlindMode.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

void ColorGlyphImage::OnCreate() {
    _image = GetGameObject().GetComponent<engine::Image>();
    engine::Image* image = _image.Get();
    if (!image) {
        engine::Log::Error("ColorGlyphImage on " + GetGameObject().Path() + " has no Image on its object");
        return;
    }
    if (color) image->sprite = color->glyphSprite;
    color_blind::ModeChanged.Add(this, &ColorGlyphImage::OnModeChanged);
    OnModeChanged(color_blind::IsOn());
}

bool ColorGlyphImage::IsShowing() const {
    engine::Image* image = _image.Get();
    return image && image->Enabled();
}

void ColorGlyphImage::OnModeChanged(bool on) {
    // With the mode on, a missing colour or an empty sprite name still hides the Image, so a
    // swatch without a glyph draws nothing.
    if (engine::Image* image = _image.Get()) image->SetEnabled(on && color && !color->glyphSprite.empty());
}

const bool ColorGlyphImage::_registered = [] {
    engine::RegisterComponent<ColorGlyphImage>("ColorGlyphImage").Field("color", &ColorGlyphImage::color);
    return true;
}();

}  // namespace game
