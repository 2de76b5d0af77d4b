/*
 * Colours reach Show from a target or a connector; Show changes the material and remembers the
 * colour, and Refresh alone decides whether the decal is drawn. OnCreate subscribes to the events,
 * and OnStart then reads the first colour from the same place.
 */
#include "game/colors/ColorGlyphView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ColorBlindMode.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

void ColorGlyphView::OnCreate() {
    _renderer = GetGameObject().GetComponent<engine::MeshRenderer>();
    if (!_renderer)
        engine::Log::Error("ColorGlyphView on " + GetGameObject().Path() +
                           " has no mesh renderer on its object; no glyph is shown");
    _modeOn = color_blind::IsOn();
    color_blind::ModeChanged.Add(this, &ColorGlyphView::OnModeChanged);
    if (target) {
        _target = target;
        target->TargetFinishedChanged.Add(this, &ColorGlyphView::OnTargetFinishedChanged);
    } else if (attachedConnector) {
        _connector = attachedConnector;
        attachedConnector->ColorChanged.Add(this, &ColorGlyphView::OnColorChanged);
    }
    // No colour has been shown yet, so this switches the decal off until OnStart or an event
    // supplies one.
    Refresh();
}

void ColorGlyphView::OnStart() {
    // A target's expected colour may have been replaced by a stored override during creation.
    if (ElectroColorTarget* t = _target.Get())
        Show(t->expectedColor);
    else if (ElectroColorConnector* c = _connector.Get())
        Show(c->GetCurrentColor());
    else
        Refresh();
}

bool ColorGlyphView::IsShowing() const {
    return _renderer && _renderer->Enabled();
}

void ColorGlyphView::OnColorChanged(ElectroColorConfig* color) {
    Show(color);
}

void ColorGlyphView::OnModeChanged(bool on) {
    _modeOn = on;
    // A target's expected colour is read again here, while a connector reports its changes through
    // ColorChanged, so the remembered colour is enough for it.
    if (ElectroColorTarget* t = _target.Get())
        Show(t->expectedColor);
    else
        Refresh();
}

// The flag is ignored; the event only serves as a moment to read the expected colour again.
void ColorGlyphView::OnTargetFinishedChanged(bool) {
    if (ElectroColorTarget* t = _target.Get()) Show(t->expectedColor);
}

void ColorGlyphView::Show(ElectroColorConfig* color) {
    // The material is swapped only for a different colour that has a glyph. For a null colour or
    // one without a glyph the old material stays on the renderer, but Refresh then hides the decal
    // because _shown is updated in every case.
    if (color != _shown && color && color->glyph && _renderer)
        _renderer->SetSharedMaterial(color->glyph->Shared(), 0);
    _shown = color;
    Refresh();
}

void ColorGlyphView::Refresh() {
    if (!_renderer) return;
    _renderer->SetEnabled(_modeOn && _shown && _shown->glyph);
}

const bool ColorGlyphView::_registered = [] {
    engine::RegisterComponent<ColorGlyphView>("ColorGlyphView")
        .Field("attachedConnector", &ColorGlyphView::attachedConnector)
        .Field("target", &ColorGlyphView::target);
    return true;
}();

}  // namespace game
